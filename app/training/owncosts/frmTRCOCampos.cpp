// The detail fields of the own-costs screen: entry rules on leaving, the
// formulas, the three code combos and the clearing of a detail.

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/shell/ModDNI.h"
#include "app/shell/ModFunci/CampoNumero.h"
#include "app/shell/ModFunci/CamposPantalla.h"
#include "app/shell/ModFunci/Combos.h"
#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModFunci/Numeros.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "app/training/owncosts/CostesPropios.h"
#include "app/training/owncosts/frmTRCO.h"
#include "platform/values/Value.h"

using controles::Color_Texto;

namespace {

// Reacts to typing and leaving fields in the own-costs detail, and keeps its code combos in step
// with the hidden boxes that hold the stored codes. The event filter sends a number or text box
// being left to its own rule, while changed numbers go through pm_Formulas, where one result can
// be the input of another. The work report is worked out as a whole when one of its inputs, the
// fields accepted here, is left; 25, 30, 32 and 33 are its results. The combos are filled first
// and then set from the hidden boxes, and pm_Recoge_Codigos carries the choice back. The degree
// combo depends on the title, so it is loaded after the title is chosen.
bool Parte(int n) { return (n >= 19 && n <= 24) || (n >= 26 && n <= 29) || n == 31; }

}  // namespace

bool frmTRCO::eventFilter(QObject* watched, QEvent* event) {
    auto* campo = qobject_cast<QLineEdit*>(watched);
    // The DNI letter keeps Enter: it does not move on from there.
    if (campo && campo == datos_[1]) {
        if (event->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent*>(event)->key();
            // Returning true ends the key here, so neither the base filter nor the box itself gets
            // it.
            if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) return true;
        }
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            Pinta_Fondo_Campo(campo, event->type() == QEvent::FocusIn && campo->isEnabled()
                                         ? QColor(255, 255, 192)
                                         : QColor(Qt::white));
        }
    }
    // The hours notice comes on entering the box, before anything is typed.
    if (campo && event->type() == QEvent::FocusIn && campo == numeros_[8]) pm_Aviso_Horas();
    if (campo && event->type() == QEvent::FocusOut && Deja_El_Campo(event)) {
        // The index alone is ambiguous, as number and text boxes are numbered separately; the
        // object name tells which rule applies. Boxes with another name get no rule here.
        const int n = campo->property("Index").toInt();
        if (campo->objectName() == QLatin1String("txtNumero"))
            pm_Deja_Numero(n);
        else if (campo->objectName() == QLatin1String("txtDato"))
            pm_Deja_Dato(n);
    }
    // The base filter still sees focus events handled above; the swallowed Enter is the exception.
    return Pantalla::eventFilter(watched, event);
}

void frmTRCO::pm_Aviso_Horas() {
    // The flag stays up from the queueing until the box is closed, so focus coming back to the
    // hours field meanwhile does not queue a second notice.
    if (vmbAviso) return;
    vmbAviso = true;
    // Queued: a box shown inside the focus change would fight it.
    Tras_Dejar_Campo(this, [this] {
        Muestra_Mensaje(Texto(8039) + QChar('\r') + Texto(8040) + QChar('\r') + Texto(8112),
                        TI_Informacion);
        vmbAviso = false;
    });
}

// Caps the percentage in 3, so 120 becomes 100, and refreshes the work report when one of its
// inputs was left.
void frmTRCO::pm_Deja_Numero(int piIndice) {
    if (piIndice == 3 && costes::Numero(numeros_[3]->text()) > 100)
        numeros_[3]->setText(QStringLiteral("100"));
    if (Parte(piIndice)) {
        pm_Calcula_Parte_Trabajo();
        // Read after the recalculation, because 32 is one of its results. Label 68 and button 26
        // show just while it is above zero.
        const bool gestion = costes::Numero(numeros_[32]->text()) > 0;
        etiquetas_[68]->setVisible(gestion);
        botones_[26]->setVisible(gestion);
    }
}

void frmTRCO::pm_Deja_Dato(int piIndice) {
    QLineEdit* campo = datos_[piIndice];
    // Must come before the letter is worked out below, which reads the box again.
    if ((piIndice >= 0 && piIndice <= 4) || piIndice == 20 || piIndice == 21)
        campo->setText(campo->text().toUpper());
    // Leaving the number replaces whatever letter was in the next box.
    if (piIndice == 0) datos_[1]->setText(Letra_NIF_Persona(campo->text()));
    // An empty date is accepted. One that normalDate can't read stays as typed, and the message
    // and the return of focus are queued, since the focus is still moving at this point; a
    // readable one is replaced by its normal form.
    if (piIndice == 9 && !campo->text().isEmpty()) {
        const QString fecha = kestro::regional::normalDate(campo->text());
        if (fecha.isEmpty()) {
            Tras_Dejar_Campo(this, [this, campo] {
                Muestra_Mensaje(Texto(8014), TI_Error);
                campo->setFocus();
            });
        } else {
            campo->setText(fecha);
        }
    }
}

// The cases form chains: 2 or 4 give 5, 5 or 6 give 7, and 7 or 8 give 9; likewise 11 gives 18,
// which is a term of 17. Fields 3, 9 and 17 have no case, so the chains end there. A new case must
// not write one of its own inputs, or it could call itself without end.
void frmTRCO::pm_Formulas(int n) {
    using namespace costes;
    const auto t = [this](int i) { return numeros_[i]->text(); };
    switch (n) {
        case 2:
        case 4:
            if (n == 2) etiquetas_[51]->show();
            numeros_[3]->setText(Porcentaje_SS(t(2), t(4)));
            numeros_[5]->setText(Coste_Bruto(t(2), t(4)));
            break;
        case 5:
        case 6:
            numeros_[7]->setText(Precio_Hora(t(5), t(6)));
            break;
        case 7:
        case 8:
            numeros_[9]->setText(Coste_Imputable(t(7), t(8)));
            break;
        case 11:
            numeros_[18]->setText(Maximo_Tablas(vmiSeccion, t(11)));
            break;
        case 14:
        case 15:
        case 16:
        case 18:  // the maximum is a term too: the stored amount must follow it
            // The amount exists for premises (2) and equipment (3); in another section 17 is left
            // as it is.
            if (vmiSeccion == 2 || vmiSeccion == 3)
                numeros_[17]->setText(
                    Amortizacion_Imputar(vmiSeccion, vmsHorasAccion, t(16), t(18), t(15), t(14)));
            break;
        default:
            break;
    }
}

void frmTRCO::pm_Calcula_Parte_Trabajo() {
    // The array holds fields 19 to 31 in order, so field n sits at n - 19: field 26 is element 7.
    // The earlier results 25 and 30 travel along with the inputs to keep that numbering without
    // gaps.
    QString campos[13];
    for (int n = 19; n <= 31; ++n) campos[n - 19] = numeros_[n]->text();
    const costes::Parte_Trabajo p = costes::Calcula_Parte_Trabajo(campos);
    numeros_[25]->setText(p.dedicacion);
    numeros_[30]->setText(p.practicas);
    numeros_[32]->setText(p.gestion);
    numeros_[33]->setText(p.formacion);
}

// Takes the format off before putting it on, so numbers already formatted are not formatted twice.
// The fields passed in are then done once more one by one.
void frmTRCO::pm_Formato_Numeros(std::initializer_list<int> paOtraVez) {
    Quita_Formato_Campos_Numero(this);
    Formatea_Campos_Numero(this);
    for (int n : paOtraVez)
        numeros_[n]->setText(Formatea_Numero(Quita_Puntos(numeros_[n]->text())));
}

// Combos ---------------------------------------------------------------------

void frmTRCO::pm_Carga_Combos() {
    // The description column follows the language of the screen; the code column is the same in
    // both.
    const QString descripcion =
        En_Euskera() ? QStringLiteral("DESC_EUS") : QStringLiteral("DESC_CAS");
    const std::pair<int, const char*> tablas[] = {{0, "Tabla_Tipo_Actividad"},
                                                  {1, "T01_Titulaciones_Academicas"}};
    for (const auto& [i, tabla] : tablas) {
        QComboBox* c = combos_[i];
        {
            // Blocks the combo's signals while it is emptied and filled, so no reaction runs on a
            // half-loaded list. The blocker ends with this inner block, so the selection made
            // afterwards does set off the title's reaction.
            const QSignalBlocker bloqueo(c);
            c->clear();
            Carga_Combo(c, QLatin1String(tabla), QStringLiteral("CODIGO"), descripcion, QString(),
                        QString(), true);
            c->setCurrentIndex(-1);
        }
    }
    pm_Selecciona_Codigos();
}

namespace {

// Selects the first entry of the code; false when there is none (the combo then has no selection).
// A degree's code has four characters; one kept with two, as titles are, finds the title's first.
bool Selecciona(QComboBox* c, const QString& psCodigo) {
    int entrada = Entrada_Del_Codigo(c, psCodigo, 2);
    if (entrada < 0) entrada = Entrada_Del_Codigo(c, psCodigo, 4);
    c->setCurrentIndex(entrada);
    return entrada >= 0;
}

}  // namespace

void frmTRCO::pm_Selecciona_Codigos() {
    // Works from the hidden boxes, so these must hold the record's codes beforehand. When the
    // title combo is already at -1, setting -1 again sends no index change, which is why the
    // reaction is called directly below.
    Selecciona(combos_[0], txtPE82TACT->text());
    // The title's reaction loads the diplomas; without a title it still clears them.
    if (!Selecciona(combos_[1], txtTITUPRIN->text())) pm_Aplica_Combo(1);
}

void frmTRCO::pm_Aplica_Combo(int piIndice) {
    // The code is the first two characters of the entry shown. With nothing selected the text is
    // empty, and the combo falls into the branch for other codes.
    const QString codigo = combos_[piIndice]->currentText().left(2);
    if (piIndice == 0) {
        if (codigo == QLatin1String("01")) {
            // Fills in the entity's name just when the box is empty, so a name already read from
            // the record is kept.
            if (datos_[6]->text().isEmpty()) datos_[6]->setText(vgsEntRazon);
            marcos_[4]->show();
            marcos_[4]->raise();
            datos_[10]->clear();
            datos_[10]->hide();
            etiquetas_[40]->hide();
            const QColor azul = etiquetas_[18]->palette().color(QPalette::WindowText);
            Color_Texto(etiquetas_[22], azul);
            Color_Texto(numeros_[8], azul);
            // Under code 01 the hours can't be typed, and their colour, copied from label 18,
            // marks it; the other branch undoes both.
            numeros_[8]->setReadOnly(true);
            botones_[21]->show();
            botones_[23]->hide();
        } else {
            marcos_[4]->hide();
            // The degree combo is reset explicitly as well, since a title already at -1 would send
            // no change to clear it.
            combos_[1]->setCurrentIndex(-1);
            combos_[2]->setCurrentIndex(-1);
            for (int i : {5, 6, 7}) datos_[i]->clear();
            numeros_[10]->clear();
            // Field 10 belongs to code 04: there it is shown with its text kept, and under another
            // code it is emptied and hidden.
            const bool varios = codigo == QLatin1String("04");
            if (!varios) datos_[10]->clear();
            datos_[10]->setVisible(varios);
            etiquetas_[40]->setVisible(varios);
            if (varios) datos_[10]->setEnabled(true);
            const QColor normal = etiquetas_[15]->palette().color(QPalette::WindowText);
            Color_Texto(etiquetas_[22], normal);
            Color_Texto(numeros_[8], normal);
            numeros_[8]->setReadOnly(false);
            botones_[21]->hide();
            botones_[23]->show();
        }
    } else if (piIndice == 1) {
        QComboBox* d = combos_[2];
        // Titles 09 and 10 have a table of degrees. For the rest the combo is deselected and
        // disabled.
        if (codigo == QLatin1String("09") || codigo == QLatin1String("10")) {
            d->setEnabled(true);
            d->setCurrentIndex(-1);
            pm_Carga_Diplomaturas(codigo);
        } else {
            d->setCurrentIndex(-1);
            d->setEnabled(false);
        }
    }
}

void frmTRCO::pm_Carga_Diplomaturas(const QString& psCodigo) {
    QComboBox* d = combos_[2];
    d->clear();
    // Gives an entry for no degree. Qt makes the first item of an empty combo current, but the
    // selection at the end replaces that, leaving -1 if the stored code isn't found.
    d->addItem(QString());
    QString tabla;
    if (psCodigo == QLatin1String("09")) tabla = QStringLiteral("T13_Tipos_Diplomaturas");
    if (psCodigo == QLatin1String("10")) tabla = QStringLiteral("T14_Tipos_Licenciaturas");
    if (tabla.isEmpty()) return;
    Carga_Combo(d, tabla, QStringLiteral("CODIGO"),
                En_Euskera() ? QStringLiteral("DESC_EUS") : QStringLiteral("DESC_CAS"), QString(),
                QString(), false);
    Selecciona(d, txtDIPLOMATURA->text());
}

// The reverse of pm_Selecciona_Codigos. Choosing an entry doesn't touch the hidden boxes in
// pm_Aplica_Combo, so this step must run before they are read for the new choice.
void frmTRCO::pm_Recoge_Codigos() {
    txtPE82TACT->setText(Codigo_Lista(combos_[0], 2));
    txtTITUPRIN->setText(Codigo_Lista(combos_[1], 2));
    // Degrees have four-character codes; two would make every degree of a title one.
    txtDIPLOMATURA->setText(Codigo_Lista(combos_[2], 4));
}

// "C" empties the staff detail and "LE" the boxes shared by premises and equipment; another type
// clears nothing.
void frmTRCO::pm_Limpia_Detalle(const QString& psTipo) {
    if (psTipo == QLatin1String("C")) {
        for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 10}) datos_[i]->clear();
        // The concept has no column of its own: it must not outlive its record.
        datos_[21]->clear();
        for (int i = 0; i <= 2; ++i) combos_[i]->setCurrentIndex(-1);
        for (int i = 0; i <= 10; ++i) numeros_[i]->clear();
    } else if (psTipo == QLatin1String("LE")) {
        datos_[8]->clear();
        datos_[9]->clear();
        for (int i = 11; i <= 15; ++i) numeros_[i]->clear();
    }
}

// The links are a global list, so they must be set again on changing section, or the checks on
// required fields would work with another section's combos. Premises and equipment have no combos
// and get a single empty link.
void frmTRCO::pm_Enlaza_Combos(const QString& psTipo) {
    if (psTipo == QLatin1String("PE"))
        vgaEnlacesCombo = {T_EnlaceCombo{combos_[0], txtPE82TACT},
                           T_EnlaceCombo{combos_[1], txtTITUPRIN},
                           T_EnlaceCombo{combos_[2], txtDIPLOMATURA}};
    else if (psTipo == QLatin1String("LO") || psTipo == QLatin1String("EQ"))
        vgaEnlacesCombo = {T_EnlaceCombo{}};
}
