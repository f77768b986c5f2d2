#include "app/shell/ModFunci/Pantallas.h"

#include <QWidget>
#include <algorithm>
#include <climits>

#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModVarCom.h"
#include "platform/ui/ModalSeam.h"

namespace {

Registro_Formularios* gRegistro = nullptr;

struct Pantalla {
    const char* codigo;
    const char* formulario;
    bool abre;
    bool cierra;
};

constexpr Pantalla kPantallas[] = {
    {"0901", "FrmCurso", true, true}, {"0903", "FrmFcpra", true, true},
    {"0904", "FrmAseso", true, true}, {"FC94", "FrmFC94", true, true},
    {"1302", "FrmPract", true, true}, {"1201", "FrmSemin", true, true},
    {"1202", "FrmPubli", true, true}, {"1301", "FrmMaque", true, true},
    {"DE", "FrmPARDE", true, true},   {"DA", "FrmPARDA", true, true},
    {"DP", "FrmPARDP", true, true},   {"SL", "FrmPARSL", true, true},
    {"92CU", "Frm92CU", true, true},  {"92PR", "Frm92PR", true, true},
    {"TRFA", "frmTRFA", true, true},  {"TRCO", "frmTRCO", true, true},
    {"TRIN", "FrmTRIN", true, true},  {"SISIN", "FrmSisIn", true, false},
    {"DALA", "FrmDALA", false, true},
};

const Pantalla* Busca(const QString& psCodigo) {
    for (const auto& p : kPantallas)
        if (psCodigo == QLatin1String(p.codigo)) return &p;
    return nullptr;
}

QString Falta_Formulario(const QString& psNombre) {
    if (vgsIdioma == QLatin1String("E"))
        return psNombre + " pantaila ez dago erabilgarri programaren bertsio honetan.";
    return "La pantalla " + psNombre + " no está disponible en esta versión del programa.";
}

}  // namespace

void Establece_Registro_Formularios(Registro_Formularios* pcRegistro) { gRegistro = pcRegistro; }

Registro_Formularios* Registro_Actual() { return gRegistro; }

QWidget* Muestra_Formulario(const QString& psNombre) {
    QWidget* formulario = gRegistro ? gRegistro->Carga(psNombre) : nullptr;
    if (!formulario) {
        Muestra_Mensaje(Falta_Formulario(psNombre), TI_Exclamacion);
        return nullptr;
    }
    gRegistro->Muestra(formulario);
    return formulario;
}

QString Formulario_Apertura(const QString& psCodigo) {
    const Pantalla* p = Busca(psCodigo);
    return p && p->abre ? QString::fromLatin1(p->formulario) : QString();
}

QString Formulario_Cierre(const QString& psCodigo) {
    const Pantalla* p = Busca(psCodigo);
    return p && p->cierra ? QString::fromLatin1(p->formulario) : QString();
}

void Abre_Pantalla(const QString& psCodigo) {
    const QString nombre = Formulario_Apertura(psCodigo);
    if (!nombre.isEmpty()) Muestra_Formulario(nombre);
}

void Cierra_Pantalla(const QString& psCodigo) {
    const QString nombre = Formulario_Cierre(psCodigo);
    if (!nombre.isEmpty() && gRegistro) gRegistro->Descarga(nombre);
}

void Botones_Navegacion(QWidget* pcSiguiente, QWidget* pcAnterior) {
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
    if (pfPantalla) {
        if (gRegistro)
            gRegistro->Oculta(pfPantalla);
        else
            pfPantalla->hide();
    }
    vgiPantalla = int16_t(destino);
    Abre_Pantalla(vgaPantallas.at(destino - 1));
}

}  // namespace

void Siguiente_Pantalla(QWidget* pfPantalla) { Camina(pfPantalla, 1); }

void Anterior_Pantalla(QWidget* pfPantalla) { Camina(pfPantalla, -1); }

void Menu_Principal_Pantallas() {
    for (const QString& codigo : QStringList(vgaPantallas)) Cierra_Pantalla(codigo);
    Muestra_Formulario(QStringLiteral("FrmMDATR"));
}
