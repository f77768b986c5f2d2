/*
 * Compares what a screen's controls show with the record it was loaded from, and looks for an
 * empty box that must be filled. A control's "Tag" property names its record entry; in that entry,
 * item 2 is the stored value, item 3 the mandatory flag and item 4 the type code. Hay_Cambios
 * takes each tagged control to controlCambiado, which picks a comparison by type code, so that two
 * spellings of one value do not count as an edit. Campo_Obligatorio_Vacio follows the tab order
 * list instead and returns the control to focus, leaving the question and the focus change to
 * Confirma_Grabar_Incompleto.
 */
#include "app/shell/ModFunci/Cambios.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVariant>
#include <QWidget>
#include <optional>

#include "app/shell/ModFunci/Mensajes.h"
#include "platform/provider/TypeCodes.h"
#include "platform/values/Value.h"

using kestro::Value;
using kestro::ValueError;
using kestro::ValueType;

namespace {

QString etiqueta(const QWidget* control) { return control->property("Tag").toString(); }

bool esCajaTexto(const QWidget* c) {
    return qobject_cast<const QLineEdit*>(c) || qobject_cast<const QPlainTextEdit*>(c);
}

// Check boxes and option buttons also derive from QAbstractButton, so they have to be ruled out by
// name.
bool esBotonComando(const QWidget* c) {
    return qobject_cast<const QAbstractButton*>(c) && !qobject_cast<const QCheckBox*>(c) &&
           !qobject_cast<const QRadioButton*>(c);
}

// A check box's value as the screens know it (0 unchecked, 1 checked, 2 grey);
// an option button 1 when selected.
int valorCheck(const QCheckBox* k) {
    switch (k->checkState()) {
        case Qt::Checked:
            return 1;
        case Qt::PartiallyChecked:
            return 2;
        default:
            return 0;
    }
}

// The text a control shows as the binding gives and gathers it; none for a
// control the binding leaves alone.
std::optional<QString> textoControl(const QWidget* c) {
    if (auto* t = qobject_cast<const QLineEdit*>(c)) return t->text();
    if (auto* m = qobject_cast<const QPlainTextEdit*>(c)) return m->toPlainText();
    // A combo is compared by its row, not its caption: the first row gives "0", and no selection
    // gives the empty text.
    if (auto* b = qobject_cast<const QComboBox*>(c))
        return b->currentIndex() < 0 ? QString() : QString::number(b->currentIndex());
    if (auto* k = qobject_cast<const QCheckBox*>(c)) return QString::number(valorCheck(k));
    // Selected is "-1" here but 1 in valorCasilla: this form serves entries compared as text or
    // number, the other one Boolean entries.
    if (auto* o = qobject_cast<const QRadioButton*>(c))
        return o->isChecked() ? QStringLiteral("-1") : QStringLiteral("0");
    return std::nullopt;
}

std::optional<int> valorCasilla(const QWidget* c) {
    if (auto* k = qobject_cast<const QCheckBox*>(c)) return valorCheck(k);
    if (auto* o = qobject_cast<const QRadioButton*>(c)) return o->isChecked() ? 1 : 0;
    return std::nullopt;
}

// Null, empty and zero-length text are one state, so a blank box over a null column is no change.
bool esVacio(const Value& v) {
    return v.isNull() || v.isEmpty() || (v.type() == ValueType::Text && v.toText().isEmpty());
}

// The code is a number, or its decimal text once the controls were gathered.
int codigoTipo(const Value& tipo) {
    try {
        return int(tipo.toLong());
    } catch (const ValueError&) {
        return -1;
    }
}

// Drops the dots so that the display form and the edit form of a number compare equal: "1.234" and
// "1234" both give "1234".
QString sinPuntos(QString texto) { return texto.remove(QChar('.')); }

std::optional<QDateTime> comoFecha(const Value& v) {
    try {
        return v.toDate();
    } catch (const ValueError&) {
        return std::nullopt;
    }
}

bool fechaCambiada(const Value& guardado, const QString& texto) {
    if (esVacio(guardado)) return !texto.isEmpty();
    if (texto.isEmpty()) return true;
    // Both sides are compared as dates, not as text, so the same day written in two ways is no
    // change.
    const auto escrita = comoFecha(Value(texto));
    const auto leida = comoFecha(guardado);
    // A text that does not read as a date cannot equal the record.
    return !escrita || !leida || *escrita != *leida;
}

bool numeroCambiado(const Value& guardado, const QString& texto) {
    if (esVacio(guardado)) return !sinPuntos(texto).isEmpty();
    if (texto.isEmpty()) return true;
    return sinPuntos(texto) != sinPuntos(guardado.toText());
}

bool siNoCambiado(const Value& guardado, int casilla) {
    // With nothing stored, an unchecked box is no change; checked (1) or grey (2) is.
    if (esVacio(guardado)) return casilla != 0;
    bool verdadero;
    try {
        verdadero = guardado.toBoolean();
    } catch (const ValueError&) {
        // A stored value that cannot be read as yes or no counts as different, whatever the box
        // shows.
        return true;
    }
    return (casilla == 1) != verdadero;
}

// Line ends of a multi-line text, whichever way they were stored.
QString finesDeLinea(QString texto) {
    return texto.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
}

bool controlCambiado(const QWidget* control, const T_Campo& campo) {
    const Value& guardado = campo.Item(2);
    const int tipo = codigoTipo(campo.Item(4));
    if (tipo == kestro::data::types::Boolean) {
        // Only check boxes and option buttons are settled here; a Boolean entry shown in a text
        // box or a combo goes on to the text comparison below.
        if (const auto casilla = valorCasilla(control)) return siNoCambiado(guardado, *casilla);
    }
    const auto texto = textoControl(control);
    if (!texto) return false;
    if (tipo == kestro::data::types::Date) return fechaCambiada(guardado, *texto);
    if (kestro::data::isNumberType(tipo)) return numeroCambiado(guardado, *texto);
    // The box gives its line breaks as a bare LF while the record may hold CR LF, so both are
    // normalised: a stored "A\r\nB" equals a shown "A\nB".
    if (qobject_cast<const QPlainTextEdit*>(control))
        return finesDeLinea(guardado.toText()) != finesDeLinea(*texto);
    return guardado.toText() != *texto;
}

// Reads the mandatory flag strictly: a Boolean gives its own value, another numeric value must be
// exactly -1, so 1 does not make a field mandatory.
bool verdadero(const Value& v) {
    if (v.type() == ValueType::Boolean) return v.toBoolean();
    if (v.isNumeric() && !v.isEmpty()) return v.toDouble() == -1.0;
    return false;
}

// Controls of an array share one object name and differ by their "Index" property. An Indice of -1
// asks for the first control of that name; nullptr means the screen has no match.
QWidget* controlDeLista(QWidget* pantalla, const T_Tabulacion& entrada) {
    for (QWidget* c : pantalla->findChildren<QWidget*>(entrada.Nombre)) {
        if (entrada.Indice == -1) return c;
        bool esIndice = false;
        const int indice = c->property("Index").toInt(&esIndice);
        // A control without an "Index" would read as 0; the conversion flag keeps it from passing
        // for element 0.
        if (esIndice && indice == entrada.Indice) return c;
    }
    return nullptr;
}

// Visible as its own flags say, whether or not the screen is shown yet.
bool contenedorVisible(const QWidget* contenedor, const QWidget* pantalla) {
    return contenedor == pantalla || contenedor->isVisibleTo(pantalla);
}

// Precondition: c is a QLineEdit or a QPlainTextEdit, as the second cast is used unchecked. The
// caller tests esCajaTexto first.
bool textoVacio(const QWidget* c) {
    if (auto* t = qobject_cast<const QLineEdit*>(c)) return t->text().isEmpty();
    return qobject_cast<const QPlainTextEdit*>(c)->toPlainText().isEmpty();
}

}  // namespace

bool Hay_Cambios(QWidget* pfPantalla, const T_RegistroPtr& pcColeccion) {
    if (!pfPantalla || !pcColeccion) return false;
    for (const QWidget* control : pfPantalla->findChildren<QWidget*>()) {
        const QString tag = etiqueta(control);
        if (tag.isEmpty()) continue;
        const T_Campo* campo = pcColeccion->Busca(tag);
        // Four items are required because controlCambiado reads item 4; a shorter entry is passed
        // over.
        if (campo && campo->Count() >= 4 && controlCambiado(control, *campo)) return true;
    }
    return false;
}

QWidget* Campo_Obligatorio_Vacio(QWidget* pfPantalla, const T_RegistroPtr& pcColeccion,
                                 const QList<T_EnlaceCombo>& paEnlaces,
                                 const QList<T_Tabulacion>& paOrden) {
    if (!pfPantalla || !pcColeccion) return nullptr;
    const bool esPARDP = pfPantalla->objectName().compare("FrmPARDP", Qt::CaseInsensitive) == 0;
    for (const T_Tabulacion& entrada : paOrden) {
        QWidget* control = controlDeLista(pfPantalla, entrada);
        if (!control) continue;  // the list belongs to another screen
        QWidget* contenedor = control->parentWidget();
        if (!contenedor || !contenedorVisible(contenedor, pfPantalla)) continue;
        if (esBotonComando(control)) continue;
        const QString tag = etiqueta(control);
        if (tag.isEmpty()) continue;
        const T_Campo* campo = pcColeccion->Busca(tag);
        if (!campo || campo->Count() < 3 || !esCajaTexto(control)) continue;
        if (!textoVacio(control) || !verdadero(campo->Item(3))) continue;
        // Visibility is asked relative to the container, so this tells a box hidden by its own
        // flag from one on a screen not shown yet. A visible but disabled box is skipped without
        // trying its pair.
        if (control->isVisibleTo(contenedor)) {
            if (control->isEnabled()) return control;
            continue;
        }
        if (esPARDP && control->objectName().compare("txtBSPAFJUE", Qt::CaseInsensitive) == 0)
            continue;
        // A hidden box cannot take the focus, so its shown partner stands in. If no enabled
        // partner exists, the search goes on with the next entry of the tab order.
        for (const T_EnlaceCombo& enlace : paEnlaces) {
            if (enlace.Visible && enlace.Oculto == control && enlace.Visible->isEnabled())
                return enlace.Visible;
        }
    }
    return nullptr;
}

int Indice_Campo(const T_RegistroPtr& pcColeccion, const QString& psCampo) {
    if (!pcColeccion) return 0;
    for (int i = 1; i <= pcColeccion->Count(); ++i)
        if (pcColeccion->Campo(i).Nombre() == psCampo) return i;
    return 0;
}

bool Confirma_Salir_Sin_Grabar() {
    return Muestra_Mensaje(Dos_Lineas(8019, 8016), TI_Pregunta, TB_SiNo) == TR_Si;
}

bool Confirma_Grabar_Incompleto(QWidget* pcControl) {
    if (Muestra_Mensaje(Dos_Lineas(8003, 8032), TI_Pregunta, TB_SiNo) == TR_Si) return true;
    if (pcControl) {
        // Each container below the window is raised, innermost first, because the control may lie
        // on a frame covered by another one; the focus is set once it has been uncovered.
        for (QWidget* w = pcControl->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
            w->raise();
        pcControl->setFocus();
    }
    return false;
}
