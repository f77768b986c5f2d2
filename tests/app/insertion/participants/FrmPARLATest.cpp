/*
 * Drives the list of a project's participants through its own buttons and checks what it shows and
 * what it leaves behind. The tests seed TBBSPARTI, open the list, mostly through the project menu
 * with abreLista, and then read the grid, the vg globals that the screens hand to one another, and
 * the two databases. Answers to the delete questions have to be queued in modal before the click
 * that asks them. Leaving the list also writes: Volver stores a percentage in TBBSILPR_J and the
 * OKDP flag in TBBSACCI.
 */
#include <QLabel>
#include <QToolButton>

#include "app/insertion/participants/FrmPARLA.h"
#include "platform/ui/BarraNX2.h"
#include "platform/ui/ListGrid.h"
#include "tests/app/insertion/participants/ParticipantesFixture.h"

using kestro::test::borraPendientes;
using kestro::test::ListaParticipantesProyecto;
using kestro::test::MenuProyecto;
using kestro::test::Participante;
using kestro::test::Pulsa;
using kestro::test::TempProgramFolder;
using kestro::test::WaitRecorder;
using kestro::ui::ListGrid;

namespace {

// Expected as the text colours of the Completo and NoCompleto conditions and also as the fill of
// the selected row, so a change of either colour touches both kinds of check.
const QColor kVerdeTexto(0, 128, 64);
const QColor kRojoTexto(216, 5, 27);

class FrmPARLATest : public kestro::test::ParticipantesTest {
  protected:
    // Reads isHidden and not isVisible, so the result is the button's own state whatever its
    // parents do. With no participants it is true, false, false, true, since Modificar and Borrar
    // are the two that go.
    static std::vector<bool> visibles(FrmPARLA& l) {
        std::vector<bool> v;
        for (int i = 0; i <= 3; ++i) v.push_back(!l.Boton(i)->isHidden());
        return v;
    }
    // Flags are stored as numbers and compared as text here: "-1" is true and "0" is false.
    QString okdp() { return dg_("SELECT OKDP FROM TBBSACCI WHERE NIF='A11111111' AND IDACCION=1"); }
    QString porcentaje() {
        return la_(
            "SELECT BSLA_PORINS_J FROM TBBSILPR_J WHERE BSLA_NIF='A11111111' AND "
            "BSLA_IDPRO=1");
    }
};

TEST_F(FrmPARLATest, TheListShowsTheProjectsParticipantsInTheirColours) {
    participante("11111111", "H", "ANA", "T", true);
    participante("22222222", "J", "JON", "D", false);
    // Another project's participant is not listed.
    TempProgramFolder::exec(dg, {"INSERT INTO TBBSPARTI (BSPANIFP, BSPADISP, BSPASUB, BSPANEXP, "
                                 "BSPAIDAC, BSPAIDSA, BSPADNI) VALUES ('A11111111', '000', 'IL', "
                                 "13, 3, 0, '33333333')"});
    FrmPARLA& l = abreLista();
    // Opening the list must have unloaded the project menu it came from.
    EXPECT_FALSE(Formularios::EstaCargado("FrmMDALA"));
    EXPECT_TRUE(l.isVisible());
    EXPECT_EQ(l.Etiqueta(0)->text(), "PARTICIPANTES");
    EXPECT_EQ(l.Boton(ListaParticipantesProyecto::Anadir)->text(), "Añadir");
    EXPECT_EQ(l.Boton(ListaParticipantesProyecto::Modificar)->text(), "Modificar");
    EXPECT_EQ(l.Boton(ListaParticipantesProyecto::Borrar)->text(), "Borrar");
    EXPECT_EQ(l.Boton(ListaParticipantesProyecto::Volver)->text(), "Volver");
    EXPECT_EQ(visibles(l), std::vector<bool>(4, true));
    const auto barras = l.findChildren<kestro::ui::BarraNX2*>("BarraNX2");
    ASSERT_EQ(barras.size(), 2);

    ListGrid& g = *l.Participantes();
    ASSERT_EQ(g.rowCount(), 2);
    EXPECT_EQ(g.columnCount(), 11);
    const char* captions[] = {"DNI",  "Letra", "Nombre", "Apellido 1", "Apellido 2", "OKDPE",
                              "OKSL", "OKDA",  "OKDPR",  "",           "OKSLF"};
    // Grid columns count from 1 and the array from 0, hence c - 1. Column 10 has an empty caption.
    for (int c = 1; c <= 11; ++c) EXPECT_EQ(g.columnCaption(c), captions[c - 1]) << c;
    EXPECT_EQ(g.columnSecondText(6), "Datos personales del participante");
    EXPECT_EQ(g.columnSecondText(11), "Situación laboral al finalizar la acción.");
    // Subtype IL: the pages DE, SL and SLF; DA, DP and the overall flag hidden.
    for (int c : {6, 7, 11}) EXPECT_GT(g.columnWidth(c), 0) << c;
    for (int c : {8, 9, 10}) EXPECT_EQ(g.columnWidth(c), 0) << c;
    // Each page code is followed by a bar, the last one too, and the three codes match the visible
    // columns 6, 7 and 11.
    EXPECT_EQ(vgsPaginas, "DE|SL|SLF|");
    // Each surname column is 150 narrower than the one before it, so column 5 ends up 300 narrower
    // than column 3.
    EXPECT_EQ(g.columnWidth(4), g.columnWidth(3) - 150);
    EXPECT_EQ(g.columnWidth(5), g.columnWidth(4) - 150);

    // A complete row in green text, an incomplete one in red; the first row
    // selected and filled green.
    EXPECT_EQ(vgiFilaGrid, 1);
    EXPECT_EQ(g.currentRow(), 1);
    EXPECT_EQ(g.formatCondition("Completo")->formatStyle().foreColor(), kVerdeTexto);
    EXPECT_EQ(g.formatCondition("NoCompleto")->formatStyle().foreColor(), kRojoTexto);
    EXPECT_EQ(g.formatStyle("SelectedRow")->backColor(), kVerdeTexto);
    g.setCurrentRow(2);
    // The signal is emitted by hand after the row is moved in code, so that the form reacts as it
    // does to a mouse click. Row 2 is the incomplete JON, which turns the fill red.
    emit g.clicked();
    EXPECT_EQ(g.formatStyle("SelectedRow")->backColor(), kRojoTexto);
    // A double click opens nothing.
    emit g.doubleClicked();
    borraPendientes();
    EXPECT_EQ(lista_(), &l);
    EXPECT_EQ(modal.count(), 0);
}

TEST_F(FrmPARLATest, AnotherSubtypeShowsNoFinalSituationColumn) {
    TempProgramFolder::exec(dg, {"INSERT INTO TBBSPARTI (BSPANIFP, BSPADISP, BSPASUB, BSPANEXP, "
                                 "BSPAIDAC, BSPAIDSA, BSPADNI) VALUES ('A11111111', '000', 'AC', "
                                 "12, 2, 0, '33333333')"});
    arranca();
    // This test does not pass through the project menu, so it sets by hand the state the list
    // works from. File 12 and action 2 match the row inserted above.
    vgsEntNIF = "A11111111";
    vgsEntDiscri = "000";
    vgsAccSubtipo = "AC";
    vgiAccExpediente = 12;
    vgiAccId = 2;
    ASSERT_TRUE(Formularios::Muestra("FrmPARLA"));
    ListGrid& g = *lista_()->Participantes();
    EXPECT_EQ(vgsPaginas, "DE|SL|");
    EXPECT_EQ(g.columnWidth(11), 0);
    EXPECT_GT(g.columnWidth(7), 0);
}

TEST_F(FrmPARLATest, GoingBackStoresThePercentageAndTheParticipantsFlag) {
    // Without participants: 0 and the flag false, the menu red.
    {
        FrmPARLA& l = abreLista();
        EXPECT_EQ(visibles(l), (std::vector<bool>{true, false, false, true}));
        Pulsa(l.Boton(ListaParticipantesProyecto::Volver));
        // The fixture stores 12.5 in this column, so reading 0.0 proves that Volver wrote it even
        // with nobody in the list.
        EXPECT_EQ(porcentaje(), "0.0");
        EXPECT_EQ(okdp(), "0");
        ASSERT_NE(menu(), nullptr);
        EXPECT_EQ(color(menu()->Etiqueta(2)), QColor(255, 0, 0));
    }
    // Three participants, two working at the end: 66,67, and every one complete.
    participante("11111111", "H", "ANA", "T", true);
    participante("22222222", "J", "JON", "T", true);
    participante("33333333", "P", "LUR", "D", true);
    Pulsa(menu()->Boton(MenuProyecto::Participantes));
    Pulsa(lista_()->Boton(ListaParticipantesProyecto::Volver));
    // Two of the three end with "T": 2 / 3 * 100 = 66.666..., kept with two decimals.
    EXPECT_EQ(porcentaje(), "66.67");
    EXPECT_EQ(okdp(), "-1");
    EXPECT_TRUE(vgbOKDP);
    EXPECT_EQ(color(menu()->Etiqueta(2)), QColor(0, 128, 0));
    EXPECT_EQ(vgiSubId, 0);
    EXPECT_EQ(vgsPantallaOrigen, "");

    // One incomplete participant turns the flag false.
    TempProgramFolder::exec(dg, {"UPDATE TBBSPARTI SET BSPAOKPA=0 WHERE BSPADNI='33333333'"});
    // The list is opened anew so that it reads the row just changed in the database. Going back
    // works the flag out again and turns the -1 stored a moment ago into 0.
    Pulsa(menu()->Boton(MenuProyecto::Participantes));
    Pulsa(lista_()->Boton(ListaParticipantesProyecto::Volver));
    EXPECT_EQ(okdp(), "0");
    EXPECT_FALSE(vgbOKDP);
}

TEST_F(FrmPARLATest, DeletingAsksTwiceAndDeletesOnlyTheChosenParticipant) {
    participante("11111111", "H", "ANA", "T", true);
    participante("22222222", "J", "JON", "D", false);
    // Created before the list so that no wait is missed: none may be recorded while a question is
    // declined, and 2000 ms are expected after a confirmed delete.
    WaitRecorder esperas;
    FrmPARLA& l = abreLista();
    ListGrid& g = *l.Participantes();
    g.setCurrentRow(2);
    emit g.clicked();

    // No to either question deletes nothing.
    for (const char* primera : {"No", "Sí"}) {
        // The first round declines the first question, so one is asked. The second round accepts
        // it and declines the next, so two are asked.
        modal.press(primera);
        if (QString(primera) == "Sí") modal.press("No");
        l.Boton(ListaParticipantesProyecto::Borrar)->click();
        EXPECT_EQ(dg_("SELECT COUNT(*) FROM TBBSPARTI"), "2");
        EXPECT_EQ(g.rowCount(), 2);
    }
    // One question from the first round and two from the second. Entries 1 and 2 are therefore the
    // pair asked in the second round, in order.
    ASSERT_EQ(modal.count(), 3);
    EXPECT_EQ(modal.seen()[1].text, "¿Está seguro de querer borrar este registro?");
    EXPECT_EQ(modal.seen()[2].text, "¿Desea continuar?");
    EXPECT_EQ(esperas.calls(), 0);

    // Both answers are queued before the click because the two questions come up while click() is
    // still running.
    modal.press("Sí");
    modal.press("Sí");
    l.Boton(ListaParticipantesProyecto::Borrar)->click();
    EXPECT_EQ(dg_("SELECT BSPADNI FROM TBBSPARTI"), "11111111");
    EXPECT_EQ(esperas.totalMilliseconds(), 2000);
    ASSERT_EQ(g.rowCount(), 1);
    // Row 2 was deleted, so the selection has to fall on the row that is left. Borrar would
    // otherwise have no participant to work on.
    EXPECT_EQ(g.currentRow(), 1);
    EXPECT_EQ(vgsModo, "");
    EXPECT_EQ(visibles(l), std::vector<bool>(4, true));

    // The last one: an empty list without Modificar and Borrar.
    modal.press("Sí");
    modal.press("Sí");
    l.Boton(ListaParticipantesProyecto::Borrar)->click();
    EXPECT_EQ(dg_("SELECT COUNT(*) FROM TBBSPARTI"), "0");
    EXPECT_EQ(g.rowCount(), 0);
    EXPECT_EQ(visibles(l), (std::vector<bool>{true, false, false, true}));
}

TEST_F(FrmPARLATest, ModifyAndAddHandTheParticipantToTheDetail) {
    // The two extra arguments add columns and their values in the same order: a null second
    // surname and a true OKDA. The null must reach vgsParApe2 as an empty string.
    participante("11111111", "H", "ANA", "T", true, ", BSPAAPE2, BSPAOKDA", ", NULL, -1");
    participante("22222222", "J", "JON", "D", false);
    FrmPARLA& l = abreLista();
    l.Participantes()->setCurrentRow(1);
    Pulsa(l.Boton(ListaParticipantesProyecto::Modificar));
    EXPECT_EQ(vgsModo, "M");
    EXPECT_EQ(vgsParDNI, "11111111");
    EXPECT_EQ(vgsParLetra, "H");
    EXPECT_EQ(vgsParNombre, "ANA");
    EXPECT_EQ(vgsParApe1, "APELLIDO");
    EXPECT_EQ(vgsParApe2, "");
    EXPECT_TRUE(vgbParOKPA && vgbParOKDE && vgbParOKSL && vgbParOKSLF && vgbParOKDA);
    // The inserted row sets no value for this flag, so it has to arrive false while the other five
    // are true.
    EXPECT_FALSE(vgbParOKDP);
    EXPECT_FALSE(Formularios::EstaCargado("FrmPARLA"));
    ASSERT_NE(detalle(), nullptr);

    // Back from the detail the list selects the participant opened, whatever
    // row was remembered before.
    vgiFilaGrid = 2;
    Pulsa(detalle()->Boton(Participante::MenuParticipante));
    EXPECT_EQ(vgsModo, "");
    ASSERT_NE(lista_(), nullptr);
    // The 2 planted in vgiFilaGrid would have selected JON; the participant that was opened is in
    // row 1.
    EXPECT_EQ(lista_()->Participantes()->currentRow(), 1);
    EXPECT_EQ(lista_()->Participantes()->value(1).toText(), "11111111");

    Pulsa(lista_()->Boton(ListaParticipantesProyecto::Anadir));
    // Adding must start from empty globals. Without that, the DNI, name and flags of the
    // participant modified just before would show up in the new one.
    EXPECT_EQ(vgsModo, "A");
    EXPECT_EQ(vgsParDNI, "");
    EXPECT_EQ(vgsParNombre, "");
    EXPECT_FALSE(vgbParOKPA || vgbParOKDE || vgbParOKSL || vgbParOKSLF || vgbParOKDA);
    ASSERT_NE(detalle(), nullptr);
}

}  // namespace
