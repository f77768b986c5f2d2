/*
 * Asks for the data-protection consent in a modal dialog and leaves the answer in
 * vgbConsentimiento. Mostrar loads the form, centres it and runs it; a timer polls the consent
 * control and enables the button once a choice exists. Pressing the button records the outcome and
 * is what lets the dialog close.
 */
#include "app/shell/frmLicencia.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "app/shell/ModFunci/Mensajes.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "lib/consent/UsCoLIC05.h"
#include "platform/files/Paths.h"
#include "platform/ui/ModalSeam.h"
#include "platform/ui/WaitCursor.h"

namespace {
constexpr int kWidth = 800;
constexpr int kHeight = 574;
constexpr int kSmallScreenHeight = 600;
const QString kDocumento = QStringLiteral("Protec.txt");

}  // namespace

// The window hints ask for a title bar without a close button, at a fixed size.
frmLicencia::frmLicencia(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmLicencia"));
    setModal(true);
    setFixedSize(kWidth, kHeight);

    Licen_ = new UsCoLIC05(this);
    Licen_->setObjectName(QStringLiteral("Licen"));
    Licen_->move((kWidth - Licen_->width()) / 2, 4);

    Boton_ = new QPushButton(this);
    Boton_->setObjectName(QStringLiteral("Boton"));
    Boton_->setProperty("Index", 0);
    Boton_->setEnabled(false);
    const QSize boton(105, 33);
    // Height left under the consent control; the button is centred in it.
    const int libre = kHeight - Licen_->geometry().bottom();
    Boton_->setGeometry((kWidth - boton.width()) / 2,
                        Licen_->geometry().bottom() + (libre - boton.height()) / 2, boton.width(),
                        boton.height());
    connect(Boton_, &QPushButton::clicked, this, &frmLicencia::Boton_Click);

    Reloj_ = new QTimer(this);
    Reloj_->setObjectName(QStringLiteral("Reloj"));
    Reloj_->setInterval(100);
    connect(Reloj_, &QTimer::timeout, this, &frmLicencia::Reloj_Timer);
}

void frmLicencia::Mostrar(QWidget* parent) {
    frmLicencia form(parent);
    // The form lives on the stack, so a failed load destroys it here, with the timer never
    // started.
    if (!form.Form_Load()) return;  // closes before it would be shown
    if (QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        form.move(area.left() + (area.width() - kWidth) / 2,
                  area.top() + (area.height() - kHeight) / 2);
    }
    form.Reloj_->start();
    kestro::ui::execModal(form);
    form.Reloj_->stop();
}

bool frmLicencia::Form_Load() {
    kestro::ui::WaitCursor reloj;
    // Consent counts only once given: nothing but "Continuar" with "Acepto" sets it.
    vgbConsentimiento = false;
    setWindowTitle(Texto(95).toUpper());
    Boton_->setText(Texto(9017));

    QString documento = kestro::files::findInFolder(Carpeta_Programa(), kDocumento);
    // A folder that bears the document's name counts as a missing document.
    if (!documento.isEmpty() && !QFileInfo(documento).isFile()) documento.clear();
    // The consent flag is already false here, so a missing document leaves no consent behind.
    if (documento.isEmpty()) {
        Muestra_Mensaje(Texto(8024), TI_Error);
        return false;
    }

    vmoLicencia_ = Licen_;
    // Each write clears both choices: the control ends with no choice made.
    Licen_->setAceptado(UsCoLIC05::Si);
    Licen_->setAceptado(UsCoLIC05::No);
    Licen_->setAceptado(UsCoLIC05::Pendiente);
    Licen_->setIdioma(En_Euskera() ? UsCoLIC05::Euskera : UsCoLIC05::Castellano);
    Licen_->setDocumento(QFileInfo(documento).absoluteFilePath());
    Licen_->setResponsable(vgsRepNombre);
    // Looked at once here too, so a choice already present need not wait for the first tick.
    if (Licen_->Aceptado() != UsCoLIC05::Pendiente) Boton_->setEnabled(true);
    return true;
}

void frmLicencia::Reloj_Timer() {
    // The button is only ever enabled here; a choice withdrawn later does not disable it again,
    // which is why Boton_Click reads the choice afresh.
    if (vmoLicencia_ && vmoLicencia_->Aceptado() != UsCoLIC05::Pendiente) Boton_->setEnabled(true);
}

void frmLicencia::Boton_Click() {
    // Anything but Si, a pending choice or a control already gone included, counts as refusal.
    const bool aceptada = vmoLicencia_ && vmoLicencia_->Aceptado() == UsCoLIC05::Si;
    Muestra_Mensaje(Texto(aceptada ? 8022 : 8023), TI_Informacion);
    vgbConsentimiento = aceptada;
    Reloj_->stop();
    vmoLicencia_.clear();
    // Raised before done(), so that a close event from here on is accepted instead of ignored.
    cerrando_ = true;
    done(aceptada ? QDialog::Accepted : QDialog::Rejected);
}

void frmLicencia::closeEvent(QCloseEvent* event) {
    if (cerrando_)
        event->accept();
    else
        event->ignore();
}

void frmLicencia::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    alBordeSuperior();
}

void frmLicencia::alBordeSuperior() {
    const QScreen* screen = this->screen();
    // On a screen 600 high, centring would leave the 574-high form 13 pixels down, with its title
    // bar taking still more; it goes to the top edge instead and keeps its horizontal place.
    if (screen && screen->geometry().height() <= kSmallScreenHeight)
        move(x(), screen->geometry().top());
}
