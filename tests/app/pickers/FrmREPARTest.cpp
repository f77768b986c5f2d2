/*
 * Opens the FrmREPAR dialog modally against temporary databases and checks which persons it lists
 * and which record it hands back. A test first sets the program-wide variables (program, calling
 * screen, base, order, grouping), because the form takes its list from them when it is opened. The
 * lambda given to open() then works the dialog, and the outcome is read afterwards from
 * vgbReparElegido and vgcReparRegistro. The fixture resets those variables before and after a
 * test, so a choice does not leak into the next one.
 */
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

#include "app/pickers/FrmREPAR.h"
#include "lib/data/Coleccion.h"
#include "lib/messages/ClsTamsic.h"
#include "tests/app/pickers/PickersFixture.h"
#include "tests/app/pickers/Seleccion.h"
#include "tests/support/Gestos.h"

using namespace kestro::test;
using kestro::ui::ListGrid;

namespace {

class PersonPicker : public PickersFixture {
  protected:
    // The fixture's SetUp has to run first: it builds the database files and sets the names from
    // which dg() and tr() make their paths.
    void SetUp() override {
        PickersFixture::SetUp();
        // Three participants belong to ES and AC actions and two to GV actions, so a filter on the
        // kind of action shows in the list. DNI 12345678 appears in two actions, which means a
        // test must tell those rows apart by another column, here the surname. The doubled quote
        // in SQL stores the DNI as O'99.
        TempProgramFolder::exec(
            dg(),
            {"INSERT INTO TBBSDAGE (DAGENIF, DAGEDISCRI, DAGERAZSOCIAL) VALUES "
             "('A11111111', '001', 'Entidad Uno'), ('B22222222', '002', 'Entidad Dos')",
             "INSERT INTO TBBSACCI (NIF, DISCRI, SUBTIPO, IDACCION, NUMEXP, NOMBRE, TIPOAC) VALUES "
             "('A11111111', '001', 'ES', 1, 10, 'Proyecto Uno', 0),"
             "('A11111111', '001', 'AC', 2, 11, 'Proyecto Dos', 0),"
             "('A11111111', '001', 'GV', 5, 20, 'Curso', 20),"
             "('B22222222', '002', 'GV', 6, 21, 'Práctica', 22)",
             "INSERT INTO TBBSPARTI (BSPANIFP, BSPADISP, BSPASUB, BSPANEXP, BSPAIDAC, BSPAIDSA, "
             "BSPADNI, BSPAIDEN, BSPALETR, BSPANOM, BSPAAPE1, BSPAAPE2, BSPAOKPA) VALUES "
             "('A11111111', '001', 'ES', 10, 1, 0, '12345678', 'D', 'Z', 'Ana', 'Uno', 'A', -1),"
             "('A11111111', '001', 'AC', 11, 2, 0, '12345678', 'D', 'Z', 'Ana', 'Dos', 'B', 0),"
             "('A11111111', '001', 'ES', 10, 1, 0, 'O''99', 'D', NULL, 'Olga', 'Ochoa', NULL, 0),"
             "('A11111111', '001', 'GV', 20, 5, 0, '22222222', 'D', 'J', 'Bea', 'Curso', 'C', 0),"
             "('B22222222', '002', 'GV', 21, 6, 0, '33333333', 'D', 'K', 'Carlos', 'Prac', 'D', "
             "0)"});
        // The two TBBSPARTR rows repeat the keys of the GV participants above. For 22222222 the
        // BSPAIDEN here is P while TBBSPARTI holds D, so a test can see which table a value came
        // from. Dora exists in TBBS82PE alone.
        TempProgramFolder::exec(
            tr(),
            {"INSERT INTO TBBSPARTR (BSPANIFP, BSPADISP, BSPASUB, BSPANEXP, BSPAIDAC, "
             "BSPAIDSA, BSPADNI, BSPAIDEN, BSPAPASA, BSPAOKII, BSPAOKIF) VALUES "
             "('A11111111', '001', 'GV', 20, 5, 0, '22222222', 'P', -1, -1, 0),"
             "('B22222222', '002', 'GV', 21, 6, 0, '33333333', 'D', 0, 0, -1)",
             "INSERT INTO TBBS82PE (PE82NIF, PE82DISC, PE82NEXP, PE82IDAC, PE82IDPE, PE82DNIG, "
             "PE82LETG, PE82NOM, PE82APE1, PE82APE2, PE82OK) VALUES "
             "('A11111111', '001', 20, 5, 3, '44444444', 'L', 'Dora', 'Staff', 'E', -1)"});
    }
    // Reading moves the grid's current row to the last one, so a test must set the row it wants
    // after this call, not before.
    QStringList shownDnis(ListGrid* g) { return column(g, 1); }
};

// Covers both ways of choosing, the button and the double click, and checks that the record handed
// back is the complete TBBSPARTI row.
TEST_F(PersonPicker, InsertionParticipantFromEachActionAndTheKeyWithAQuote) {
    vgsPrograma = "FD";
    vgsPantallaLlamante = "FrmPaela";  // matched in upper case
    open<FrmREPAR>("FrmREPAR", [&](FrmREPAR& f) {
        EXPECT_EQ(f.windowTitle(), "RELACIÓN DE PARTICIPANTES");
        EXPECT_EQ(f.size(), QSize(800, 574));
        ListGrid* g = f.Participantes();
        EXPECT_EQ(g->columnCount(), 18);
        EXPECT_EQ(g->columnCaption(1), "DNI");
        EXPECT_EQ(g->columnCaption(3), "NOMBRE");
        EXPECT_EQ(g->columnWidth(6), 0);
        QStringList dnis = shownDnis(g);
        // No order was requested, so the test sorts a copy and does not depend on the sequence of
        // the rows.
        dnis.sort();
        EXPECT_EQ(dnis, QStringList({"12345678", "12345678", "O'99"}));  // no training rows
        EXPECT_FALSE(f.cmboDato(0)->currentIndex() >= 0);
        for (int c = 1; c <= 5; ++c) EXPECT_EQ(g->columnHeaderStyle(c), "Sin");
        EXPECT_TRUE(f.Boton(Seleccion::Seleccionar)->isVisible());
        // The row of the second project.
        int row = 0;
        // value() reads the current row, hence the setCurrentRow before each comparison. The loop
        // stops at the first match, which leaves that row current for the click below.
        for (int r = 1; r <= g->rowCount() && !row; ++r)
            if (g->setCurrentRow(r) && g->value(4).toText() == "Dos") row = r;
        ASSERT_GT(row, 0);
        // visualRect gives coordinates of the viewport, so the click must be sent to the viewport
        // and not to the view itself.
        QTest::mouseClick(g->view()->viewport(), Qt::LeftButton, {},
                          g->view()->visualRect(g->view()->currentIndex()).center());
        // The labels combine tables: the entity's name comes from TBBSDAGE, the file number 11 and
        // the project name from the action in TBBSACCI.
        EXPECT_EQ(f.Etiqueta(3)->text(), "A11111111 - 001 - Entidad Uno");
        EXPECT_EQ(f.Etiqueta(4)->text(), "11");
        EXPECT_EQ(f.Etiqueta(5)->text(), "Proyecto Dos");
        f.Boton(Seleccion::Seleccionar)->click();
    });
    ASSERT_TRUE(vgbReparElegido);
    ASSERT_TRUE(vgcReparRegistro);
    EXPECT_EQ(vgcReparRegistro->Tabla(), "TBBSPARTI");
    EXPECT_EQ(vgcReparRegistro->Busca("BSPAAPE1")->Valor().toText(), "Dos");
    EXPECT_EQ(vgcReparRegistro->Busca("BSPASUB")->Valor().toText(), "AC");
    EXPECT_EQ(vgcReparRegistro->Count(),
              TempProgramFolder::scalar(dg(), "SELECT COUNT(*) FROM pragma_table_info('TBBSPARTI')")
                  .toInt());

    // Dropping the first record makes sure that the one checked next was delivered by the second
    // opening.
    vgcReparRegistro.reset();
    open<FrmREPAR>("FrmREPAR", [&](FrmREPAR& f) {
        // An apostrophe inside the DNI would end a text literal in SQL if it were not doubled, so
        // this row proves that the record is found by such a key.
        doubleClickRow(f.Participantes(), rowWith(f.Participantes(), 1, "O'99"));
    });
    ASSERT_TRUE(vgcReparRegistro);
    EXPECT_EQ(vgcReparRegistro->Busca("BSPANOM")->Valor().toText(), "Olga");
}

// In this mode the record is a TBBSPARTI row followed by two values taken from TBBSPARTR, and the
// person list covers both entities.
TEST_F(PersonPicker, TrainingParticipantEndsWithTheTwoEntriesOfTheTrainingTable) {
    vgsPrograma = "GV";
    vgsBasePrograma = vgsBaseFormacion;
    vgsPantallaLlamante = "FRMPARDE";
    open<FrmREPAR>("FrmREPAR", [&](FrmREPAR& f) {
        ListGrid* g = f.Participantes();
        QStringList dnis = shownDnis(g);
        dnis.sort();
        EXPECT_EQ(dnis, QStringList({"22222222", "33333333"}));  // every entity
        g->setCurrentRow(rowWith(g, 1, "22222222"));
        // The database stores the flag as -1, which reads as true.
        EXPECT_TRUE(g->value(18).toBoolean());  // BSPAOKII
        f.Boton(Seleccion::Seleccionar)->click();
    });
    ASSERT_TRUE(vgbReparElegido);
    ASSERT_TRUE(vgcReparRegistro);
    const T_Registro& r = *vgcReparRegistro;
    EXPECT_EQ(r.Tabla(), "TBBSPARTI");
    // The column count is read from the schema, so the positions below stay right if the table
    // gains a column.
    const int own =
        TempProgramFolder::scalar(dg(), "SELECT COUNT(*) FROM pragma_table_info('TBBSPARTI')")
            .toInt();
    ASSERT_EQ(r.Count(), own + 2);
    // The record now holds BSPAIDEN twice, D from TBBSPARTI and P from TBBSPARTR. A search by name
    // could not tell them apart, so the two appended fields are read by position, counted from 1.
    EXPECT_EQ(r.Campo(own + 1).Nombre(), "BSPAIDEN");
    EXPECT_EQ(r.Campo(own + 1).Valor().toText(), "P");
    EXPECT_EQ(r.Campo(own + 2).Nombre(), "BSPAPASA");
    EXPECT_TRUE(r.Campo(own + 2).Valor().toBoolean());
    EXPECT_EQ(r.Busca("BSPANOM")->Valor().toText(), "Bea");
}

// The two training actions differ in TIPOAC, 20 for the course and 22 for the practice, and each
// caller sees the participant of one of them. The record comes from TBBSPARTR here, not from
// TBBSPARTI.
TEST_F(PersonPicker, CourseAndPracticeCallersFilterByActionType) {
    vgsBasePrograma = vgsBaseFormacion;
    // The first pair names its type because a list of bare braces would give the compiler nothing
    // to deduce it from.
    for (const auto& [caller, dni] :
         {std::pair<QString, QString>{"FRM92CU", "22222222"}, {"FRM92PR", "33333333"}}) {
        vgsPantallaLlamante = caller;
        open<FrmREPAR>("FrmREPAR", [&](FrmREPAR& f) {
            EXPECT_EQ(shownDnis(f.Participantes()), QStringList({dni})) << caller.toStdString();
            f.Participantes()->setCurrentRow(1);
            f.Boton(Seleccion::Seleccionar)->click();
        });
        ASSERT_TRUE(vgcReparRegistro);
        EXPECT_EQ(vgcReparRegistro->Tabla(), "TBBSPARTR");
        EXPECT_EQ(vgcReparRegistro->Busca("BSPADNI")->Valor().toText(), dni);
        // Without this reset the second caller could pass the check on the record left by the
        // first.
        vgcReparRegistro.reset();
    }
}

// Follows the order and grouping codes from the stored variables into the combos and the grid,
// through changes made by hand, and back into the variables when the form closes.
TEST_F(PersonPicker, StoredOrderAndGroupingAreAppliedAndKeptAtUnload) {
    vgsPrograma = "FD";
    vgsPantallaLlamante = "FRMPAELA";
    vgsOrden = "05";
    vgsGrupo = "03";
    open<FrmREPAR>("FrmREPAR", [&](FrmREPAR& f) {
        ListGrid* g = f.Participantes();
        EXPECT_EQ(f.cmboDato(0)->currentText().left(2), "05");
        EXPECT_EQ(f.cmboDato(1)->currentText().left(2), "03");
        EXPECT_TRUE(f.chkDato(0)->isChecked());
        EXPECT_TRUE(f.chkDato(2)->isChecked());
        // The size is asserted first because the next line indexes the vector.
        ASSERT_EQ(g->groups().size(), 1u);
        EXPECT_EQ(g->groups()[0].column, 9);
        ASSERT_EQ(g->sortKeys().size(), 1u);
        EXPECT_EQ(g->sortKeys()[0].column, 1);
        EXPECT_EQ(g->columnHeaderStyle(1), "ConOrden");
        for (int c = 2; c <= 5; ++c) EXPECT_EQ(g->columnHeaderStyle(c), "Sin");
        // File 10: the two persons ascending by identity number; then file 11.
        EXPECT_EQ(column(g, 1, true), QStringList({"[]", "12345678", "O'99", "[]", "12345678"}));
        EXPECT_EQ(cutCells(g, 1), QStringList());  // the DNI beside the group's indentation
        expectShownWhole(g, 1);
        for (int b : {Seleccion::Seleccionar, Seleccion::Cancelar})
            expectPictureAboveCaption(f.Boton(b));
        // With grouping on, row 1 is the band of file 10. It stands for no person, so the click
        // leaves the entity label blank.
        g->setCurrentRow(1);
        QTest::mouseClick(g->view()->viewport(), Qt::LeftButton, {},
                          g->view()->visualRect(g->view()->currentIndex()).center());
        EXPECT_EQ(f.Etiqueta(3)->text(), "");
        f.Boton(Seleccion::Seleccionar)->click();  // a group row
        EXPECT_EQ(modal.last().text, "Debe seleccionar el registro.");
        EXPECT_FALSE(vgbReparElegido);
        EXPECT_TRUE(f.isVisible());

        f.chkDato(1)->setChecked(true);  // order descending, grouping unchanged
        // Changing the direction rebuilds the sort key but must leave the group and the current
        // row as they were.
        EXPECT_EQ(g->sortKeys()[0].direction, -1);
        EXPECT_EQ(g->groups()[0].column, 9);
        EXPECT_EQ(g->currentRow(), 1);
        Elige(f.cmboDato(1), "05");
        // Order 05 and grouping 05 both point to column 1, which then carries the combined style.
        // Once the order moves to 06, column 3 takes the order style and column 1 keeps the
        // grouping style alone.
        EXPECT_EQ(g->columnHeaderStyle(1), "ConOrdenGrupo");
        Elige(f.cmboDato(0), "06");
        EXPECT_EQ(g->columnHeaderStyle(1), "ConGrupo");
        EXPECT_EQ(g->columnHeaderStyle(3), "ConOrden");
        f.Boton(Seleccion::Cancelar)->click();
    });
    EXPECT_FALSE(vgbReparElegido);
    EXPECT_FALSE(vgcReparRegistro);
    // Cancelling discards the choice of a person but still stores the last order and grouping
    // codes.
    EXPECT_EQ(vgsOrden, "06");
    EXPECT_EQ(vgsGrupo, "05");
    // Reopened: the codes come back, both directions at ascending.
    open<FrmREPAR>("FrmREPAR", [&](FrmREPAR& f) {
        EXPECT_EQ(f.cmboDato(0)->currentText().left(2), "06");
        EXPECT_TRUE(f.chkDato(0)->isChecked());
        EXPECT_EQ(f.Participantes()->sortKeys()[0].direction, 1);
        f.Boton(Seleccion::Cancelar)->click();
    });
}

TEST_F(PersonPicker, ArrowKeysMoveTheRowTheValuesAndTheSelectedColour) {
    vgsPrograma = "FD";
    vgsPantallaLlamante = "FRMPAELA";
    vgsOrden = "07";  // by first surname: Dos, Ochoa, Uno
    open<FrmREPAR>("FrmREPAR", [&](FrmREPAR& f) {
        ListGrid* g = f.Participantes();
        EXPECT_EQ(column(g, 4), QStringList({"Dos", "Ochoa", "Uno"}));
        // Reading the column left row 3 current, so the start is set again. Row 2 is Ochoa, and
        // Down goes to Uno.
        g->setCurrentRow(2);
        // The view needs the focus, as it would have when a user presses the arrow keys.
        g->view()->setFocus();
        QTest::keyClick(g->view(), Qt::Key_Down);
        EXPECT_EQ(g->currentRow(), 3);
        EXPECT_EQ(f.Etiqueta(4)->text(), "10");
        EXPECT_EQ(f.Etiqueta(5)->text(), "Proyecto Uno");
        // Complete (BSPAOKPA true): the selected row takes the back colour of "ResCom".
        EXPECT_EQ(g->formatStyle("SelectedRow")->backColor(),
                  g->formatStyle("ResCom")->backColor());
        // Ochoa and Uno share file 10, so the project label stays the same. The colour changes
        // because Ochoa's BSPAOKPA is 0.
        QTest::keyClick(g->view(), Qt::Key_Up);
        EXPECT_EQ(f.Etiqueta(5)->text(), "Proyecto Uno");
        EXPECT_EQ(g->formatStyle("SelectedRow")->backColor(),
                  g->formatStyle("ResNoCom")->backColor());
        f.Boton(Seleccion::Cancelar)->click();
    });
}

TEST_F(PersonPicker, OrderComboOffersOnlyThePersonCodes) {
    vgsPrograma = "FD";
    vgsPantallaLlamante = "FRMPAELA";
    open<FrmREPAR>("FrmREPAR", [&](FrmREPAR& f) {
        QStringList order, group;
        // The first two characters of an entry are its code, the form in which vgsOrden and
        // vgsGrupo hold it.
        for (int i = 0; i < f.cmboDato(0)->count(); ++i)
            order << f.cmboDato(0)->itemText(i).left(2);
        for (int i = 0; i < f.cmboDato(1)->count(); ++i)
            group << f.cmboDato(1)->itemText(i).left(2);
        EXPECT_EQ(order, QStringList({"00", "05", "06", "07", "08"}));
        EXPECT_EQ(group.size(), 9);
        EXPECT_EQ(f.cmboDato(0)->itemText(1), "05 - DNI");
        f.Boton(Seleccion::Cancelar)->click();
    });
}

TEST_F(PersonPicker, NoPersonsOnlyCancelIsOffered) {
    vgsPrograma = "FD";
    vgsPantallaLlamante = "FRM81PE";  // no external teachers recorded
    vgsBasePrograma = vgsBaseFormacion;
    // A record left from an earlier choice must be gone after cancelling, or a caller could take
    // it for a new one.
    vgcReparRegistro = std::make_shared<T_Registro>("anterior");
    open<FrmREPAR>("FrmREPAR", [&](FrmREPAR& f) {
        EXPECT_EQ(f.Participantes()->rowCount(), 0);
        EXPECT_FALSE(f.Boton(Seleccion::Seleccionar)->isVisible());
        // Changing the direction re-sorts the list, which has to work with no rows too.
        f.chkDato(1)->setChecked(true);
        f.Boton(Seleccion::Cancelar)->click();
    });
    EXPECT_FALSE(vgbReparElegido);
    EXPECT_FALSE(vgcReparRegistro);
}

// The person is stored in the training base, while the entity and action names come from the
// general one. File 20 with action 5 leads to Curso.
TEST_F(PersonPicker, OwnStaffOfTheTrainingActions) {
    vgsBasePrograma = vgsBaseFormacion;
    vgsPantallaLlamante = "FRMTRCO";
    open<FrmREPAR>("FrmREPAR", [&](FrmREPAR& f) {
        ListGrid* g = f.Participantes();
        ASSERT_EQ(g->rowCount(), 1);
        g->setCurrentRow(1);
        EXPECT_EQ(g->value(3).toText(), "Dora");
        EXPECT_EQ(g->value(8).toText(), "Entidad Uno");
        EXPECT_EQ(g->value(12).toText(), "Curso");
        f.Boton(Seleccion::Seleccionar)->click();
    });
    ASSERT_TRUE(vgcReparRegistro);
    EXPECT_EQ(vgcReparRegistro->Tabla(), "TBBS82PE");
    EXPECT_EQ(vgcReparRegistro->Busca("PE82IDPE")->Valor().toText(), "3");
}

}  // namespace
