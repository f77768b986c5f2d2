/*
 * Edits a row whose hours are split into five phases, and protects the participants' practice
 * hours when those of the action change. The course's hours add up to the training phase, and the
 * five phases add up to the total, so an edit travels through pm_Horas_Formacion and then
 * pm_Total_Horas. The practice hours are noted on opening and compared after the row is written.
 * If they differ, the participants' checks are reset in the database by comparing with the row
 * just stored.
 */
#include "app/training/actiontypes/FrmFcpra.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/shell/Formularios.h"
#include "app/shell/ModFunci/Datos.h"
#include "app/shell/ModFunci/HorasFormacion.h"
#include "app/shell/ModFunci/Numeros.h"
#include "app/shell/ModFunci/ParticipantesFormacion.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "lib/data/ConexionADO.h"
#include "lib/data/clsAcDat.h"

namespace {

// The phases: check box index, hours field and participants field.
struct Fase {
    // Index of the phase's hours in txtNumero.
    int horas;
    // Index of the phase's participants in txtNumero.
    int participantes;
    // Stem of both columns: INF gives 0903INFH for the hours and 0903INFP for the participants.
    const char* columna;
};
constexpr Fase kFases[] = {
    {4, 9, "INF"}, {5, 10, "ORI"}, {6, 11, "MOT"}, {7, 12, "FOR"}, {8, 13, "EMP"}};
// Columns of the phase boxes, in the order of kFases; they have four letters and cannot be built
// from its stems.
const char* const kMarcas[] = {"INFO", "ORIE", "MOTI", "FORM", "EMPL"};

// A field's whole hours for the sums, a half to the even hour.
long Horas_Enteras(const QLineEdit* pcCampo) {
    double valor = 0;
    const QString texto = Quita_Puntos(pcCampo->text());
    // A blank or unreadable field counts as zero, so the sums always give a figure, where FrmCurso
    // empties its total.
    if (texto.isEmpty() || !kestro::regional::parseNumber(texto, &valor)) return 0;
    return long(kestro::regional::roundHalfEven(valor));
}

}  // namespace

FrmFcpra::FrmFcpra(QWidget* parent)
    : FrmTipoAccion(QStringLiteral("0903"), QStringLiteral("FrmFcpra"), 282, parent) {
    Inicia();
}

QList<FrmTipoAccion::Lista> FrmFcpra::Listas() const {
    QList<Lista> listas = FrmTipoAccion::Listas();
    listas.append({2, QStringLiteral("txt0903FAPR"), QStringLiteral("T02_Familia_Profesional"), 4});
    return listas;
}

void FrmFcpra::Construye_Datos(QGroupBox* p) {
    auto* cabecera = Nueva_Etiqueta(p, 17, QRect(16, 18, 740, 18));
    cabecera->setFont(p->font());
    Nueva_Etiqueta(p, 18, QRect(16, 42, 150, 21));
    QLineEdit* nombre = Nuevo_Dato(p, 14, QRect(170, 42, 590, 21), 100);
    controles::Bloquea(nombre);
    Nueva_Etiqueta(p, 19, QRect(16, 68, 150, 21));
    Nuevo_Combo(p, 2, QRect(170, 68, 350, 21));
    Nueva_Etiqueta(p, 20, QRect(16, 94, 150, 21));
    Nuevo_Dato(p, 15, QRect(170, 94, 80, 21), 10)->setAlignment(Qt::AlignCenter);
    Nueva_Etiqueta(p, 21, QRect(430, 94, 170, 21));
    Nuevo_Dato(p, 16, QRect(600, 94, 80, 21), 10)->setAlignment(Qt::AlignCenter);
    Nueva_Etiqueta(p, 36, QRect(16, 120, 150, 21));
    Nuevo_Numero(p, 14, QRect(170, 120, 60, 21), true);
    Nueva_Etiqueta(p, 37, QRect(250, 120, 120, 21))->hide();
    Nuevo_Numero(p, 15, QRect(370, 120, 50, 21), true)->hide();
    Nueva_Etiqueta(p, 22, QRect(430, 120, 170, 21));
    Nuevo_Numero(p, 0, QRect(600, 120, 60, 21), true);

    // The course's hours on the left, the phases on the right.
    const std::tuple<int, int, bool, int> horas[] = {
        {23, 1, false, 5}, {24, 2, false, 5}, {25, 3, false, 5}, {39, 17, true, 9}};
    int y = 152;
    for (const auto& [etiqueta, numero, decimal, limite] : horas) {
        Nueva_Etiqueta(p, etiqueta, QRect(16, y, 290, 34));
        Nuevo_Numero(p, numero, QRect(310, y + 6, 60, 21), false, decimal, limite);
        y += 40;
    }
    auto* fases = Nueva_Etiqueta(p, 26, QRect(390, 148, 370, 18));
    fases->setFont(p->font());
    Nueva_Etiqueta(p, 27, QRect(575, 162, 85, 28))->setAlignment(Qt::AlignBottom);
    Nueva_Etiqueta(p, 28, QRect(665, 162, 100, 28))->setAlignment(Qt::AlignBottom);
    Nueva_Etiqueta(p, 29, QRect(390, 190, 76, 21));
    Nueva_Etiqueta(p, 34, QRect(390, 294, 76, 21));
    const int etiquetas[] = {30, 31, 32, 33, 35};
    for (int f = 0; f < 5; ++f) {
        const int y2 = 190 + 26 * f;
        // Only the first three phases can be ticked by the user; Valores_Iniciales ticks the last
        // two.
        Nuevo_Check(p, f, QRect(470, y2, 20, 21))->setEnabled(f < 3);
        Nueva_Etiqueta(p, etiquetas[f], QRect(492, y2, 80, 21));
        // The training hours, f = 3, are locked because they are a sum, and their limit is 9
        // because adding several five-digit fields can outgrow 5. The practice hours, f = 4, stay
        // open to typing.
        Nuevo_Numero(p, kFases[f].horas, QRect(575, y2, 60, 21), f == 3, false, f == 3 ? 9 : 5);
        Nuevo_Numero(p, kFases[f].participantes, QRect(665, y2, 60, 21), f >= 3);
    }
    Nueva_Etiqueta(p, 38, QRect(390, 330, 170, 21));
    Nuevo_Numero(p, 16, QRect(575, 330, 60, 21), true);
}

void FrmFcpra::Asigna_Campos_Datos() {
    const std::pair<int, const char*> datos[] = {
        {14, "0903NOCU"}, {15, "0903FINI"}, {16, "0903FFIN"}};
    for (const auto& [i, columna] : datos) txtDato(i)->setProperty("Tag", QLatin1String(columna));
    const std::pair<int, const char*> numeros[] = {{0, "0903PARE"},  {1, "0903HORE"},
                                                   {2, "0903HIMA"},  {3, "0903HITI"},
                                                   {17, "0903HIPG"}, {16, "0903TOHO"}};
    for (const auto& [i, columna] : numeros)
        txtNumero(i)->setProperty("Tag", QLatin1String(columna));
    for (int f = 0; f < 5; ++f) {
        const QString c = "0903" + QLatin1String(kFases[f].columna);
        chkDato(f)->setProperty("Tag", "0903" + QLatin1String(kMarcas[f]));
        txtNumero(kFases[f].horas)->setProperty("Tag", c + "H");
        txtNumero(kFases[f].participantes)->setProperty("Tag", c + "P");
    }
}

void FrmFcpra::Textos_Datos() {
    const std::pair<int, int> textos[] = {
        {18, 205}, {19, 195}, {20, 44},  {21, 45},  {36, 513}, {37, 512}, {22, 199},
        {23, 543}, {24, 573}, {25, 201}, {39, 574}, {27, 208}, {28, 113}, {29, 213},
        {34, 220}, {30, 217}, {31, 218}, {32, 219}, {33, 213}, {35, 220}, {38, 544}};
    for (const auto& [i, n] : textos) Etiqueta(i)->setText(Texto(n));
    Etiqueta(17)->setText(Texto(214).toUpper());
    Etiqueta(26)->setText(Texto(216).toUpper());
    Etiqueta(4)->setText(Texto(183).toUpper());
    for (int i : {18, 36, 22, 38}) Etiqueta_Azul(i);
    Boton(6)->hide();
}

void FrmFcpra::Valores_Iniciales() {
    Centro_Entidad();
    // The first write gathers the lists' codes: the legal form must be found there.
    pm_Carga_Combos();
    // The user cannot tick these two boxes, and while they are clear pm_Habilita_Fase would empty
    // and close their fields.
    chkDato(3)->setChecked(true);
    chkDato(4)->setChecked(true);
    for (int i : {7, 8, 16}) txtNumero(i)->setText(QStringLiteral("0"));
    const QString participantes = Formatea_Numero(QString::number(Cuenta_Participantes_Accion(
        vgsEntNIF, vgsEntDiscri, vgsAccSubtipo, vgiAccExpediente, vgiAccId, 0, {})));
    txtNumero(0)->setText(participantes);
    txtNumero(12)->setText(participantes);
    txtNumero(13)->setText(Formatea_Numero(QString::number(Cuenta_Participantes_Practicas(
        vgsEntNIF, vgsEntDiscri, vgsAccSubtipo, vgiAccExpediente, vgiAccId))));
}

void FrmFcpra::Tras_Leer() {
    // Without a record the sums are not redone. Fields 14 and 15 have no column and come from the
    // action's globals in either case.
    if (vmcRegistro) pm_Horas_Formacion();
    txtNumero(14)->setText(Formatea_Numero(vgsAccNumParticipantes));
    txtNumero(15)->setText(Formatea_Numero(vgsAccDuracionHoras));
}

void FrmFcpra::Antes_De_Municipio() {
    // Taken before the phases are enabled, because a clear box 4 would empty field 8 and lose the
    // figure that Tras_Escribir compares with.
    vmsHorasPracticas = Quita_Puntos(txtNumero(8)->text());
    pm_Habilita_Fases();
}

// An unticked phase loses both its hours and its participants, so it adds nothing to the total.
void FrmFcpra::pm_Habilita_Fase(int piFase) {
    const bool marcado = chkDato(piFase)->isChecked();
    for (int i : {kFases[piFase].horas, kFases[piFase].participantes}) {
        QLineEdit* campo = txtNumero(i);
        campo->setEnabled(marcado);
        if (!marcado) campo->clear();
    }
}

void FrmFcpra::pm_Habilita_Fases() {
    for (int f = 0; f < 5; ++f) pm_Habilita_Fase(f);
}

void FrmFcpra::Check_Click(int piIndice) {
    // Field 16 is the last one built, so until it exists the form is incomplete and the click is
    // ignored.
    if (piIndice > 2 || !txtNumero(16)) return;
    pm_Habilita_Fase(piIndice);
    // While the binding reads the row, the stored figures stand.
    if (!Leyendo()) pm_Total_Horas();
}

void FrmFcpra::Numero_Dejado(int piIndice) {
    // The course's hours change the training phase first, and pm_Horas_Formacion goes on to the
    // total by itself; hours of a phase only touch the total.
    if (piIndice == 1 || piIndice == 2 || piIndice == 3 || piIndice == 17)
        pm_Horas_Formacion();
    else if (piIndice >= 4 && piIndice <= 8)
        pm_Total_Horas();
}

// Each part is rounded before adding: 100, 20, 10 and 2.5 give 100 + 20 + 10 + 2 = 132 in field 7.
// The total has to be redone afterwards because it reads that field.
void FrmFcpra::pm_Horas_Formacion() {
    long suma = 0;
    for (int i : {1, 2, 3, 17}) suma += Horas_Enteras(txtNumero(i));
    txtNumero(7)->setText(Formatea_Numero(QString::number(suma)));
    pm_Total_Horas();
}

void FrmFcpra::pm_Total_Horas() {
    long suma = 0;
    for (const Fase& f : kFases) suma += Horas_Enteras(txtNumero(f.horas));
    txtNumero(16)->setText(Formatea_Numero(QString::number(suma)));
}

// Passes the total and the two dates straight to the action, with no counterpart table as in
// FrmCurso and FrmAseso.
void FrmFcpra::Horas_Accion() {
    Actualiza_Horas_Accion(Quita_Puntos(txtNumero(16)->text()), txtLinea(15)->text(),
                           txtLinea(16)->text());
}

// Has to run after the row is written, since the statements it may launch read the new hours from
// TBBS0903 and not from the form.
void FrmFcpra::Tras_Escribir() {
    vmsHorasPracticasNuevas = Quita_Puntos(txtNumero(8)->text());
    const QString& antes = vmsHorasPracticas;
    const QString& ahora = vmsHorasPracticasNuevas;
    // Going from blank to a figure or back counts as a change, even when the figure is 0. Two
    // figures are compared as numbers, so 40 and 040 are the same.
    bool cambio = antes.isEmpty() != ahora.isEmpty();
    if (!antes.isEmpty() && !ahora.isEmpty()) {
        double a = 0, b = 0;
        kestro::regional::parseNumber(antes, &a);
        kestro::regional::parseNumber(ahora, &b);
        cambio = a != b;
    }
    if (cambio) pm_Invalida_Horas_Practica();
}

// Works in three steps: resets the checks of participants whose hours no longer match, passes that
// on to the action, and clears BSPAMNHP where the hours do match.
void FrmFcpra::pm_Invalida_Horas_Practica() {
    clsAcDat& datos = Acceso_Datos();
    // This connection lives only for the if statement, so it is closed before the one below opens.
    if (Conexion_ADO vista(datos, vgsRutaBases + vgsBasePrograma); vista)
        Crea_Vista_Participantes(vista);
    Conexion_ADO conexion(datos, vgsRutaBases + vgsBasePrograma);
    if (!conexion) return;
    // Only the participants of this action: the others' practice hours are
    // compared with their own action's when it is saved.
    const QString union_ = Union_Participantes() +
                           " INNER JOIN TBBS0903 ON (TBBSPARTR.BSPANIFP = TBBS0903.[0903NIF])"
                           " AND (TBBSPARTR.BSPADISP = TBBS0903.[0903DISC])"
                           " AND (TBBSPARTR.BSPANEXP = TBBS0903.[0903NEXP])"
                           " AND (TBBSPARTR.BSPAIDAC = TBBS0903.[0903IDAC])";
    // The question marks are filled by position, so their order must be that of clave, and the
    // joined text before them must hold none of its own.
    const QString accion =
        " AND TBBSPARTR.BSPANIFP=? AND TBBSPARTR.BSPADISP=? AND TBBSPARTR.BSPASUB=?"
        " AND TBBSPARTR.BSPANEXP=? AND TBBSPARTR.BSPAIDAC=?";
    const std::vector<kestro::Value> clave = {
        kestro::Value(vgsEntNIF), kestro::Value(vgsEntDiscri), kestro::Value(vgsAccSubtipo),
        kestro::Value(int16_t(vgiAccExpediente)), kestro::Value(int16_t(vgiAccId))};
    RecordsetPtr rs;
    // With 40 hours in the action, a participant with 30 loses both checks unless BSPAMNHP has
    // text, which exempts the row. A Null in BSPANHOR matches neither this test nor the equality
    // below. mid(5) cuts the join's first five characters, so its opening must keep that length.
    datos.RsADO(rs, conexion,
                "UPDATE" + union_.mid(5) +
                    " SET TBBSPARTR.BSPAOKDP=False, TBBSPARTR.BSPAOKIF=False"
                    " WHERE TBBSPARTR.BSPANHOR<>TBBS0903.[0903EMPH]"
                    " AND (TBBSPARTR.BSPAMNHP Is Null OR TBBSPARTR.BSPAMNHP='')" +
                    accion,
                clave);
    rs.reset();
    // Counts every participant of the action without BSPAOKIF, not just those reset above; a
    // single one is enough to withdraw the action's own check.
    if (datos.RsADO(rs, conexion,
                    "SELECT COUNT(*) AS CONTADOR FROM TBBSPARTR WHERE BSPANIFP=? AND BSPADISP=?"
                    " AND BSPASUB=? AND BSPANEXP=? AND BSPAIDAC=? AND BSPAOKIF=False",
                    clave) &&
        !rs->eof() && rs->value(0).toLong() > 0) {
        rs.reset();
        datos.RsADO(rs, conexion,
                    "UPDATE TBBSTRAC_J SET BSTROKPF=False WHERE BSTRNIF=? AND BSTRDIS=?"
                    " AND BSTRNEXP=? AND BSTRNRO=?",
                    Clave());
        // The global repeats BSTROKPF in memory and must change with it.
        vgbOKPF = false;
    }
    rs.reset();
    // With the hours equal again the exemption is dropped, so a later change of hours will reach
    // these participants in the first update.
    datos.RsADO(rs, conexion,
                "UPDATE" + union_.mid(5) +
                    " SET TBBSPARTR.BSPAMNHP='' WHERE TBBSPARTR.BSPANHOR=TBBS0903.[0903EMPH]" +
                    accion,
                clave);
}

void Registra_FrmFcpra() {
    Formularios::Registra(QStringLiteral("FrmFcpra"), [] { return new FrmFcpra; });
}
