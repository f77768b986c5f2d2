/*
 * Fills and shows one message box: the constructor creates the labels and the hidden buttons,
 * Prepara_Mensaje gives them their content and places, and pulsaBoton turns a click into the
 * stored answer. Prepara_Mensaje has to run before the box is shown, because until then no button
 * is visible or carries the Tag its answer is found by. The arithmetic is left to
 * tamsic::layoutMessage, which works in twips and calls back here to measure text in the labels'
 * fonts; its results become pixels just before they are applied.
 */
#include "lib/messages/FrmTamsic.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <vector>

#include "lib/messages/TamsicStrings.h"
#include "platform/ui/PlainLabel.h"

namespace {
constexpr int kTwipsPerPixel = 15;
// Room the label needs beyond the text's advance so that it draws on one row.
constexpr int kFormMarginPixels = 30;  // right of the lines, as the layout leaves it
constexpr int kTextSlackPixels = 2;
constexpr int kWindowFramePixels = 4;  // each side of the box, as a window manager draws it

// Rounds to the nearest pixel: 720 twips / 15 = 48, and a button of 1575 x 495 twips is 105 x 33.
int pixels(int twips) { return static_cast<int>(std::lround(twips / double(kTwipsPerPixel))); }

// One button: n is added to the language's ten thousands to find its caption, and tag is the key
// stored on the widget, from which answerOfTag gets the answer back.
struct ButtonKind {
    int n;
    const char* tag;
    Tipo_Respuesta answer;
};
constexpr ButtonKind kAceptar{101, "ACEPTAR", TR_Aceptar};
constexpr ButtonKind kCancelar{102, "CANCELAR", TR_Cancelar};
constexpr ButtonKind kReintentar{103, "REINTENTAR", TR_Reintentar};
constexpr ButtonKind kIgnorar{104, "IGNORAR", TR_Ignorar};
constexpr ButtonKind kSi{105, "SI", TR_Si};
constexpr ButtonKind kNo{106, "NO", TR_No};

// The order here is the order on the form from left to right, and the first one also gets the
// focus. A set may hold no more than three, the size of Boton_.
std::vector<ButtonKind> buttonsOf(Tipo_Boton set) {
    switch (set) {
        case TB_AceptarCancelar:
            return {kAceptar, kCancelar};
        case TB_CancelarReintentarIgnorar:
            return {kCancelar, kReintentar, kIgnorar};
        case TB_ReintentarCancelar:
            return {kReintentar, kCancelar};
        case TB_SiNo:
            return {kSi, kNo};
        case TB_SiNoCancelar:
            return {kSi, kNo, kCancelar};
        // An unknown set still needs a way out: it answers like a plain notice.
        case TB_Aceptar:
        default:
            return {kAceptar};
    }
}

// A tag that matches none, such as the empty one of a button never prepared, counts as Cancelar.
Tipo_Respuesta answerOfTag(const QString& tag) {
    for (const ButtonKind& k : {kAceptar, kCancelar, kReintentar, kIgnorar, kSi, kNo})
        if (tag == QLatin1String(k.tag)) return k.answer;
    return TR_Cancelar;
}
}  // namespace

// CustomizeWindowHint drops the default title bar buttons, so only the caption that
// WindowTitleHint asks for is requested.
FrmTamsic::FrmTamsic(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("FrmTamsic"));
    setModal(true);

    Icono_ = kestro::ui::plainLabel(this);
    Icono_->setObjectName(QStringLiteral("Icono"));
    Icono_->setGeometry(pixels(tamsic::kIconLeft), pixels(tamsic::kLineTop),
                        pixels(tamsic::kIconSize), pixels(tamsic::kIconSize));

    for (int i = 0; i < tamsic::kLines; ++i) {
        auto* line = kestro::ui::plainLabel(this);
        line->setObjectName(QStringLiteral("Mensaje"));
        line->setProperty("Index", i);
        line->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // Just a starting value: the lineHeight callback in Prepara_Mensaje decides the wrapping
        // again for each line in use.
        line->setWordWrap(i > 0);
        line->move(pixels(tamsic::kLineLeft), pixels(tamsic::kLineTop));
        Mensaje_[i] = line;
    }

    for (int b = 0; b < 3; ++b) {
        auto* button = new QPushButton(this);
        button->setObjectName(QStringLiteral("Boton"));
        button->setProperty("Index", b);
        button->setDefault(false);
        button->resize(pixels(tamsic::kButtonWidth), pixels(tamsic::kButtonHeight));
        button->hide();
        // b is captured by value, so each button keeps reporting its own index after the loop has
        // ended.
        connect(button, &QPushButton::clicked, this, [this, b] { pulsaBoton(b); });
        Boton_[b] = button;
    }
}

void FrmTamsic::Prepara_Mensaje(const QString& titulo, const QString& mensaje, Tipo_Icono icono,
                                Tipo_Boton boton, const QString& idioma) {
    vgiIdioma_ = idioma == QLatin1String("E") ? 2 : 1;
    setWindowTitle(titulo);
    setProperty("Icono", int(icono));  // read by tests through the modal seam

    if (icono >= TI_Error && icono <= TI_Pregunta) {
        // The picture's name is 100 plus the icon's value: TI_Error (1) loads 101.png and
        // TI_Pregunta (4) loads 104.png.
        Icono_->setPixmap(QPixmap(QStringLiteral(":/tamsic/%1.png").arg(100 + int(icono))));
        Icono_->show();
    } else {
        Icono_->clear();
        Icono_->hide();  // the text keeps its place
    }

    const tamsic::MessageLines lines = tamsic::splitMessage(mensaje);
    for (int i = 0; i < tamsic::kLines; ++i) Mensaje_[i]->setText(lines.lines[i]);
    // An index, not a count: a message of one line gives 0, hence the <= in the tests further
    // down.
    NLineas_ = lines.last;
    vBoton_ = boton;

    const auto kinds = buttonsOf(boton);
    botonesVisibles_ = static_cast<int>(kinds.size());
    for (int b = 0; b < 3; ++b) {
        if (b < botonesVisibles_) {
            // With Basque (2) and Aceptar (101) the number is 2 * 10000 + 101 = 20101, "Onartu";
            // in Spanish it is 10101, "Aceptar".
            Boton_[b]->setText(tamsic::LoadResString(vgiIdioma_ * 10000 + kinds[b].n));
            Boton_[b]->setProperty("Tag", QString::fromLatin1(kinds[b].tag));
            Boton_[b]->show();
        } else {
            Boton_[b]->hide();
        }
    }

    tamsic::MessageLayoutInput in;
    in.text = lines;
    in.titleLength = static_cast<int>(titulo.size());
    in.buttonCount = botonesVisibles_;
    in.twipsPerPixel = kTwipsPerPixel;
    // The font may be wider than five pixels a character: each line is
    // measured, and the first line wraps only when even the widest box is
    // too narrow for it.
    const auto textWidth = [this](int i) {
        // The sixth line may still hold line breaks, since splitMessage leaves the rest of the
        // text in it. Its rows are therefore measured one by one and the widest counts.
        const QFontMetrics fm(Mensaje_[i]->font());
        int widest = 0;
        for (const QString& row :
             Mensaje_[i]->text().split(QRegularExpression(QStringLiteral("[\r\n]"))))
            widest = std::max(widest, fm.horizontalAdvance(row));
        return widest + kTextSlackPixels;
    };
    in.lineTextWidth = [&](int i) { return textWidth(i) * kTwipsPerPixel; };
    // The first line is one row of a text the caller split into lines: it
    // takes the screen's width before it wraps mid-sentence.
    QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    // The box and its window's frame stay on the screen, its icon whole.
    const int room = screen ? screen->availableGeometry().width() - 2 * kWindowFramePixels : 0;
    if (screen) {
        in.firstLineRoom =
            std::max(0, room - pixels(tamsic::kLineLeft) - kFormMarginPixels) * kTwipsPerPixel;
        in.screenRoom = std::max(0, room) * kTwipsPerPixel;
    }
    in.lineHeight = [&](int i, int widthTwips) {
        const QFontMetrics fm(Mensaje_[i]->font());
        int height = fm.height();
        // Besides measuring, this sets the label's wrapping, so that the label draws the text the
        // way its height was worked out.
        const bool wraps = i > 0 || textWidth(i) > pixels(widthTwips);
        Mensaje_[i]->setWordWrap(wraps);
        if (wraps) {
            // The rectangle is far taller than a message needs, so only the width shapes the
            // wrapping and the height that comes back is the text's own.
            const QRect r =
                fm.boundingRect(QRect(0, 0, pixels(widthTwips), 1 << 20),
                                Qt::TextWordWrap | Qt::AlignHCenter, Mensaje_[i]->text());
            // An empty line has no height of its own here; it still takes one row of the font.
            height = std::max(height, r.height());
        }
        return height * kTwipsPerPixel;
    };
    // Calls both callbacks, so the labels must have their new texts by now.
    const tamsic::MessageLayout layout = tamsic::layoutMessage(in);

    for (int i = 0; i < tamsic::kLines; ++i) {
        QLabel* line = Mensaje_[i];
        line->setVisible(i <= NLineas_);
        if (i <= NLineas_)
            line->setGeometry(pixels(tamsic::kLineLeft), pixels(layout.lineTop[i]),
                              pixels(layout.lineWidth), pixels(layout.lineHeight[i]));
    }
    Icono_->move(pixels(tamsic::kIconLeft), pixels(layout.iconTop));
    for (int b = 0; b < 3; ++b)
        Boton_[b]->move(pixels(layout.buttonLeft[b]), pixels(layout.buttonTop));
    // Must come before the centring below, which reads width() and height().
    setFixedSize(pixels(layout.formWidth), pixels(layout.formHeight));

    if (screen) {
        const QRect area = screen->availableGeometry();
        // Centres the box, but never starts it left of or above the usable area when it is larger
        // than that area. With 1920 pixels from 0 and a box of 375, the left edge is 772.
        move(std::max(area.left() + kWindowFramePixels, area.left() + (area.width() - width()) / 2),
             std::max(area.top(), area.top() + (area.height() - height()) / 2));
    }
    // The leftmost button takes the keyboard: Sí for TB_SiNo, but Cancelar for
    // TB_CancelarReintentarIgnorar.
    Boton_[0]->setFocus();
}

void FrmTamsic::pulsaBoton(int index) {
    vRespuesta_ = answerOfTag(Boton_[index]->property("Tag").toString());
    // Has to be set before done(), because closeEvent refuses any close until it is.
    contestado_ = true;
    done(int(vRespuesta_));
}

void FrmTamsic::closeEvent(QCloseEvent* event) {
    if (contestado_)
        event->accept();
    else
        event->ignore();
}
