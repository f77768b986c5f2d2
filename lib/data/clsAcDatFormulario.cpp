// Binding a record collection to the tagged controls of a screen.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVariant>
#include <QWidget>

#include "lib/data/clsAcDat.h"
#include "platform/provider/ErrorTexts.h"
#include "platform/provider/ProviderError.h"
#include "platform/ui/ModalSeam.h"

using kestro::Value;
using kestro::ValueError;
using kestro::ValueType;
using kestro::data::ProviderError;

namespace {

// A control without the property gives an empty text, which both form methods take as not bound.
QString etiqueta(const QWidget* control) { return control->property("Tag").toString(); }

// The controls of a form in its order; the form itself is not one of them.
QList<QWidget*> controles(QWidget* form) {
    return form->findChildren<QWidget*>(QString(), Qt::FindChildrenRecursively);
}

// True only as the design tests it: the yes/no value true or the number -1.
bool esVerdadero(const Value& v) {
    // The number 1, the text "True" and a null give false; -1 gives true in each of the numeric
    // types listed.
    switch (v.type()) {
        case ValueType::Boolean:
            return v.toBoolean();
        case ValueType::Integer:
        case ValueType::Long:
        case ValueType::Single:
        case ValueType::Double:
        case ValueType::Currency:
            return v.toDouble() == -1.0;
        default:
            return false;
    }
}

// Called for each tagged control in turn, so a null collection raises error 91 only when the form
// has a tag to bind.
const T_Registro& coleccion(const T_RegistroPtr& psColeccion) {
    if (!psColeccion)
        throw ProviderError(kestro::data::errors::ObjectNotSet,
                            kestro::data::errortexts::runtime(91, {}));
    return *psColeccion;
}

// Subclasses of the five kinds pass too. Guarda_Datos_Formulario needs this test before it writes:
// a tagged label would otherwise replace its entry's value with an empty Value.
bool esEnlazable(const QWidget* c) {
    return qobject_cast<const QLineEdit*>(c) || qobject_cast<const QPlainTextEdit*>(c) ||
           qobject_cast<const QComboBox*>(c) || qobject_cast<const QRadioButton*>(c) ||
           qobject_cast<const QCheckBox*>(c);
}

}  // namespace

// The entry's value is its Item(2). A control of none of the kinds tested is left alone without an
// error.
void clsAcDat::CargaControl(QWidget* control, const T_Campo& campo) {
    const Value& valor = campo.Item(2);
    if (auto* texto = qobject_cast<QLineEdit*>(control)) {
        texto->setText(valor.toText());
        texto->setCursorPosition(0);  // a text longer than its box opens at its start
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
        memo->setPlainText(valor.toText());
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // A combo box is bound by row position, not by item text. Null, empty and "" mean no
        // selection, -1. With three items, -1 to 2 are accepted and 3 raises error 380 before the
        // box changes.
        int posicion = -1;
        if (!(valor.type() == ValueType::Text && valor.toText().isEmpty()) && !valor.isNull() &&
            !valor.isEmpty())
            posicion = valor.toInteger();
        if (posicion < -1 || posicion >= combo->count())
            throw ProviderError(kestro::data::errors::InvalidPropertyValue,
                                kestro::data::errortexts::runtime(380, {}));
        combo->setCurrentIndex(posicion);
    } else if (auto* opcion = qobject_cast<QRadioButton*>(control)) {
        if (esVerdadero(valor)) {
            opcion->setChecked(true);
        } else {
            // Qt keeps the checked button of a group checked; the design clears it.
            const bool exclusiva = opcion->autoExclusive();
            // With the flag on, setChecked(false) has no effect on the checked button of a group;
            // the former setting is put back afterwards.
            opcion->setAutoExclusive(false);
            opcion->setChecked(false);
            opcion->setAutoExclusive(exclusiva);
        }
    } else if (auto* casilla = qobject_cast<QCheckBox*>(control)) {
        casilla->setCheckState(esVerdadero(valor) ? Qt::Checked : Qt::Unchecked);
    }
}

// A tag with no entry leaves its control as it is. The first failure ends the loop, and controls
// already filled keep their new values.
bool clsAcDat::Carga_Datos_Formulario(QWidget* plForm, const T_RegistroPtr& psColeccion) {
    for (QWidget* control : controles(plForm)) {
        const QString tag = etiqueta(control);
        if (tag.isEmpty()) continue;
#ifndef KESTRO_BRENNIC
        // Without KESTRO_BRENNIC a failure is shown in a message box and becomes false; with it
        // there is no handler here and the exception goes to the caller.
        try {
#endif
            const T_Campo* campo = coleccion(psColeccion).Busca(tag);
            if (campo) CargaControl(control, *campo);
#ifndef KESTRO_BRENNIC
        } catch (const ProviderError& e) {
            kestro::ui::systemMessageBox(e.description(), kestro::ui::SysIcon::None,
                                         kestro::ui::SysButtons::Ok, productName());
            return false;
        } catch (const ValueError& e) {
            kestro::ui::systemMessageBox(kestro::data::errortexts::runtime(e),
                                         kestro::ui::SysIcon::None, kestro::ui::SysButtons::Ok,
                                         productName());
            return false;
        }
#endif
    }
    return true;
}

QString clsAcDat::Texto_Multilinea(const QPlainTextEdit* pcMemo) {
    // A multi-line box holds its lines apart as CR LF, as stored and sent.
    return pcMemo->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

// The reverse of Carga_Datos_Formulario: it changes the caller's collection in memory, which
// Escribe_Registro can then write to the database. It has no handler in either build, so error 91
// for a null collection leaves as an exception.
bool clsAcDat::Guarda_Datos_Formulario(QWidget* plForm, const T_RegistroPtr& psColeccion) {
    for (QWidget* control : controles(plForm)) {
        const QString tag = etiqueta(control);
        if (tag.isEmpty()) continue;
        T_Campo* campo = const_cast<T_Registro&>(coleccion(psColeccion)).Busca(tag);
        if (!campo || !esEnlazable(control)) continue;
        // Only the value is new: the entry is rebuilt below with its own name, flag and type.
        Value valor;
        if (auto* texto = qobject_cast<QLineEdit*>(control)) {
            valor = Value(texto->text());
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
            valor = Value(Texto_Multilinea(memo));
        } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
            // No selection is stored as -1, which CargaControl turns back into no selection.
            valor = Value(int16_t(combo->currentIndex()));
        } else if (auto* opcion = qobject_cast<QRadioButton*>(control)) {
            valor = Value(opcion->isChecked());
        } else if (auto* casilla = qobject_cast<QCheckBox*>(control)) {
            valor = Value(casilla->checkState() == Qt::Checked);
        }
        *campo = T_Campo(campo->Item(1).toText(), valor, Value(campo->Item(3).toBoolean()),
                         Value(campo->Item(4).toText()));
    }
    return true;
}
