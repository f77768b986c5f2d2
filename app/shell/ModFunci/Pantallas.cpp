/*
 * Opens, closes and walks screens through a replaceable form registry. A screen code is first
 * turned into a form name, and the form is then loaded, shown, hidden or unloaded through
 * Registro_Actual. The walk rests on two shared variables: vgaPantallas, the list of codes, and
 * vgiPantalla, the position in it counted from 1. Camina moves that position, and the two menu
 * routines unload what the walk has left loaded.
 */
#include "app/shell/ModFunci/Pantallas.h"

#include <QWidget>
#include <algorithm>
#include <climits>

#include "app/shell/Formularios.h"
#include "app/shell/ModVarCom.h"
#include "platform/ui/ModalSeam.h"

namespace {

Registro_Formularios* gRegistro = nullptr;

// The program's own registry, unless a test has put stand-ins in its place.
class Registro_Programa : public Registro_Formularios {
  public:
    QWidget* Cargado(const QString& psNombre) const override {
        return Formularios::Cargado(psNombre);
    }
    QWidget* Carga(const QString& psNombre) override { return Formularios::Carga(psNombre); }
    // Formularios works by name, so the widget is turned back into its name for showing and
    // hiding.
    void Muestra(QWidget* pfFormulario) override {
        Formularios::Muestra(Formularios::Nombre(pfFormulario));
    }
    void Oculta(QWidget* pfFormulario) override {
        Formularios::Oculta(Formularios::Nombre(pfFormulario));
    }
    void Descarga(const QString& psNombre) override { Formularios::Descarga(psNombre); }
};

}  // namespace

// The registry is not owned: it must outlive its use here, and nullptr brings the program's own
// back.
void Establece_Registro_Formularios(Registro_Formularios* pcRegistro) { gRegistro = pcRegistro; }

Registro_Formularios* Registro_Actual() {
    static Registro_Programa programa;
    return gRegistro ? gRegistro : &programa;
}

QWidget* Muestra_Formulario(const QString& psNombre) {
    Registro_Formularios* registro = Registro_Actual();
    QWidget* formulario = registro->Carga(psNombre);
    if (!formulario) {
        Formularios::Aviso_No_Disponible(psNombre);
        return nullptr;
    }
    registro->Muestra(formulario);
    return formulario;
}

QString Formulario_Apertura(const QString& psCodigo) {
    return Formularios::De_Codigo(psCodigo, Formularios::Uso::Abrir);
}

QString Formulario_Cierre(const QString& psCodigo) {
    return Formularios::De_Codigo(psCodigo, Formularios::Uso::Cerrar);
}

void Abre_Pantalla(const QString& psCodigo) {
    const QString nombre = Formulario_Apertura(psCodigo);
    if (!nombre.isEmpty()) Muestra_Formulario(nombre);
}

void Cierra_Pantalla(const QString& psCodigo) {
    const QString nombre = Formulario_Cierre(psCodigo);
    if (!nombre.isEmpty()) Registro_Actual()->Descarga(nombre);
}

void Botones_Navegacion(QWidget* pcSiguiente, QWidget* pcAnterior) {
    // The position counts from 1, so it equals the size on the last screen: with three codes, the
    // next button shows at 1 and 2 and goes at 3.
    if (pcSiguiente)
        pcSiguiente->setVisible(vgaPantallas.size() > 1 && vgiPantalla != vgaPantallas.size());
    if (pcAnterior) pcAnterior->setVisible(vgiPantalla != 1);
}

void Espera(int piSegundos) {
    // Whole seconds, without the 16-bit limit of the product.
    if (piSegundos > 0) kestro::ui::wait(std::min(piSegundos, INT_MAX / 1000) * 1000);
}

namespace {

void Camina(QWidget* pfPantalla, int piPaso) {
    const int destino = vgiPantalla + piPaso;
    // The buttons are hidden at the ends; a position outside the list opens nothing.
    if (destino < 1 || destino > vgaPantallas.size()) return;
    // The screen stays on view unless the next one exists: a code without a
    // screen would leave the user with nothing to return from.
    const QString nombre = Formulario_Apertura(vgaPantallas.at(destino - 1));
    if (nombre.isEmpty()) return;
    Registro_Formularios* registro = Registro_Actual();
    // Kept so that a failed load puts the position back on the screen still in view.
    const int16_t anterior = vgiPantalla;
    vgiPantalla = int16_t(destino);  // a screen sets its buttons as it loads
    QWidget* siguiente = registro->Carga(nombre);
    if (!siguiente) {
        vgiPantalla = anterior;
        Formularios::Aviso_No_Disponible(nombre);
        return;
    }
    // Hidden only now that the next screen exists; a walk that lands on the same form leaves it in
    // view.
    if (pfPantalla && pfPantalla != siguiente) registro->Oculta(pfPantalla);
    registro->Muestra(siguiente);
}

}  // namespace

void Siguiente_Pantalla(QWidget* pfPantalla) { Camina(pfPantalla, 1); }

void Anterior_Pantalla(QWidget* pfPantalla) { Camina(pfPantalla, -1); }

void Menu_Principal_Pantallas() {
    // Walks a copy, so the loop holds even if unloading a screen changes the list.
    for (const QString& codigo : QStringList(vgaPantallas)) Cierra_Pantalla(codigo);
    Muestra_Formulario(QStringLiteral("FrmMDATR"));
}

void Vuelve_Menu_Acciones(const QString& psPantalla) {
    // Both bounds count: at position 2 of 4 the first two screens go, and a position past the end
    // reads nothing outside the list.
    for (int i = 1; i <= vgiPantalla && i <= vgaPantallas.size(); ++i)
        Cierra_Pantalla(vgaPantallas.at(i - 1));
    Registro_Actual()->Descarga(psPantalla);
    Muestra_Formulario(QStringLiteral("FrmMDATR"));
}
