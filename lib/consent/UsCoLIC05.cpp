/*
 * Builds a fixed-size panel whose controls get their places and handlers once, in the constructor,
 * and their language-dependent content at each show. The property setters just store a value and
 * emit a signal; showEvent then calls refrescar, which writes the captions from the stored fields,
 * loads the document and finally spaces the choices. A click travels the other way, from a radio
 * button through elegir into m_Aceptado and out as AceptarClick. The host must therefore set
 * language, person and document path before showing the panel, or show it again afterwards.
 */
#include "lib/consent/UsCoLIC05.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTextEdit>
#include <algorithm>
#include <cmath>

#include "lib/consent/RtfReader.h"
#include "platform/ui/PlainLabel.h"

namespace {
// A twip is 1/1440 inch, so 15 to the pixel means 96 pixels per inch.
constexpr int kTwipsPerPixel = 15;

// Just below the document box, which ends at 7095.
constexpr int kLogoTopTwips = 7110;

// Dividing as double keeps the fraction for lround: 25 twips give 2 pixels, where integer division
// would give 1.
int px(int twips) { return static_cast<int>(std::lround(twips / double(kTwipsPerPixel))); }
QRect twipRect(int left, int top, int width, int height) {
    return QRect(px(left), px(top), px(width), px(height));
}

// The control's own string table: Spanish 100 + n, Basque 200 + n.
QString LoadResString(int id) {
    // Both languages use the same offsets (1 title, 2 statement, 3 accept, 4 refuse), because
    // refrescar adds them to a base of 100 or 200. An unknown id gives a null string, which would
    // leave its label blank.
    switch (id) {
        case 101:
            return QStringLiteral("Protección de datos de carácter personal");
        case 102:
            return QStringLiteral(
                "conoce la Ley Orgánica 15/1999 de 13 de Diciembre de Protección de datos de "
                "carácter personal, y se compromete a su cumplimiento en todas las acciones "
                "acogidas a los Decretos Reguladores de los Programas del Deruzezizuzi du Deveve "
                "v Evorazove de la Diputación Foral de Velunia");
        case 103:
            return QStringLiteral("Acepto");
        case 104:
            return QStringLiteral("No acepto");
        case 201:
            return QStringLiteral("Datu pertsonalen babesa");
        case 202:
            return QStringLiteral(
                "ezagutzen du Datu Pertsonalen Babeserako abenduaren 13ko 15/1999 Lege Organikoa "
                "eta konpromisoa bereganatu du Veluniako Foru Aldundiko Lan eta Trebakuntza "
                "Sailaren programak araupetu dituzten dekretuei heldutako ekintza guztietan "
                "betetzeko.");
        case 203:
            return QStringLiteral("Ados nago");
        case 204:
            return QStringLiteral("Ez nago ados");
        default:
            return {};
    }
}

// The size is fractional because the panel uses 9.75 points. The style hint steers Qt to another
// sans-serif family where the named font is not installed.
QFont sansSerif(double points, bool bold) {
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QLabel* picture(QWidget* parent, const char* name, const QString& resource, const QRect& where) {
    auto* label = kestro::ui::plainLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setPixmap(QPixmap(resource));
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(where);
    return label;
}
}  // namespace

UsCoLIC05::UsCoLIC05(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("UsCoLIC05"));
    setFixedSize(px(kWidthTwips), px(kHeightTwips));

    Image1_ = picture(this, "Image1", QStringLiteral(":/tessaly/emblema1.png"),
                      twipRect(360, 0, 1620, 1785));
    Image1_->setFrameShape(QFrame::Box);
    Image2_ = picture(this, "Image2", QStringLiteral(":/tessaly/emblema2.png"),
                      twipRect(9960, 120, 1695, 1710));
    // The logo sits below the document box, not over its lower left corner,
    // scaled to the strip that is left there.
    Image3_ = picture(this, "Image3", QStringLiteral(":/tessaly/logo.png"),
                      twipRect(120, kLogoTopTwips, 1815, kHeightTwips - kLogoTopTwips));
    // Needs the geometry that picture() has just set: size() is the strip of 121 by 39 pixels, and
    // the logo is fitted inside it without distortion.
    Image3_->setPixmap(
        Image3_->pixmap().scaled(Image3_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // Replaces the centring from picture(), which would leave a narrow logo floating in the middle
    // of the strip.
    Image3_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    LblTitulo_ = kestro::ui::plainLabel(this);
    LblTitulo_->setObjectName(QStringLiteral("LblTitulo"));
    LblTitulo_->setFont(sansSerif(12, true));
    LblTitulo_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    LblTitulo_->setWordWrap(true);
    LblTitulo_->setGeometry(twipRect(2880, 960, 5775, 975));

    Respon_ = kestro::ui::plainLabel(this);
    Respon_->setObjectName(QStringLiteral("Respon"));
    Respon_->setFont(sansSerif(9.75, false));
    Respon_->setGeometry(twipRect(720, 2040, 10455, 255));

    Texto_ = kestro::ui::plainLabel(this);
    Texto_->setObjectName(QStringLiteral("Texto"));
    Texto_->setFont(sansSerif(9.75, false));
    Texto_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Texto_->setWordWrap(true);
    Texto_->setGeometry(twipRect(720, 2280, 10335, 975));

    RTB_ = new QTextEdit(this);
    RTB_->setObjectName(QStringLiteral("RTB"));
    RTB_->setReadOnly(true);
    RTB_->setAcceptRichText(true);
    RTB_->setGeometry(twipRect(720, 3240, 10335, 3855));

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(twipRect(4200, 7200, 3735, 375));
    Frame1_ = frame;
    // Relative to the frame, not to the panel, since the buttons are its children. Sharing that
    // parent is also what makes them exclude each other.
    const QRect choices[2] = {twipRect(360, 120, 1215, 195), twipRect(2160, 120, 1455, 195)};
    for (int i = 0; i < 2; ++i) {
        auto* choice = new QRadioButton(frame);
        choice->setObjectName(QStringLiteral("Aceptar"));
        // Both buttons carry the same object name; Index tells them apart, 0 for accept and 1 for
        // refuse.
        choice->setProperty("Index", i);
        // The frame is one row high: the row of the platform's own button, centred in it.
        const int height = std::max(choices[i].height(), choice->sizeHint().height());
        // With the frame 25 pixels high, a button of 21 starts at y = 2; one taller than the frame
        // gets a negative y and overhangs it evenly.
        choice->setGeometry(choices[i].left(), (frame->height() - height) / 2, choices[i].width(),
                            height);
        // Changing the choice toggles two buttons, one on and one off; testing checked makes
        // elegir run once, for the new one.
        connect(choice, &QRadioButton::toggled, this, [this, i](bool checked) {
            if (checked) elegir(i);
        });
        Aceptar_[i] = choice;
    }
}

// Stores before emitting, so a listener already reads the new value. The signal goes out even when
// the value is unchanged.
void UsCoLIC05::setIdioma(TipIdioma value) {
    m_Idioma = value;
    emit PropertyChanged(QStringLiteral("Idioma"));
}

void UsCoLIC05::setAceptado(TipAceptar value) {
    m_Aceptado = value;
    // The buttons do not mirror the value: after setAceptado(Si) the property reads Si while
    // neither button is checked, so the user still has to choose.
    for (QRadioButton* choice : Aceptar_) {
        const QSignalBlocker quiet(choice);
        // An auto-exclusive button that is checked ignores setChecked(false), so exclusivity has
        // to be off while it is cleared and back on afterwards.
        choice->setAutoExclusive(false);
        choice->setChecked(false);
        choice->setAutoExclusive(true);
    }
    emit PropertyChanged(QStringLiteral("Aceptado"));
}

void UsCoLIC05::setDocumento(const QString& value) {
    m_Documento = value;
    emit PropertyChanged(QStringLiteral("Documento"));
}

void UsCoLIC05::setResponsable(const QString& value) {
    m_Responsable = value;
    emit PropertyChanged(QStringLiteral("Responsable"));
}

// Fills the fields directly, so loading a design emits no PropertyChanged and leaves the buttons
// as they are. Numbers are cast without a range check: an Idioma of 2 is kept and shows Basque.
void UsCoLIC05::ReadProperties(const QVariantMap& bag) {
    m_Idioma = static_cast<TipIdioma>(bag.value(QStringLiteral("Idioma"), 0).toInt());
    m_Aceptado = static_cast<TipAceptar>(bag.value(QStringLiteral("Aceptado"), 0).toInt());
    m_Documento = bag.value(QStringLiteral("Documento")).toString();
    m_Responsable = bag.value(QStringLiteral("Responsable")).toString();
}

// The enums go out as plain integers, the form ReadProperties converts back.
QList<QPair<QString, QVariant>> UsCoLIC05::WriteProperties() const {
    return {{QStringLiteral("Idioma"), int(m_Idioma)},
            {QStringLiteral("Documento"), m_Documento},
            {QStringLiteral("Aceptado"), int(m_Aceptado)},
            {QStringLiteral("Responsable"), m_Responsable}};
}

// Index and stored value run opposite ways: button 0 stores Si (1), button 1 stores No (0).
void UsCoLIC05::elegir(int index) {
    // The user's choice is not part of the host's design: no PropertyChanged.
    m_Aceptado = index == 0 ? Si : No;
    emit AceptarClick();
}

// Runs for each show event, so the document file is read again every time and changes to it on
// disk appear then.
void UsCoLIC05::showEvent(QShowEvent* event) {
    refrescar();
    QWidget::showEvent(event);
}

void UsCoLIC05::refrescar() {
    const bool euskera = m_Idioma != Castellano;
    if (euskera)
        Respon_->setText(m_Responsable + QStringLiteral(" jaunak/andreak,"));
    else
        Respon_->setText(QStringLiteral("D. ") + m_Responsable + QStringLiteral(","));
    cargarDocumento(euskera);
    const int base = euskera ? 200 : 100;
    LblTitulo_->setText(LoadResString(base + 1));
    Texto_->setText(LoadResString(base + 2));
    Aceptar_[0]->setText(LoadResString(base + 3));
    Aceptar_[1]->setText(LoadResString(base + 4));
    // Has to follow the captions, because the size hints it measures depend on the button texts.
    colocarOpciones();
}

// The design's places fit "Acepto" and "No acepto"; a longer caption (the
// Basque ones) widens its choice, moves the second along and widens the
// frame about its middle, so both show whole.
void UsCoLIC05::colocarOpciones() {
    // Starts from the design's places rather than the current ones, so a return from Basque to
    // Spanish shrinks the choices and the frame again.
    const QRect design[2] = {twipRect(360, 120, 1215, 195), twipRect(2160, 120, 1455, 195)};
    const QRect frame = twipRect(4200, 7200, 3735, 375);
    int left = design[0].left();
    for (int i = 0; i < 2; ++i) {
        QRadioButton* choice = Aceptar_[i];
        // The second choice moves right when pushed but never left of its design place. A first
        // width of 81 gives 24 + 81 + 8 = 113, so it stays at 144; a width of 130 gives 162, and
        // it moves there.
        left = std::max(left, design[i].left());
        const int width = std::max(design[i].width(), choice->sizeHint().width());
        choice->setGeometry(left, choice->y(), width, choice->height());
        left += width + px(120);
    }
    // QRect::right() is left + width - 1, hence the + 1. At the design widths this is 144 + 97 + 8
    // = 249, exactly the frame's own width.
    const int width = std::max(frame.width(), Aceptar_[1]->geometry().right() + 1 + px(120));
    // The design's middle is x = 404: a width of 249 keeps the left edge at 280, and a width of
    // 309 moves it to 250.
    Frame1_->setGeometry(frame.center().x() - width / 2, frame.top(), width, frame.height());
}

namespace {
// A plain document may hold the Spanish text, a line of dashes and the Basque
// text: each user reads the part of their language, whose captions ("Acepto",
// "Ados nago") are the ones the control shows. Without the line, all of it.
QString Parte_Idioma(const QString& texto, bool euskera) {
    static const QRegularExpression linea(QStringLiteral("^\\s*-{10,}\\s*$"),
                                          QRegularExpression::MultilineOption);
    // The first line of ten or more dashes is the cut; any later one stays inside the Basque part.
    const QRegularExpressionMatch corte = linea.match(texto);
    if (!corte.hasMatch()) return texto;
    return (euskera ? texto.mid(corte.capturedEnd()) : texto.left(corte.capturedStart())).trimmed();
}
}  // namespace

void UsCoLIC05::cargarDocumento(bool euskera) {
    // isFile() turns away folders as well as missing paths, which then get the notice below.
    if (!m_Documento.isEmpty() && QFileInfo(m_Documento).isFile()) {
        QFile file(m_Documento);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.readAll();
            // Tested on the raw bytes, before any decoding. An RTF document is shown whole in
            // either language; just plain text is split.
            if (tessaly::isRtf(bytes))
                tessaly::readRtf(bytes, *RTB_->document());
            else
                RTB_->setPlainText(Parte_Idioma(tessaly::decodePlainText(bytes), euskera));
            return;
        }
    }
    // Also a document that cannot be read: the user must not take an empty box for the text.
    RTB_->setPlainText(euskera ? QStringLiteral("Lizentziako dokumentoa faltatzen da.")
                               : QStringLiteral("Falta el documento de la licencia."));
}
