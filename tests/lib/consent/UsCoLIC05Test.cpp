/*
 * Drives the consent panel as its host does: set properties, show it, then read the labels, the
 * document box and the two choices, all found by object name. Texts and document are refreshed
 * when the panel is shown, so a test that changes them on a visible panel calls reshow before
 * looking. A click sets Aceptado and raises AceptarClick, while a write by the host raises
 * PropertyChanged and clears both buttons. Documents are temporary files whose bytes the tests
 * choose, to cover RTF, plain text and text in two languages.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>

#include "lib/consent/UsCoLIC05.h"

namespace {
const QString kMissingEs = "Falta el documento de la licencia.";
const QString kMissingEu = "Lizentziako dokumentoa faltatzen da.";

// Connects to the signals on construction, so property writes made before the first show are
// recorded too.
struct Panel {
    UsCoLIC05 control;
    int clicks = 0;
    QStringList changed;

    Panel() {
        QObject::connect(&control, &UsCoLIC05::AceptarClick, [this] { ++clicks; });
        QObject::connect(&control, &UsCoLIC05::PropertyChanged,
                         [this](const QString& name) { changed << name; });
    }
    // The host shows the panel again, as a screen does each time it opens.
    void reshow() {
        // Hiding comes first because show() on a widget that is already visible sends no new show
        // event.
        control.hide();
        control.show();
    }
    QString label(const char* name) { return control.findChild<QLabel*>(name)->text(); }
    // Both buttons have the object name "Aceptar" and differ only by their "Index" property: 0
    // accepts and 1 refuses. Another index gives nullptr.
    QRadioButton* choice(int index) {
        for (auto* b : control.findChildren<QRadioButton*>("Aceptar"))
            if (b->property("Index").toInt() == index) return b;
        return nullptr;
    }
    QTextEdit* rtb() { return control.findChild<QTextEdit*>("RTB"); }
};

// Writes the bytes untouched, so the caller decides the encoding. The file is flushed and closed
// when f goes out of scope on return, before the panel opens it; dir must outlive the use of the
// path, since its files go with it.
QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}
}  // namespace

TEST(UsCoLIC05, NewInstanceAndFixedSize) {
    Panel p;
    EXPECT_EQ(p.control.Idioma(), UsCoLIC05::Castellano);
    EXPECT_EQ(p.control.Aceptado(), UsCoLIC05::No);
    EXPECT_TRUE(p.control.Documento().isEmpty());
    EXPECT_TRUE(p.control.Responsable().isEmpty());
    EXPECT_EQ(p.control.size(), QSize(785, 513));
    p.control.resize(300, 900);
    EXPECT_EQ(p.control.size(), QSize(785, 513));
    // The number matters because the saved design stores Aceptado as an integer.
    EXPECT_EQ(int(UsCoLIC05::Pendiente), 3);
}

TEST(UsCoLIC05, TextsAndSalutationPerLanguage) {
    struct Case {
        int idioma;
        QString respon, titulo, acepto, noAcepto, textoStart;
    };
    // Language 2 expects the same texts as language 1. In Spanish the name is wrapped as "D. " +
    // name + ",", while in Basque " jaunak/andreak," follows it.
    const Case cases[] = {
        {0, "D. Ana Pérez,", "Protección de datos de carácter personal", "Acepto", "No acepto",
         "conoce la Ley Orgánica 15/1999"},
        {1, "Ana Pérez jaunak/andreak,", "Datu pertsonalen babesa", "Ados nago", "Ez nago ados",
         "ezagutzen du Datu Pertsonalen"},
        {2, "Ana Pérez jaunak/andreak,", "Datu pertsonalen babesa", "Ados nago", "Ez nago ados",
         "ezagutzen du Datu Pertsonalen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idioma);
        Panel p;
        p.control.setIdioma(static_cast<UsCoLIC05::TipIdioma>(c.idioma));
        p.control.setResponsable("Ana Pérez");
        p.control.show();
        EXPECT_EQ(p.label("Respon"), c.respon);
        EXPECT_EQ(p.label("LblTitulo"), c.titulo);
        EXPECT_TRUE(p.label("Texto").startsWith(c.textoStart));
        EXPECT_EQ(p.choice(0)->text(), c.acepto);
        EXPECT_EQ(p.choice(1)->text(), c.noAcepto);
        // No document was set, so the box holds the notice in the panel's language.
        EXPECT_EQ(p.rtb()->toPlainText(), c.idioma == 0 ? kMissingEs : kMissingEu);
    }
}

TEST(UsCoLIC05, NewValuesShowTheNextTimeThePanelIsShown) {
    Panel p;
    p.control.setResponsable("Juan");
    p.control.show();
    p.control.setIdioma(UsCoLIC05::Euskera);
    p.control.setResponsable("Miren");
    // Both properties have changed by now, but the label keeps what the last show put there.
    EXPECT_EQ(p.label("Respon"), "D. Juan,");
    p.reshow();
    EXPECT_EQ(p.label("Respon"), "Miren jaunak/andreak,");
    EXPECT_EQ(p.label("LblTitulo"), "Datu pertsonalen babesa");
}

TEST(UsCoLIC05, MissingDocumentTexts) {
    QTemporaryDir dir;
    // Three ways to have no document: an empty path, a path with no file, and a folder, which
    // exists but can't be read as a file.
    for (const QString& doc : {QString(), dir.filePath("no-existe.txt"), dir.path()}) {
        SCOPED_TRACE(doc.toStdString());
        Panel p;
        p.control.setDocumento(doc);
        p.control.show();
        EXPECT_EQ(p.rtb()->toPlainText(), kMissingEs);
        p.control.setIdioma(UsCoLIC05::Euskera);
        p.reshow();
        EXPECT_EQ(p.rtb()->toPlainText(), kMissingEu);
    }
}

TEST(UsCoLIC05, ShowsRtfAsRichTextAndPlainTextAsItIs) {
    QTemporaryDir dir;
    // RTF under a .txt name: the content, not the extension, has to decide how the file is shown.
    const QString rtf = write(dir, "Protec.txt",
                              R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\b Cl\'e1usula\b0\par )"
                              R"(Los datos {\i personales} se tratan.\par})");
    // The opening brace and the "\b" must not be enough to take this for RTF. Each hex escape ends
    // at the next character that isn't a hex digit, so mind the letter after it when editing the
    // text.
    const QString plain =
        write(dir, "plano.txt", "{no es rtf} Cl\xe1usula \\b literal\r\nsegunda l\xednea");

    Panel p;
    p.control.setDocumento(rtf);
    p.control.show();
    // Taken once and used again after reshow, so the panel has to keep the same QTextEdit.
    QTextEdit* box = p.rtb();
    EXPECT_TRUE(box->isReadOnly());
    EXPECT_EQ(box->toPlainText(), "Cláusula\nLos datos personales se tratan.\n");
    QTextCursor at(box->document());
    at.setPosition(2);
    EXPECT_EQ(at.charFormat().fontWeight(), QFont::Bold);

    p.control.setDocumento(plain);
    p.reshow();
    EXPECT_EQ(box->toPlainText(), "{no es rtf} Cláusula \\b literal\nsegunda línea");
    // A new cursor, made from whatever document the box holds after the second load.
    at = QTextCursor(box->document());
    at.setPosition(2);
    // Bold from the RTF shown before must not carry over to the plain text.
    EXPECT_NE(at.charFormat().fontWeight(), QFont::Bold);
}

TEST(UsCoLIC05, ChoiceSetsAceptadoAndRaisesAceptarClick) {
    Panel p;
    p.control.show();
    // No is the initial value, so Aceptado is moved away from it first; otherwise the click on the
    // second button would prove nothing.
    p.control.setAceptado(UsCoLIC05::Pendiente);
    EXPECT_EQ(p.control.Aceptado(), UsCoLIC05::Pendiente);

    p.choice(1)->click();
    EXPECT_EQ(p.control.Aceptado(), UsCoLIC05::No);
    EXPECT_EQ(p.clicks, 1);

    p.choice(0)->click();
    EXPECT_EQ(p.control.Aceptado(), UsCoLIC05::Si);
    EXPECT_EQ(p.clicks, 2);
    EXPECT_TRUE(p.choice(0)->isChecked());
    EXPECT_FALSE(p.choice(1)->isChecked());

    // The user's choice does not touch the host's design.
    EXPECT_EQ(p.changed, QStringList{"Aceptado"});
}

TEST(UsCoLIC05, WritingAceptadoClearsBothChoices) {
    Panel p;
    p.control.show();
    p.choice(0)->click();
    ASSERT_TRUE(p.choice(0)->isChecked());
    // The click already left Aceptado at Si, so this shows that writing an equal value still
    // clears the buttons.
    p.control.setAceptado(UsCoLIC05::Si);
    EXPECT_EQ(p.control.Aceptado(), UsCoLIC05::Si);
    EXPECT_FALSE(p.choice(0)->isChecked());
    EXPECT_FALSE(p.choice(1)->isChecked());
    EXPECT_EQ(p.clicks, 1);  // writing the property is not a click

    // Cleared buttons still work as a pair.
    p.choice(1)->click();
    p.choice(0)->click();
    // Qt keeps one button of an exclusive set checked, so clearing both means suspending that
    // rule. This shows it is in force again.
    EXPECT_FALSE(p.choice(1)->isChecked());
    EXPECT_EQ(p.control.Aceptado(), UsCoLIC05::Si);
}

TEST(UsCoLIC05, SavedDesign) {
    Panel p;
    p.control.setIdioma(UsCoLIC05::Euskera);
    p.control.setDocumento("/x/Protec.txt");
    p.control.setAceptado(UsCoLIC05::Pendiente);
    p.control.setResponsable("Ana");
    // Names arrive in the order of the writes, one for each.
    EXPECT_EQ(p.changed, (QStringList{"Idioma", "Documento", "Aceptado", "Responsable"}));

    const auto bag = p.control.WriteProperties();
    ASSERT_EQ(bag.size(), 4);
    // The order of the bag is fixed, and the enumerations are saved as plain numbers.
    EXPECT_EQ(bag[0], (QPair<QString, QVariant>{"Idioma", 1}));
    EXPECT_EQ(bag[1], (QPair<QString, QVariant>{"Documento", "/x/Protec.txt"}));
    EXPECT_EQ(bag[2], (QPair<QString, QVariant>{"Aceptado", 3}));
    EXPECT_EQ(bag[3], (QPair<QString, QVariant>{"Responsable", "Ana"}));

    Panel q;
    // Keys left out of the bag fall back to the initial values: Aceptado to No and Documento to
    // empty.
    q.control.ReadProperties({{"Idioma", 1}, {"Responsable", "Ana"}});
    EXPECT_EQ(q.control.Idioma(), UsCoLIC05::Euskera);
    EXPECT_EQ(q.control.Aceptado(), UsCoLIC05::No);
    EXPECT_EQ(q.control.Documento(), "");
    EXPECT_EQ(q.control.Responsable(), "Ana");
}

TEST(UsCoLIC05, BothLanguagesShowTheirChoicesWholeAndTheLogoBesideTheDocument) {
    for (auto idioma : {UsCoLIC05::Castellano, UsCoLIC05::Euskera}) {
        Panel p;
        p.control.setIdioma(idioma);
        p.reshow();
        // A widget's geometry() is in its parent's coordinates, so the buttons are compared with
        // this frame's rect() and the frame with the control's.
        const QWidget* marco = p.choice(0)->parentWidget();
        for (int i : {0, 1}) {
            QRadioButton* b = p.choice(i);
            // The size hint is the width the caption needs, and it changes with the language.
            EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
            EXPECT_TRUE(marco->rect().contains(b->geometry())) << b->text().toStdString();
        }
        EXPECT_FALSE(p.choice(0)->geometry().intersects(p.choice(1)->geometry()));
        EXPECT_TRUE(p.control.rect().contains(marco->geometry()));
        const QRect logo = p.control.findChild<QLabel*>("Image3")->geometry();
        EXPECT_TRUE(p.control.rect().contains(logo));
        EXPECT_FALSE(logo.intersects(p.rtb()->geometry()));
        EXPECT_FALSE(logo.intersects(marco->geometry()));
    }
}

TEST(UsCoLIC05, APlainDocumentInTwoLanguagesShowsEachUserTheirOwnPart) {
    QTemporaryDir dir;
    // One Windows-1252 file with the Spanish part above the row of hyphens and the Basque part
    // below it. The blank lines around the row and the last line end are not shown.
    const QString doc = write(dir, "Protec.txt",
                              "PROTECCI\xd3N\r\nelija \"Acepto\" y pulse \"Continuar\".\r\n\r\n"
                              "-----------------------------\r\n\r\nBABESA\r\naukeratu \"Ados "
                              "nago\" eta sakatu \"Jarraitu\".\r\n");
    Panel p;
    p.control.setDocumento(doc);
    p.control.show();
    EXPECT_EQ(p.rtb()->toPlainText(), "PROTECCIÓN\nelija \"Acepto\" y pulse \"Continuar\".");
    p.control.setIdioma(UsCoLIC05::Euskera);
    p.reshow();
    EXPECT_EQ(p.rtb()->toPlainText(), "BABESA\naukeratu \"Ados nago\" eta sakatu \"Jarraitu\".");
}
