/*
 * Exercises the message box of ClsTamsic with no user present. Each test first tells a
 * ModalRecorder which caption to press, or hands it a function to run on the open dialog, and only
 * then calls Mensaje, which blocks until the box is answered. The tests then compare the returned
 * answer with what the recorder kept or the function copied out. They cover captions and answers
 * in both languages, splitting into lines, keyboard and close handling, the pointer, and
 * placement. The small screen needs a process of its own, so one test starts another as its child.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <algorithm>

#include "lib/messages/ClsTamsic.h"
#include "tests/support/Hijo.h"
#include "tests/support/ModalRecorder.h"

using kestro::test::ModalRecorder;

namespace {
constexpr QChar kCr(13);

// The dialog's lines share one object name, and so do its buttons; the Index property tells them
// apart. findChildren promises no such order, so the sort is what makes [0] the first line or
// button.
template <typename W>
std::vector<W*> array(QDialog& d, const char* name) {
    auto found = d.findChildren<W*>(QString::fromLatin1(name));
    std::vector<W*> out(found.begin(), found.end());
    std::sort(out.begin(), out.end(), [](W* a, W* b) {
        return a->property("Index").toInt() < b->property("Index").toInt();
    });
    return out;
}

// Position i in each of the three lists speaks of the same button, counted from the left, so the
// lists must be equally long: the test below indexes captions and answers with one counter.
struct SetCase {
    Tipo_Boton set;
    QStringList spanish;
    QStringList basque;
    std::vector<Tipo_Respuesta> answers;
};

// Built on the first call and kept, so no QString is made before the program starts its tests.
const std::vector<SetCase>& setCases() {
    static const std::vector<SetCase> cases = {
        {TB_Aceptar, {"Aceptar"}, {"Onartu"}, {TR_Aceptar}},
        {TB_AceptarCancelar,
         {"Aceptar", "Cancelar"},
         {"Onartu", "Ezeztatu"},
         {TR_Aceptar, TR_Cancelar}},
        {TB_CancelarReintentarIgnorar,
         {"Cancelar", "Reintentar", "Ignorar"},
         {"Ezeztatu", "Egin berriro", "Ez jakin"},
         {TR_Cancelar, TR_Reintentar, TR_Ignorar}},
        {TB_ReintentarCancelar,
         {"Reintentar", "Cancelar"},
         {"Egin berriro", "Ezeztatu"},
         {TR_Reintentar, TR_Cancelar}},
        {TB_SiNo, {"Sí", "No"}, {"Bai", "Ez"}, {TR_Si, TR_No}},
        {TB_SiNoCancelar,
         {"Sí", "No", "Cancelar"},
         {"Bai", "Ez", "Ezeztatu"},
         {TR_Si, TR_No, TR_Cancelar}},
    };
    return cases;
}
}  // namespace

TEST(ClsTamsic, EachButtonOfEachSetGivesItsAnswerInBothLanguages) {
    for (const SetCase& c : setCases()) {
        // C asks for Spanish, E for Basque. The braces hold plain character pointers, so each turn
        // makes its own QString.
        for (const QString lang : {"C", "E"}) {
            const QStringList& captions = lang == "C" ? c.spanish : c.basque;
            // The six sets have 13 buttons between them, so with two languages the box opens 26
            // times, each time with a new recorder and a new ClsTamsic.
            for (int b = 0; b < captions.size(); ++b) {
                SCOPED_TRACE(testing::Message()
                             << "set " << c.set << " " << lang.toStdString() << " button " << b);
                ModalRecorder modal;
                modal.press(captions[b]);
                ClsTamsic box;
                EXPECT_EQ(box.Mensaje("KESTRO05", "¿Continuar?", TI_Pregunta, c.set, lang),
                          c.answers[b]);
                // Stops here if no box was shown, before last() is asked about it.
                ASSERT_EQ(modal.count(), 1);
                EXPECT_EQ(modal.last().title, "KESTRO05");
                EXPECT_EQ(modal.last().buttons, captions);
            }
        }
    }
}

// The code is compared whole and by case: neither e nor EE selects Basque.
TEST(ClsTamsic, AnyLanguageOtherThanExactlyCOrEIsSpanish) {
    for (const QString lang : {"e", "", "X", "EE"}) {
        ModalRecorder modal;
        modal.press("Sí");
        ClsTamsic box;
        EXPECT_EQ(box.Mensaje("T", "?", TI_Pregunta, TB_SiNo, lang), TR_Si) << lang.toStdString();
        EXPECT_EQ(modal.last().buttons, (QStringList{"Sí", "No"}));
    }
    ModalRecorder modal;
    modal.press("Aceptar");
    ClsTamsic box;
    // Here the language is left out altogether, and the Spanish caption must still be there to
    // press.
    EXPECT_EQ(box.Mensaje("T", "omitted", TI_Informacion, TB_Aceptar), TR_Aceptar);
}

TEST(ClsTamsic, ShowsAtMostSixLines) {
    ModalRecorder modal;
    QStringList texts;
    modal.answer([&](QDialog& d) {
        // isHidden() asks whether the label itself was hidden, so the answer holds even if the
        // dialog is not on the screen yet.
        for (QLabel* line : array<QLabel>(d, "Mensaje"))
            texts << (line->isHidden() ? QString("<hidden>") : line->text());
        return ModalRecorder::clickButton(d, "Aceptar");
    });
    ClsTamsic box;
    // The space after each %1 is needed: without it QString would read %12 as marker number 12. It
    // also shows that lines are not trimmed. Seven breaks make eight parts for six labels, so the
    // sixth label keeps the last three parts with their carriage returns.
    box.Mensaje("T", QString("1%1 2%1 3%1 4%1 5%1 6%1 7%1 8").arg(kCr), TI_Informacion, TB_Aceptar,
                "C");
    EXPECT_EQ(texts, (QStringList{"1", " 2", " 3", " 4", " 5", QString(" 6%1 7%1 8").arg(kCr)}));

    // The function below writes into this same list, so what the first box left must go before the
    // second opens.
    texts.clear();
    modal.answer([&](QDialog& d) {
        for (QLabel* line : array<QLabel>(d, "Mensaje"))
            texts << (line->isHidden() ? QString("<hidden>") : line->text());
        return ModalRecorder::clickButton(d, "Aceptar");
    });
    box.Mensaje("T", QString("uno%1dos").arg(kCr), TI_Informacion, TB_Aceptar, "C");
    EXPECT_EQ(texts, (QStringList{"uno", "dos", "<hidden>", "<hidden>", "<hidden>", "<hidden>"}));
}

// A message that holds what reads as markup (a name, a path) shows it as it is.
TEST(ClsTamsic, ALineThatReadsAsMarkupIsShownAsItIs) {
    ModalRecorder modal;
    // A label's text() returns markup just as it was set, even when it is drawn as rich text. Only
    // the format kept beside it shows that the tags appear as plain characters.
    QList<std::pair<QString, Qt::TextFormat>> lineas;
    modal.answer([&](QDialog& d) {
        for (QLabel* line : array<QLabel>(d, "Mensaje"))
            if (!line->isHidden()) lineas.append({line->text(), line->textFormat()});
        return ModalRecorder::clickButton(d, "Aceptar");
    });
    ClsTamsic box;
    box.Mensaje("T", QString("<b>X</b>%1<h1>AVISO</h1>").arg(kCr), TI_Error, TB_Aceptar, "C");
    using Linea = std::pair<QString, Qt::TextFormat>;
    EXPECT_EQ(lineas,
              (QList<Linea>{{"<b>X</b>", Qt::PlainText}, {"<h1>AVISO</h1>", Qt::PlainText}}));
}

TEST(ClsTamsic, EscapeAndTheCloseButtonDoNothing) {
    ModalRecorder modal;
    bool stillOpen = false;
    Qt::WindowFlags flags;
    modal.answer([&](QDialog& d) {
        // Shown first, so that isVisible() below can tell a box that stayed open from one that
        // never opened.
        d.show();
        flags = d.windowFlags();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&d, &escape);
        // Pressed again on a button, because a key the button ignores travels up to the dialog and
        // could close it from there.
        QKeyEvent escapeOnButton(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(array<QPushButton>(d, "Boton")[0], &escapeOnButton);
        d.close();
        d.reject();
        // Read after all four attempts: two Escapes, close() and reject(). Only the click that
        // follows may end the box.
        stillOpen = d.isVisible();
        return ModalRecorder::clickButton(d, "No");
    });
    ClsTamsic box;
    EXPECT_EQ(box.Mensaje("T", "¿Seguro?", TI_Pregunta, TB_SiNo, "C"), TR_No);
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinMaxButtonsHint));
}

TEST(ClsTamsic, ArrowWhileShownAndTheCallersPointerBackAfter) {
    ModalRecorder modal;
    Qt::CursorShape during = Qt::BlankCursor;
    modal.answer([&](QDialog& d) {
        // Qt keeps override cursors on a stack and returns the top one, so this sees what the box
        // itself pushed.
        during = QApplication::overrideCursor()->shape();
        return ModalRecorder::clickButton(d, "Sí");
    });
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ClsTamsic box;
    box.Mensaje("T", "¿Seguir?", TI_Pregunta, TB_SiNo, "C");
    // The box must take off exactly what it put on: one too few would leave the arrow here, one
    // too many would lose the caller's cursor.
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Removes the test's own cursor. The stack belongs to the whole application, so the second
    // half, and later tests, need it empty.
    QApplication::restoreOverrideCursor();
    EXPECT_EQ(during, Qt::ArrowCursor);

    modal.press("Aceptar");
    box.Mensaje("T", "Hecho", TI_Informacion, TB_Aceptar, "C");
    // With no cursor set by the caller, none may remain afterwards.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(ClsTamsic, IconAndPlacementOnTheForm) {
    ModalRecorder modal;
    modal.answer([](QDialog& d) {
        auto* icon = d.findChild<QLabel*>("Icono");
        EXPECT_FALSE(icon->isHidden());
        EXPECT_EQ(icon->pixmap().size(), QSize(32, 32));
        EXPECT_EQ(icon->x(), 8);
        EXPECT_EQ(d.width(), 375);
        const auto line = array<QLabel>(d, "Mensaje")[0];
        // The icon starts at 8 and is 32 wide, so it ends at 40 and leaves 8 pixels before the
        // text.
        EXPECT_EQ(line->geometry().left(), 48);
        EXPECT_EQ(line->width(), 275);
        const auto buttons = array<QPushButton>(d, "Boton");
        // A single button is centred: (375 - 105) / 2 = 135.
        EXPECT_EQ(buttons[0]->x(), 135);
        EXPECT_EQ(buttons[0]->size(), QSize(105, 33));
        EXPECT_EQ(buttons[0]->property("Tag").toString(), "ACEPTAR");
        // The first button has the focus without being the dialog's default button; the two are
        // separate settings in Qt.
        EXPECT_EQ(d.focusWidget(), buttons[0]);
        EXPECT_FALSE(buttons[0]->isDefault());
        return ModalRecorder::clickButton(d, "Aceptar");
    });
    ClsTamsic box;
    box.Mensaje("KESTRO05", "Registro grabado correctamente.", TI_Informacion, TB_Aceptar, "C");

    bool hidden = false;
    int left = 0;
    modal.answer([&](QDialog& d) {
        hidden = d.findChild<QLabel*>("Icono")->isHidden();
        left = array<QLabel>(d, "Mensaje")[0]->x();
        return ModalRecorder::clickButton(d, "Aceptar");
    });
    box.Mensaje("KESTRO05", "Sin icono", TI_Ninguno, TB_Aceptar, "C");
    EXPECT_TRUE(hidden);
    // Without an icon the text does not move left: its place stays empty.
    EXPECT_EQ(left, 48);
}

TEST(ClsTamsic, UnknownButtonSetStillOffersAWayOut) {
    ModalRecorder modal;
    modal.press("Aceptar");
    ClsTamsic box;
    // Since Escape and closing do nothing, a box without buttons could never be left; an unlisted
    // set therefore falls back to Aceptar alone.
    EXPECT_EQ(box.Mensaje("T", "?", TI_Error, static_cast<Tipo_Boton>(9), "C"), TR_Aceptar);
    EXPECT_EQ(modal.last().buttons, QStringList{"Aceptar"});
}

TEST(ClsTamsic, UnansweredBoxNeverReadsAsYes) {
    ModalRecorder modal;  // no queued answer: the dialog is just rejected
    ClsTamsic box;
    // Only a yes is ruled out; which other value comes back is left open.
    EXPECT_NE(box.Mensaje("T", "¿Borrar?", TI_Pregunta, TB_SiNo, "C"), TR_Si);
}

namespace {
// A question the caller builds from the parts of one sentence, one part a
// line: the first part stays on its one row, whole, in both languages.
TEST(ClsTamsic, TheFirstPartOfALongQuestionStaysOnOneRow) {
    const struct {
        const char* idioma;
        const char* texto;
    } casos[] = {
        {"C",
         "Si modifica el campo horas de la acción, automáticamente el estado de los datos de "
         "aprovechamiento\r(informe final) para este participante cambiará a NO VALIDADO.\r"
         "Deberá revisarlos. ¿Está seguro de que desea modificar el campo?"},
        {"E",
         "Ekintzaren orduen eremua aldatzen baduzu, aprobetxamendu datuen egoera automatikoki\r"
         "(azken txostena) parte-hartzaile honentzat BALIDATU GABE izatera pasatuko da.\r"
         "Berrikusi egin beharko dituzu. Ziur zaude eremua aldatu nahi duzula?"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.idioma);
        ModalRecorder modal;
        modal.answer([&](QDialog& d) {
            QLabel* primera = array<QLabel>(d, "Mensaje")[0];
            // Measured with the label's own font, since the width of the text depends on the fonts
            // of the machine.
            const QFontMetrics fm(primera->font());
            const QString texto = QString::fromUtf8(c.texto).section('\r', 0, 0);
            EXPECT_EQ(primera->text(), texto);
            EXPECT_FALSE(primera->wordWrap());
            EXPECT_GE(primera->width(), fm.horizontalAdvance(texto));
            // One pixel over the font height is allowed; a second row would go well past it.
            EXPECT_LE(primera->height(), fm.height() + 1);
            EXPECT_LE(d.width(), d.screen()->availableGeometry().width());
            // idioma is a char pointer, and comparing it with a literal directly would compare
            // addresses, hence the std::string.
            return ModalRecorder::clickButton(d, c.idioma == std::string("C") ? "No" : "Ez");
        });
        ClsTamsic box;
        box.Mensaje("KESTRO05", QString::fromUtf8(c.texto), TI_Exclamacion, TB_SiNo,
                    QString::fromLatin1(c.idioma));
    }
}
}  // namespace

namespace {
// On a screen 640 pixels wide, in a child whose screen is that size: the box
// with the widest text and caption the rules allow stands whole on the
// screen, its icon, lines and buttons whole in the box.
TEST(ClsTamsic, OnASmallScreenTheBoxStaysOnIt) {
    // Qt takes its screen from the platform plugin when the application starts, so this process
    // cannot change its own. The description goes into a file that must last until the child ends.
    QTemporaryDir carpeta;
    QFile pantalla(carpeta.filePath("pantalla.json"));
    ASSERT_TRUE(pantalla.open(QIODevice::WriteOnly));
    pantalla.write(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 640,)"
                   R"( "height": 480, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    // Closed so that the whole text is on disk before the child reads it.
    pantalla.close();
    QProcess hijo;
    QProcessEnvironment entorno;
    entorno.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + pantalla.fileName());
    // The filter must match the name of the test below; the DISABLED_ prefix keeps that one out of
    // ordinary runs.
    kestro::test::arrancaHijo(hijo, "ClsTamsicHijo.DISABLED_EnPantallaPequena", entorno);
    ASSERT_TRUE(hijo.waitForFinished(60000));
    // A failed check makes the child end with a code other than 0; its output is then added to
    // this failure.
    EXPECT_EQ(hijo.exitCode(), 0) << hijo.readAllStandardOutput().toStdString();
}

// Run only as the child of the test above.
TEST(ClsTamsicHijo, DISABLED_EnPantallaPequena) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Proves that the small screen took effect; on a larger one the checks below would show
    // nothing.
    ASSERT_EQ(area.width(), 640);
    const QString largo = QString::fromUtf8(
        "Ekintzaren orduen eremua aldatzen baduzu, aprobetxamendu datuen egoera automatikoki "
        "parte-hartzaile honentzat BALIDATU GABE izatera pasatuko da");
    // The long caption matters by itself: on a wide screen 140 characters take the box to 668
    // pixels, more than there are here.
    for (const QString& titulo : {QStringLiteral("KESTRO05"), QString(140, QChar('T'))}) {
        SCOPED_TRACE(titulo.toStdString());
        ModalRecorder modal;
        modal.answer([&](QDialog& d) {
            d.show();
            EXPECT_TRUE(area.contains(d.geometry())) << d.x() << "," << d.width();
            for (QWidget* w : d.findChildren<QWidget*>()) {
                // Message lines that are not in use are hidden, and their position does not count.
                if (!w->isVisibleTo(&d)) continue;
                EXPECT_TRUE(d.rect().contains(w->geometry()))
                    << w->objectName().toStdString() << " " << w->x() << "+" << w->width();
            }
            // Saves a picture for a person to look at, only when the variable names a folder; the
            // checks do not depend on it.
            if (const QString png = qEnvironmentVariable("KESTRO_PANTALLAS_PNG"); !png.isEmpty()) {
                // The screen as the user sees it, the box where it stands.
                QImage vista(area.size(), QImage::Format_RGB32);
                vista.fill(Qt::darkCyan);
                // The painter is a temporary that ends with this statement, so the image is
                // finished before it is saved.
                QPainter(&vista).drawPixmap(d.pos(), d.grab());
                vista.save(png + QStringLiteral("/Tamsic640_%1.png").arg(titulo.size()));
            }
            return ModalRecorder::clickButton(d, "Bai");
        });
        ClsTamsic box;
        // The second line is twice as long as the first, so it has to wrap, and the buttons below
        // it must still fit on the screen.
        box.Mensaje(titulo, largo + kCr + largo + " " + largo, TI_Exclamacion, TB_SiNo, "E");
    }
}
}  // namespace
