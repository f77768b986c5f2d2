/*
 * Shows the modal dialog that asks where a submission is written and leaves the answer in
 * vgiTipoEnvio. The constructor lays out the two options and two buttons from twip coordinates,
 * then calls Form_Load, which fills in the captions and must come last because it measures them
 * against the final sizes and fonts. Both buttons and reject() end in Boton_Click, which stores
 * the choice, closes the dialog and unloads it. The flag cerrado_ lets that happen once per
 * instance.
 */
#include "app/generation/FrmTiEnv.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "app/generation/Disquete.h"
#include "app/shell/Formularios.h"
#include "app/shell/Iconos.h"
#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"
#include "platform/ui/PlainLabel.h"
#include "platform/ui/WaitCursor.h"

namespace {

// Converts twips to pixels at 15 to the pixel, rounding to the nearest for values from zero up: 22
// gives 1, 23 gives 2, and the dialog's width of 7935 gives 529.
constexpr int Px(int piTwips) { return (piTwips + 7) / 15; }
QRect Twips(int l, int t, int w, int h) { return QRect(Px(l), Px(t), Px(w), Px(h)); }

// An option whose long caption wraps onto the lines of its box, as the
// design's option buttons do; text() stays the caption.
class Opcion : public QRadioButton {
  public:
    explicit Opcion(QWidget* parent = nullptr) : QRadioButton(parent) {
        setProperty("wordWrap", true);  // what measures its caption reads it wrapped
    }

  protected:
    // Draws the button by hand in two steps, the style's indicator alone and then the wrapped
    // caption. In a box 41 pixels high a 13-pixel indicator starts at (41 - 13) / 2 = 14, so it
    // stays centred however many lines the caption takes.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QStyleOptionButton opt;
        initStyleOption(&opt);
        opt.text.clear();
        const int marca = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &opt, this);
        opt.rect = QRect(0, (height() - marca) / 2, marca, marca);
        style()->drawPrimitive(QStyle::PE_IndicatorRadioButton, &opt, &p, this);
        // The gap of 6 pixels after the indicator is repeated in Pon_Texto_Con_Carpeta; both must
        // change together, or captions are measured for a width other than the one they are
        // painted in.
        const QRect zona = rect().adjusted(marca + 6, 0, 0, 0);
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                 QPalette::WindowText));
        p.drawText(zona, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, text());
    }
    // The whole box takes the click, including the lower lines of the caption and the blank space
    // beside it.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// The caption with a folder in it, in the lines of its box: a folder too
// long for them (a long home folder) gives up its middle, and the whole
// caption is the box's tip.
void Pon_Texto_Con_Carpeta(QRadioButton* pcOpcion, const QString& psAntes, const QString& psCarpeta,
                           const QString& psDespues) {
    QStyleOptionButton opt;
    opt.initFrom(pcOpcion);
    const int marca =
        pcOpcion->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &opt, pcOpcion);
    // Measures in the overlap of the area paintEvent uses and the one the style reserves for
    // contents, so the caption has to fit the smaller of the two.
    const QRect zona = pcOpcion->rect()
                           .adjusted(marca + 6, 0, 0, 0)
                           .intersected(pcOpcion->style()->subElementRect(
                               QStyle::SE_RadioButtonContents, &opt, pcOpcion));
    const QFontMetrics fm(pcOpcion->font());
    const auto cabe = [&](const QString& texto) {
        const QRect r = fm.boundingRect(zona, Qt::AlignLeft | Qt::TextWordWrap, texto);
        return r.width() <= zona.width() && r.height() <= zona.height();
    };
    const QString entero = psAntes + psCarpeta + psDespues;
    QString texto = entero;
    // Starts at the folder's full width and takes off one average character per turn until the
    // caption fits. A folder 300 pixels wide with characters of 6 is tried at 300, 294, 288 and so
    // on. Only the folder is shortened, so if the surrounding text alone is too long the loop
    // stops at zero width and the last attempt is kept.
    for (int ancho = fm.horizontalAdvance(psCarpeta); !cabe(texto) && ancho > 0;
         ancho -= fm.averageCharWidth())
        texto = psAntes + fm.elidedText(psCarpeta, Qt::ElideMiddle, ancho) + psDespues;
    pcOpcion->setText(texto);
    // An empty tip clears one left by an earlier call when the caption is shown whole.
    pcOpcion->setToolTip(texto == entero ? QString() : entero);
}

}  // namespace

FrmTiEnv::FrmTiEnv(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("FrmTiEnv"));
    setModal(true);
    setFixedSize(Px(7935), Px(3225));

    frame1_ = new QFrame(this);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    frame1_->setFrameShape(QFrame::Box);
    frame1_->setGeometry(Twips(120, 120, 7695, 2175));

    const QRect opciones[2] = {Twips(1080, 360, 6375, 615), Twips(1080, 1200, 6375, 615)};
    for (int i = 0; i < 2; ++i) {
        auto* o = new Opcion(frame1_);
        o->setObjectName(QStringLiteral("TipoGen"));
        o->setProperty("Index", i);
        o->setGeometry(opciones[i]);
        // The long captions need three lines in the design's box.
        QFont letra = o->font();
        // Set before Form_Load runs, because the folder caption is measured with the option's own
        // font; the box of 615 twips is 41 pixels high.
        letra.setPixelSize(11);
        o->setFont(letra);
        tipoGen_ << o;
    }
    image1_ = kestro::ui::plainLabel(frame1_);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setGeometry(Twips(360, 360, 480, 480));
    image1_->setPixmap(style()->standardIcon(QStyle::SP_DriveFDIcon).pixmap(Px(480)));
    image2_ = kestro::ui::plainLabel(frame1_);
    image2_->setObjectName(QStringLiteral("Image2"));
    image2_->setGeometry(Twips(360, 1320, 480, 480));
    image2_->setPixmap(style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(Px(480)));

    const QRect botones[2] = {Twips(2280, 2400, 1575, 705), Twips(4080, 2400, 1575, 705)};
    const QString recursos[2] = {QStringLiteral("ACEPTAR"), QStringLiteral("CANCELAR")};
    const QStyle::StandardPixmap suplentes[2] = {QStyle::SP_DialogOkButton,
                                                 QStyle::SP_DialogCancelButton};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("Boton"));
        b->setProperty("Index", i);
        b->setGeometry(botones[i]);
        const QIcon icono = Icono_Recurso(recursos[i]);
        // The style's standard icon stands in when the named resource gives a null icon.
        b->setIcon(icono.isNull() ? style()->standardIcon(suplentes[i]) : icono);
        b->setIconSize(QSize(24, 24));
        // With no default button, pressing Enter on an option does not accept the dialog.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i] { Boton_Click(i); });
        boton_ << b;
    }
    Form_Load();
}

void FrmTiEnv::Form_Load() {
    kestro::ui::WaitCursor reloj;
    TipoGen(0)->setText(Texto(585));
    // The folder as it lies on this machine, so the user can find the submission.
    const QString envios =
        Disquete::Carpeta_Local(vgsPrograma == QLatin1String("GV") ? Disquete::kEnviosFormacion
                                                                   : Disquete::kEnviosInsercion);
    // The path is joined without a separator after the base folder, so the NIF and discriminant
    // follow directly on what Carpeta_Local returns and together form one folder name.
    Pon_Texto_Con_Carpeta(TipoGen(1), Texto(583),
                          envios + vgsEntNIF + vgsEntDiscri + QStringLiteral("/"), Texto(584));
    // The send folder is preselected. Both options share frame1_ as parent, so Qt keeps them
    // exclusive and checking one clears the other.
    TipoGen(1)->setChecked(true);
    Boton(0)->setText(Texto(9005));
    Boton(0)->setProperty("Icono", QStringLiteral("ACEPTAR"));
    Boton(1)->setText(Texto(9006));
    Boton(1)->setProperty("Icono", QStringLiteral("CANCELAR"));
}

void FrmTiEnv::showEvent(QShowEvent* event) {
    // Over the middle of the main window, each time: the window active when
    // it opens may be none, once an earlier choice has closed.
    QWidget* dueno = parentWidget() ? parentWidget()->window() : nullptr;
    if (!dueno && Formularios::Area()) dueno = Formularios::Area()->window();
    if (!dueno) dueno = QApplication::activeWindow();
    // Centres on the owner's frame: with its centre at (800, 450) and this dialog's at (264, 107),
    // the corner goes to (536, 343). The active window may be this dialog itself, which is why it
    // is ruled out as its own owner.
    if (dueno && dueno != this) move(dueno->frameGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

void FrmTiEnv::Boton_Click(int piIndex) {
    // A second click, or a reject() raised while the dialog is closing, returns here and cannot
    // overwrite the choice already stored.
    if (cerrado_) return;
    cerrado_ = true;
    if (piIndex == 0) {
        // Stored before accept(), so code that reacts to the dialog finishing already reads the
        // new value.
        vgiTipoEnvio = TipoGen(0)->isChecked() ? 1 : 2;
        QDialog::accept();
    } else {
        vgiTipoEnvio = 0;
        // Calls the base version by name; the override would come back to Boton_Click and, stopped
        // by cerrado_, never close the dialog.
        QDialog::reject();
    }
    Formularios::Descarga(this);
}

void FrmTiEnv::reject() { Boton_Click(1); }

void Registra_FrmTiEnv() {
    // The factory gives no parent, so showEvent falls back on the main area's window for centring.
    Formularios::Registra(QStringLiteral("FrmTiEnv"), [] { return new FrmTiEnv; });
}
