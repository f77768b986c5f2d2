/*
 * Tests the list of an entity's projects, loaded into a grid from test databases in two forms:
 * insertion (programme FD, 28 columns) and training (programme GV, 34 columns with a phase panel).
 * A test sets the program's globals through abre, which loads the list afresh, then moves the
 * grid's current row and emits its signals, or sends real keys and clicks, and checks the globals,
 * panel and toolbar that result. Rows and columns count from 1, and group headings take row
 * numbers too. The globals and the form registry outlive a form, so the order of setting,
 * unloading and showing matters throughout.
 */
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTreeView>

#include "app/entities/FrmAccio.h"
#include "app/shell/ModFunci/Barra.h"
#include "tests/app/entities/ListasFixture.h"
#include "tests/app/shell/BarraPrincipal.h"

using kestro::Value;
using kestro::test::BarraPrincipal;
using kestro::test::borraPendientes;
using kestro::test::ListasTest;
using kestro::test::TempProgramFolder;
using kestro::ui::ListGrid;

namespace {

// The column contract, in order.
const QStringList kColumnas = {
    "SUBTIPO", "IDACCION", "DEPAR",   "NOMBRE",   "NUMEXP",      "OKDA",
    "OKDP",    "OKDE",     "FECGEN",  "ACGEN",    "TA_DESAYUDA", "TA_DESAYUDA_EUS",
    "TIPOAC",  "DESCCAS",  "DESCEUS", "TIPOJUS",  "TIPOLA",      "OKES",
    "OKER",    "OKDG",     "OKDC",    "OKDI",     "OKESTR",      "SERVICIO",
    "TIPO",    "ANIO",     "TIPO",    "TIPOINSER"};
// Names of columns 29 to 34, which the training list has beyond the 28 it shares with the
// insertion list. Column c is at index c - 29.
const QStringList kFases = {"BSTROKPI", "BSTROKPF", "BSTROKII", "BSTROKIF", "BSTROKAD", "BSTROKSI"};

// Fixture that opens the list for a chosen entity and finds rows by what they hold, so most tests
// need no fixed row numbers. Its helpers move the grid's current row as they search, and reach the
// form through lista() at each call because reopening replaces it.
class FrmAccioTest : public ListasTest {
  protected:
    // The entity chosen as the entity list leaves it, and the list shown.
    void abre(const QString& programa, const QString& nif = "A11111111",
              const QString& discri = "000", bool insercion = true, bool formacion = true) {
        // Started once per test: a test that has to set globals before the list loads calls
        // arranca itself, and this line then skips it.
        if (!principal) arranca();
        // Both forms go before the globals change, so that Muestra below loads a new list from the
        // new values instead of showing one already loaded.
        Formularios::Descarga("FrmEntid");
        Formularios::Descarga("FrmAccio");
        borraPendientes();
        vgsEntNIF = nif;
        vgsEntDiscri = discri;
        vgbHayInsercion = insercion;
        vgbHayFormacion = formacion;
        vgsPrograma = programa;
        Habilita_Barra(true);
        // A failed ASSERT leaves abre alone; the calling test runs on, and would then use a list
        // that is not there.
        ASSERT_TRUE(Formularios::Muestra("FrmAccio"));
    }
    // Null when no list is loaded. The callers use the result unchecked, so the list must be open.
    FrmAccio* lista() {
        return qobject_cast<FrmAccio*>(Formularios::Cargado(QStringLiteral("FrmAccio")));
    }
    // The reference belongs to the loaded list: fetch it again after anything that unloads the
    // form.
    ListGrid& rejilla() { return *lista()->Acciones(); }
    // The data row of that action number, made current by a click.
    int pulsaAccion(int id) {
        ListGrid& g = rejilla();
        for (int fila = 1; fila <= g.rowCount(); ++fila) {
            g.setCurrentRow(fila);
            // Values are read from the current row, hence the move before each test. Column 2 is
            // IDACCION, which means nothing on a heading, so group rows are passed over first.
            if (!g.isGroupRow(fila) && g.value(2).toLong() == id) {
                // The click is emitted by hand once the row is current, so whatever answers it
                // reads the row just found.
                emit g.clicked();
                return fila;
            }
        }
        // Marks the test as failed but lets it continue, with the last row left current. The 0
        // returned is no valid row, since rows start at 1.
        ADD_FAILURE() << "no row for action " << id;
        return 0;
    }
    // NOMBRE of each row, group rows as "[value]".
    QStringList filas() {
        // This local hides the method lista() for the rest of the body. The walk leaves the last
        // row current, so a caller that needs a certain row must set it again afterwards.
        QStringList lista;
        ListGrid& g = rejilla();
        for (int fila = 1; fila <= g.rowCount(); ++fila) {
            g.setCurrentRow(fila);
            lista << (g.isGroupRow(fila) ? QStringLiteral("[]") : g.value(4).toText());
        }
        return lista;
    }
    // True only if the button is really on screen: a button in a hidden parent counts as not
    // visible.
    bool visible(int boton) { return principal->Boton(boton)->isVisible(); }
};

TEST_F(FrmAccioTest, TheInsertionListHoldsTheColumnContract) {
    abre("FD");
    ListGrid& g = rejilla();
    ASSERT_EQ(g.columnCount(), 28);
    // Names are compared in upper case, so the case the query gives them does not matter. Column 1
    // is kColumnas[0].
    for (int c = 1; c <= 28; ++c) EXPECT_EQ(g.columnName(c).toUpper(), kColumnas[c - 1]) << c;

    // The values below belong to action 1, which has to be current before they are read.
    pulsaAccion(1);
    const std::vector<std::pair<int, Value>> esperado = {
        {1, Value(QString("IL"))},
        {2, Value(int16_t(1))},
        {3, Value(QString("FENDOR"))},
        {4, Value(QString("Itinerario norte"))},
        {5, Value(int16_t(11))},
        {6, Value(true)},
        {7, Value(false)},
        {8, Value(true)},
        {9, Value(QString("15/03/2005"))},
        {10, Value(QString("S"))},
        {11, Value(QString("Itinerarios de inserción laboral"))},
        {12, Value(QString("Laneratzeko ibilbideak"))},
        {13, Value(int16_t(0))},
        {17, Value(QString("P03"))},
        {20, Value(true)},
        {22, Value(true)},
        {24, Value(QString("LA"))},
        {25, Value(QString("IL"))},
        {26, Value(QString("2005"))},
        {27, Value(QString("P"))},
        {28, Value(QString("03"))},
    };
    // Compared as text, so the number 11 matches whatever numeric type the database gives it.
    for (const auto& [columna, valor] : esperado)
        EXPECT_EQ(g.value(columna).toText(), valor.toText()) << "column " << columna;
    // Column 16 is TIPOJUS. An action without one may give Null or an empty text, and both pass.
    EXPECT_TRUE(g.value(16).isNull() || g.value(16).toText().isEmpty());

    // Captions and tooltips; only the name, the file number, the flags and the date show.
    const std::vector<std::pair<int, QString>> titulos = {
        {3, "ACCIÓN"}, {4, "ACCIONES"}, {5, "NUMEXP"}, {6, "OKDA"},  {7, "OKDP"},
        {8, "OKDE"},   {9, "FECGEN"},   {10, "ACGEN"}, {27, "TIPO"}, {28, "INSERCCIÓN"}};
    for (const auto& [columna, titulo] : titulos) EXPECT_EQ(g.columnCaption(columna), titulo);
    EXPECT_EQ(g.columnSecondText(6), "Datos de la acción válidos para la generación del disquete");
    EXPECT_EQ(g.columnSecondText(10), "Acción generada");
    EXPECT_EQ(g.columnSecondText(9), "Fecha de generación");
    // Adds up the widths of columns 5 to 9, the fixed ones beside the name, for the check on
    // column 4 below.
    int suma = 0;
    for (int c = 1; c <= 28; ++c) {
        EXPECT_EQ(g.isColumnVisible(c), c >= 4 && c <= 9) << c;
        if (c >= 5 && c <= 9) {
            EXPECT_EQ(g.columnAlignment(c), kestro::ui::AlignCenter) << c;
            suma += g.columnWidth(c);
        }
    }
    // 75 pixels, or wider where the grid's font needs it for the whole date.
    EXPECT_GE(g.columnWidth(9), 75 * 15);
    // The header counts sections from 0, so section 8 is column 9. This width is in pixels, while
    // columnWidth gives 15 units to a pixel.
    EXPECT_GT(g.view()->header()->sectionSize(8),
              g.view()->fontMetrics().horizontalAdvance("15/03/2005"));
    // The name takes what the others leave: 788 - 50 = 738 pixels, or 11070 units, less the sum of
    // columns 5 to 9.
    EXPECT_EQ(g.columnWidth(4), (788 - 50) * 15 - suma);

    // Grouped by programme and aid type, sorted by subtype and name.
    EXPECT_EQ(filas(), (QStringList{"[]", "[]", "Acción centro", "[]", "Alfa itinerario",
                                    "Itinerario norte"}));
    // Frame 0 goes with the insertion list and frame 1 with the training list's phases; the two do
    // not show together.
    EXPECT_TRUE(lista()->Frame(0)->isVisible());
    EXPECT_FALSE(lista()->Frame(1)->isVisible());
    EXPECT_EQ(lista()->Etiqueta(3)->text(),
              "Datos de la acción válidos para la generación del disquete");
    EXPECT_EQ(lista()->Etiqueta(12)->text().left(20), "Una vez seleccionada");
}

// SQLite's change counter of a database file: it moves at every commit that writes it.
QByteArray contadorCambios(const QString& base) {
    // The counter fills bytes 24 to 27 of the file header, so 28 bytes are read and the last four
    // kept. They are compared for equality only, so their byte order is irrelevant. A file that
    // cannot be opened gives an empty array, which the caller must rule out, as two empty results
    // would look equal.
    QFile f(base);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.read(28).mid(24, 4);
}

// The list opened again finds its saved views as it left them and writes
// nothing; a reference database that moved has them written again.
TEST_F(FrmAccioTest, TheSavedViewsAreWrittenOnlyWhenTheirTextChanges) {
    abre("FD");
    // Taken after a first opening, which may itself have to write the views. What is measured is
    // the second one.
    const QByteArray antes = contadorCambios(dg);
    ASSERT_FALSE(antes.isEmpty());
    abre("FD");
    EXPECT_EQ(contadorCambios(dg), antes) << "the views were written again";
    pulsaAccion(1);
    EXPECT_EQ(rejilla().value(11).toText(), "Itinerarios de inserción laboral");

    const QString otra = QStringLiteral("AUXILIAR2.mdb");
    // The file is renamed and the global follows it, so the next opening finds the same data under
    // another path. The views have to be written again to reach it.
    ASSERT_TRUE(QFile::rename(vgsRutaBases + vgsBaseAux, vgsRutaBases + otra));
    vgsBaseAux = otra;
    abre("FD");
    EXPECT_NE(contadorCambios(dg), antes);
    pulsaAccion(1);
    EXPECT_EQ(rejilla().value(11).toText(), "Itinerarios de inserción laboral");
}

TEST_F(FrmAccioTest, TheRememberedRowIsSelectedAgain) {
    // Called here so that abre finds the program started, and no start-up comes between setting
    // the row and loading the list.
    arranca();
    // Of the six rows of this list, row 5 is an action: the headings are rows 1, 2 and 4.
    vgiFilaAccion = 5;
    abre("FD");
    EXPECT_EQ(rejilla().currentRow(), 5);
    EXPECT_EQ(rejilla().value(4).toText(), "Alfa itinerario");
    Formularios::Descarga("FrmAccio");
    borraPendientes();
    // Beyond the rows of the list: the first row.
    vgiFilaAccion = 40;
    // Shown directly, not through abre, since the entity and programme globals still hold. Row 40
    // is past the six rows, so the list falls back to row 1.
    ASSERT_TRUE(Formularios::Muestra("FrmAccio"));
    EXPECT_EQ(rejilla().currentRow(), 1);
}

TEST_F(FrmAccioTest, AnEntityWithAQuoteInItsKeyListsItsProjects) {
    // The quote would end a text literal early if it went into the SQL as it stands. The project
    // listed and the absence of any message show that the key reached the query whole.
    abre("FD", "C33333333", "0'1", true, false);
    EXPECT_EQ(filas(), (QStringList{"[]", "[]", "Empresa gamma"}));
    EXPECT_EQ(modal.count(), 0);
}

TEST_F(FrmAccioTest, ADoubleClickRemembersTheRowAndOpensItsAction) {
    // An empty form stands in the registry under the name the list opens for an insertion action,
    // so the test needs nothing of the real menu.
    Formularios::Registra("FrmMDALA", [] { return new Pantalla; });
    abre("FD");
    const int fila = pulsaAccion(1);
    emit rejilla().doubleClicked();
    borraPendientes();
    EXPECT_EQ(vgiFilaAccion, fila);
    EXPECT_EQ(vgiAccId, 1);
    EXPECT_EQ(vgiAccExpediente, 11);
    EXPECT_EQ(vgsAccSubtipo, "IL");
    EXPECT_EQ(vgsAccNombre, "Itinerario norte");
    EXPECT_EQ(vgsAccTipoProyecto, "P03");
    EXPECT_EQ(vgsAccServicio, "LA");
    EXPECT_EQ(vgsAccTipoAyuda, "IL");
    EXPECT_EQ(vgsAccAnio, "2005");
    // The flags come from the row's own columns: OKDA (6), OKDP (7), OKDE (8), OKDG (20) and OKDI
    // (22), with the values the column test expects for action 1.
    EXPECT_TRUE(vgbOKDA);
    EXPECT_FALSE(vgbOKDP);
    EXPECT_TRUE(vgbOKDE);
    EXPECT_TRUE(vgbOKDG);
    EXPECT_TRUE(vgbOKDI);
    EXPECT_EQ(vgsAccPrograma, "FD");
    EXPECT_TRUE(Formularios::Cargado("FrmMDALA")->isVisible());
    EXPECT_FALSE(Formularios::EstaCargado("FrmAccio"));
    for (int i :
         {BarraPrincipal::AntesDeLosProgramas, BarraPrincipal::Fendor, BarraPrincipal::Gorvastina})
        EXPECT_FALSE(visible(i)) << i;
    EXPECT_FALSE(principal->Boton(BarraPrincipal::Entidades)->isEnabled());
    // The registry is reached by static calls and not through the fixture, so the entry is taken
    // out by hand.
    Formularios::Quita_Registro("FrmMDALA");

    // A group row opens nothing.
    abre("FD");
    rejilla().setCurrentRow(1);
    // It still holds 1 from the action opened above. Zeroed, it shows whether the double click on
    // the heading writes it.
    vgiAccId = 0;
    emit rejilla().doubleClicked();
    EXPECT_EQ(vgiAccId, 0);
    EXPECT_TRUE(Formularios::EstaCargado("FrmAccio"));
}

TEST_F(FrmAccioTest, OpeningATrainingActionTakesItsPhaseColumns) {
    // Set from inside the form's factory, the one moment at which the order of loading and
    // unloading can be observed.
    bool panelLeido = false;
    Formularios::Registra("FrmMDATR", [&] {
        // The menu reads the panel of the list, still loaded, as it loads.
        auto* accio = qobject_cast<FrmAccio*>(Formularios::Cargado("FrmAccio"));
        // Action 5's initial report is sent with this date, so the check holds only if the list is
        // still loaded and its panel shows the action being opened.
        panelLeido =
            accio && accio->chkDato(4)->isChecked() && accio->txtDato(1)->text() == "20/04/2005";
        return new Pantalla;
    });
    abre("GV");
    pulsaAccion(5);
    emit rejilla().doubleClicked();
    borraPendientes();
    EXPECT_TRUE(panelLeido);
    EXPECT_EQ(vgsAccPrograma, "GV");
    EXPECT_EQ(vgsOKESTR, "TF");
    EXPECT_TRUE(vgbOKPI);
    EXPECT_FALSE(vgbOKPF);
    EXPECT_TRUE(vgbOKII);
    EXPECT_TRUE(vgbOKAD);
    EXPECT_FALSE(vgbOKSI);
    EXPECT_TRUE(vgbOKES);
    EXPECT_EQ(vgsAccTipoJus, "0901");
    // The factory holds a reference to the local panelLeido, so it must be out of the registry
    // before this test returns.
    Formularios::Quita_Registro("FrmMDATR");
}

TEST_F(FrmAccioTest, ProgrammeButtonsShowOnlyTheOtherProgramme) {
    abre("FD");
    EXPECT_TRUE(visible(BarraPrincipal::AntesDeLosProgramas));
    EXPECT_FALSE(visible(BarraPrincipal::Fendor));
    EXPECT_TRUE(visible(BarraPrincipal::Gorvastina));

    // The toolbar's toggle lists the training actions in place.
    principal->Barra_ButtonClick(BarraPrincipal::Gorvastina);
    // The toggle changes the program-wide programme as well as the grid, which goes from 28 to 34
    // columns in the same form.
    EXPECT_EQ(vgsPrograma, "GV");
    EXPECT_EQ(rejilla().columnCount(), 34);
    EXPECT_TRUE(visible(BarraPrincipal::Fendor));
    EXPECT_FALSE(visible(BarraPrincipal::Gorvastina));
    EXPECT_FALSE(lista()->Frame(0)->isVisible());
    principal->Barra_ButtonClick(BarraPrincipal::Fendor);
    EXPECT_EQ(rejilla().columnCount(), 28);
    EXPECT_TRUE(lista()->Frame(0)->isVisible());
    EXPECT_FALSE(lista()->Frame(1)->isVisible());

    // Unloading the list hides the three.
    Formularios::Descarga("FrmAccio");
    for (int i :
         {BarraPrincipal::AntesDeLosProgramas, BarraPrincipal::Fendor, BarraPrincipal::Gorvastina})
        EXPECT_FALSE(visible(i)) << i;

    // An entity with projects of one programme only gets no toggle.
    abre("FD", "C33333333", "0'1", true, false);
    // This entity is opened with vgbHayFormacion false, so there is no other programme to switch
    // to and the separator button stays hidden as well.
    for (int i :
         {BarraPrincipal::AntesDeLosProgramas, BarraPrincipal::Fendor, BarraPrincipal::Gorvastina})
        EXPECT_FALSE(visible(i)) << i;
}

TEST_F(FrmAccioTest, TheTrainingListShowsThePhaseStateOfTheCurrentRow) {
    abre("GV");
    ListGrid& g = rejilla();
    ASSERT_EQ(g.columnCount(), 34);
    // The training list keeps the first 28 names in the same places except column 9, which is
    // FECGEN1 here.
    for (int c = 1; c <= 28; ++c)
        EXPECT_EQ(g.columnName(c).toUpper(), c == 9 ? "FECGEN1" : kColumnas[c - 1]) << c;
    for (int c = 29; c <= 34; ++c) EXPECT_EQ(g.columnName(c).toUpper(), kFases[c - 29]) << c;
    for (int c = 1; c <= 34; ++c) EXPECT_EQ(g.isColumnVisible(c), c == 4 || c == 5) << c;
    // Same rule as in the insertion list, with column 5 as the only other visible one.
    EXPECT_EQ(g.columnWidth(4), (788 - 50) * 15 - g.columnWidth(5));
    EXPECT_EQ(g.height(), 347);
    EXPECT_FALSE(lista()->Frame(0)->isVisible());
    // The list opens on its first row, the programme's heading: no panel.
    EXPECT_EQ(g.currentRow(), 1);
    EXPECT_FALSE(lista()->Frame(1)->isVisible());
    EXPECT_EQ(lista()->Etiqueta(13)->text(), "Informe Inicial");
    EXPECT_EQ(lista()->Etiqueta(17)->text(), "Generado");

    // Action 5 (a course): the initial report validated and sent with its date.
    const int fila5 = pulsaAccion(5);
    // Columns 29 and 34 are the first and last phase flags, BSTROKPI and BSTROKSI.
    EXPECT_EQ(g.value(29).toText(), Value(true).toText());
    EXPECT_EQ(g.value(34).toText(), Value(false).toText());
    EXPECT_EQ(g.value(23).toText(), "TF");
    // The array runs parallel to the rows, headings included, but counts from 0. Action 5 is on
    // row 3, below two headings, so its entry is number 2. The size is asserted first because the
    // lines below index into it.
    ASSERT_GE(vgaEstadoAcciones.size(), fila5);
    EXPECT_EQ(vgaEstadoAcciones[fila5 - 1].IdAccion, 5);
    EXPECT_EQ(vgaEstadoAcciones[fila5 - 1].NumExp, 21);
    EXPECT_EQ(vgaEstadoAcciones[fila5 - 1].NomAccion, "Curso de soldadura");
    EXPECT_TRUE(lista()->Frame(1)->isVisible());
    // The panel has three lines. Line n has its first box in chkDato(n), its second in chkDato(n +
    // 3) and its date in txtDato(n), so boxes 1 and 4 and date 1 are the initial report's.
    EXPECT_TRUE(lista()->chkDato(1)->isChecked());
    EXPECT_TRUE(lista()->chkDato(4)->isChecked());
    EXPECT_EQ(lista()->txtDato(1)->text(), "20/04/2005");
    EXPECT_FALSE(lista()->chkDato(2)->isChecked());
    EXPECT_FALSE(lista()->chkDato(5)->isChecked());
    EXPECT_EQ(lista()->txtDato(2)->text(), "");
    EXPECT_TRUE(lista()->chkDato(3)->isChecked());
    EXPECT_FALSE(lista()->chkDato(6)->isChecked());
    EXPECT_TRUE(lista()->Etiqueta(14)->isVisible());
    EXPECT_TRUE(lista()->chkDato(2)->isVisible());

    // Action 6 (type 13): no final-report line, and the final report counts as sent.
    pulsaAccion(6);
    EXPECT_FALSE(lista()->Etiqueta(14)->isVisible());
    EXPECT_FALSE(lista()->chkDato(2)->isVisible());
    EXPECT_FALSE(lista()->chkDato(5)->isVisible());
    EXPECT_FALSE(lista()->txtDato(2)->isVisible());
    // Hidden and yet checked: the box still carries the state, so it has to be set for these types
    // even though nobody sees it.
    EXPECT_TRUE(lista()->chkDato(5)->isChecked());
    EXPECT_TRUE(lista()->chkDato(6)->isChecked());
    EXPECT_EQ(lista()->txtDato(3)->text(), "30/06/2005");

    // The arrow keys keep the panel in step; a group row hides it.
    g.setCurrentRow(fila5);
    // The current row is set first and the key signal follows, so the panel is refreshed from a
    // row already in place. Coming from action 6, the final-report line must appear again.
    emit g.keyPressed(38);
    EXPECT_TRUE(lista()->chkDato(2)->isVisible());
    EXPECT_TRUE(lista()->chkDato(1)->isChecked());
    g.setCurrentRow(1);
    emit g.clicked();
    EXPECT_FALSE(lista()->Frame(1)->isVisible());
}

TEST_F(FrmAccioTest, ActionTypesThirteenToFifteenHideTheFinalReport) {
    // With action 5 made type 15, the test covers the whole range: action 6 is type 13 and the
    // entity opened last has type 14. The change precedes abre because the types are read when the
    // list loads.
    TempProgramFolder::exec(dg, {"UPDATE TBBSACCI SET TIPOAC=15 WHERE NIF='A11111111' AND "
                                 "IDACCION=5"});
    abre("GV");
    struct Caso {
        int id;
        bool oculto;
    };
    for (const Caso& c : {Caso{5, true}, Caso{6, true}}) {
        pulsaAccion(c.id);
        EXPECT_EQ(lista()->chkDato(2)->isVisible(), !c.oculto) << c.id;
        EXPECT_TRUE(lista()->chkDato(5)->isChecked()) << c.id;
    }
    abre("GV", "B22222222", "001", false, true);  // type 14
    // Action numbers belong to an entity: this action 1 is not the one the insertion tests use.
    pulsaAccion(1);
    EXPECT_FALSE(lista()->chkDato(2)->isVisible());
    EXPECT_TRUE(lista()->chkDato(5)->isChecked());
}

TEST_F(FrmAccioTest, BasqueGroupsByTheBasqueAidTypeAndRecaptions) {
    abre("FD");
    principal->Barra_ButtonMenuClick(2);
    ListGrid& g = rejilla();
    // Two levels, programme and aid type. Index 1 is the aid type, grouped by column 12
    // (TA_DESAYUDA_EUS) in Basque and column 11 (TA_DESAYUDA) in Spanish.
    ASSERT_EQ(g.groups().size(), 2u);
    EXPECT_EQ(g.groups()[1].column, 12);
    EXPECT_EQ(g.columnCaption(5), "ESPZK");
    EXPECT_EQ(lista()->Etiqueta(0)->text(), "OKED");
    principal->Barra_ButtonMenuClick(1);
    EXPECT_EQ(rejilla().groups()[1].column, 11);
    EXPECT_EQ(rejilla().groups().size(), 2u) << "groups are laid anew on each load";
}

// The aid-type groups follow the language, so rows change places: the
// project worked on stays current, found by its key, after every reading.
TEST_F(FrmAccioTest, TheProjectWorkedOnStaysCurrentWhicheverTheLanguage) {
    // "87" ranks last of the groups in Spanish and before "80" in Basque.
    QStringList proyectos;
    // Each text gives SUBTIPO, IDACCION, NOMBRE and NUMEXP, in the order of the column list below;
    // the remaining columns are the same for both projects.
    for (const char* p : {"'87', 17, 'Inserción laboral en hostelería', 117",
                          "'80', 23, 'Proyecto singular de reciclaje', 123"})
        proyectos << "INSERT INTO TBBSACCI (NIF, DISCRI, SUBTIPO, IDACCION, NOMBRE, NUMEXP, DEPAR, "
                     "TIPOAC, TIPOLA, SERVICIO, TIPO, ANIO) VALUES ('A11111111', '000', " +
                         QString::fromUtf8(p) + ", 'FENDOR', 0, 'P01', 'LA', '80', '2005')";
    TempProgramFolder::exec(dg, proyectos);
    Formularios::Registra("FrmMDALA", [] { return new Pantalla; });
    // Identifies the current project by its IDACCION, since its row number changes with the
    // language.
    const auto actual = [this] { return rejilla().value(2).toLong(); };
    // Opens the current project and comes back to a newly loaded list. Its ASSERTs end the lambda
    // only, not the test.
    const auto abreYVuelve = [this] {
        emit rejilla().doubleClicked();
        borraPendientes();
        ASSERT_TRUE(Formularios::EstaCargado("FrmMDALA"));
        Formularios::Descarga("FrmMDALA");
        ASSERT_TRUE(Formularios::Muestra("FrmAccio"));
    };

    abre("FD");
    principal->Barra_ButtonMenuClick(2);
    // The row in the Basque order, kept to show later that the project really moved and did not
    // merely stay on the same number.
    const int enEuskera = pulsaAccion(17);
    abreYVuelve();
    EXPECT_EQ(actual(), 17);
    principal->Barra_ButtonMenuClick(1);
    EXPECT_EQ(actual(), 17);
    EXPECT_NE(rejilla().currentRow(), enEuskera) << "its row is not the same in both languages";
    // "Acciones" opens the project shown.
    principal->Barra_ButtonClick(BarraPrincipal::Acciones);
    borraPendientes();
    EXPECT_EQ(vgiAccId, 17);

    // The language switched while the project's menu is open.
    Formularios::Descarga("FrmMDALA");
    ASSERT_TRUE(Formularios::Muestra("FrmAccio"));
    pulsaAccion(23);
    emit rejilla().doubleClicked();
    borraPendientes();
    // No list is loaded at this point, so the row remembered on opening belongs to the Basque-less
    // order. Only the project's key can lead back to action 23.
    principal->Barra_ButtonMenuClick(2);
    Formularios::Descarga("FrmMDALA");
    ASSERT_TRUE(Formularios::Muestra("FrmAccio"));
    EXPECT_EQ(actual(), 23);

    // A row chosen and not opened stays current through the switch.
    pulsaAccion(2);
    principal->Barra_ButtonMenuClick(1);
    EXPECT_EQ(actual(), 2);
    Formularios::Quita_Registro("FrmMDALA");
}

TEST_F(FrmAccioTest, AnEntityWithoutProjectsShowsAnEmptyList) {
    abre("FD", "B22222222", "001", false, true);
    EXPECT_EQ(rejilla().rowCount(), 0);
    // With no rows at all, the current row is 0, one below the first valid number.
    EXPECT_EQ(rejilla().currentRow(), 0);
    EXPECT_EQ(modal.count(), 0);
}

}  // namespace

namespace {

TEST_F(FrmAccioTest, ThePhasePanelFollowsEveryMoveOfTheCurrentRow) {
    abre("GV");
    ListGrid& g = rejilla();
    QTreeView* vista = g.view();
    ASSERT_EQ(filas(), QStringList({"[]", "[]", "Curso de soldadura", "Seminario de empleo"}));
    vista->setFocus();
    struct Paso {
        Qt::Key tecla;
        int fila;
        bool panel;
        bool final;  // the final-report line shown (not an action of type 13)
    };
    // The four rows fit on one page, so Page Down goes as far as End and Page Up as far as Home.
    // Row 4 is action 6, of type 13: panel shown, final-report line hidden. Row 1 is a heading,
    // without a panel.
    for (const Paso& p :
         {Paso{Qt::Key_End, 4, true, false}, Paso{Qt::Key_Home, 1, false, false},
          Paso{Qt::Key_PageDown, 4, true, false}, Paso{Qt::Key_PageUp, 1, false, false}}) {
        QTest::keyClick(vista, p.tecla);
        EXPECT_EQ(g.currentRow(), p.fila) << p.tecla;
        EXPECT_EQ(lista()->Frame(1)->isVisible(), p.panel) << p.tecla;
        // Inside a hidden frame the box is never visible, so its state tells something only while
        // the panel shows.
        if (p.panel) {
            EXPECT_EQ(lista()->chkDato(2)->isVisible(), p.final) << p.tecla;
        }
    }
    // A typed search lands on the course: its initial report is sent.
    QTest::keyClicks(vista, "Cur");
    // The search starts from row 1, where Page Up left it, and passes the two headings to reach
    // the course.
    EXPECT_EQ(g.currentRow(), 3);
    EXPECT_TRUE(lista()->Frame(1)->isVisible());
    EXPECT_TRUE(lista()->chkDato(4)->isChecked());
    EXPECT_EQ(lista()->txtDato(1)->text(), "20/04/2005");
}

TEST_F(FrmAccioTest, ADoubleClickOnAGroupBandChangesNothing) {
    abre("GV");
    ListGrid& g = rejilla();
    QTreeView* vista = g.view();
    const QStringList antes = filas();
    g.setCurrentRow(4);
    // The parent of row 4's index is its aid-type band. visualRect gives viewport coordinates,
    // which is why the double click goes to the viewport and not to the view.
    const QRect banda = vista->visualRect(vista->currentIndex().parent());
    QTest::mouseDClick(vista->viewport(), Qt::LeftButton, {}, banda.center());
    EXPECT_EQ(filas(), antes);
    // The rows keep their numbers: the action of row 4 still opens as row 4's.
    g.setCurrentRow(4);
    // Had the band folded, the rows below it would have shifted and row 4 would no longer match
    // entry 3 of vgaEstadoAcciones, which is set out by row number.
    EXPECT_EQ(g.value(2).toLong(), 6);
    EXPECT_EQ(vgaEstadoAcciones[3].IdAccion, 6);
    EXPECT_EQ(modal.count(), 0);
}

}  // namespace

namespace {
// Whether a cell's text fits its column at the grid's font, as drawn.
bool Cabe_En_Columna(ListGrid& g, int columna, const QString& texto) {
    QTreeView* vista = g.view();
    // Sections count from 0 and grid columns from 1. The 8 pixels added below leave room for the
    // cell's margins.
    const int ancho = vista->header()->sectionSize(columna - 1);
    return vista->fontMetrics().horizontalAdvance(texto) + 8 <= ancho;
}
}  // namespace

// A generation stamp with its time: the day shows whole in the insertion
// list's column and in the training list's phase boxes, in both languages.
TEST_F(FrmAccioTest, AStampWithItsTimeShowsItsDayWhole) {
    // No WHERE clause: every action gets the stamp, so every row of the insertion list can be
    // checked. The date of the initial report is changed in the other database, tr.
    TempProgramFolder::exec(dg, {"UPDATE TBBSACCI SET FECGEN='19/12/2026 13:05'"});
    TempProgramFolder::exec(tr, {"UPDATE TBBSTRAC_J SET BSTRFEII='19/12/2026 13:05'"});
    for (int idioma : {1, 2}) {
        SCOPED_TRACE(idioma);
        abre("FD");
        principal->Barra_ButtonMenuClick(idioma);
        ListGrid& g = rejilla();
        // Without it, a list with no action rows would pass, as the checks in the loop would not
        // run.
        bool visto = false;
        for (int fila = 1; fila <= g.rowCount(); ++fila) {
            g.setCurrentRow(fila);
            if (g.isGroupRow(fila)) continue;
            const QString texto = g.value(9).toText();
            EXPECT_TRUE(texto.startsWith("19/12/2026")) << texto.toStdString();
            EXPECT_TRUE(Cabe_En_Columna(g, 9, texto)) << texto.toStdString();
            visto = true;
        }
        EXPECT_TRUE(visto);
        // The language chosen through the menu above carries over to this newly loaded list, so it
        // is not set again.
        abre("GV");
        pulsaAccion(5);
        QLineEdit* caja = lista()->txtDato(1);
        ASSERT_EQ(caja->text(), "19/12/2026 13:05");
        QStyleOptionFrame opcion;
        opcion.initFrom(caja);
        // The width the text really has: the style's contents area for this box, less the box's
        // own text margins. The whole stamp, time included, must fit with 4 pixels to spare.
        const QRect dentro =
            caja->style()->subElementRect(QStyle::SE_LineEditContents, &opcion, caja) -
            caja->textMargins();
        EXPECT_LE(caja->fontMetrics().horizontalAdvance(caja->text()) + 4, dentro.width())
            << dentro.width();
        // A line edit scrolls to keep its cursor in view, so a cursor at the start keeps the day
        // in sight.
        EXPECT_EQ(caja->cursorPosition(), 0);
    }
    // The loop ends in Basque, so the language is put back to Spanish.
    principal->Barra_ButtonMenuClick(1);
}
