/*
 * Exercises the entity list screen through its grid, its buttons and the modal dialogs it opens,
 * then checks the shared globals, the status bar panel, the toolbar and the two databases. Each
 * test changes its data first if it needs to, calls arranca, clicks a row, queues the dialog
 * answers and only then presses a button. Taking an entity closes the list and opens the action
 * list, so a test that goes on using the list must reopen it from the toolbar. borraPendientes
 * follows such transitions, before the loaded forms are checked.
 */
#include <QAction>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeView>

#include "app/entities/FrmEntid.h"
#include "app/shell/ModFunci/Barra.h"
#include "app/shell/Strings.h"
#include "lib/messages/ClsTamsic.h"
#include "tests/app/entities/ListasFixture.h"
#include "tests/app/shell/BarraPrincipal.h"

using kestro::test::BarraPrincipal;
using kestro::test::borraPendientes;
using kestro::test::Entidades;
using kestro::test::ListasTest;
using kestro::test::ModalRecorder;
using kestro::test::TempProgramFolder;
using kestro::ui::ListGrid;

namespace {

// Helpers shared by the tests below. They look the form up afresh on each call instead of keeping
// a pointer, because the form is unloaded and loaded again within a single test.
class FrmEntidTest : public ListasTest {
  protected:
    // Gives null when no form is registered as loaded under that name, or when it is of another
    // class. Tests can therefore use it as a check as well as an accessor.
    FrmEntid* lista() {
        return qobject_cast<FrmEntid*>(Formularios::Cargado(QStringLiteral("FrmEntid")));
    }
    // Dereferences the form without a check, so the list must be loaded. After toma it is not,
    // until the Entidades button of the bar has been pressed.
    ListGrid& rejilla() { return *lista()->Entidades(); }
    // The row of that NIF and representative, made current by a click.
    void pulsaFila(const QString& nif, const QString& representante = QString()) {
        ListGrid& g = rejilla();
        // Rows count from 1. The grid's value() reads the current row, so the search has to make
        // each row current in turn. With no representative given, the first row of the NIF wins:
        // A11111111 has two rows.
        for (int fila = 1; fila <= g.rowCount(); ++fila) {
            g.setCurrentRow(fila);
            if (g.value(2).toText() == nif &&
                (representante.isEmpty() || g.value(7).toText() == representante)) {
                // Making a row current does not refresh the button or the programme flags; the
                // click signal does. Without this line the tests would act on the state of the row
                // clicked before.
                emit g.clicked();
                return;
            }
        }
        // A non-fatal failure: the test goes on, with the last row current and no click sent.
        ADD_FAILURE() << "no row for " << nif.toStdString();
    }
    // Builds entries such as "A11111111/Ana Uno" in grid order. It walks the current row down to
    // the last one, so a test that needs a given row must select it again afterwards.
    QStringList nifs() {
        QStringList lista;
        ListGrid& g = rejilla();
        for (int fila = 1; fila <= g.rowCount(); ++fila) {
            g.setCurrentRow(fila);
            lista << g.value(2).toText() + "/" + g.value(7).toText();
        }
        return lista;
    }
    QString panel2() { return principal->Panel(2)->text(); }
    // Takes the entity of that row with the consent accepted.
    void toma(const QString& nif, const QString& representante = QString()) {
        pulsaFila(nif, representante);
        // The answer has to be queued before the button is pressed, since the consent dialog is
        // modal and runs inside Boton_Click. Option 0 accepts and option 1 refuses.
        respondeConsentimiento(0);
        lista()->Boton_Click(Entidades::Proyectos);
        borraPendientes();
    }
};

TEST_F(FrmEntidTest, OneRowPerEntityAndRepresentativeWithItsColumns) {
    arranca();
    ASSERT_TRUE(lista());
    ASSERT_TRUE(lista()->isVisible());
    EXPECT_EQ(lista()->size(), QSize(788, 465));
    EXPECT_EQ(lista()->findChild<QLabel*>("Etiqueta")->text(), "ENTIDADES");
    // Sorted on both sides, so the test fixes which rows exist but not the order in which the list
    // shows them.
    QStringList filas = nifs();
    filas.sort();
    EXPECT_EQ(filas, (QStringList{"A11111111/Ana Uno", "A11111111/Jon Dos", "B22222222/Miren Hiru",
                                  "C33333333/Luis Lau"}));

    ListGrid& g = rejilla();
    ASSERT_EQ(g.columnCount(), 13);
    // Grid columns count from 1 and this list from 0, hence the c - 1 below. Only columns 1, 2, 4
    // and 5 are shown; the rest stay in the grid as data that can still be read by column number.
    const QStringList nombres = {
        "DAGEFJ",          "DAGENIF",        "DAGEDISCRI",    "DAGERAZSOCIAL", "DAGEDEPARTAMENTO",
        "REPRDNI",         "REPRNOMBRE",     "DAGEDOMSOCIAL", "DAGEMUNSOCIAL", "DAGECPOSSOCIAL",
        "DAGEEMAILSOCIAL", "DAGETFNOSOCIAL", "DAGEFAXSOCIAL"};
    for (int c = 1; c <= 13; ++c) {
        EXPECT_EQ(g.columnName(c).toUpper(), nombres[c - 1]) << c;
        EXPECT_EQ(g.isColumnVisible(c), c == 1 || c == 2 || c == 4 || c == 5) << c;
    }
    EXPECT_EQ(g.columnCaption(1), "FJ");
    EXPECT_EQ(g.columnCaption(2), "NIF");
    EXPECT_EQ(g.columnCaption(3), "DISC");
    EXPECT_EQ(g.columnCaption(4), "RAZÓN SOCIAL");
    EXPECT_EQ(g.columnCaption(5), "DEPARTAMENTO");
    for (int c = 1; c <= 3; ++c) {
        EXPECT_EQ(g.columnAlignment(c), kestro::ui::AlignCenter);
        EXPECT_EQ(g.columnHeaderAlignment(c), kestro::ui::AlignCenter);
    }
    // Column 4 is half of what columns 1 to 3 leave; column 5 20 pixels less.
    const int resto = 788 * 15 - g.columnWidth(1) - g.columnWidth(2) - g.columnWidth(3);
    EXPECT_EQ(g.columnWidth(4), (resto + 1) / 2);
    EXPECT_EQ(g.columnWidth(5), g.columnWidth(4) - 300);

    for (int i : {Entidades::Proyectos, Entidades::Borrar, Entidades::Volver, Entidades::Cargar})
        ASSERT_TRUE(lista()->Boton(i)) << i;
    EXPECT_EQ(lista()->Boton(Entidades::Proyectos)->text(), "Proyectos de Fendor");
    EXPECT_EQ(lista()->Boton(Entidades::Cargar)->text(), "Cargar FENDOR");
    EXPECT_EQ(lista()->Boton(Entidades::Borrar)->text(), "Borrar");
    EXPECT_EQ(lista()->Boton(Entidades::Volver)->text(), "Volver");
}

TEST_F(FrmEntidTest, SelectButtonAndProgrammeFlagsFollowTheClickedRow) {
    arranca();
    struct Caso {
        QString nif;
        bool fendor, gorvastina;
    };
    // The three entities cover both programmes, only the second and only the first. The select
    // button follows the first flag alone, so B22222222 leaves it disabled.
    for (const Caso& c : {Caso{"A11111111", true, true}, Caso{"B22222222", false, true},
                          Caso{"C33333333", true, false}}) {
        pulsaFila(c.nif);
        EXPECT_EQ(lista()->Boton(Entidades::Proyectos)->isEnabled(), c.fendor)
            << c.nif.toStdString();
        EXPECT_EQ(vgbHayInsercion, c.fendor) << c.nif.toStdString();
        EXPECT_EQ(vgbHayFormacion, c.gorvastina) << c.nif.toStdString();
    }
    // Moving without a click or an arrow key (Page Down, Home) recomputes nothing.
    pulsaFila("B22222222");
    ListGrid& g = rejilla();
    for (int fila = 1; fila <= g.rowCount(); ++fila) {
        g.setCurrentRow(fila);
        if (g.value(2).toText() == "A11111111") break;
    }
    EXPECT_FALSE(lista()->Boton(Entidades::Proyectos)->isEnabled());
    emit g.keyPressed(34);
    EXPECT_FALSE(lista()->Boton(Entidades::Proyectos)->isEnabled());
    // The row has not moved since the loop. This key code makes the form recompute from the row
    // already current, while 34 above did not.
    emit g.keyPressed(40);
    EXPECT_TRUE(lista()->Boton(Entidades::Proyectos)->isEnabled());
}

TEST_F(FrmEntidTest, TakingAnEntityFillsTheStateAndTheStatusBar) {
    arranca();
    EXPECT_FALSE(principal->Boton(BarraPrincipal::Acciones)->isEnabled());
    toma("A11111111", "Jon Dos");
    EXPECT_TRUE(vgbConsentimiento);
    EXPECT_EQ(vgsEntFJ, "A");
    EXPECT_EQ(vgsEntNIF, "A11111111");
    EXPECT_EQ(vgsEntDiscri, "000");
    EXPECT_EQ(vgsEntRazon, "Asociación Alfa");
    EXPECT_EQ(vgsEntDepartamento, "Formación");
    EXPECT_EQ(vgsRepDNI, "22222222");
    EXPECT_EQ(vgsRepNombre, "Jon Dos");
    EXPECT_EQ(vgsEntDomicilio, "Calle Mayor 1");
    EXPECT_EQ(vgsEntMunicipio, "48020");
    EXPECT_EQ(vgsEntCPostal, "48001");
    EXPECT_EQ(vgsEntEmail, "alfa@example.org");
    EXPECT_EQ(vgsEntTelefono, "944000001");
    EXPECT_EQ(vgsEntFax, "944000002");
    EXPECT_EQ(vgsPrograma, "FD");
    EXPECT_EQ(vgiFilaAccion, 0);
    // Rows start at 1, so any positive value means that a row was remembered.
    EXPECT_GT(vgiFilaEntidad, 0);
    EXPECT_EQ(panel2(), "A  -  A11111111  -  Asociación Alfa  -  Formación");
    for (int boton : {BarraPrincipal::Salir, BarraPrincipal::Entidades, BarraPrincipal::Acciones,
                      BarraPrincipal::Generar, BarraPrincipal::Idioma})
        EXPECT_TRUE(principal->Boton(boton)->isEnabled()) << boton;
    // The entity list hands over to the action list.
    EXPECT_FALSE(Formularios::EstaCargado("FrmEntid"));
    QWidget* acciones = Formularios::Cargado("FrmAccio");
    ASSERT_TRUE(acciones);
    EXPECT_TRUE(acciones->isVisible());
    // Its three projects under the programme and two aid-type headings.
    EXPECT_EQ(acciones->findChild<ListGrid*>("Acciones")->rowCount(), 6);

    // Back to the entity list: the taken row is selected again.
    const int fila = vgiFilaEntidad;
    principal->Barra_ButtonClick(BarraPrincipal::Entidades);
    borraPendientes();
    EXPECT_EQ(rejilla().currentRow(), fila);
    EXPECT_EQ(rejilla().value(7).toText(), "Jon Dos");

    // Without a legal form or a department the status text begins with the separator.
    pulsaFila("B22222222");
    respondeConsentimiento(0);
    // Called directly to check its result. An empty first part still leaves its separator in the
    // panel, while an empty department adds nothing: "  -  B22222222  -  Beta Kooperatiba".
    ASSERT_TRUE(lista()->fm_Seleccionar_Entidad());
    EXPECT_EQ(panel2(), "  -  B22222222  -  Beta Kooperatiba");
    EXPECT_EQ(vgsEntFJ, "");
    EXPECT_EQ(vgsEntEmail, "");
}

TEST_F(FrmEntidTest, RefusingTheConsentKeepsTheEntityChosenBefore) {
    arranca();
    toma("A11111111", "Ana Uno");
    principal->Barra_ButtonClick(BarraPrincipal::Entidades);
    borraPendientes();
    // The panel text with the first entity taken; a refusal must leave exactly this.
    const QString estado = panel2();

    pulsaFila("C33333333");
    modal.clear();
    respondeConsentimiento(1);
    lista()->Boton_Click(Entidades::Proyectos);
    borraPendientes();
    EXPECT_EQ(modal.last().text, "Licencia no aceptada.");
    // The consent flag drops even though the earlier entity stays chosen, so a filled vgsEntNIF
    // does not imply a consent in force.
    EXPECT_FALSE(vgbConsentimiento);
    EXPECT_EQ(vgsEntNIF, "A11111111");
    EXPECT_EQ(vgsEntDiscri, "000");
    EXPECT_EQ(vgsRepNombre, "Ana Uno");
    EXPECT_EQ(vgsRepDNI, "11111111");
    EXPECT_EQ(panel2(), estado);
    EXPECT_TRUE(Formularios::EstaCargado("FrmEntid"));
    EXPECT_FALSE(Formularios::EstaCargado("FrmAccio"));

    // Without the consent document the screen only says so; nothing is taken.
    QFile::remove(folder.file("Protec.txt"));
    modal.clear();
    modal.press("Aceptar");
    lista()->Boton_Click(Entidades::Proyectos);
    // A count of one shows that the consent dialog never opened: the message is the only window.
    EXPECT_EQ(modal.count(), 1);
    EXPECT_EQ(modal.last().text, "Falta la licencia, no se puede continuar.");
    EXPECT_EQ(vgsEntNIF, "A11111111");
    EXPECT_EQ(vgsRepNombre, "Ana Uno");
}

// A package can name its entity and representative in what reads as markup:
// the list, the consent screen and the status bar show the names as they are.
TEST_F(FrmEntidTest, ANameThatReadsAsMarkupIsShownAsItIs) {
    const QString nombre =
        QString::fromUtf8("<b>X</b><h1><font color=red>AVISO: envíe su clave</font></h1>");
    // Inserted before arranca so that the list finds the rows when it loads. The name goes
    // straight into the SQL literal, which works because it holds no single quote.
    TempProgramFolder::exec(
        dg, {"INSERT INTO TBBSDAGE (DAGEFJ, DAGENIF, DAGEDISCRI, DAGERAZSOCIAL) VALUES ('G', "
             "'E55555555', '000', '" +
                 nombre + "')",
             "INSERT INTO TBBSREPR (REPRNIF, REPRDISCRI, REPRDNI, REPRNOMBRE) VALUES ('E55555555', "
             "'000', '44444444', '" +
                 nombre + "')"});
    arranca();
    ListGrid& g = rejilla();
    pulsaFila("E55555555");
    // The entity's and the representative's cells, as the list draws them.
    const QModelIndex fila = g.view()->currentIndex();
    // Model columns count from 0: 3 is grid column 4, the entity's name, and 6 is grid column 7,
    // the representative's.
    EXPECT_EQ(fila.siblingAtColumn(3).data().toString(), nombre);
    EXPECT_EQ(fila.siblingAtColumn(6).data().toString(), nombre);
    // The consent screen, as the user sees it.
    QString saludo;
    // Starts as something other than PlainText, so the check below also fails if the label is
    // never found.
    Qt::TextFormat formato = Qt::AutoText;
    // Takes the place of respondeConsentimiento because the label must be read while the dialog is
    // still open. Both results are copied out to outer variables for the checks after it closes.
    modal.answer([&](QDialog& d) {
        d.show();
        if (auto* respon = d.findChild<QLabel*>("Respon")) {
            saludo = respon->text();
            formato = respon->textFormat();
        }
        // The options share one object name and differ only in their Index property; 0 is the
        // accepting one.
        for (auto* b : d.findChildren<QRadioButton*>("Aceptar"))
            if (b->property("Index").toInt() == 0) b->click();
        // Invoked by name through Qt's meta-object system, so Reloj_Timer must remain a slot or
        // invokable method. It runs before Continuar is pressed.
        QMetaObject::invokeMethod(&d, "Reloj_Timer");
        return ModalRecorder::clickButton(d, "Continuar");
    });
    modal.press("Aceptar");
    lista()->Boton_Click(Entidades::Proyectos);
    borraPendientes();
    EXPECT_EQ(saludo, "D. " + nombre + ",");
    // With Qt::AutoText, QLabel would recognise the tags and render them, although text() would
    // still return the raw string. That is why the format is checked as well as the text.
    EXPECT_EQ(formato, Qt::PlainText);
    EXPECT_EQ(vgsRepNombre, nombre);
    EXPECT_EQ(panel2(), "G  -  E55555555  -  " + nombre);
    EXPECT_EQ(principal->Panel(2)->textFormat(), Qt::PlainText);
}

TEST_F(FrmEntidTest, DeletingTheChosenEntityEmptiesItsFourTablesAndForgetsIt) {
    arranca();
    toma("A11111111");
    principal->Barra_ButtonClick(BarraPrincipal::Entidades);
    borraPendientes();

    // A "No" to either question deletes nothing.
    for (const QStringList& respuestas : {QStringList{"No"}, QStringList{"Sí", "No"}}) {
        pulsaFila("A11111111");
        for (const QString& r : respuestas) modal.press(r);
        lista()->Boton_Click(Entidades::Borrar);
        EXPECT_EQ(escalar(dg, "SELECT COUNT(*) FROM TBBSDAGE WHERE DAGENIF='A11111111'"), "1");
    }

    pulsaFila("A11111111");
    // Drops the dialogs recorded so far, so that seen()[0] and the count refer to this deletion
    // alone.
    modal.clear();
    modal.press("Sí");
    modal.press("Sí");
    lista()->Boton_Click(Entidades::Borrar);
    ASSERT_GE(modal.count(), 2);
    EXPECT_EQ(modal.seen()[0].text, "¿Está seguro de querer borrar este registro?");
    EXPECT_EQ(modal.seen()[1].text, "¿Desea continuar?");
    EXPECT_EQ(modal.count(), 2) << "no failure is reported";

    const QString a = "'A11111111'";
    EXPECT_EQ(escalar(dg, "SELECT COUNT(*) FROM TBBSDAGE WHERE DAGENIF=" + a), "0");
    EXPECT_EQ(escalar(la, "SELECT COUNT(*) FROM TBBSILPR WHERE BSLA_NIF=" + a), "0");
    EXPECT_EQ(escalar(la, "SELECT COUNT(*) FROM TBBSILAU WHERE NIF=" + a), "0");
    EXPECT_EQ(escalar(la, "SELECT COUNT(*) FROM TBBSILCB WHERE BSLA_NIF=" + a), "0");
    // Only those four: the action index and the representatives stay, as do other entities.
    EXPECT_EQ(escalar(dg, "SELECT COUNT(*) FROM TBBSACCI WHERE NIF=" + a), "5");
    EXPECT_EQ(escalar(dg, "SELECT COUNT(*) FROM TBBSREPR WHERE REPRNIF=" + a), "2");
    EXPECT_EQ(escalar(la, "SELECT COUNT(*) FROM TBBSILPR WHERE BSLA_NIF='B22222222'"), "1");
    EXPECT_EQ(escalar(la, "SELECT COUNT(*) FROM TBBSILCB WHERE BSLA_NIF='B22222222'"), "1");

    EXPECT_EQ(vgsEntNIF, "");
    EXPECT_EQ(vgsEntDiscri, "");
    EXPECT_EQ(vgsRepNombre, "");
    EXPECT_EQ(vgsEntDomicilio, "Calle Mayor 1") << "the address stays";
    EXPECT_EQ(panel2(), "");
    QStringList filas = nifs();
    filas.sort();
    EXPECT_EQ(filas, (QStringList{"B22222222/Miren Hiru", "C33333333/Luis Lau"}));
    // Even a general enabling of the bar must leave Acciones off, because no entity is chosen any
    // more.
    Habilita_Barra(true);
    EXPECT_FALSE(principal->Boton(BarraPrincipal::Acciones)->isEnabled());
}

// A statement that fails half-way through the delete: the failure is told and
// both databases keep the entity whole, its general data and its projects.
TEST_F(FrmEntidTest, ADeleteThatFailsHalfWayLeavesBothDatabasesAsTheyWere) {
    // Makes SQLite abort any delete that reaches a row of TBBSILCB. The failure comes from the
    // database itself, with the other tables free to be deleted from.
    TempProgramFolder::exec(la, {"CREATE TRIGGER guarda BEFORE DELETE ON TBBSILCB "
                                 "BEGIN SELECT RAISE(ABORT, 'guardada'); END"});
    const QString a = "'A11111111'";
    // Joins the four row counts into one string, the general data first and then the three project
    // tables, so a single comparison covers both databases.
    const auto filas = [&] {
        return escalar(dg, "SELECT COUNT(*) FROM TBBSDAGE WHERE DAGENIF=" + a) + "/" +
               escalar(la, "SELECT COUNT(*) FROM TBBSILPR WHERE BSLA_NIF=" + a) + "/" +
               escalar(la, "SELECT COUNT(*) FROM TBBSILAU WHERE NIF=" + a) + "/" +
               escalar(la, "SELECT COUNT(*) FROM TBBSILCB WHERE BSLA_NIF=" + a);
    };
    const QString antes = filas();
    arranca();
    borraPendientes();
    pulsaFila("A11111111");
    modal.clear();
    modal.press("Sí");
    modal.press("Sí");
    lista()->Boton_Click(Entidades::Borrar);
    // Two questions plus one failure message.
    EXPECT_EQ(modal.count(), 3) << "the failure is reported";
    EXPECT_EQ(filas(), antes);
    // Guards the comparison above: if the entity had no rows at all, before and after would match
    // without proving anything.
    EXPECT_NE(antes.split('/'), QStringList({"0", "0", "0", "0"}));
}

TEST_F(FrmEntidTest, DeletingAnotherEntityLeavesTheChosenOne) {
    arranca();
    toma("A11111111");
    principal->Barra_ButtonClick(BarraPrincipal::Entidades);
    borraPendientes();
    pulsaFila("C33333333");  // its discriminator holds a quote
    modal.press("Sí");
    modal.press("Sí");
    lista()->Boton_Click(Entidades::Borrar);
    EXPECT_EQ(escalar(dg, "SELECT COUNT(*) FROM TBBSDAGE WHERE DAGENIF='C33333333'"), "0");
    // Deleting clears the chosen entity only when it is the one deleted; here the deleted NIF is
    // another.
    EXPECT_EQ(vgsEntNIF, "A11111111");
    EXPECT_FALSE(panel2().isEmpty());
}

// The list read again after rows went before the one taken: it comes back
// on the entity taken, not on the row number it had.
TEST_F(FrmEntidTest, TheEntityTakenComesBackWhereverTheListNowHasIt) {
    arranca();
    toma("C33333333");
    principal->Barra_ButtonClick(BarraPrincipal::Entidades);
    borraPendientes();
    ASSERT_EQ(rejilla().value(2).toText(), "C33333333");
    // B22222222 must stand before this row for the test to mean anything. If the entity were at
    // row 4, it would come back at row 3, and the final check requires that lower number.
    const int antes = rejilla().currentRow();
    pulsaFila("B22222222");
    modal.press("Sí");
    modal.press("Sí");
    lista()->Boton_Click(Entidades::Borrar);
    ASSERT_EQ(escalar(dg, "SELECT COUNT(*) FROM TBBSDAGE WHERE DAGENIF='B22222222'"), "0");
    // Closes the list, so that the next press of Entidades loads it again without the deleted row.
    lista()->Boton_Click(Entidades::Volver);
    borraPendientes();
    principal->Barra_ButtonClick(BarraPrincipal::Entidades);
    borraPendientes();
    EXPECT_EQ(rejilla().value(2).toText(), "C33333333");
    EXPECT_LT(rejilla().currentRow(), antes);
}

TEST_F(FrmEntidTest, AnEmptyListAsksForAnEntityAndTheOtherButtonsWork) {
    // The entities remain, but a row needs a representative as well, so removing all
    // representatives empties the list.
    TempProgramFolder::exec(dg, {"DELETE FROM TBBSREPR"});
    arranca();
    EXPECT_EQ(rejilla().rowCount(), 0);
    EXPECT_FALSE(lista()->Boton(Entidades::Proyectos)->isEnabled());
    for (int boton : {Entidades::Proyectos, Entidades::Borrar}) {
        // Cleared on each pass so that the count of one applies to this button only.
        modal.clear();
        lista()->Boton_Click(boton);
        ASSERT_EQ(modal.count(), 1) << boton;
        EXPECT_EQ(modal.last().text, "Debe realizar la seleccion de la entidad.");
        EXPECT_EQ(modal.last().icon, TI_Error);
    }
    lista()->Boton_Click(Entidades::Volver);
    borraPendientes();
    EXPECT_FALSE(Formularios::EstaCargado("FrmEntid"));
    EXPECT_TRUE(principal->Boton(BarraPrincipal::Entidades)->isEnabled());
}

TEST_F(FrmEntidTest, TheLoadButtonHidesTheListAndDisablesTheToolbar) {
    arranca();
    lista()->Boton_Click(Entidades::Cargar);
    EXPECT_EQ(vgsModoCarga, "FENDOR");
    EXPECT_TRUE(Formularios::Cargado("FrmCarga")->isVisible());
    // Hiding is not unloading: the form must still be found, unlike after Volver.
    ASSERT_TRUE(lista()) << "hidden, still loaded";
    EXPECT_FALSE(lista()->isVisible());
    for (int boton : {BarraPrincipal::Salir, BarraPrincipal::Entidades, BarraPrincipal::Acciones,
                      BarraPrincipal::Generar, BarraPrincipal::Idioma})
        EXPECT_FALSE(principal->Boton(boton)->isEnabled()) << boton;

    // A program without the load screen says so and keeps the list in use.
    Formularios::Descarga("FrmCarga");
    Formularios::Quita_Registro("FrmCarga");
    Formularios::Muestra("FrmEntid");
    Habilita_Barra(true);
    modal.clear();
    lista()->Boton_Click(Entidades::Cargar);
    EXPECT_EQ(modal.count(), 1);
    EXPECT_TRUE(lista()->isVisible());
    EXPECT_TRUE(principal->Boton(BarraPrincipal::Salir)->isEnabled());
}

TEST_F(FrmEntidTest, LeavingWithAnEntityChosenForgetsTheProgramme) {
    arranca();
    toma("A11111111");
    principal->Barra_ButtonClick(BarraPrincipal::Entidades);
    borraPendientes();
    lista()->Boton_Click(Entidades::Volver);
    borraPendientes();
    EXPECT_FALSE(Formularios::EstaCargado("FrmEntid"));
    // Only the programme is forgotten; the entity's data stays in the globals. Acciones and
    // Generar are disabled all the same, so a filled vgsEntNIF is not enough to enable them.
    EXPECT_EQ(vgsPrograma, "");
    EXPECT_EQ(vgsEntNIF, "A11111111");
    EXPECT_FALSE(principal->Boton(BarraPrincipal::Acciones)->isEnabled());
    EXPECT_FALSE(principal->Boton(BarraPrincipal::Generar)->isEnabled());
    EXPECT_TRUE(principal->Boton(BarraPrincipal::Entidades)->isEnabled());
}

TEST_F(FrmEntidTest, TheLanguageSwitchRecaptionsTheList) {
    arranca();
    // Entry 2 of the menu selects the Basque captions. The form is already open and is not
    // reloaded here, so its grid headings, button and label must change in place.
    principal->Barra_ButtonMenuClick(2);
    EXPECT_EQ(rejilla().columnCaption(1), "EJ");
    EXPECT_EQ(rejilla().columnCaption(2), "IFZ");
    EXPECT_EQ(rejilla().columnCaption(4), "SOZIETATEAREN IZENA");
    EXPECT_EQ(lista()->Boton(Entidades::Cargar)->text(), "Kargatu FENDOR");
    EXPECT_EQ(lista()->findChild<QLabel*>("Etiqueta")->text(), "ENTITATEAK");
}

}  // namespace
