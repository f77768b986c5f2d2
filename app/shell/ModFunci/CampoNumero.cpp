#include "app/shell/ModFunci/CampoNumero.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

#include "app/shell/ModFunci/Numeros.h"

namespace {
const QString kNombreCampoNumero = QStringLiteral("TXTNUMERO");

void PonTexto(QLineEdit* campo, const QString& texto) {
    if (campo->text() != texto) campo->setText(texto);
}

template <typename Cambio>
void RecorreCamposNumero(QWidget* pantalla, Cambio cambio) {
    if (!pantalla) return;
    for (QLineEdit* campo : pantalla->findChildren<QLineEdit*>()) {
        if (campo->objectName().compare(kNombreCampoNumero, Qt::CaseInsensitive) != 0) continue;
        PonTexto(campo, cambio(campo->text()));
    }
}

// The character a key press types, as the key filter sees it; a null
// character for keys that type nothing (arrows, Delete, Home, Tab) and for
// shortcuts (copy, undo, select all), which stay with the field.
QChar CaracterTecleado(const QKeyEvent* tecla) {
    switch (tecla->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return QChar(kTeclaIntro);
        case Qt::Key_Backspace:
            return QChar(kTeclaRetroceso);
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return {};
        default:
            break;
    }
    if (tecla->text().isEmpty()) return {};
    const QChar c = tecla->text().at(0);
    if (c.category() == QChar::Other_Control) return {};
    if (tecla->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return {};
    return c;
}

// Checks the text that results from any change the user makes (typing,
// pasting by key or menu, the mouse's middle button, dropping): the key
// filter alone sees only typed characters.
class ValidadorNumero : public QValidator {
  public:
    explicit ValidadorNumero(const clsCampoNumero* campo)
        : QValidator(const_cast<clsCampoNumero*>(campo)), campo_(campo) {}

    State validate(QString& texto, int&) const override {
        return Texto_Campo_Numero_Valido(texto, campo_->Limite(), campo_->Decimal()) ? Acceptable
                                                                                     : Invalid;
    }

  private:
    const clsCampoNumero* campo_;
};

// The field's own context menu is still editing it; any other loss of the
// focus (another field, a message box or window coming up) shows the display
// form, so the user never meets the edit form of a field not being edited.
bool DejaDeEditar(const QEvent* event) {
    return static_cast<const QFocusEvent*>(event)->reason() != Qt::PopupFocusReason;
}
}  // namespace

void Formatea_Campos_Numero(QWidget* pcPantalla) {
    RecorreCamposNumero(pcPantalla, Formatea_Numero);
}

void Quita_Formato_Campos_Numero(QWidget* pcPantalla) {
    RecorreCamposNumero(pcPantalla, Quita_Puntos);
}

clsCampoNumero* clsCampoNumero::Instala(QLineEdit* pcCampo, bool pbDecimal, int piLimite) {
    if (!pcCampo) return nullptr;
    if (auto* previo = pcCampo->findChild<clsCampoNumero*>(QString(), Qt::FindDirectChildrenOnly)) {
        previo->Decimal(pbDecimal);
        previo->Limite(piLimite);
        return previo;
    }
    return new clsCampoNumero(pcCampo, pbDecimal, piLimite);
}

clsCampoNumero::clsCampoNumero(QLineEdit* pcCampo, bool pbDecimal, int piLimite)
    : QObject(pcCampo), campo_(pcCampo), decimal_(pbDecimal), limite_(piLimite) {
    campo_->installEventFilter(this);
    campo_->setValidator(new ValidadorNumero(this));
}

bool clsCampoNumero::Editable() const { return campo_->isEnabled() && !campo_->isReadOnly(); }

bool clsCampoNumero::eventFilter(QObject* watched, QEvent* event) {
    if (watched != campo_) return false;
    switch (event->type()) {
        case QEvent::FocusIn:
            // Whatever brought the focus back (a click, a refocus while a message
            // box was up, the window's activation after it), the user edits the
            // edit form.
            if (Editable()) PonTexto(campo_, Quita_Puntos(campo_->text()));
            return false;
        case QEvent::FocusOut:
            if (Editable() && DejaDeEditar(event))
                PonTexto(campo_, Formatea_Numero(campo_->text()));
            return false;
        case QEvent::KeyPress:
            break;
        default:
            return false;
    }
    auto* tecla = static_cast<QKeyEvent*>(event);
    const QChar caracter = CaracterTecleado(tecla);
    if (caracter.isNull()) return false;
    switch (Filtra_Tecla_Numero(caracter, campo_->text(), limite_, decimal_)) {
        case Resultado_Tecla::Acepta:
            return false;
        case Resultado_Tecla::Rechaza:
            return true;
        case Resultado_Tecla::Siguiente:
            break;
    }
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(campo_, &tab);
    return true;
}
