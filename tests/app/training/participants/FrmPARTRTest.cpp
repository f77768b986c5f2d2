#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QToolButton>
#include <QtTest/QTest>

#include "app/entities/FrmAccio.h"
#include "app/shell/ModFunci/Campos.h"
#include "app/training/participants/ListaParticipantes.h"
#include "data/schema/SchemaBuilder.h"
#include "tests/app/training/participants/ParticipantesFixture.h"
#include "tests/support/ShippedDatabases.h"

using kestro::test::borraPendientes;
using kestro::test::ListaParticipantes;
using kestro::test::MenuAccion;
using kestro::test::ParticipantesTest;
using kestro::test::Pulsa;
using kestro::test::TempProgramFolder;
using kestro::test::WaitRecorder;

namespace {

// A row is green when the report flag of the current phase is set and red when it is not.
const QColor kVerde(0, 128, 64);
const QColor kRojo(216, 5, 27);

// "II" is the initial phase and "IF" the final one. Case does not matter in the type, and in a
// list 0903 prevails: "0903|92CP" gives the same pages as "0903" alone, without 92CU or 92PR.
TEST(ParticipantPages, EachPhaseHasThePagesOfItsActionType) {
    struct Caso {
        const char* tipoJus;
        const char* inicial;
        const char* final_;
    } casos[] = {
        {"0901", "DE SL", "DA"},
        {"0903", "DE SL", "DA DP"},
        {"92CU", "DE SL 92CU", "DA"},
        {"92PR", "DE SL", "DA 92PR"},
        {"92cp", "DE SL 92CU", "DA 92PR"},
        {"0903|92CP", "DE SL", "DA DP"},
        {"", "DE SL", "DA"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipoJus);
        const auto tipo = participantes::Tipo_De(QLatin1String(c.tipoJus));
        EXPECT_EQ(participantes::Paginas(tipo, "II").join(' '), QLatin1String(c.inicial));
        EXPECT_EQ(participantes::Paginas(tipo, "IF").join(' '), QLatin1String(c.final_));
    }
}

TEST(ParticipantListStatement, TheFilterFollowsThePhaseAndTheSubAction) {
    ModVarCom::Reinicia();
    // The program's globals go back however the test ends.
    const auto reinicia = qScopeGuard([] { ModVarCom::Reinicia(); });
    // A sub-action number alone does not narrow the list; only vgbPorSubaccion does, as the sizes
    // 5 and then 6 show.
    vgiSubId = 4;
    std::vector<kestro::Value> valores;
    QString sql = participantes::Sql_Lista("II", valores);
    EXPECT_FALSE(sql.contains("BSPAPSUS"));
    EXPECT_EQ(valores.size(), 5u);
    vgbPorSubaccion = true;
    // The same vector is passed again and holds six values, not eleven: the function refills it
    // instead of appending. The sub-action comes last, matching the position of its placeholder.
    sql = participantes::Sql_Lista("II", valores);
    ASSERT_EQ(valores.size(), 6u);
    EXPECT_EQ(valores.back().toLong(), 4);
    EXPECT_TRUE(sql.contains("TBBSPARTR.BSPAIDSA=?"));
    // The final report lists the whole action, withdrawn participants left out.
    sql = participantes::Sql_Lista("IF", valores);
    EXPECT_TRUE(sql.contains("Con_TBBSPARTI.BSPAPSUS=False"));
    // Back to five although vgbPorSubaccion is still set, because the final phase ignores the
    // sub-action.
    EXPECT_EQ(valores.size(), 5u);
    EXPECT_TRUE(sql.endsWith("ORDER BY TBBSPARTR.BSPADNI"));
}

class ListaParticipantesTest : public ParticipantesTest {
  protected:
    // One participant per state: the first has the initial-report flag, the second is withdrawn,
    // the third has the final-report flag. None belongs to a sub-action.
    void tres() {
        participante({"11111111", 0, false, true});
        participante({"22222222", 0, true, false});
        participante({"03333333", 0, false, false, true});
    }
    // Which of Añadir, Modificar, Borrar, Consultar show.
    QString botones() {
        // Gives one digit per button in the order above, so "1110" means everything but Consultar.
        // It uses isVisible and therefore needs the list on screen.
        QString s;
        for (int i : {ListaParticipantes::Anadir, ListaParticipantes::Modificar,
                      ListaParticipantes::Borrar, ListaParticipantes::Consultar})
            s += lista()->Boton(i)->isVisible() ? '1' : '0';
        return s;
    }
};

TEST_F(ListaParticipantesTest, TheInitialReportListsEveryoneInTextOrderColouredByTheReportFlag) {
    tres();
    abreLista(MenuAccion::InformeInicial);
    kestro::ui::ListGrid& g = *lista()->Participantes();
    ASSERT_EQ(g.rowCount(), 3);
    g.setCurrentRow(1);
    // The leading zero has to survive, which it would not if the column were handled as a number.
    EXPECT_EQ(g.value(1).toText(), "03333333");  // as text, not by number
    EXPECT_EQ(colorFila(g, filaDe("11111111")), kVerde);
    EXPECT_EQ(colorFila(g, filaDe("22222222")), kRojo);
    EXPECT_EQ(botones(), "1110");
    EXPECT_EQ(lista()->Etiqueta(0)->text(), "PARTICIPANTES");
    // An action without participant-level courses shows no counts and no course column.
    EXPECT_TRUE(lista()->FrameEXTRAN()->isHidden());
    // Width 0 is how the list hides a column while the numbering of the others stays the same.
    EXPECT_EQ(g.columnWidth(8), 0);
    EXPECT_EQ(g.columnWidth(10), 0);
    // Every page code is followed by a bar, the last one included.
    EXPECT_EQ(vgsPaginas, "DE|SL|");
}

TEST_F(ListaParticipantesTest, TheFinalReportLeavesTheWithdrawnOutAndOnlyModifies) {
    tres();
    abreLista(MenuAccion::InformeFinal);
    kestro::ui::ListGrid& g = *lista()->Participantes();
    EXPECT_EQ(g.rowCount(), 2);
    // Rows count from 1, so 0 means that the withdrawn participant is not listed.
    EXPECT_EQ(filaDe("22222222"), 0);
    // The same participant's colour now follows the final-report flag, the only one set for it.
    EXPECT_EQ(colorFila(g, filaDe("03333333")), kVerde);
    EXPECT_EQ(botones(), "0100");
}

// Without rows there is nothing to modify or delete in the initial phase. The final phase cannot
// add, so Modificar remains there even on an empty list and has to answer a press with a message.
TEST_F(ListaParticipantesTest, AnEmptyListOffersOnlyAddingAndModifyAsksForARow) {
    abreLista(MenuAccion::InformeInicial);
    EXPECT_EQ(botones(), "1000");
    Pulsa(lista()->Boton(ListaParticipantes::Volver));
    ASSERT_NE(menu(), nullptr);
    Pulsa(menu()->Boton(MenuAccion::InformeFinal));
    ASSERT_NE(lista(), nullptr);
    EXPECT_EQ(botones(), "0100");
    Pulsa(lista()->Boton(ListaParticipantes::Modificar));
    ASSERT_GE(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Debe seleccionar el registro.");
    // The list stays open after the warning instead of going on without a participant.
    EXPECT_NE(lista(), nullptr);
}

TEST_F(ListaParticipantesTest, ConsultationShowsConsultarInPlaceOfTheEditingButtons) {
    tres();
    abreMenu();
    // Set with the menu already open and before the list is, so only the list is opened for
    // consultation.
    vpbConsultaIntermedio = true;
    Pulsa(menu()->Boton(MenuAccion::InformeInicial));
    ASSERT_NE(lista(), nullptr);
    EXPECT_EQ(botones(), "0001");
    // The button is expected at the left edge, where it takes the place of the hidden ones.
    EXPECT_EQ(lista()->Boton(ListaParticipantes::Consultar)->x(), 8);
    vpbConsultaIntermedio = false;
}

// The current row decides, however it was reached. A list that remembered only clicks would open
// the wrong participant.
TEST_F(ListaParticipantesTest, ModifyTakesTheRowUnderTheCursorAndOpensTheMenuOfThePhase) {
    tres();
    abreLista(MenuAccion::InformeInicial);
    kestro::ui::ListGrid& g = *lista()->Participantes();
    // Moved with the keys, not clicked: that row counts all the same.
    g.setCurrentRow(1);
    g.view()->setFocus();
    // End leads to row 3, which in text order after 03333333 and 11111111 is 22222222.
    QTest::keyClick(g.view(), Qt::Key_End);
    ASSERT_EQ(g.currentRow(), 3);
    Pulsa(lista()->Boton(ListaParticipantes::Modificar));
    EXPECT_EQ(lista(), nullptr);
    ASSERT_NE(menuParticipante(false), nullptr);
    EXPECT_EQ(vgsParDNI, "22222222");
    EXPECT_EQ(vgsModo, "M");
}

TEST_F(ListaParticipantesTest, ADeleteAsksTwiceAndRemovesTheParticipantFromBothDatabases) {
    tres();
    abreLista(MenuAccion::InformeInicial);
    // Takes note of the waits the program asks for, so that their total can be checked further
    // down.
    WaitRecorder esperas;
    lista()->Participantes()->setCurrentRow(filaDe("11111111"));
    modal.press("Sí");
    // The second question is answered with "No", and one refusal is enough to leave all three rows
    // in both databases.
    modal.press("No");
    Pulsa(lista()->Boton(ListaParticipantes::Borrar));
    EXPECT_EQ(enDG("SELECT COUNT(*) FROM TBBSPARTI"), "3");
    EXPECT_EQ(enTR("SELECT COUNT(*) FROM TBBSPARTR"), "3");

    modal.press("Sí");
    modal.press("Sí");
    Pulsa(lista()->Boton(ListaParticipantes::Borrar));
    EXPECT_EQ(enDG("SELECT COUNT(*) FROM TBBSPARTI WHERE BSPADNI='11111111'"), "0");
    EXPECT_EQ(enTR("SELECT COUNT(*) FROM TBBSPARTR WHERE BSPADNI='11111111'"), "0");
    EXPECT_EQ(lista()->Participantes()->rowCount(), 2);
    // The total covers both attempts.
    EXPECT_EQ(esperas.totalMilliseconds(), 2000);
    EXPECT_EQ(vgsModo, "");
}

TEST_F(ListaParticipantesTest, AFailedSecondDeleteKeepsBothRowsAndSaysSo) {
    tres();
    // The trigger makes the database refuse the delete in TBBSPARTI. The row in TBBSPARTR has to
    // be there afterwards as well: a participant left in one database only would be inconsistent.
    TempProgramFolder::exec(dg, {"CREATE TRIGGER NoBorra BEFORE DELETE ON TBBSPARTI "
                                 "BEGIN SELECT RAISE(ABORT, 'bloqueado'); END"});
    abreLista(MenuAccion::InformeInicial);
    WaitRecorder esperas;
    lista()->Participantes()->setCurrentRow(filaDe("11111111"));
    modal.press("Sí");
    modal.press("Sí");
    Pulsa(lista()->Boton(ListaParticipantes::Borrar));
    EXPECT_EQ(enDG("SELECT COUNT(*) FROM TBBSPARTI WHERE BSPADNI='11111111'"), "1");
    EXPECT_EQ(enTR("SELECT COUNT(*) FROM TBBSPARTR WHERE BSPADNI='11111111'"), "1");
    // Two questions and then the report of the failure.
    ASSERT_GE(modal.count(), 3);
    EXPECT_TRUE(modal.last().text.startsWith("No se ha borrado el participante"))
        << modal.last().text.toStdString();
    EXPECT_EQ(lista()->Participantes()->rowCount(), 3);
}

class SalidaListaTest : public ListaParticipantesTest {};

TEST_F(SalidaListaTest, LeavingStoresTheStatisticsAndTheParticipantFlagsOfTheAction) {
    // A '2' in BSPASEXO counts as a woman. Age 24 falls under 25 and age 41 over 40, so each
    // counter checked below ends at 1.
    participante({"11111111", 0, false, true, true, ", BSPASEXO, BSPAEDAD", ", '2', 24"});
    participante({"22222222", 0, false, true, false, ", BSPASEXO, BSPAEDAD", ", '1', 41"});
    abreLista(MenuAccion::InformeInicial);
    Pulsa(lista()->Boton(ListaParticipantes::Volver));
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(columna("BSTRPART"), "2");
    EXPECT_EQ(columna("BSTRMUJE"), "1");
    EXPECT_EQ(columna("BSTRME25"), "1");
    EXPECT_EQ(columna("BSTRMA40"), "1");
    // The action's flag is true only if every participant has it: both have the initial one, only
    // the first has the final one.
    EXPECT_EQ(columna("BSTROKPI"), "-1");
    EXPECT_EQ(columna("BSTROKPF"), "0");
    // Not a participant-level action: no count row, hours left alone.
    EXPECT_EQ(enTR("SELECT COUNT(*) FROM TBBS0902"), "0");
    EXPECT_EQ(columna("BSTRHORA"), "");
}

TEST_F(SalidaListaTest, AParticipantLevelActionWritesItsCountsAndDatesFromItsParticipants) {
    // Turns the action into one with participant-level courses, the kind that shows the count
    // frame and writes its own count row on leaving.
    tipo(12);
    TempProgramFolder::exec(tr, {"INSERT INTO TBBSTRAC_G (BSACNIF, BSACDISCRIMI, BSACNUMEXP, "
                                 "BSACNRO, BSACNUMPAR_F) VALUES ('B22222222', '001', 31, 1, 12)"});
    participante({"11111111",
                  0,
                  false,
                  false,
                  false,
                  {},
                  {},
                  ", BSPA92DCFI, BSPA92DCFF",
                  ", '2005-02-15', '2005-05-31'"});
    // Its dates sit in a different pair of columns from the first participant's, so the action's
    // dates have to be drawn from both pairs.
    participante({"22222222",
                  0,
                  false,
                  false,
                  false,
                  {},
                  {},
                  ", BSPA92DPFI, BSPA92DPFF",
                  ", '2005-03-01', '2005-06-30'"});
    // Withdrawn: listed, but not among the 2 counted.
    participante({"33333333", 0, true});
    abreLista(MenuAccion::InformeInicial);
    EXPECT_FALSE(lista()->FrameEXTRAN()->isHidden());
    EXPECT_EQ(lista()->txtNumero(0)->text(), "12");
    EXPECT_EQ(lista()->txtNumero(1)->text(), "2");
    EXPECT_EQ(vgsPaginas, "DE|SL|92CU|");
    Pulsa(lista()->Boton(ListaParticipantes::Volver));
    const char* k = " FROM TBBS0902 WHERE [0902NIF]='B22222222' AND [0902IDAC]=1";
    // Planned participants and actual ones: 12 comes from the action's row, 2 from the list.
    EXPECT_EQ(enTR(QString("SELECT [0902PAPR] || '/' || [0902PARE]") + k), "12/2");
    // An expression is passed where a column name usually goes; the result 1 means that the hours
    // are zero and not empty.
    EXPECT_EQ(columna("BSTRHORA = 0"), "1");
    // The earliest start and the latest end across participants: February from the first, June
    // from the second.
    EXPECT_EQ(columna("BSTRFINI"), "2005-02-15");
    EXPECT_EQ(columna("BSTRFFIN"), "2005-06-30");

    // The next return updates the row instead of adding one.
    TempProgramFolder::exec(dg, {"UPDATE TBBSPARTI SET BSPAPSUS=-1 WHERE BSPADNI='22222222'"});
    Pulsa(menu()->Boton(MenuAccion::InformeInicial));
    ASSERT_NE(lista(), nullptr);
    Pulsa(lista()->Boton(ListaParticipantes::Volver));
    EXPECT_EQ(enTR(QString("SELECT COUNT(*)") + k), "1");
    // The participant just withdrawn drops out of the count, while the row stays the only one.
    EXPECT_EQ(enTR(QString("SELECT [0902PARE]") + k), "1");
}

// The models screen as the participant list finds it: hidden, loaded, with its
// count box, its notice and its record.
class MaquetaPrueba : public Pantalla, public Con_Participantes {
  public:
    // Object name and Index together mark each control, as on the real screens. All of them are
    // children of this screen, which deletes them.
    MaquetaPrueba() {
        numero = new QLineEdit(this);
        numero->setObjectName("txtNumero");
        numero->setProperty("Index", 0);
        aviso = new QLabel(this);
        aviso->setObjectName("Etiqueta");
        aviso->setProperty("Index", 22);
        aviso->hide();
        registro = std::make_shared<T_Registro>();
    }
    // Hands out the shared record itself, so the list and the screen work on the same one.
    T_RegistroPtr Registro_Participantes() const override { return registro; }
    QLineEdit* numero;
    QLabel* aviso;
    T_RegistroPtr registro;
};

TEST_F(SalidaListaTest, ReturningToAModelShowsItsCountAndTheNoticeOfItsParticipants) {
    Formularios::Registra("FrmMaque", [] { return new MaquetaPrueba; });
    // The rows for the model and for the course have to exist beforehand, because leaving the list
    // is expected to fill in their counts.
    TempProgramFolder::exec(tr, {"INSERT INTO TBBS1301 ([1301NIF], [1301DISC], [1301NEXP], "
                                 "[1301IDAC], [1301IDPR]) VALUES ('B22222222', '001', 31, 1, 2)",
                                 "INSERT INTO TBBS0901 ([0901NIF], [0901DISC], [0901NEXP], "
                                 "[0901IDAC]) VALUES ('B22222222', '001', 31, 1)"});
    abreMenu();
    struct Caso {
        std::vector<bool> validados;  // participants of model 2, initial-report flag
        const char* aviso;            // "" hidden
    } casos[] = {
        {{}, "Debe dar de alta al menos a un participante no sustituido."},
        {{true, false}, "Algún participante incompleto."},
        {{true, true}, ""},
    };
    participante({"99999999", 5});  // another model: counted only for the course
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "row " << &c - casos);
        // Only model 2 is emptied between cases; the participant of model 5 stays for all of them.
        TempProgramFolder::exec(dg, {"DELETE FROM TBBSPARTI WHERE BSPAIDSA=2"});
        TempProgramFolder::exec(tr, {"DELETE FROM TBBSPARTR WHERE BSPAIDSA=2"});
        int n = 0;
        for (bool v : c.validados) {
            // The counter makes the keys differ: 10000000, 10000001. The string is a named
            // variable so that the pointer taken from it stays valid during the call.
            const std::string dni = "1000000" + std::to_string(n++);
            participante({dni.c_str(), 2, false, v});
        }
        auto* maqueta = dynamic_cast<MaquetaPrueba*>(Formularios::Carga("FrmMaque"));
        ASSERT_NE(maqueta, nullptr);
        maqueta->hide();
        // These globals tell the list where it was opened from and for which model, so they are
        // set before it is shown.
        vgbPorSubaccion = true;
        vgsFase = "II";
        vgsPantallaOrigen = "1301";
        vgiSubId = 2;
        ASSERT_TRUE(Formularios::Muestra("FrmPARTR"));
        EXPECT_EQ(lista()->Participantes()->rowCount(), int(c.validados.size()));
        Pulsa(lista()->Boton(ListaParticipantes::Volver));
        EXPECT_TRUE(maqueta->isVisible());
        EXPECT_EQ(maqueta->numero->text(), QString::number(c.validados.size()));
        EXPECT_EQ(maqueta->aviso->text(), QString::fromUtf8(c.aviso));
        EXPECT_EQ(maqueta->aviso->isVisible(), *c.aviso != 0);
        EXPECT_EQ(enTR("SELECT [1301PARE] FROM TBBS1301"), QString::number(c.validados.size()));
        // One more than the model's own count, for the participant of model 5: with two in model 2
        // the model says 2 and the course 3.
        EXPECT_EQ(enTR("SELECT [0901PARE] FROM TBBS0901"), QString::number(c.validados.size() + 1));
        // Leaving also clears the origin and the model number, so the next list does not start
        // filtered by them.
        EXPECT_EQ(vgsPantallaOrigen, "");
        EXPECT_EQ(vgiSubId, 0);
        // The course screen was not loaded, and is not loaded to be told.
        EXPECT_EQ(Formularios::Cargado("FrmCurso"), nullptr);
    }
    Formularios::Quita_Registro("FrmMaque");
}

}  // namespace

namespace {

// The sample training folder's databases: the shipped schema with the rows of
// data/sample, as the build lays them out in build/ejemplo.
class MuestraFormacionTest : public ParticipantesTest {
  protected:
    // The base set-up has to run first, as it prepares the folder; the databases are then built in
    // it with the sample rows.
    void SetUp() override {
        ParticipantesTest::SetUp();
        QString error;
        ASSERT_TRUE(kestro::schema::buildAll(kestro::test::schemaFolder(), folder.basesPath(),
                                             &error,
                                             QStringLiteral(KESTRO_SOURCE_DIR) + "/data/sample"))
            << error.toStdString();
    }
};

TEST_F(MuestraFormacionTest, TheSampleEntityReachesTheParticipantsOfItsActions) {
    arranca();
    // The entity and the programme are chosen through globals, in place of the screens where a
    // user would pick them.
    vgsEntNIF = "G00654321";
    vgsEntDiscri = "000";
    vgbHayFormacion = true;
    vgsPrograma = "GV";
    ASSERT_TRUE(Formularios::Muestra("FrmAccio"));
    auto* acciones = qobject_cast<FrmAccio*>(Formularios::Cargado("FrmAccio"));
    kestro::ui::ListGrid& g = *acciones->Acciones();
    int filas = 0, individual = 0;
    // Group headings are rows too and are left out of the count. The loop also notes the row whose
    // column 2 holds type 10; if there were several, the last one would be kept.
    for (int f = 1; f <= g.rowCount(); ++f) {
        if (g.isGroupRow(f)) continue;
        ++filas;
        g.setCurrentRow(f);
        if (g.value(2).toLong() == 10) individual = f;
    }
    EXPECT_EQ(filas, 11);
    ASSERT_GT(individual, 0);
    // The loop ended on the last row, so the wanted one is made current again before it is opened.
    g.setCurrentRow(individual);
    // A double click with the mouse sends the single click first, and the signals follow the same
    // order.
    emit g.clicked();
    emit g.doubleClicked();
    borraPendientes();
    ASSERT_NE(menu(), nullptr);
    Pulsa(menu()->Boton(MenuAccion::InformeInicial));
    ASSERT_NE(lista(), nullptr);
    EXPECT_EQ(lista()->Participantes()->rowCount(), 1);
    EXPECT_FALSE(lista()->FrameEXTRAN()->isHidden());
    EXPECT_EQ(lista()->txtNumero(0)->text(), "10");
    EXPECT_EQ(vgsPaginas, "DE|SL|92CU|");
}

}  // namespace
