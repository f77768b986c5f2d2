/*
 * Tests the record picker FrmRECU, which lists records of one kind and hands the chosen one back
 * through program-wide variables. The kind follows from the caller's name in vgsPantallaLlamante,
 * refined for some callers by vgsTipoGasto, FrmRECU::vmiTipo or vgsRecuTipo. A test sets these
 * before open, works on the form inside the callback and checks the results once open has
 * returned. vgbRecuElegido tells whether a record was chosen; some callers get separate fields,
 * others the whole record in vgcRecuRegistro. One fixture holds a project's partners and expenses,
 * the other the records of a training action.
 */
#include <QLabel>
#include <QLineEdit>

#include "app/pickers/FrmRECU.h"
#include "app/shell/Strings.h"
#include "lib/data/Coleccion.h"
#include "lib/messages/ClsTamsic.h"
#include "tests/app/pickers/PickersFixture.h"
#include "tests/app/pickers/Seleccion.h"

using namespace kestro::test;
using kestro::ui::ListGrid;

namespace {

// Fixture for the callers that work on a project: partners, expense rows and the monthly lines of
// staff.
class RecordPicker : public PickersFixture {
  protected:
    void SetUp() override {
        PickersFixture::SetUp();
        // Entity, subtype and project id together select the rows. The data below includes
        // partners of project 2 and of another entity, which must stay out of the list.
        vgsEntNIF = "A11111111";
        vgsEntDiscri = "001";
        vgsEntRazon = "Entidad Uno";
        vgsAccSubtipo = "ES";
        vgiAccId = 1;
        vgiAccExpediente = 10;
        vgsAccNombre = "Proyecto Uno";
        // Rows are inserted out of order on purpose for the checks: Zoe before Ander, expense 2
        // before 1, month 03 before 02. A list that kept the order of insertion would fail.
        TempProgramFolder::exec(
            la(),
            {"INSERT INTO TBBSLASO (BSLANIF, BSLADIS, BSLASUB, BSLAIDP, BSLAIDS, BSLANOMB, "
             "BSLAFORM, BSLAEXPE, BSLADESE) VALUES "
             "('A11111111', '001', 'ES', 1, 1, 'Zoe', 'FP', '5 años', '1000'),"
             "('A11111111', '001', 'ES', 1, 2, 'Ander', 'Grado', '2 años', '500'),"
             "('A11111111', '001', 'ES', 1, 3, NULL, NULL, NULL, NULL),"
             "('A11111111', '001', 'ES', 2, 1, 'Otro proyecto', NULL, NULL, NULL),"
             "('B22222222', '002', 'ES', 1, 1, 'Otra entidad', NULL, NULL, NULL)",
             "INSERT INTO TBBSILGC_J (BSLA_NIF, BSLA_DISCRIMI, BSLA_SUBTIPO, BSLA_IDPRO, "
             "BSLA_IDGASTO, BSLA_TIPO, BSLA_DNI, BSLA_NOM, BSLA_AP1, BSLA_AP2, BSLA_IMPORTEG, "
             "BSLA_CONCEPTO, BSLA_IMPORTE, BSLA_IMPIMP) VALUES "
             "('A11111111', '001', 'ES', 1, 2, '2', '111', 'Iker', 'Arana', NULL, 100.5, NULL, "
             "NULL, NULL),"
             "('A11111111', '001', 'ES', 1, 1, '2', '222', 'Jon', 'Bilbao', 'Cruz', 50, NULL, "
             "NULL, NULL),"
             "('A11111111', '001', 'ES', 1, 3, '5', '333', 'Otra', 'Clase', NULL, 0, NULL, NULL, "
             "NULL),"
             "('A11111111', '001', 'ES', 1, 4, '1', NULL, NULL, NULL, NULL, NULL, 'Alquiler', "
             "1234.5, NULL),"
             "('A11111111', '001', 'ES', 1, 5, '1', NULL, NULL, NULL, NULL, NULL, NULL, 10, 10)",
             "INSERT INTO TBBSILP2 (BSLANIFD, BSLADISD, BSLASUBD, BSLAIDPD, BSLAIDGD, BSLAIDD, "
             "BSLADMES, BSLADHOR, BSLADSBR, BSLADPGE, BSLADSSM, BSLADREM, BSLADIMH, BSLADIMP) "
             "VALUES ('A11111111', '001', 'ES', 1, 2, 1, '03', 80, 1500.25, 250, 480, 2230.25, "
             "27.88, 2230.25),"
             "('A11111111', '001', 'ES', 1, 2, 2, '02', 60, NULL, NULL, NULL, NULL, NULL, NULL),"
             "('A11111111', '001', 'ES', 1, 1, 1, '01', 10, 1, 1, 1, 1, 1, 1)"});
    }
    static QStringList firstColumn(ListGrid* g) { return column(g, 1); }
};

TEST_F(RecordPicker, PartnerOfTheProjectIsReadAgainWhole) {
    vgsPantallaLlamante = "FRMDALA";
    open<FrmRECU>("FrmRECU", [&](FrmRECU& f) {
        EXPECT_EQ(f.windowTitle(), "RELACIÓN DE SOCIOS");
        EXPECT_EQ(f.Etiqueta(0)->text(), "Entidad");
        EXPECT_EQ(f.Etiqueta(3)->text(), "A11111111 - 001 - Entidad Uno");
        EXPECT_EQ(f.Etiqueta(4)->text(), "10");
        EXPECT_EQ(f.Etiqueta(5)->text(), "Proyecto Uno");
        ListGrid* g = f.Datos();
        // The partner whose name is Null sorts first and shows as an empty text, which makes row 1
        // the one to be refused and row 3 Zoe.
        EXPECT_EQ(firstColumn(g), QStringList({"", "Ander", "Zoe"}));  // ordered by name
        EXPECT_FALSE(g->isColumnVisible(5));
        EXPECT_EQ(g->columnCaption(4), "Desembolso");
        EXPECT_EQ(g->columnAlignment(4), kestro::ui::AlignRight);
        // A refused row must leave the picker open with nothing chosen, so that a valid row can
        // still be taken in the same showing.
        doubleClickRow(g, 1);  // a partner without name
        EXPECT_EQ(modal.last().text, "Debe seleccionar el registro.");
        EXPECT_TRUE(f.isVisible());
        EXPECT_FALSE(vgbRecuElegido);
        doubleClickRow(g, 3);
    });
    ASSERT_TRUE(vgbRecuElegido);
    ASSERT_TRUE(vgcRecuRegistro);
    EXPECT_EQ(vgcRecuRegistro->Tabla(), "TBBSLASO");
    // Nine is the number of columns the INSERT fills, so the record comes back with its key
    // columns and not just with what the grid shows.
    EXPECT_EQ(vgcRecuRegistro->Count(), 9);
    EXPECT_EQ(vgcRecuRegistro->Busca("BSLANOMB")->Valor().toText(), "Zoe");
    EXPECT_EQ(vgcRecuRegistro->Busca("BSLAIDS")->Valor().toText(), "1");
    EXPECT_EQ(vgcRecuRegistro->Busca("BSLAEXPE")->Valor().toText(), "5 años");

    // Cancel empties the collection an earlier showing left.
    vgsPantallaLlamante = "FRMDALA";
    // The first showing left a record and a true vgbRecuElegido behind, so cancelling has to clear
    // both.
    open<FrmRECU>("FrmRECU", [&](FrmRECU& f) { f.Boton(Seleccion::Cancelar)->click(); });
    EXPECT_FALSE(vgbRecuElegido);
    EXPECT_FALSE(vgcRecuRegistro);
    EXPECT_FALSE(loaded("FrmRECU"));
}

TEST_F(RecordPicker, StaffRowsAndCostLinesOfTheCurrentKind) {
    vgsTipoGasto = "2";
    FrmRECU::vmiTipo = 1;
    // The letter and the amount are not part of a staff row. They are given values here to show
    // that the choice leaves them alone.
    vgsRecuLetra = "previa";
    vgdRecuImporte = 7;
    vgsPantallaLlamante = "FRMLAGP";
    open<FrmRECU>("FrmRECU", [&](FrmRECU& f) {
        EXPECT_EQ(f.windowTitle(), "RELACIÓN DE GASTOS");
        ListGrid* g = f.Datos();
        EXPECT_EQ(firstColumn(g), QStringList({"222", "111"}));  // by expense id, kind 2 only
        EXPECT_EQ(g->columnFormat(5), "#,##0.00");
        // Row 2 is expense 2, Iker Arana, although it was inserted first. Expense 3 is of kind 5
        // and is not listed.
        g->setCurrentRow(2);
        f.Boton(Seleccion::Seleccionar)->click();
    });
    EXPECT_TRUE(vgbRecuElegido);
    EXPECT_EQ(vgsRecuDNI, "111");
    EXPECT_EQ(vgsRecuNombre, "Iker");
    EXPECT_EQ(vgsRecuApellido1, "Arana");
    EXPECT_EQ(vgsRecuApellido2, "");  // Null
    EXPECT_EQ(vgsRecuLetra, "previa");
    EXPECT_EQ(vgdRecuImporte, 7);

    vgsTipoGasto = "1";
    // The caller's name is the same as for staff, so vmiTipo and vgsTipoGasto are what change
    // between the two showings: 1 and "2" before, 4 and "1" now.
    FrmRECU::vmiTipo = 4;  // FrmLAGC calls with the same name
    vgsPantallaLlamante = "FRMLAGP";
    open<FrmRECU>("FrmRECU", [&](FrmRECU& f) {
        EXPECT_EQ(f.windowTitle(), "RELACIÓN DE GASTOS");
        ListGrid* g = f.Datos();
        EXPECT_EQ(firstColumn(g), QStringList({"Alquiler", ""}));
        EXPECT_FALSE(g->isColumnVisible(4));
        // Row 2 is expense 5, which has amounts but no concept. It is refused and the picker stays
        // open for row 1, expense 4.
        g->setCurrentRow(2);
        f.Boton(Seleccion::Seleccionar)->click();  // a line without concept
        EXPECT_EQ(modal.last().text, "Debe seleccionar el registro.");
        g->setCurrentRow(1);
        f.Boton(Seleccion::Seleccionar)->click();
    });
    EXPECT_EQ(vgsRecuConcepto, "Alquiler");
    EXPECT_DOUBLE_EQ(vgdRecuImporte, 1234.5);
    EXPECT_DOUBLE_EQ(vgdRecuImputado, 0);  // an empty amount
}

TEST_F(RecordPicker, MonthlyLinesOfTheOpenStaffRowShowMonthNames) {
    // The staff screen holds the open row's id in its hidden box.
    Formularios::Registra("FrmLAGP", [] {
        auto* w = new QWidget;
        auto* id = new QLineEdit(w);
        // The picker learns which staff row is open from the box with this object name. With "2"
        // in it, only the lines whose BSLAIDGD is 2 belong in the list.
        id->setObjectName("txtIDG");
        id->setText("2");
        return w;
    });
    // Loaded without being shown: the picker needs the screen's box, not a visible window.
    Formularios::Carga("FrmLAGP");
    // Both languages run over the same data, because only the month shown in the grid may change;
    // the values handed back must be identical.
    for (const QString& language : {QString("C"), QString("E")}) {
        vgsIdioma = language;
        vgiNumIdioma = language == "E" ? 2 : 1;
        vgsPantallaLlamante = "FRMLAGPD";
        open<FrmRECU>("FrmRECU", [&](FrmRECU& f) {
            ListGrid* g = f.Datos();
            // Two of the three monthly lines belong to staff row 2. A failed ASSERT leaves only
            // the lambda, so the checks after open still run.
            ASSERT_EQ(g->rowCount(), 2);
            // The model counts from 0 while the grid's rows and columns count from 1. Index (0, 0)
            // is therefore the first row's month, 02, and setCurrentRow(2) picks the line of month
            // 03.
            const QModelIndex cell = g->model()->index(0, 0);
            EXPECT_EQ(cell.data().toString(), language == "E" ? "Otsaila" : "Febrero");
            g->setCurrentRow(2);
            f.Boton(Seleccion::Seleccionar)->click();
        });
        // The stored code comes back, not the month name that the grid displays.
        EXPECT_EQ(vgsRecuMes, "03");
        EXPECT_EQ(vgiRecuHorasMes, 80);
        EXPECT_DOUBLE_EQ(vgdRecuSalario, 1500.25);
        EXPECT_DOUBLE_EQ(vgdRecuPagaExtra, 250);
        EXPECT_DOUBLE_EQ(vgdRecuSeguridadSocial, 480);
        EXPECT_DOUBLE_EQ(vgdRecuRetribucion, 2230.25);
        EXPECT_DOUBLE_EQ(vgdRecuCosteHora, 27.88);
        EXPECT_DOUBLE_EQ(vgdRecuImputadoMes, 2230.25);
    }
    // Removed at the end so that later tests do not find this reduced screen under the real name.
    Formularios::Quita_Registro("FrmLAGP");
}

TEST_F(RecordPicker, AnEmptyListAsksForARecordForEveryCaller) {
    emptyListAsksForARecord({"FRMDALA", "FRMLAGP", "FRMLAGPD"});
}

// Fixture for the callers that work on a training action: participants, own staff, equipment,
// models and invoices.
class TrainingRecordPicker : public PickersFixture {
  protected:
    void SetUp() override {
        PickersFixture::SetUp();
        // The program's current database is switched to the training one before any picker opens.
        vgsBasePrograma = vgsBaseFormacion;
        vgsEntNIF = "A11111111";
        vgsEntDiscri = "001";
        vgsAccSubtipo = "GV";
        // Action 5 of file 20 is the current one. Rows with 21 and 6 belong to another action of
        // the same entity, which separates lists limited to the action from those that span the
        // entity.
        vgiAccId = 5;
        vgiAccExpediente = 20;
        TempProgramFolder::exec(
            dg(), {"INSERT INTO TBBSPARTI (BSPANIFP, BSPADISP, BSPASUB, BSPANEXP, BSPAIDAC, "
                   "BSPAIDSA, BSPADNI, BSPALETR, BSPANOM, BSPAAPE1, BSPAAPE2) VALUES "
                   "('A11111111', '001', 'GV', 20, 5, 0, '20000000', 'B', 'Bea', 'Uno', NULL),"
                   "('A11111111', '001', 'GV', 20, 5, 0, '10000000', NULL, NULL, NULL, NULL),"
                   "('A11111111', '001', 'GV', 21, 6, 0, '30000000', 'C', 'Otra', 'Acc', 'X')"});
        TempProgramFolder::exec(
            tr(),
            {"INSERT INTO TBBSTRPE (BSPENIF, BSPEDISCRIMI, BSPENUMEXP, BSPENRO, BSPEDNI, "
             "BSPELETRA, BSPENOMB, BSPEAPELLS, BSPENUMH, BSPEFORCOM, BSPEENTIDAD, BSPEACTIVI, "
             "BSPEANIOSF) VALUES ('A11111111', '001', 20, 5, '40000000', 'D', 'Dora', "
             "'Ruiz Sanz', 12.5, 'Idiomas', 'Academia', 'Docencia', NULL)",
             "INSERT INTO TBBSTREQ (BSEQNIF, BSEQDISCRIMI, BSEQNUMEXP, BSEQNRO, BSEQEDESC, "
             "BSEQEFECADQU, BSEQEVALAMOR, BSEQEAMORACU, BSEQIMPIMP) VALUES "
             "('A11111111', '001', 20, 5, 'Proyector', '2004-03-15', 900, 300, NULL)",
             "INSERT INTO TBBS1301 ([1301NIF], [1301DISC], [1301NEXP], [1301IDAC], [1301IDPR], "
             "[1301NOPR]) VALUES ('A11111111', '001', 20, 5, 2, 'Maqueta B'),"
             "('A11111111', '001', 21, 6, 1, 'Maqueta A'),"
             "('B22222222', '002', 20, 5, 3, 'Ajena')",
             "INSERT INTO TBBS81GA (GA81NIF, GA81DISC, GA81NEXP, GA81IDAC, GA81IDGA, GA81NDOC, "
             "GA81CONC, GA81NIFP, GA81PROV, GA81IMPO, GA81FORP) VALUES "
             "('A11111111', '001', 21, 6, 7, 'F-7', 'Material', 'B1', 'Proveedor', 99.5, 'T'),"
             "('A11111111', '001', 20, 5, 3, 'F-3', 'Aulas', 'B2', 'Otro', 10, 'E')"});
    }
};

TEST_F(TrainingRecordPicker, ParticipantsOfTheCurrentActionWithEmptyTextsForNulls) {
    // A value left from before must be overwritten with an empty text, since the participant's
    // second surname is Null.
    vgsRecuApellido2 = "previo";
    vgsPantallaLlamante = "FRMPARSL";
    open<FrmRECU>("FrmRECU", [&](FrmRECU& f) {
        EXPECT_EQ(f.windowTitle(), "RELACIÓN DE PARTICIPANTES");
        // Sorted by DNI, against the order of insertion. Participant 30000000 belongs to action 6
        // and is left out.
        EXPECT_EQ(column(f.Datos(), 1), QStringList({"10000000", "20000000"}));
        // Row 1 has no letter, name or surnames. Unlike a partner without a name, it can still be
        // chosen.
        doubleClickRow(f.Datos(), 1);
    });
    EXPECT_TRUE(vgbRecuElegido);
    EXPECT_EQ(vgsRecuDNI, "10000000");
    EXPECT_EQ(vgsRecuLetra, "");
    EXPECT_EQ(vgsRecuNombre, "");
    EXPECT_EQ(vgsRecuApellido2, "");
}

TEST_F(TrainingRecordPicker, OwnStaffAndEquipmentOfTheApplication) {
    vgsRecuApellido2 = "previo";
    // This caller has several lists, and vgsRecuTipo picks one: "PE" for own staff and "EQ" for
    // equipment.
    vgsRecuTipo = "PE";
    vgsPantallaLlamante = "FRMTRCO";
    open<FrmRECU>("FrmRECU", [&](FrmRECU& f) {
        ListGrid* g = f.Datos();
        EXPECT_EQ(f.windowTitle(), Texto(413).toUpper());
        EXPECT_EQ(g->columnCaption(2), "");
        // These columns are kept out of sight by a width of zero, so the check is on the width and
        // not on isColumnVisible.
        for (int c = 6; c <= 9; ++c) EXPECT_EQ(g->columnWidth(c), 0) << c;
        EXPECT_EQ(g->columnWidth(1), 70 * 15);
        g->setCurrentRow(1);
        f.Boton(Seleccion::Seleccionar)->click();
    });
    EXPECT_EQ(vgsRecuDNI, "40000000");
    EXPECT_EQ(vgsRecuApellido1, "Ruiz Sanz");
    // The stored value is 12.5; rounding halves up would give 13.
    EXPECT_EQ(vgiRecuHoras, 12);  // half to even
    EXPECT_EQ(vgsRecuFormacionComplementaria, "Idiomas");
    EXPECT_EQ(vgsRecuEntidad, "Academia");
    EXPECT_EQ(vgsRecuActividad, "Docencia");
    EXPECT_EQ(vgiRecuAniosFormacion, 0);  // empty cell
    // Own staff have a single surnames column, which goes whole to the first surname. The second
    // is not written, so the earlier value survives, unlike with participants.
    EXPECT_EQ(vgsRecuApellido2, "previo");

    vgsRecuTipo = "EQ";
    vgsPantallaLlamante = "FRMTRCO";
    open<FrmRECU>("FrmRECU", [&](FrmRECU& f) {
        EXPECT_EQ(f.windowTitle(), "RELACIÓN DE EQUIPAMIENTOS");
        f.Datos()->setCurrentRow(1);
        f.Boton(Seleccion::Seleccionar)->click();
    });
    EXPECT_EQ(vgsRecuEquipo, "Proyector");
    // The date is stored as 2004-03-15 and handed back as text with the day first.
    EXPECT_EQ(vgsRecuFechaAdquisicion, "15/03/2004");
    EXPECT_DOUBLE_EQ(vgdRecuValorAmortizable, 900);
    EXPECT_DOUBLE_EQ(vgdRecuAmortizacionAcumulada, 300);
    // BSEQIMPIMP is Null in the row, and a Null amount comes back as 0.
    EXPECT_DOUBLE_EQ(vgdRecuEquipoImputado, 0);

    // A type that matches no list still opens the picker, with no rows, and it can be left with
    // Cancel.
    vgsRecuTipo = "XX";
    vgsPantallaLlamante = "FRMTRCO";
    open<FrmRECU>("FrmRECU", [&](FrmRECU& f) {
        EXPECT_EQ(f.Datos()->rowCount(), 0);
        f.Boton(Seleccion::Cancelar)->click();
    });
}

TEST_F(TrainingRecordPicker, ModelsAndInvoicesOfEveryActionOfTheEntity) {
    vgsPantallaLlamante = "FRMPRACT";
    open<FrmRECU>("FrmRECU", [&](FrmRECU& f) {
        // Maqueta A comes from action 6 and Maqueta B from the current one, so the list spans the
        // entity's actions and is sorted by name. Ajena belongs to another entity and stays out.
        EXPECT_EQ(column(f.Datos(), 2), QStringList({"Maqueta A", "Maqueta B"}));
        f.Datos()->setCurrentRow(2);
        f.Boton(Seleccion::Seleccionar)->click();
    });
    EXPECT_EQ(vgsRecuIdMaqueta, "2");
    EXPECT_EQ(vgsRecuNombreMaqueta, "Maqueta B");

    vgsPantallaLlamante = "frm81ga";  // the hand-back matches without regard to case
    open<FrmRECU>("FrmRECU", [&](FrmRECU& f) {
        EXPECT_EQ(f.Datos()->rowCount(), 0);  // the list is chosen by the exact name
        f.Boton(Seleccion::Cancelar)->click();
    });
    vgsPantallaLlamante = "FRM81GA";
    open<FrmRECU>("FrmRECU", [&](FrmRECU& f) {
        ListGrid* g = f.Datos();
        // F-3 belongs to the current action and F-7 to action 6; both are listed, with F-3 first
        // although it was inserted last.
        EXPECT_EQ(column(g, 1), QStringList({"F-3", "F-7"}));
        for (int c = 6; c <= 8; ++c) EXPECT_FALSE(g->isColumnVisible(c));
        EXPECT_EQ(g->columnWidth(2), g->columnWidth(4));
        // Row 2 is invoice F-7, so the record read back must be the one with GA81IDGA 7, from an
        // action that is not the current one.
        g->setCurrentRow(2);
        f.Boton(Seleccion::Seleccionar)->click();
    });
    ASSERT_TRUE(vgcRecuRegistro);
    EXPECT_EQ(vgcRecuRegistro->Tabla(), "TBBS81GA");
    EXPECT_EQ(vgcRecuRegistro->Busca("GA81FORP")->Valor().toText(), "T");  // not in the grid
    EXPECT_EQ(vgcRecuRegistro->Busca("GA81IDGA")->Valor().toText(), "7");
}

TEST_F(TrainingRecordPicker, AnEmptyListAsksForARecordForEveryCaller) {
    // FRMPARDE is checked only here; the other four callers also have tests of their own above.
    emptyListAsksForARecord({"FRMPRACT", "FRMPARDE", "FRMPARSL", "FRMTRCO", "FRM81GA"});
}

}  // namespace
