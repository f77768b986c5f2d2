/*
 * Turns a row of the action list into the program's current action, held in the globals of
 * ModVarCom, and moves the user from the list to that action's menu. The row is checked first,
 * then the globals are filled, then the menu is shown, and only after that are the toolbar and the
 * list dealt with. The toolbar is reached through Barra_Acciones, so the sequence can run without
 * a main window.
 */
#include "app/shell/ModFunci/AbreAccion.h"

#include <QAction>
#include <QWidget>
#include <utility>

#include "app/shell/MDIKEST.h"
#include "app/shell/ModFunci/Barra.h"
#include "app/shell/ModFunci/HorasFormacion.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModFunci/Pantallas.h"
#include "app/shell/ModFunci/RejillaAcciones.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "platform/ui/ListGrid.h"

using kestro::Value;

namespace {

constexpr int kAccionInvalida = 8305;

// Not owned: whoever installs a toolbar keeps it alive while it is installed. Null brings
// Barra_Programa back.
Barra_Acciones* gBarra = nullptr;

// The main window's toolbar, unless a test has put a stand-in in its place.
class Barra_Programa : public Barra_Acciones {
  public:
    // The leading :: is needed: without it the call would find this method itself and recurse
    // without end.
    void Habilita_Barra(bool pbHabilitar) override { ::Habilita_Barra(pbHabilitar); }
    void Oculta_Botones_Programa() override {
        MDIKEST* principal = MDIKEST::Instancia();
        if (!principal) return;
        for (int i = 10; i <= 12; ++i)
            if (QAction* boton = principal->Boton(i)) boton->setVisible(false);
    }
};

Barra_Acciones& Barra() {
    static Barra_Programa programa;
    return gBarra ? *gBarra : programa;
}

bool Vacio(const Value& v) { return v.isNull() || v.isEmpty() || v.toText().isEmpty(); }

QString Texto_Celda(const Value& v) { return v.isNull() || v.isEmpty() ? QString() : v.toText(); }

// A flag cell is true only when it holds true.
bool Bandera(const Value& v) {
    if (Vacio(v)) return false;
    try {
        return v.toBoolean();
    } catch (const kestro::ValueError&) {
        return false;
    }
}

// False for a blank cell or one that does not convert to a 16-bit integer, with *piValor left as
// it was. Unlike Bandera, which turns such a cell into a plain false, this lets the caller refuse
// the row.
bool Entero(const Value& v, int16_t* piValor) {
    if (Vacio(v)) return false;
    try {
        *piValor = v.toInteger();
        return true;
    } catch (const kestro::ValueError&) {
        return false;
    }
}

}  // namespace

void Establece_Barra_Acciones(Barra_Acciones* pcBarra) { gBarra = pcBarra; }

// Does nothing when there is no form registry, the list is not loaded or it has no such grid.
void Abre_Accion() {
    Registro_Formularios* registro = Registro_Actual();
    QWidget* lista = registro ? registro->Cargado(QStringLiteral("FrmAccio")) : nullptr;
    auto* rejilla =
        lista ? lista->findChild<kestro::ui::ListGrid*>(QStringLiteral("Acciones")) : nullptr;
    if (!rejilla) return;
    Abre_Accion(Rejilla_ListGrid(*rejilla));
}

void Abre_Accion(const Rejilla_Acciones& pcRejilla) {
    const auto celda = [&](int c) { return pcRejilla.Valor(c); };
    // A group row, or an empty list.
    if (Vacio(celda(2))) return;

    const QString programa = Texto_Celda(celda(3)).toUpper();
    const bool insercion = programa == QLatin1String("FENDOR");
    // A row of any other programme is ignored without a message; the comparison is on capitals, so
    // case does not matter.
    if (!insercion && programa != QLatin1String("GORVASTINA")) return;
    // A row whose numbers do not read is refused before anything changes.
    int16_t id = 0, expediente = 0, tipo = 0;
    // The numbers go into locals first, so a refused row leaves the current action whole.
    if (!Entero(celda(2), &id) || !Entero(celda(5), &expediente) || !Entero(celda(13), &tipo)) {
        Muestra_Mensaje(Texto(kAccionInvalida), TI_Exclamacion);
        return;
    }

    // An insertion row sets only the five common flags. Without this reset it would keep the nine
    // training flags and the vgsOKESTR of a training action opened before it.
    vgsOKESTR.clear();
    for (bool* f : {&vgbOKES, &vgbOKAD, &vgbOKDA, &vgbOKER, &vgbOKSI, &vgbOKDP, &vgbOKPI, &vgbOKPF,
                    &vgbOKDG, &vgbOKDC, &vgbOKDI, &vgbOKDE, &vgbOKII, &vgbOKIF})
        *f = false;

    vgsAccServicio = Texto_Celda(celda(24));
    vgsAccTipoAyuda = Texto_Celda(celda(25));
    vgsAccAnio = Texto_Celda(celda(26));
    vgsAccSubtipo = Texto_Celda(celda(1));
    vgiAccId = id;
    vgiSubId = 0;
    // Brings the name onto one line: a CR LF pair becomes a single space.
    vgsAccNombre = Texto_Celda(celda(4)).replace('\r', ' ').remove('\n');
    vgiAccExpediente = expediente;
    vgiAccTipo = tipo;
    vgsAccTipoProyecto = Texto_Celda(celda(17));
    vgsAccTipoJus = Texto_Celda(celda(16));

    // Each pair joins a grid column to the flag it fills; these columns are read for both
    // programmes, those of formacion for training alone.
    const std::pair<int, bool*> comunes[] = {
        {6, &vgbOKDA}, {7, &vgbOKDP}, {20, &vgbOKDG}, {22, &vgbOKDI}, {8, &vgbOKDE}};
    const std::pair<int, bool*> formacion[] = {{18, &vgbOKES}, {19, &vgbOKER}, {21, &vgbOKDC},
                                               {29, &vgbOKPI}, {30, &vgbOKPF}, {31, &vgbOKII},
                                               {32, &vgbOKIF}, {33, &vgbOKAD}, {34, &vgbOKSI}};
    for (const auto& [columna, bandera] : comunes) *bandera = Bandera(celda(columna));
    QString menu;
    if (insercion) {
        vgsAccPrograma = QStringLiteral("FD");
        vgsBasePrograma = vgsBaseInsercion;
        menu = QStringLiteral("FrmMDALA");
    } else {
        for (const auto& [columna, bandera] : formacion) *bandera = Bandera(celda(columna));
        vgsOKESTR = Texto_Celda(celda(23));
        vgsAccPrograma = QStringLiteral("GV");
        vgsBasePrograma = vgsBaseFormacion;
        menu = QStringLiteral("FrmMDATR");
    }

    // The training menu copies the row's phase state from the action list as
    // it loads, so the list goes only afterwards. A menu the program lacks
    // leaves the user on the list.
    if (!Muestra_Formulario(menu)) return;
    // Reached only once the menu is up, so a failed menu leaves the toolbar as it was. No cell is
    // read from here on, as the list that holds the grid is about to be unloaded; new reads belong
    // above.
    Barra().Habilita_Barra(false);
    if (Registro_Formularios* registro = Registro_Actual())
        registro->Descarga(QStringLiteral("FrmAccio"));
    Barra().Oculta_Botones_Programa();
    if (!insercion) Carga_Datos_Finales_Accion();
}
