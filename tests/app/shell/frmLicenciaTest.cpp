/*
 * Runs the licence dialog against a temporary program folder and checks when it grants consent.
 * Each test writes or withholds the document, queues scripted answers for the dialogs to come,
 * calls Mostrar, then compares the global vgbConsentimiento and the recorded messages with what it
 * expects. Answers are queued before Mostrar because it blocks on its dialogs, and they are used
 * in order: first the licence screen, then the message that follows. Without a document the first
 * answer meets the message instead. Settings travel through globals, so they are reset around each
 * test.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

#include "app/shell/ModVarCom.h"
#include "app/shell/frmLicencia.h"
#include "lib/consent/UsCoLIC05.h"
#include "tests/support/ModalRecorder.h"
#include "tests/support/TempProgramFolder.h"

using kestro::test::ModalRecorder;
using kestro::test::TempProgramFolder;

namespace {

class frmLicenciaTest : public ::testing::Test {
  protected:
    // The reset comes first so that the values below survive it; TearDown resets again because
    // these globals would otherwise carry over into the next test.
    void SetUp() override {
        ModVarCom::Reinicia();
        vgsFicheroIni = folder.file("KESTRO05.ini");
        idioma("C");
        vgsRepNombre = "Ana Pérez";
    }
    void TearDown() override { ModVarCom::Reinicia(); }

    // Keeps the letter and the number of the language in step: "E" gives 2, any other letter gives
    // 1. Setting only one of them would leave the two globals contradicting each other.
    static void idioma(const QString& letra) {
        vgsIdioma = letra;
        vgiNumIdioma = letra == "E" ? 2 : 1;
    }
    // The file is flushed and closed when f goes out of scope, so the text is on disk before
    // Mostrar runs. A failed ASSERT leaves only this helper, not the calling test.
    void document(const QString& name = "Protec.txt") {
        QFile f(folder.file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Texto de la licencia.");
    }

    // Answers the program's message box, keeping its first line.
    void answerMessage(const QString& button) {
        // The button text is captured by value because the answer runs later, inside Mostrar, when
        // the argument of this call may be gone.
        modal.answer([this, button](QDialog& d) {
            // Several labels share the object name "Mensaje"; their Index property tells them
            // apart, and 0 is the first line.
            for (auto* line : d.findChildren<QLabel*>("Mensaje"))
                if (line->property("Index").toInt() == 0) messages << line->text();
            // isHidden reads the label's own flag, whereas isVisible would also be false while the
            // dialog itself is not shown.
            icons << !d.findChild<QLabel*>("Icono")->isHidden();
            return ModalRecorder::clickButton(d, button);
        });
    }

    // Both radio buttons are called "Aceptar", so the Index property decides: 0 accepts, 1
    // refuses. An index that matches neither gives null, which the callers dereference unchecked.
    static QRadioButton* choice(QDialog& d, int index) {
        for (auto* b : d.findChildren<QRadioButton*>("Aceptar"))
            if (b->property("Index").toInt() == index) return b;
        return nullptr;
    }
    static QPushButton* continuar(QDialog& d) { return d.findChild<QPushButton*>("Boton"); }
    // Calls the timer's slot by name, so a test need not wait for real time to pass. Tests that
    // press Continuar tick first, once the choice is made.
    static void tick(QDialog& d) { QMetaObject::invokeMethod(&d, "Reloj_Timer"); }

    TempProgramFolder folder;
    ModalRecorder modal;
    QStringList messages;
    QList<bool> icons;
};

}  // namespace

TEST_F(frmLicenciaTest, ContinuarWaitsForAChoiceAndRefusalIsNotConsent) {
    document();
    bool disabledBefore = false, disabledAfterTick = false, enabledAfterChoice = false;
    modal.answer([&](QDialog& d) {
        d.show();
        disabledBefore = !continuar(d)->isEnabled();
        // A tick with nothing chosen must leave the button disabled, which shows that the choice
        // enables it and not the mere passing of time.
        tick(d);
        disabledAfterTick = !continuar(d)->isEnabled();
        choice(d, 1)->click();  // "No acepto"
        tick(d);
        enabledAfterChoice = continuar(d)->isEnabled();
        return ModalRecorder::clickButton(d, "Continuar");
    });
    answerMessage("Aceptar");
    frmLicencia::Mostrar();
    EXPECT_TRUE(disabledBefore);
    EXPECT_TRUE(disabledAfterTick);
    EXPECT_TRUE(enabledAfterChoice);
    EXPECT_EQ(messages, QStringList{"Licencia no aceptada."});
    EXPECT_FALSE(vgbConsentimiento);
}

TEST_F(frmLicenciaTest, AcceptedOnlyWithAceptoInForceAtTheClick) {
    document();
    struct Case {
        std::vector<int> clicks;
        bool consent;
        QString message;
    };
    // The last click decides: {0, 1} accepts and then refuses, so consent is false, while {1, 0}
    // ends on acceptance and gives true.
    const Case cases[] = {
        {{0}, true, "Licencia aceptada."},
        {{0, 1}, false, "Licencia no aceptada."},
        {{1, 0}, true, "Licencia aceptada."},
    };
    // Consent is not reset between rows, so the second row also proves that a refusal clears the
    // true left by the first.
    for (const Case& c : cases) {
        // Subtraction binds tighter than <<, so this prints the row's index, 0 to 2.
        SCOPED_TRACE(testing::Message() << "row " << &c - cases);
        messages.clear();
        modal.answer([&](QDialog& d) {
            d.show();
            for (int i : c.clicks) choice(d, i)->click();
            tick(d);
            return ModalRecorder::clickButton(d, "Continuar");
        });
        answerMessage("Aceptar");
        frmLicencia::Mostrar();
        EXPECT_EQ(vgbConsentimiento, c.consent);
        EXPECT_EQ(messages, QStringList{c.message});
    }
}

TEST_F(frmLicenciaTest, TheScreenAsShown) {
    document();
    modal.answer([&](QDialog& d) {
        d.show();
        EXPECT_EQ(d.windowTitle(), "LICENCIA");
        EXPECT_EQ(d.size(), QSize(800, 574));
        EXPECT_FALSE(d.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        EXPECT_FALSE(d.windowFlags().testFlag(Qt::WindowSystemMenuHint));
        auto* licen = d.findChild<UsCoLIC05*>("Licen");
        EXPECT_EQ(licen->Aceptado(), UsCoLIC05::Pendiente);
        EXPECT_EQ(licen->Idioma(), UsCoLIC05::Castellano);
        EXPECT_EQ(licen->Documento(), folder.file("Protec.txt"));
        EXPECT_EQ(licen->Responsable(), "Ana Pérez");
        EXPECT_EQ(licen->findChild<QLabel*>("Respon")->text(), "D. Ana Pérez,");
        EXPECT_EQ(licen->findChild<QTextEdit*>("RTB")->toPlainText(), "Texto de la licencia.");
        EXPECT_FALSE(choice(d, 0)->isChecked());
        EXPECT_FALSE(choice(d, 1)->isChecked());
        // The licence control must end no lower than the top of the button, or it would cover it.
        EXPECT_LE(licen->geometry().bottom(), continuar(d)->geometry().top());
        return QDialog::Rejected;
    });
    frmLicencia::Mostrar();
    EXPECT_EQ(modal.count(), 1);
    EXPECT_FALSE(vgbConsentimiento);
}

TEST_F(frmLicenciaTest, EscapeOrClosingNeverCountsAsConsent) {
    document();
    bool stillOpen = false;
    modal.answer([&](QDialog& d) {
        d.show();
        choice(d, 0)->click();  // "Acepto", but never continued
        tick(d);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&d, &escape);
        d.close();
        stillOpen = d.isVisible();
        return QDialog::Rejected;
    });
    frmLicencia::Mostrar();
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(vgbConsentimiento);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(frmLicenciaTest, MissingDocumentIsReportedOnceAndRefuses) {
    vgbConsentimiento = true;                 // left over from an earlier entity
    // A check for the mere existence of the name would be satisfied by this folder; only a real
    // file counts as the document.
    QDir(folder.path()).mkdir("Protec.txt");  // a folder of that name is no document
    answerMessage("Aceptar");
    frmLicencia::Mostrar();
    EXPECT_EQ(modal.count(), 1);  // the message only: the screen is never shown
    EXPECT_EQ(messages, QStringList{"Falta la licencia, no se puede continuar."});
    EXPECT_EQ(icons, QList<bool>{true});
    EXPECT_EQ(modal.last().title, "Osmirto - Justificaciones Fendor 2005");
    EXPECT_FALSE(vgbConsentimiento);
}

TEST_F(frmLicenciaTest, BasqueScreenControlAndMessages) {
    idioma("E");
    document("PROTEC.TXT");  // the name is found whatever its case
    int idiomaControl = -1;
    modal.answer([&](QDialog& d) {
        d.show();
        EXPECT_EQ(d.windowTitle(), "LIZENTZIA");
        EXPECT_EQ(continuar(d)->text(), "Jarraitu");
        idiomaControl = d.findChild<UsCoLIC05*>("Licen")->Idioma();
        EXPECT_EQ(choice(d, 0)->text(), "Ados nago");
        choice(d, 0)->click();
        tick(d);
        return ModalRecorder::clickButton(d, "Jarraitu");
    });
    answerMessage("Onartu");
    frmLicencia::Mostrar();
    // The control numbers its languages differently from the global: Basque is 1 here while
    // vgiNumIdioma is 2.
    EXPECT_EQ(idiomaControl, 1);
    EXPECT_EQ(messages, QStringList{"Lizentzia onartuta."});
    EXPECT_TRUE(vgbConsentimiento);

    messages.clear();
    // Consent is still true from the first half, so the missing document must also withdraw it.
    QFile::remove(folder.file("PROTEC.TXT"));
    answerMessage("Onartu");
    frmLicencia::Mostrar();
    EXPECT_EQ(messages, QStringList{"Lizentzia falta da, ezin da jarraitu."});
    EXPECT_FALSE(vgbConsentimiento);
}

TEST_F(frmLicenciaTest, HourglassDuringTheLoadAndThePointerBackAfter) {
    // Starts as a shape the test does not expect, so the comparison below fails if the answer
    // never runs. No document is written, hence the only dialog is the message about the missing
    // licence.
    Qt::CursorShape duringMessage = Qt::BlankCursor;
    modal.answer([&](QDialog& d) {
        duringMessage = QApplication::overrideCursor()->shape();
        return ModalRecorder::clickButton(d, "Aceptar");
    });
    frmLicencia::Mostrar();
    EXPECT_EQ(duringMessage, Qt::ArrowCursor);
    // Qt returns null here only when every override cursor has been restored, so a single
    // unbalanced one would fail the test.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
