/*
 * Edits the course row of an action: its centre, its data and its hours by kind. Box 0 switches
 * the address between the Spanish and the foreign fields, and the set not in use is emptied so
 * that only one of them holds data. Changes in the four hours fields feed the total through their
 * textChanged signal, whether typed or set by code. On saving, that total goes on as the action's
 * hours.
 */
#include "app/training/actiontypes/FrmCurso.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include "app/shell/Formularios.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModFunci/Numeros.h"
#include "app/shell/ModFunci/ParticipantesFormacion.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"

FrmCurso::FrmCurso(QWidget* parent)
    : FrmTipoAccion(QStringLiteral("0901"), QStringLiteral("FrmCurso"), 280, parent) {
    Inicia();
}

QList<FrmTipoAccion::Lista> FrmCurso::Listas() const {
    // The base's lists come first and must be kept. The indexes 2, 3 and 4 added here are those of
    // the combos made in Construye_Datos.
    QList<Lista> listas = FrmTipoAccion::Listas();
    listas.append({2, QStringLiteral("txt0901COLEC"), QStringLiteral("T08_Colectivo"), 2});
    listas.append({3, QStringLiteral("txt0901FAPR"), QStringLiteral("T02_Familia_Profesional"), 4});
    listas.append({4, QStringLiteral("txt0901MODA"), QStringLiteral("T10_Modalidad_Formacion"), 2});
    return listas;
}

void FrmCurso::Construye_Datos(QGroupBox* p) {
    auto* cabecera = Nueva_Etiqueta(p, 17, QRect(16, 18, 740, 18));
    cabecera->setFont(p->font());
    Nueva_Etiqueta(p, 18, QRect(16, 44, 150, 21));
    QLineEdit* nombre = Nuevo_Dato(p, 14, QRect(170, 44, 590, 21), 100);
    controles::Bloquea(nombre);
    const std::pair<int, int> listas[] = {{19, 2}, {20, 3}, {21, 4}};
    // The rows flow down from here, so a change of one height moves all that follows: three lists
    // bring y to 152, the memo to 192, the dates to 219, the participants to 246 and four hours
    // rows to 342, where the total stands.
    int y = 71;
    for (const auto& [etiqueta, combo] : listas) {
        Nueva_Etiqueta(p, etiqueta, QRect(16, y, 150, 21));
        Nuevo_Combo(p, combo, QRect(170, y, 350, 21));
        y += 27;
    }
    Nueva_Etiqueta(p, 30, QRect(16, y, 150, 21));
    Nuevo_Memo(p, 17, QRect(170, y, 590, 34), 100);
    y += 40;
    Nueva_Etiqueta(p, 22, QRect(16, y, 150, 21));
    Nuevo_Dato(p, 15, QRect(170, y, 80, 21), 10)->setAlignment(Qt::AlignCenter);
    Nueva_Etiqueta(p, 23, QRect(430, y, 160, 21));
    Nuevo_Dato(p, 16, QRect(600, y, 80, 21), 10)->setAlignment(Qt::AlignCenter);
    y += 27;
    Nueva_Etiqueta(p, 29, QRect(16, y - 2, 150, 26));
    Nuevo_Numero(p, 5, QRect(170, y, 60, 21), true);
    Nueva_Etiqueta(p, 25, QRect(430, y - 2, 160, 26));
    Nuevo_Numero(p, 1, QRect(600, y, 60, 21), true);
    Nueva_Etiqueta(p, 28, QRect(250, y, 120, 21))->hide();
    Nuevo_Numero(p, 4, QRect(370, y, 50, 21), true)->hide();
    y += 27;
    const std::tuple<int, int, bool, int> horas[] = {
        {24, 0, false, 4}, {26, 2, false, 4}, {27, 3, false, 4}, {31, 6, true, 9}};
    for (const auto& [etiqueta, numero, decimal, limite] : horas) {
        Nueva_Etiqueta(p, etiqueta, QRect(16, y, 570, 21));
        QLineEdit* campo = Nuevo_Numero(p, numero, QRect(600, y, 60, 21), false, decimal, limite);
        // textChanged also fires on setText, so the total follows values set by code as well.
        // Field 7 is created after this loop, which is why pm_Total_Horas tests for missing
        // fields.
        connect(campo, &QLineEdit::textChanged, this, [this] { pm_Total_Horas(); });
        y += 24;
    }
    Nueva_Etiqueta(p, 32, QRect(16, y, 570, 21));
    Nuevo_Numero(p, 7, QRect(600, y, 60, 21), true);
}

void FrmCurso::Asigna_Campos_Datos() {
    chkDato(0)->setProperty("Tag", QStringLiteral("0901ESES"));
    const std::pair<int, const char*> datos[] = {
        {18, "0901PAEX"}, {19, "0901PREX"}, {20, "0901MUEX"}, {14, "0901NOCU"},
        {17, "0901MOOT"}, {15, "0901FINI"}, {16, "0901FFIN"}};
    for (const auto& [i, columna] : datos) txtDato(i)->setProperty("Tag", QLatin1String(columna));
    const std::pair<int, const char*> numeros[] = {
        {5, "0901PAPR"}, {4, "0901HOPR"}, {1, "0901PARE"}, {0, "0901HORE"},
        {2, "0901HIMA"}, {3, "0901HITI"}, {6, "0901HIPG"}, {7, "0901HITO"}};
    for (const auto& [i, columna] : numeros)
        txtNumero(i)->setProperty("Tag", QLatin1String(columna));
}

void FrmCurso::Textos_Datos() {
    const std::pair<int, int> textos[] = {
        {17, 193}, {18, 23},  {19, 194}, {20, 195}, {21, 196}, {30, 131}, {22, 44},  {23, 45},
        {29, 513}, {28, 512}, {25, 199}, {24, 572}, {26, 573}, {27, 201}, {31, 574}, {32, 575}};
    for (const auto& [i, n] : textos) Etiqueta(i)->setText(Texto(n));
    for (int i : {18, 29, 25, 32}) Etiqueta_Azul(i);
    Boton(6)->setText(QStringLiteral("Limpiar"));
}

// Fields 4 and 5 have columns of their own, 0901HOPR and 0901PAPR, so the action's figures are
// copied in here as starting values and afterwards come from the row.
void FrmCurso::Valores_Iniciales() {
    chkDato(0)->setChecked(true);
    Centro_Entidad();
    const long n = Cuenta_Participantes_Accion(vgsEntNIF, vgsEntDiscri, vgsAccSubtipo,
                                               vgiAccExpediente, vgiAccId, 0, {});
    txtNumero(1)->setText(Formatea_Numero(QString::number(n)));
    txtNumero(4)->setText(Formatea_Numero(vgsAccDuracionHoras));
    txtNumero(5)->setText(Formatea_Numero(vgsAccNumParticipantes));
}

// Abroad, fields 3 to 5 are emptied by pm_Estado_Espanol, so there is no municipality to check.
bool FrmCurso::Valida_Municipio_Al_Abrir() const { return chkDato(0)->isChecked(); }

void FrmCurso::Tras_Abrir() { pm_Estado_Espanol(); }

void FrmCurso::Check_Click(int piIndice) {
    if (piIndice == 0) pm_Estado_Espanol();
}

// Shows one set of address fields and hides the other according to box 0. It also runs on opening,
// so the hidden set is emptied then too.
void FrmCurso::pm_Estado_Espanol() {
    const bool espana = chkDato(0)->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{Etiqueta(1), Etiqueta(2), txtDato(18),
                                                      txtDato(19), txtDato(20)})
        w->setVisible(!espana);
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtDato(3), txtDato(4), txtDato(5), BotonBuscar(0)})
        w->setVisible(espana);
    // The consultation mode hid the look-up for good.
    if (vpbConsultaIntermedio) BotonBuscar(0)->hide();
    // Picks the set that was just hidden: 18 to 20 for a centre in Spain, 3 to 5 for one abroad.
    // Left filled, its values would be stored unseen.
    const int primero = espana ? 18 : 3;
    for (int i = primero; i < primero + 3; ++i) Pon_Dato(i, QString());
}

void FrmCurso::Combo_Click(int piIndice) {
    if (piIndice != 4) return;
    // The text of combo 4 starts with a two-character code, and only 06 shows memo 17. Any other
    // choice, or none, empties the memo before hiding it so that no unseen text is kept.
    const bool otra = cmboDato(4)->currentText().left(2) == QLatin1String("06");
    if (!otra) Pon_Dato(17, QString());
    Etiqueta(30)->setVisible(otra);
    txtDato(17)->setVisible(otra);
}

// Adds fields 0, 2, 3 and 6 without rounding, since field 6 takes decimals: 20, 10, 5 and 2.5 give
// 37.5.
void FrmCurso::pm_Total_Horas() {
    QLineEdit* total = txtNumero(7);
    if (!total) return;
    double suma = 0;
    for (int i : {0, 2, 3, 6}) {
        if (!txtNumero(i)) return;
        const QString texto = txtNumero(i)->text();
        // One field without a usable number empties the total and ends the sum, so a partial
        // figure is never shown.
        if (Formatea_Numero(Quita_Puntos(texto)).isEmpty()) {
            total->clear();
            return;
        }
        suma += Valor_Numero(texto);
    }
    total->setText(Formatea_Numero(Texto_Calculo(suma)));
}

// Once the user agrees, empties the centre's fields 0 to 13 and its two lists. The course's own
// fields, from 14 up, and combos 2 to 4 are left as they are.
void FrmCurso::Boton_Centro() {
    if (Muestra_Mensaje(Texto(8045), TI_Pregunta, TB_SiNo) != TR_Si) return;
    // Goes back to the Spanish set, the one that the loop below empties through fields 3 to 5.
    chkDato(0)->setChecked(true);
    for (int i = 0; i <= 13; ++i) Pon_Dato(i, QString());
    cmboDato(0)->setCurrentIndex(-1);
    cmboDato(1)->setCurrentIndex(-1);
}

// Passes the total of all kinds, field 7, and not field 0, together with the advised action's
// hours column 0904HORE.
void FrmCurso::Horas_Accion() {
    Guarda_Horas_Accion(txtNumero(7)->text(), QStringLiteral("0904"), QStringLiteral("HORE"));
}

void Registra_FrmCurso() {
    Formularios::Registra(QStringLiteral("FrmCurso"), [] { return new FrmCurso; });
}
