/*
 * Edits the advised-action row and keeps the walk through the screens in step with it. The type
 * boxes drive the form: ticking one opens its hours field, clearing it empties that field, and the
 * hours are then summed into the total. Opening and saving both end in pm_Actualiza_Pantallas,
 * which rebuilds the shared screen list and its state string from the action's codes. With box 4
 * clear that routine also deletes the stored FC94 row, except in consultation.
 */
#include "app/training/actiontypes/FrmAseso.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/shell/Formularios.h"
#include "app/shell/ModFunci/Centro.h"
#include "app/shell/ModFunci/Combos.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModFunci/Numeros.h"
#include "app/shell/ModFunci/Pantallas.h"
#include "app/shell/ModFunci/ParticipantesFormacion.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "lib/data/ConexionADO.h"
#include "lib/data/clsAcDat.h"

namespace {

// The hours field of each advisory type.
constexpr int kHoras[] = {2, 3, 4, 5, 6, 9};

}  // namespace

FrmAseso::FrmAseso(QWidget* parent)
    : FrmTipoAccion(QStringLiteral("0904"), QStringLiteral("FrmAseso"), 281, parent) {
    // Virtual calls made from here reach this class's overrides; from the base constructor they
    // would still resolve to the base's own versions.
    Inicia();
}

void FrmAseso::Construye_Datos(QGroupBox* p) {
    auto* cabecera = Nueva_Etiqueta(p, 17, QRect(16, 18, 740, 18));
    cabecera->setFont(p->font());
    Nueva_Etiqueta(p, 18, QRect(16, 44, 150, 21));
    QLineEdit* nombre = Nuevo_Dato(p, 14, QRect(170, 44, 590, 21), 100);
    controles::Bloquea(nombre);
    Nueva_Etiqueta(p, 19, QRect(16, 71, 150, 21));
    Nuevo_Dato(p, 15, QRect(170, 71, 80, 21), 10)->setAlignment(Qt::AlignCenter);
    Nueva_Etiqueta(p, 20, QRect(290, 71, 130, 21));
    Nuevo_Dato(p, 16, QRect(420, 71, 80, 21), 10)->setAlignment(Qt::AlignCenter);
    Nueva_Etiqueta(p, 21, QRect(440, 96, 235, 26));
    Nuevo_Dato(p, 17, QRect(680, 98, 80, 21), 10)->setAlignment(Qt::AlignCenter);
    Nueva_Etiqueta(p, 32, QRect(16, 96, 150, 26));
    Nuevo_Numero(p, 8, QRect(170, 98, 60, 21), true);
    // Label 31 and field 7 are built hidden but have to exist: Textos_Datos and Tras_Leer write to
    // them without a null test.
    Nueva_Etiqueta(p, 31, QRect(250, 98, 120, 21))->hide();
    Nuevo_Numero(p, 7, QRect(370, 98, 50, 21), true)->hide();
    Nueva_Etiqueta(p, 22, QRect(16, 123, 150, 26));
    Nuevo_Numero(p, 0, QRect(170, 125, 60, 21), true);
    Nueva_Etiqueta(p, 23, QRect(290, 125, 200, 21));
    Nuevo_Numero(p, 1, QRect(500, 125, 60, 21), true);
    auto* tipos = Nueva_Etiqueta(p, 24, QRect(16, 156, 300, 18));
    tipos->setFont(p->font());
    Nueva_Etiqueta(p, 25, QRect(330, 156, 80, 18));
    // Row t joins box t, label etiquetas[t] and hours field kHoras[t]. The last row breaks the
    // sequence with label 33 and field 9, and lands at y = 178 + 26 * 5 = 308, level with memo 18,
    // which belongs to the same type.
    const int etiquetas[] = {26, 27, 28, 29, 30, 33};
    for (int t = 0; t < 6; ++t) {
        const int y = 178 + 26 * t;
        Nuevo_Check(p, t, QRect(16, y, 20, 21));
        Nueva_Etiqueta(p, etiquetas[t], QRect(40, y, 280, 21));
        Nuevo_Numero(p, kHoras[t], QRect(330, y, 60, 21), false, false, 4);
    }
    Nueva_Etiqueta(p, 34, QRect(410, 308, 100, 21));
    Nuevo_Memo(p, 18, QRect(510, 308, 250, 50), 255);
}

void FrmAseso::Asigna_Campos_Datos() {
    const std::pair<int, const char*> datos[] = {
        {14, "0904DENO"}, {15, "0904FINI"}, {16, "0904FFIN"}, {17, "0904DIAG"}, {18, "0904OTRE"}};
    for (const auto& [i, columna] : datos) txtDato(i)->setProperty("Tag", QLatin1String(columna));
    txtNumero(0)->setProperty("Tag", QStringLiteral("0904PARE"));
    txtNumero(1)->setProperty("Tag", QStringLiteral("0904HORE"));
    const char* tipos[] = {"MAD", "EST", "BUS", "GES", "FOR", "OTR"};
    const char* marcas[] = {"MADU", "ESTU", "BUSQ", "GEST", "FORM", "OTRO"};
    for (int t = 0; t < 6; ++t) {
        // Box and hours use different stems for one type: with t = 4, box 4 gets 0904FORM and
        // field 6 gets 0904FORH. Both arrays must keep the order of kHoras.
        chkDato(t)->setProperty("Tag", "0904" + QLatin1String(marcas[t]));
        txtNumero(kHoras[t])->setProperty("Tag", "0904" + QLatin1String(tipos[t]) + "H");
    }
}

void FrmAseso::Textos_Datos() {
    const std::pair<int, int> textos[] = {{17, 193}, {18, 205}, {19, 44},  {20, 45},  {21, 206},
                                          {22, 199}, {23, 580}, {24, 207}, {25, 208}, {26, 209},
                                          {27, 210}, {28, 211}, {29, 212}, {30, 514}, {31, 512},
                                          {32, 513}, {33, 540}, {34, 541}};
    for (const auto& [i, n] : textos) Etiqueta(i)->setText(Texto(n));
    for (int i : {18, 22, 23, 32}) Etiqueta_Azul(i);
    Boton(6)->setText(QStringLiteral("Recuperar datos del centro"));
    Boton(6)->setCursor(Qt::PointingHandCursor);
}

void FrmAseso::Valores_Iniciales() {
    Centro_Entidad();
    const long n = Cuenta_Participantes_Accion(vgsEntNIF, vgsEntDiscri, vgsAccSubtipo,
                                               vgiAccExpediente, vgiAccId, 0, {});
    txtNumero(0)->setText(Formatea_Numero(QString::number(n)));
    pm_Total_Horas();
}

// Fields 7 and 8 get no Tag in Asigna_Campos_Datos, so they are filled from the action's globals,
// not from the row.
void FrmAseso::Tras_Leer() {
    txtNumero(8)->setText(Formatea_Numero(vgsAccNumParticipantes));
    txtNumero(7)->setText(Formatea_Numero(vgsAccDuracionHoras));
    pm_Total_Horas();
}

void FrmAseso::Antes_De_Municipio() { pm_Habilita_Tipos(); }

void FrmAseso::Tras_Abrir() { pm_Actualiza_Pantallas(); }

void FrmAseso::Al_Activar() {
    // isHidden tells whether button 5 itself was hidden; isVisible would also be false while the
    // window is not yet on screen.
    Boton(6)->setVisible(!Boton(5)->isHidden() && !vpbConsultaIntermedio);
}

// Opens or closes what depends on one type box. Closing also clears, so no hours of an unticked
// type stay behind to be summed or stored. Type 5 carries memo 18 along with its hours.
void FrmAseso::pm_Habilita_Horas(int piTipo) {
    const bool marcado = chkDato(piTipo)->isChecked();
    std::vector<QWidget*> campos = {txtNumero(kHoras[piTipo])};
    if (piTipo == 5) campos.push_back(txtDato(18));
    for (QWidget* campo : campos) {
        campo->setEnabled(marcado);
        if (!marcado) {
            // QWidget has no clear(), so the field is cast to each of its two possible classes;
            // the cast that does not fit gives null.
            if (auto* l = qobject_cast<QLineEdit*>(campo)) l->clear();
            if (auto* m = qobject_cast<QPlainTextEdit*>(campo)) m->clear();
        }
    }
}

void FrmAseso::pm_Habilita_Tipos() {
    for (int t = 0; t < 6; ++t) pm_Habilita_Horas(t);
}

void FrmAseso::Check_Click(int piIndice) {
    // Construye_Datos creates each box before its hours field, so a missing field means the form
    // is still being built.
    if (piIndice < 0 || piIndice > 5 || !txtNumero(kHoras[piIndice])) return;
    pm_Habilita_Horas(piIndice);
    // Without code 1302, clearing box 4 takes away button 3 and closes the screen after this one.
    // The list itself is only rebuilt on opening or saving.
    if (piIndice == 4 && !Contiene(vgsAccTipoJus, "1302") && !chkDato(4)->isChecked() && Boton(3)) {
        Boton(3)->hide();
        if (vgiPantalla < vgaPantallas.size()) Cierra_Pantalla(vgaPantallas.at(vgiPantalla));
    }
    // Comes after the fields are cleared: with 10 and 5 hours, unticking the second type must
    // leave a total of 10.
    pm_Total_Horas();
}

void FrmAseso::Numero_Dejado(int piIndice) {
    for (int h : kHoras)
        if (h == piIndice) pm_Total_Horas();
}

void FrmAseso::pm_Total_Horas() {
    if (!txtNumero(1)) return;
    // Whole hours in 32 bits: six fields of four digits do not fit 16.
    long suma = 0;
    // Rounding is done field by field, a half going to the even hour, so 2.5 and 3.5 would add 2 +
    // 4 = 6.
    for (int h : kHoras)
        if (QLineEdit* campo = txtNumero(h))
            suma += long(kestro::regional::roundHalfEven(Valor_Numero(campo->text())));
    txtNumero(1)->setText(Formatea_Numero(QString::number(suma)));
}

// Fits vgsOKESTR, one character per screen, to the rebuilt list. The length of the string shows
// whether that was already done, so running this again after a save adds or cuts nothing more.
void FrmAseso::pm_Actualiza_Pantallas() {
    const bool practicas = Contiene(vgsAccTipoJus, "1302");
    const QStringList codigos = vgsAccTipoJus.split(QChar('|'));
    QString& estado = vgsOKESTR;
    if (chkDato(4)->isChecked()) {
        vgaPantallas = codigos;
        const int n = int(vgaPantallas.size());
        const int largo = int(estado.size());
        if (practicas) {
            if (n == 2 && largo == 1)
                estado += QChar('I');
            else if (n == 3 && largo == 2)
                estado = estado.left(1) + QChar('I') + estado.right(1);
        } else if ((n == 3 && largo == 2) || (n == 2 && largo == 1)) {
            estado += QChar('F');
        }
        Muestra_Siguiente(true);
        return;
    }
    // vgiPantalla counts from 1, so as an index it points at the following screen. It must be
    // closed before the list is replaced, while the index still matches.
    if (vgiPantalla < vgaPantallas.size()) Cierra_Pantalla(vgaPantallas.at(vgiPantalla));
    QStringList lista;
    // With 1302 present, FC94 is left out unless it is the last code: 0904|FC94|1302 becomes 0904
    // and 1302. Without it every code stays and only the state string is shortened.
    for (int i = 0; i < codigos.size(); ++i)
        if (!practicas || i == codigos.size() - 1 || codigos.at(i) != QLatin1String("FC94"))
            lista << codigos.at(i);
    vgaPantallas = lista;
    const int n = int(vgaPantallas.size());
    const int largo = int(estado.size());
    // Undoes the insertions above: FF goes back to F for two screens without 1302, and FIF goes
    // back to FF when FC94 has left the list.
    if (n == 2 && largo == 2 && !practicas)
        estado = estado.left(1);
    else if (n == 3 && largo == 3)
        estado = estado.left(2);
    else if (n == 2 && largo == 3 && practicas)
        estado = estado.left(1) + estado.right(1);
    Muestra_Siguiente(practicas);
    // Looking is not changing: consultation leaves the stored rows alone.
    if (!vpbConsultaIntermedio) pm_Borra_Formacion_Complementaria();
}

// Does not look at box 4 or at the consultation mode; the caller has to test both first. If the
// connection does not open, nothing is deleted.
void FrmAseso::pm_Borra_Formacion_Complementaria() {
    clsAcDat& datos = Acceso_Datos();
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBasePrograma);
    if (!conexion) return;
    RecordsetPtr rs;
    datos.RsADO(
        rs, conexion,
        "DELETE * FROM TBBSFC94" + Condicion(QStringLiteral("TBBSFC94"), QStringLiteral("FC94")),
        Clave());
    rs.reset();
}

void FrmAseso::Tras_Grabar() { pm_Actualiza_Pantallas(); }

// Names the course's total, 0901HITO, as the counterpart of these hours; FrmCurso does the reverse
// with 0904HORE.
void FrmAseso::Horas_Accion() {
    Guarda_Horas_Accion(txtNumero(1)->text(), QStringLiteral("0901"), QStringLiteral("HITO"));
}

// Returns false only when box 4 is clear and the walk has this single screen, after telling the
// user so.
bool FrmAseso::Tras_Recargar() {
    Valida_Municipio(txtLinea(3), txtLinea(4), txtLinea(5));
    pm_Carga_Combos();
    if (chkDato(4)->isChecked()) return true;
    if (vgaPantallas.size() == 1) {
        Boton(3)->hide();
        Muestra_Mensaje(Texto(8048), TI_Informacion);
        return false;
    }
    Muestra_Siguiente(true);
    return true;
}

void FrmAseso::Boton_Centro() {
    Carga_Datos_Centro(QStringLiteral("ASESO"));
    pm_Volcar_Centro();
    Valida_Municipio(txtLinea(3), txtLinea(4), txtLinea(5));
    pm_Carga_Combos();
}

void Registra_FrmAseso() {
    Formularios::Registra(QStringLiteral("FrmAseso"), [] { return new FrmAseso; });
}
