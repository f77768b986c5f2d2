/*
 * Opens the code lookup dialogs FrmCNAE, FrmMuni and FrmCNO and the read-only list FrmAYU, and
 * checks what they show and what they leave behind. The lookups hand their choice back in
 * program-wide variables: a flag saying that a record was taken, and texts for the code,
 * description and group. A caller must test the flag first, because cancelling clears it but keeps
 * the texts. FrmAYU returns no choice; its content depends on the mode word and language set
 * before it is opened.
 */
#include <QComboBox>

#include "app/pickers/FrmAYU.h"
#include "app/pickers/FrmTablaCodigos.h"
#include "lib/messages/ClsTamsic.h"
#include "tests/app/pickers/PickersFixture.h"
#include "tests/app/pickers/Seleccion.h"

using namespace kestro::test;
using kestro::ui::ListGrid;

namespace {

// Adds nothing to the fixture; it gives the lookup tests a suite name of their own.
class CodeLookups : public PickersFixture {};

TEST_F(CodeLookups, ActivityGroupRowAsksForARecordThenADataRowIsTaken) {
    // The rows probe the list's filter. Code 991 has NULL in the last column and is left out,
    // while 992 is listed although its description and group are NULL, because its last column is
    // filled.
    TempProgramFolder::exec(aux(), {"INSERT INTO CNAE93_DG VALUES ('990', 'Z', 'Vacío', '')",
                                    "INSERT INTO CNAE93_DG VALUES ('991', 'Z', 'Nulo', NULL)",
                                    "INSERT INTO CNAE93_DG VALUES ('992', NULL, NULL, 'Z')"});
    vgbCnaeElegido = true;  // a flag left over is cleared at load
    const int result = open<FrmCNAE>("FrmCNAE", [&](FrmCNAE& f) {
        EXPECT_FALSE(vgbCnaeElegido);
        EXPECT_EQ(f.windowTitle(), "Tabla de CNAE");
        EXPECT_EQ(f.size(), QSize(685, 501));
        ListGrid* g = f.Rejilla();
        EXPECT_EQ(g->objectName(), "GridCNAE");
        EXPECT_EQ(g->columnCaption(1), "Código");
        EXPECT_EQ(g->columnCaption(2), "Descripción");
        // The group column is hidden, yet its value still reaches vgsCnaeGrupo when a row is
        // taken.
        EXPECT_FALSE(g->isColumnVisible(3));
        const QStringList codes = column(g, 1);
        EXPECT_FALSE(codes.contains("990"));
        EXPECT_FALSE(codes.contains("991"));
        EXPECT_TRUE(codes.contains("992"));
        // The list is grouped, so its first row is a band and not a code.
        EXPECT_TRUE(g->isGroupRow(1));
        EXPECT_TRUE(g->setCurrentRow(1));
        f.Boton(Seleccion::Seleccionar)->click();  // a group row: message 8001, still open
        EXPECT_EQ(modal.last().text, "Debe seleccionar el registro.");
        EXPECT_EQ(modal.last().icon, int(TI_Error));
        EXPECT_TRUE(f.isVisible());
        EXPECT_FALSE(vgbCnaeElegido);
        // rowWith returns 0 when no row matches, so checking setCurrentRow guards against choosing
        // from a wrong row.
        EXPECT_TRUE(g->setCurrentRow(rowWith(g, 1, "151")));
        f.Boton(Seleccion::Seleccionar)->click();
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(vgbCnaeElegido);
    EXPECT_EQ(vgsCnaeCodigo, "151");
    EXPECT_EQ(vgsCnaeDescripcion, "Industria cárnica");
    EXPECT_EQ(vgsCnaeGrupo, "DA");
    // Taking a record must also unload the form, not just hide it.
    EXPECT_FALSE(loaded("FrmCNAE"));
}

TEST_F(CodeLookups, GroupedListsShowTheirCodesAndButtonsInBothLanguages) {
    for (int idioma : {1, 2}) {
        // The language is held twice, as a number and as a letter, and both must be changed
        // together: 2 goes with E, 1 with C.
        vgiNumIdioma = idioma;
        vgsIdioma = idioma == 2 ? "E" : "C";
        open<FrmCNAE>("FrmCNAE", [&](FrmCNAE& f) {
            ListGrid* g = f.Rejilla();
            // cutCells compares the measured text width with the cell, whereas expectShownWhole
            // looks at the painted pixels. The second also notices a text that fits by measure but
            // is drawn shortened.
            EXPECT_EQ(cutCells(g, 1), QStringList());
            expectShownWhole(g, 1);
            // A band reads its group's value and count, not the column's name.
            g->setCurrentRow(1);
            // The band's text is asked from the model, as the view does when painting. The helpers
            // above moved the current row, which is why it was set to 1 again.
            EXPECT_EQ(g->model()->data(g->view()->currentIndex()).toString(), "A (1)");
            for (int b : {Seleccion::Seleccionar, Seleccion::Cancelar})
                expectPictureAboveCaption(f.Boton(b));
            f.Boton(Seleccion::Cancelar)->click();
        });
        open<FrmMuni>("FrmMuni", [&](FrmMuni& f) {
            EXPECT_EQ(cutCells(f.Rejilla(), 1), QStringList());
            expectShownWhole(f.Rejilla(), 1);
            f.Boton(Seleccion::Cancelar)->click();
        });
    }
    vgiNumIdioma = 1;
    vgsIdioma = "C";
}

TEST_F(CodeLookups, NullColumnsGiveEmptyTextsAndCancelKeepsTheEarlierChoice) {
    TempProgramFolder::exec(aux(), {"INSERT INTO CNAE93_DG VALUES ('992', NULL, NULL, 'Z')"});
    open<FrmCNAE>("FrmCNAE",
                  [&](FrmCNAE& f) { doubleClickRow(f.Rejilla(), rowWith(f.Rejilla(), 1, "992")); });
    EXPECT_TRUE(vgbCnaeElegido);
    EXPECT_EQ(vgsCnaeCodigo, "992");
    // A NULL in the table arrives as an empty text, so the caller needs no special case for it.
    EXPECT_EQ(vgsCnaeDescripcion, "");
    EXPECT_EQ(vgsCnaeGrupo, "");

    // A marker value that is not in the table shows whether the cancelled dialog writes to the
    // variable.
    vgsCnaeDescripcion = "anterior";
    open<FrmCNAE>("FrmCNAE", [&](FrmCNAE& f) {
        f.Rejilla()->setCurrentRow(rowWith(f.Rejilla(), 1, "151"));
        f.Boton(Seleccion::Cancelar)->click();
    });
    // The flag alone tells that nothing was taken: code 992 and the marker are still there,
    // although the row of 151 was current when the dialog was cancelled.
    EXPECT_FALSE(vgbCnaeElegido);
    EXPECT_EQ(vgsCnaeCodigo, "992");
    EXPECT_EQ(vgsCnaeDescripcion, "anterior");
}

// A double click follows the same rule as the button: on a band it asks for a record and keeps the
// dialog open, on a data row it takes the record and closes.
TEST_F(CodeLookups, DoubleClickOnAGroupRowShowsTheMessageAndStaysOpen) {
    open<FrmMuni>("FrmMuni", [&](FrmMuni& f) {
        ListGrid* g = f.Rejilla();
        EXPECT_EQ(f.windowTitle(), "Tabla de Municipios");
        EXPECT_EQ(g->columnCaption(3), "Provincia");
        EXPECT_TRUE(g->isColumnVisible(3));
        ASSERT_EQ(g->groups().size(), 1u);
        // The list is grouped by province, and unlike the group column of FrmCNAE this column
        // stays visible.
        EXPECT_EQ(g->groups()[0].column, 3);
        doubleClickRow(g, 1);
        EXPECT_EQ(modal.last().text, "Debe seleccionar el registro.");
        EXPECT_TRUE(f.isVisible());
        doubleClickRow(g, rowWith(g, 1, "48020"));
    });
    EXPECT_TRUE(vgbMuniElegido);
    EXPECT_EQ(vgsMuniCodigo, "48020");
    EXPECT_EQ(vgsMuniNombre, "Bilbao");
    EXPECT_EQ(vgsMuniProvincia, "Bizkaia");
}

TEST_F(CodeLookups, OccupationsOfThreeCharactersAreNotListed) {
    // Codes of one and four characters are listed and the one of three is not, so the filter
    // excludes that exact length and does not set an upper limit.
    TempProgramFolder::exec(aux(),
                            {"INSERT INTO Tabla_CNO VALUES ('1', 'Uno', 'G', 'S', '1')",
                             "INSERT INTO Tabla_CNO VALUES ('123', 'Tres', 'G', 'S', '3')",
                             "INSERT INTO Tabla_CNO VALUES ('1234', 'Cuatro', 'G', 'S', '4')",
                             "INSERT INTO Tabla_CNO VALUES ('77', 'Sin', 'G', '', '2')"});
    vgsIdioma = "E";
    vgiNumIdioma = 2;
    open<FrmCNO>("FrmCNO", [&](FrmCNO& f) {
        ListGrid* g = f.Rejilla();
        EXPECT_EQ(f.windowTitle(), "CNO taula");
        EXPECT_EQ(g->columnCaption(1), "Kodea");
        for (int c : {3, 4, 5}) EXPECT_FALSE(g->isColumnVisible(c)) << c;
        const QStringList codes = column(g, 1);
        EXPECT_TRUE(codes.contains("1"));
        EXPECT_TRUE(codes.contains("1234"));
        // This code is not among the inserted rows; it comes from the database the fixture builds.
        EXPECT_TRUE(codes.contains("01"));
        EXPECT_FALSE(codes.contains("123"));
        EXPECT_FALSE(codes.contains("77"));
        f.Rejilla()->setCurrentRow(rowWith(g, 1, "1234"));
        f.Boton(Seleccion::Seleccionar)->click();
    });
    EXPECT_TRUE(vgbCnoElegido);
    EXPECT_EQ(vgsCnoCodigo, "1234");
    EXPECT_EQ(vgsCnoDescripcion, "Cuatro");
    // Column 3 is hidden in the grid, but the group is still handed back.
    EXPECT_EQ(vgsCnoGrupo, "G");
}

TEST_F(CodeLookups, AnEmptyListTakesNothingAndCancelCloses) {
    TempProgramFolder::exec(aux(), {"DELETE FROM Tabla_Municipios"});
    // Taken before opening, because the recorder counts the dialog as well as the messages.
    const int before = modal.count();
    open<FrmMuni>("FrmMuni", [&](FrmMuni& f) {
        EXPECT_EQ(f.Rejilla()->rowCount(), 0);
        // On an empty list the button does nothing at all here. FrmRECU differs: the fixture's
        // emptyListAsksForARecord expects a message from it in the same situation.
        f.Boton(Seleccion::Seleccionar)->click();
        EXPECT_TRUE(f.isVisible());
        f.Boton(Seleccion::Cancelar)->click();
    });
    EXPECT_EQ(modal.count(), before + 1);  // the dialog itself, no message
    EXPECT_FALSE(vgbMuniElegido);
    EXPECT_FALSE(loaded("FrmMuni"));
}

class HelpList : public PickersFixture {};

TEST_F(HelpList, ModeWordChoosesTheListAndTheLanguageTheColumn) {
    // The mode word is compared with its case: in capitals it leads to T08_Colectivo_LA, in small
    // letters to the social exclusion table, the same one used when no mode is given.
    struct Case {
        QString mode, language;
        QString table, title;
        int shown;
    } cases[] = {
        {"COLECTIVOSFENDOR", "C", "T08_Colectivo_LA", "COLECTIVOS ESPECÍFICOS", 1},
        {"colectivosfendor", "C", "Tabla_Riesgo_Exclusion_Social",
         "COLECTIVOS CON RIESGO DE EXCLUSIÓN SOCIAL", 1},
        {"", "E", "Tabla_Riesgo_Exclusion_Social", "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.mode + " " + c.language).toStdString());
        vgsModoCarga = c.mode;
        vgsIdioma = c.language;
        vgiNumIdioma = c.language == "E" ? 2 : 1;
        // The expected text is read straight from the table, so the test does not repeat shipped
        // data. DESC_CAS belongs to column 1 and DESC_EUS to column 2.
        const QString first = TempProgramFolder::scalar(
            aux(), QString("SELECT %1 FROM %2 ORDER BY rowid LIMIT 1")
                       .arg(c.shown == 1 ? "DESC_CAS" : "DESC_EUS", c.table));
        open<FrmAYU>("FrmAYU", [&](FrmAYU& f) {
            if (!c.title.isEmpty()) {
                EXPECT_EQ(f.windowTitle(), c.title);
            }
            EXPECT_EQ(f.size(), QSize(800, 574));
            ListGrid* g = f.Datos();
            EXPECT_TRUE(g->isColumnVisible(c.shown));
            // Subtracting from 3 gives the other of the two description columns: 1 becomes 2 and 2
            // becomes 1.
            EXPECT_FALSE(g->isColumnVisible(3 - c.shown));
            EXPECT_EQ(g->columnCaption(c.shown), c.language == "E" ? "Deskripzioa" : "Descripción");
            g->setCurrentRow(1);
            EXPECT_EQ(g->value(c.shown).toText(), first);
            doubleClickRow(g, 1);  // reads only
            EXPECT_TRUE(f.isVisible());
            f.Boton()->click();
        });
        EXPECT_FALSE(loaded("FrmAYU"));
        // The form reads the mode word without clearing it, so it would still apply to the next
        // opening.
        EXPECT_EQ(vgsModoCarga, c.mode);
    }
}

}  // namespace
