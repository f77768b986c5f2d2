/*
 * Checks the search for the first empty mandatory field of a screen and the questions asked before
 * saving or leaving. Campo_Obligatorio_Vacio walks the tab order list, matches tags with the
 * record's columns and returns the control the user should fill, or null.
 * Confirma_Grabar_Incompleto takes that control, asks whether to save anyway and, on a no, brings
 * it into view. The list, the language and its number are ModVarCom globals: the list must be
 * loaded after the controls exist, and the globals are reset between tests.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QWidget>
#include <set>

#include "app/shell/ModFunci/Cambios.h"
#include "app/shell/ModFunci/Tabulacion.h"
#include "app/shell/ModVarCom.h"
#include "lib/messages/ClsTamsic.h"
#include "tests/support/ModalRecorder.h"

using kestro::Value;
using kestro::test::ModalRecorder;

namespace {

// A data screen with two frames stacked in one place (fraB raised over fraA),
// a hidden frame, a combo whose code lives in a hidden text box, a check box,
// a disabled box and an element of a control array.
class CamposObligatorios : public ::testing::Test {
  protected:
    void SetUp() override {
        ModVarCom::Reinicia();
        vgsIdioma = "C";
        vgiNumIdioma = 1;
        pantalla.setObjectName("FrmPrueba");
        pantalla.resize(400, 300);
        // Both frames take the same area, so whichever is on top hides the other's fields.
        fraA = marco("fraA", {10, 10, 200, 100});
        fraB = marco("fraB", {10, 10, 200, 100});
        fraC = marco("fraC", {10, 150, 200, 100});
        fraC->hide();
        // Created out of tab order: the list sorts them.
        txtDato2 = caja(fraA, "txtDato", "DATO", 6, true);
        txtDato2->setProperty("Index", 2);
        auto* txtDato1 = caja(fraB, "txtDato", "OPCIONAL", 7, false);
        txtDato1->setProperty("Index", 1);
        txtNombre = caja(&pantalla, "txtNombre", "NOMBRE", 4, true);
        caja(fraC, "txtOculto", "OCULTO", 5, true);
        caja(&pantalla, "txtBloq", "BLOQ", 0, true)->setEnabled(false);
        // The code box is mandatory but hidden, and the combo after it has no tag. The link
        // between them in enlaces is what lets the search return a control the user can reach.
        txtCodigo = caja(&pantalla, "txtCodigo", "CODIGO", 1, true);
        txtCodigo->hide();
        cboCodigo = new QComboBox(&pantalla);
        cboCodigo->setObjectName("cboCodigo");
        cboCodigo->setProperty("TabIndex", 2);
        auto* chkSi = new QCheckBox(&pantalla);
        chkSi->setObjectName("chkSi");
        chkSi->setProperty("Tag", "SI");
        chkSi->setProperty("TabIndex", 3);
        // Mandatory and empty in the record, yet the search must not report it: a check box has no
        // empty state.
        agrega("SI", Value(true));
        caja(&pantalla, "txtObs", "OBS", 8, false);
        // Changes the column that the line above has just added, so nothing may be added between
        // the two.
        registro->Campos().back().Item(3) = Value(int32_t(0));  // no row in OBLIGA
        auto* cmdVolver = new QPushButton(&pantalla);
        cmdVolver->setObjectName("cmdVolver");
        cmdVolver->setProperty("Tag", "VOLVER");
        cmdVolver->setProperty("TabIndex", 9);
        // Makes the stacking explicit: fraB covers fraA, and with it the mandatory txtDato2.
        fraB->raise();

        otroOculto = new QLineEdit(&pantalla);
        otroOculto->setObjectName("txtOtro");
        otroVisible = new QComboBox(&pantalla);
        // An unrelated pair and an empty one come before the real link, so the lookup must pass
        // over both to reach it.
        enlaces = {{otroVisible, otroOculto}, {}, {cboCodigo, txtCodigo}};
        // Loaded last because it lists the controls with the TabIndex values they have now.
        Carga_Orden_Tabulacion(&pantalla);
    }

    QFrame* marco(const char* nombre, QRect zona) {
        auto* f = new QFrame(&pantalla);
        f->setObjectName(nombre);
        f->setGeometry(zona);
        return f;
    }
    QLineEdit* caja(QWidget* contenedor, const char* nombre, const char* tag, int tab,
                    bool obligatorio) {
        auto* c = new QLineEdit(contenedor);
        c->setObjectName(nombre);
        c->setProperty("Tag", tag);
        c->setProperty("TabIndex", tab);
        agrega(tag, Value(obligatorio));
        return c;
    }
    void agrega(const char* columna, const Value& obliga) {
        registro->Add(T_Campo(columna, Value(""), obliga, Value(int32_t(202))));
    }
    // Gives the name of the control found, or "none", so that the cases can be compared as text.
    QString vacio() {
        QWidget* w = Campo_Obligatorio_Vacio(&pantalla, registro, enlaces, vgaOrdenTabulacion);
        return w ? w->objectName() : QString("none");
    }

    QWidget pantalla;
    QFrame *fraA, *fraB, *fraC;
    QLineEdit *txtDato2, *txtNombre, *txtCodigo, *otroOculto;
    QComboBox *cboCodigo, *otroVisible;
    QList<T_EnlaceCombo> enlaces;
    T_RegistroPtr registro = std::make_shared<T_Registro>("TABLA");
};

}  // namespace

TEST_F(CamposObligatorios, TheFirstEmptyMandatoryFieldInTabOrder) {
    struct Case {
        const char* what;
        std::set<QString> llenos;
        bool comboActivo;
        bool conEnlaces;
        const char* espera;
    } cases[] = {
        {"hidden code box stands for its combo", {}, true, true, "cboCodigo"},
        {"a disabled combo is passed over", {}, false, true, "txtNombre"},
        {"a hidden box without its pair is passed over", {}, true, false, "txtNombre"},
        {"code given", {"txtCodigo"}, true, true, "txtNombre"},
        {"on a frame covered by another", {"txtCodigo", "txtNombre"}, true, true, "txtDato"},
        // left: the box on the hidden frame, the optional ones, the check box
        {"all filled", {"txtCodigo", "txtNombre", "txtDato"}, true, true, "none"},
    };
    // The screen is never shown in this test. Qt then reports each child as not visible, so the
    // search has to tell hidden controls from those merely waiting for their window.
    for (const Case& c : cases) {
        // Fills by object name. Both txtDato boxes share one, so they are filled or emptied
        // together.
        for (QLineEdit* e : pantalla.findChildren<QLineEdit*>())
            e->setText(c.llenos.count(e->objectName()) ? "x" : "");
        cboCodigo->setEnabled(c.comboActivo);
        const auto guardados = enlaces;
        if (!c.conEnlaces) enlaces.clear();
        EXPECT_EQ(vacio(), c.espera) << c.what;
        enlaces = guardados;
    }
    // With the code given, txtNombre at position 4 would be next. Disabled, it gives way to
    // txtDato2 at position 6.
    txtNombre->setEnabled(false);
    txtNombre->clear();
    txtDato2->clear();
    txtCodigo->setText("x");
    EXPECT_EQ(vacio(), "txtDato") << "a visible but disabled box is passed over";
}

TEST_F(CamposObligatorios, AScreenNamedFrmPARDPNeverReportsItsHiddenJustificationBox) {
    txtCodigo->setObjectName("txtBSPAFJUE");
    txtNombre->setText("x");
    txtDato2->setText("x");
    // The list is loaded again after the box is renamed, so that it reflects the new name.
    Carga_Orden_Tabulacion(&pantalla);
    EXPECT_EQ(vacio(), "cboCodigo");
    // The screen's name is all that changes between the two checks, so the exception depends on it
    // as well as on the box's name.
    pantalla.setObjectName("FrmPARDP");
    EXPECT_EQ(vacio(), "none");
}

TEST_F(CamposObligatorios, OnNoTheFieldsFrameComesToTheFrontWithTheFocus) {
    pantalla.show();
    pantalla.activateWindow();
    QApplication::processEvents();
    // Raising a widget moves it to the end of its parent's list of children, so the later index is
    // the frame on top.
    auto arriba = [&] {
        return pantalla.children().indexOf(fraA) > pantalla.children().indexOf(fraB);
    };
    ASSERT_FALSE(arriba());

    // With these two filled, the box on the covered frame is the only one left to report.
    txtCodigo->setText("x");
    txtNombre->setText("x");
    QWidget* falta = Campo_Obligatorio_Vacio(&pantalla, registro, enlaces, vgaOrdenTabulacion);
    ASSERT_EQ(falta, txtDato2) << "found behind the frame that covers it";

    ModalRecorder boxes;
    boxes.press("Sí");
    EXPECT_TRUE(Confirma_Grabar_Incompleto(falta));
    // A yes saves as it is and must not disturb the screen. The frame comes forward only after the
    // no below.
    EXPECT_FALSE(arriba());

    boxes.press("No");
    EXPECT_FALSE(Confirma_Grabar_Incompleto(falta));
    EXPECT_TRUE(arriba());
    // The focus can be checked because the window was shown and activated at the start.
    EXPECT_EQ(QApplication::focusWidget(), txtDato2);
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.last().text, "Debe indicar el dato.\r¿Desea grabar de todos modos?");
    EXPECT_EQ(boxes.last().icon, TI_Pregunta);
    EXPECT_EQ(boxes.last().buttons, (QStringList{"Sí", "No"}));
}

// The language letter and its number are separate globals that go together, C with 1 and E with 2,
// so each case sets both after a reset.
TEST(PreguntasDeLasPantallas, InBothLanguages) {
    struct Case {
        const char* idioma;
        int numero;
        const char* pulsa;
        bool salir;
        const char* texto;
    } cases[] = {
        {"C", 1, "Sí", true, "Tiene modificaciones sin grabar.\r¿Desea salir de todos modos?"},
        {"C", 1, "No", false, "Tiene modificaciones sin grabar.\r¿Desea salir de todos modos?"},
        {"E", 2, "Bai", true, "Aldaketak dituzu grabatu gabe\rHala ere, irten egin nahi duzu?"},
        {"E", 2, "Ez", false, "Aldaketak dituzu grabatu gabe\rHala ere, irten egin nahi duzu?"},
    };
    // The program's globals go back however the test ends.
    const auto reinicia = qScopeGuard([] { ModVarCom::Reinicia(); });
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.idioma << " " << c.pulsa);
        ModVarCom::Reinicia();
        vgsIdioma = c.idioma;
        vgiNumIdioma = int16_t(c.numero);
        ModalRecorder boxes;
        boxes.press(c.pulsa);
        EXPECT_EQ(Confirma_Salir_Sin_Grabar(), c.salir);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, c.texto);
        EXPECT_EQ(boxes.last().icon, TI_Pregunta);
    }
    // The globals still hold the last case, language E, which is why this question is expected in
    // Basque. A null field is accepted when the answer is yes.
    ModalRecorder boxes;
    boxes.press("Bai");
    EXPECT_TRUE(Confirma_Grabar_Incompleto(nullptr));
    EXPECT_EQ(boxes.last().text, "Datua adierazi behar duzu\rHala ere, grabatu egin nahi duzu?");
}
