// Every list of an insertion project: a row added or changed and left comes
// back current, whichever row was current before, and a delete right after
// takes that row and no other.

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include "app/insertion/expenses/FrmLAGA.h"
#include "app/insertion/expenses/FrmLAGC.h"
#include "app/insertion/expenses/FrmLAGP.h"
#include "app/insertion/expenses/FrmLASE.h"
#include "app/insertion/participants/FrmPAELA.h"
#include "app/insertion/participants/FrmPARLA.h"
#include "app/insertion/project/FrmDALA.h"
#include "app/insertion/project/FrmLAIN.h"
#include "app/pickers/RegistroSelectores.h"
#include "tests/app/insertion/project/ProyectoFixture.h"
#include "tests/support/ListaTrabajada.h"

namespace {

using kestro::test::DatosProyecto;
using kestro::test::Elige;
using kestro::test::FacturasProyecto;
using kestro::test::IngresosProyecto;
using kestro::test::ListaParticipantesProyecto;
using kestro::test::MenuGastos;
using kestro::test::MenuProyecto;
using kestro::test::Participante;
using kestro::test::Personal;
using kestro::test::Pulsa;
using kestro::test::Teclea_Y_Deja;
using kestro::test::TempProgramFolder;
using kestro::test::WaitRecorder;
using Lista = kestro::test::Lista_Trabajada;

// Each test parameter is the name of one entry of listas(). TEST_P finds that entry and hands it,
// with a query on the right database and the box recorder modal, to Prueba_Fila_Trabajada, which
// is the same for the eight lists. An entry holds the steps that differ from screen to screen:
// seed the rows, open the list, add, change, give the grid, delete. A new list therefore needs an
// entry in listas(), its name in the Values list at the end, its forms in TearDown and, if its
// table is kept in dg, a case in consulta().
class ListasTrabajadas : public kestro::test::ProyectoTest,
                         public ::testing::WithParamInterface<const char*> {
  protected:
    // The seeds are shared by the eight parameters, so a test also has project rows that its own
    // list doesn't use. The list rows themselves come later, from the seed step of the chosen
    // entry.
    void SetUp() override {
        ProyectoTest::SetUp();
        Registra_Selectores();
        // Project 7 of subtype "ES" for the partners; the justification rows
        // of projects 1 (participants), 2 (companies and expenses) and 7.
        TempProgramFolder::exec(
            dg, {"INSERT INTO TBBSACCI (NIF, DISCRI, SUBTIPO, IDACCION, DEPAR, NOMBRE, NUMEXP, "
                 "TIPOAC, TIPOLA, SERVICIO, TIPO, ANIO, OKDA, OKDP, OKDE, OKDG, OKDC, OKDI, OKER, "
                 "OKES) VALUES ('A11111111', '000', 'ES', 7, 'FENDOR', 'Socios alfa', 17, 0, "
                 "'E01', 'LA', 'ES', '2005', 0, 0, 0, 0, 0, 0, 0, 0)"});
        QStringList filas;
        // Each string fills two columns at once, BSLA_SUBTIPO and BSLA_IDPRO, and carries its own
        // SQL quotes: "'IL', 1" gives the values 'A11111111', '000', 'IL', 1 and then the five
        // zeros.
        for (const char* p : {"'IL', 1", "'AC', 2", "'ES', 7"})
            filas << "INSERT INTO TBBSILPR_J (BSLA_NIF, BSLA_DISCRIMI, BSLA_SUBTIPO, BSLA_IDPRO, "
                     "BSLA_PORINS_J, BSLA_IMPPRE, BSLA_INGENT, BSLA_INGPRO_J, BSLA_TOTAL) VALUES "
                     "('A11111111', '000', " +
                         QString::fromLatin1(p) + ", 0, 0, 0, 0, 0)";
        // Only project 2 gets a granted row, because it is the one opened through the expense
        // menu, and that screen reads the justification row joined to the granted one. Without it
        // the menu would report that the project can't be read.
        filas << "INSERT INTO TBBSILPR_G (BSLA_NIF, BSLA_DISCRIMI, BSLA_SUBTIPO, BSLA_IDPRO, "
                 "BSLA_TOTAL_F) VALUES ('A11111111', '000', 'AC', 2, 0)";
        TempProgramFolder::exec(la, filas);
    }
    void TearDown() override {
        // A test loads only some of these forms, and an assertion may stop it with a detail screen
        // still open, so the whole set is unloaded whichever list ran. This comes before the base
        // TearDown, so that no screen of this test is left when the base cleans up.
        for (const char* f : {"FrmPAELA", "FrmPARLA", "FrmDALA", "FrmLAGP", "FrmLAGC", "FrmLAGA",
                              "FrmLAIN", "FrmLASE"})
            Formularios::Descarga(f);
        kestro::test::borraPendientes();
        ProyectoTest::TearDown();
    }

    // Gives null when no form of that name is loaded or when it is of another class, since
    // qobject_cast passes null through. The form is looked up again at each call, so a step
    // doesn't keep a pointer to a form that an earlier step closed.
    template <class T>
    static T* cargado(const char* nombre) {
        return qobject_cast<T*>(Formularios::Cargado(QLatin1String(nombre)));
    }
    // Queues the two answers that each delete here needs. They must be queued before the click
    // that raises the questions, and which click that is depends on the screen: Borrar itself for
    // participants and financing lines, the Grabar after it for the other lists.
    void dosSi() {
        modal.press("Sí");
        modal.press("Sí");
    }
    // Null until the screen is loaded. The grid steps below test for that; the add, change and
    // delete steps use the pointer directly and so rely on the opening step having succeeded.
    FrmDALA* dala() { return cargado<FrmDALA>("FrmDALA"); }
    FrmPARLA* parla() { return cargado<FrmPARLA>("FrmPARLA"); }
    FrmPAELA* paela() { return cargado<FrmPAELA>("FrmPAELA"); }
    FrmLAGP* lagp() { return cargado<FrmLAGP>("FrmLAGP"); }
    FrmLAGC* lagc() { return cargado<FrmLAGC>("FrmLAGC"); }
    FrmLAIN* lain() { return cargado<FrmLAIN>("FrmLAIN"); }
    FrmLASE* lase() { return cargado<FrmLASE>("FrmLASE"); }

    // The project's menu, then its button.
    void abreMenu(int piProyecto, int piBoton) {
        // A failed ASSERT leaves only this function, not the step that called it. Callers that go
        // on to use the new screen check its pointer again for that reason.
        ASSERT_GT(abreProyecto(piProyecto), 0);
        Pulsa(menu()->Boton(piBoton));
    }
    // The expense menu of project 2, then the kind's button.
    void abreGasto(int piBoton) {
        abreMenu(2, MenuProyecto::Gastos);
        // Also catches a failure inside abreMenu, which returns here as if nothing had happened;
        // the null check then stops before the click below.
        auto* gastos = cargado<FrmLAGA>("FrmLAGA");
        ASSERT_NE(gastos, nullptr);
        // For the invoice kinds this click unloads the menu and puts the expense screen in its
        // place, so gastos must not be used after it.
        Pulsa(gastos->Boton(piBoton));
        // Qt moves focus only inside the active window, and the steps that follow type into boxes
        // and leave them. With no active form the active window is cleared instead of following a
        // null pointer.
        QApplication::setActiveWindow(Formularios::Activo() ? Formularios::Activo()->window()
                                                            : nullptr);
    }
    // Adds a participant of project 1. The number goes into BSPADNI, the column the entry uses to
    // identify a row, so two calls need different numbers.
    void participante(const char* dni, const char* letra) {
        TempProgramFolder::exec(
            dg, {QString("INSERT INTO TBBSPARTI (BSPANIFP, BSPADISP, BSPASUB, BSPANEXP, "
                         "BSPAIDAC, BSPAIDSA, BSPADNI, BSPALETR, BSPANOM, BSPAAPE1, BSPASILA, "
                         "BSPAOKDE, BSPAOKSL, BSPAOKSLF, BSPAOKPA) VALUES ('A11111111', '000', "
                         "'IL', 11, 1, 0, '%1', '%2', 'NOMBRE', 'APELLIDO', 'D', 0, 0, 0, 0)")
                     .arg(QLatin1String(dni), QLatin1String(letra))});
    }
    // The participant's detail filled as a user fills it, then saved and left.
    void rellenaParticipante(bool pbNuevo) {
        // With pbNuevo false the number in box 0 is left alone, because it identifies the row
        // being changed. A new participant gets 12345678, which no seeded row has. The surname
        // differs between the two uses, "lopez" when added and "otro" when changed, so a change
        // always has something to store.
        FrmPAELA* d = paela();
        ASSERT_NE(d, nullptr);
        if (pbNuevo) Teclea_Y_Deja(d->txtDato(0), "12345678");
        Teclea_Y_Deja(d->txtDato(2), "ane");
        Teclea_Y_Deja(d->txtDato(3), pbNuevo ? "lopez" : "otro");
        d->optDato(0)->setChecked(true);
        d->cmboDato(2)->setCurrentIndex(1);
        d->cmboDato(0)->setCurrentIndex(2);
        Teclea_Y_Deja(d->txtDato(14), "1-9-2004");
        d->optDato(5)->setChecked(true);
        // The save asks for an "Aceptar", which has to be queued before the click. The last click
        // then leaves the detail for the list, where the next step looks for its row.
        modal.press("Aceptar");
        Pulsa(d->Boton(Participante::Grabar));
        Pulsa(d->Boton(Participante::MenuParticipante));
    }
    // The single arg(id) replaces both %1 markers, so socio(3) stores id 3 with the name "Socio 3"
    // and a row can be recognised by either.
    void socio(int id) {
        TempProgramFolder::exec(
            la, {QString("INSERT INTO TBBSLASO_J (BSLANIF, BSLADIS, BSLASUB, BSLAIDP, BSLAIDS, "
                         "BSLANOMB, BSLADESE, BSLAOKSO) VALUES ('A11111111', '000', 'ES', 7, %1, "
                         "'Socio %1', 2500, -1)")
                     .arg(id)});
    }
    // As with the partners, the id also ends the name: empresa(5) is "Empresa 5". The other
    // figures are equal in the seeded companies.
    void empresa(int id) {
        TempProgramFolder::exec(
            la, {QString("INSERT INTO TBBSLARE (BSLANIF, BSLADIS, BSLASUB, BSLAIDP, BSLAIDE, "
                         "BSLANFE, BSLARZS, BSLANHO, BSLANMU, BSLANEM, BSLAOKRE) VALUES "
                         "('A11111111', '000', 'AC', 2, %1, '1234567', 'Empresa %1', 1, 1, 2, -1)")
                     .arg(id)});
    }
    // A stored expense of project 2 of kind psTipo ("2" management staff, "3" other training).
    void gasto(int id, const char* psTipo) {
        // The row fills the staff columns and the invoice columns alike, so one helper serves both
        // lists, which share this table and differ in BSLA_TIPO. The first arg replaces the three
        // %1 markers and the second the %2: gasto(3, "2") has id 3, "Concepto 3", invoice "F-3"
        // and kind 2.
        TempProgramFolder::exec(
            la, {QString("INSERT INTO TBBSILGC_J (BSLA_NIF, BSLA_DISCRIMI, BSLA_SUBTIPO, "
                         "BSLA_IDPRO, BSLA_IDGASTO, BSLA_TIPO, BSLA_DNI, BSLA_LET, BSLA_NOM, "
                         "BSLA_AP1, BSLA_CAT, BSLA_HCOG, BSLA_CONCEPTO, BSLA_NIFP, BSLA_PRO, "
                         "BSLA_NFA, BSLA_FCF, BSLA_FCP, BSLA_IMPORTE, BSLA_IMPIMP, BSLA_OKDA, "
                         "BSLA_OK) VALUES ('A11111111', '000', 'AC', 2, %1, '%2', '12345678', "
                         "'Z', 'Jon', 'Bat', '01', 1720, 'Concepto %1', 'B12345678', 'Prov', "
                         "'F-%1', '2005-03-01', '2010-01-01', 100, 100, -1, -1)")
                     .arg(id)
                     .arg(QLatin1String(psTipo))});
    }
    // A monthly line of staff expense 5 of project 2.
    void mensual(int id, const char* psMes) {
        // The line hangs from expense 5, which gasto(5, "2") has to create. Its figures agree with
        // each other: 1500 + 125 + 875 = 2500, and 100 at 17.44 make 1744.
        TempProgramFolder::exec(
            la, {QString("INSERT INTO TBBSILP2 (BSLANIFD, BSLADISD, BSLASUBD, BSLAIDPD, BSLAIDGD, "
                         "BSLAIDD, BSLADMES, BSLADANO, BSLADHOR, BSLADSBR, BSLADPGE, BSLADSSM, "
                         "BSLADREM, BSLADIMH, BSLADIMP, BSLATIPOD) VALUES ('A11111111', '000', "
                         "'AC', 2, 5, %1, '%2', '2005', 100, 1500, 125, 875, 2500, 17.44, 1744, "
                         "'2')")
                     .arg(id)
                     .arg(QLatin1String(psMes))});
    }
    // An insurance line of project 2.
    void seguro(int id) {
        // Insurance lines have a table of their own, so they need no row from gasto().
        TempProgramFolder::exec(
            la, {QString("INSERT INTO TBBSLASE_J (BSLANIF, BSLADIS, BSLASUB, BSLAIDP, BSLAIDG, "
                         "BSLATIPO, BSLACON, BSLANIFP, BSLAFSE, BSLANPAS, BSLAIMP, BSLAIIM, "
                         "BSLAOK) VALUES ('A11111111', '000', 'AC', 2, %1, 5, 'Poliza %1', 'B1', "
                         "'2005-03-01', 4, 100, 100, -1)")
                     .arg(id)});
    }
    // A financing line of project 2.
    void financiacion(int id, const char* psEntidad, const char* psImporte) {
        // The entity is quoted in the SQL but the amount is not, so psImporte has to be a plain
        // number with a decimal point, such as "150.75".
        TempProgramFolder::exec(
            la, {QString("INSERT INTO TBBSILIN_J (BSLA_NIF, BSLA_DISCRIMI, BSLA_SUBTIPO, "
                         "BSLA_IDPRO, BSLA_IDING, BSLA_ENTIDAD, BSLA_IMPORTE) VALUES "
                         "('A11111111', '000', 'AC', 2, %1, '%2', %3)")
                     .arg(id)
                     .arg(QLatin1String(psEntidad), QLatin1String(psImporte))});
    }
    // Participants are stored in dg and the other lists in la. The lambda holds its own copy of
    // the base name, so it stays usable after this function returns.
    kestro::test::Consulta_Escalar consulta(const char* psTabla) {
        const QString base = QLatin1String(psTabla) == QLatin1String("TBBSPARTI") ? dg : la;
        return [base](const QString& sql) { return TempProgramFolder::scalar(base, sql); };
    }
    std::vector<Lista> listas();

    WaitRecorder esperas;
};

// Building the vector runs no step. The lambdas hold this and ask for their form when they are
// called, so the entries can be made before a screen exists, but they must not outlive the
// fixture.
std::vector<Lista> ListasTrabajadas::listas() {
    return {
        {"participants", "TBBSPARTI", "BSPADNI",
         [this] {
             // The letters are the standard check letters of a DNI: 11111111 leaves 18 when
             // divided by 23, which is H, 22222222 leaves 13, J, and 33333333 leaves 8, P.
             for (const auto& [dni, letra] :
                  {std::pair{"11111111", "H"}, {"22222222", "J"}, {"33333333", "P"}})
                 participante(dni, letra);
         },
         [this] { abreMenu(1, MenuProyecto::Participantes); },
         [this] {
             Pulsa(parla()->Boton(ListaParticipantesProyecto::Anadir));
             rellenaParticipante(true);
         },
         [this] {
             Pulsa(parla()->Boton(ListaParticipantesProyecto::Modificar));
             rellenaParticipante(false);
         },
         [this] { return parla() ? parla()->Participantes() : nullptr; }, 1,
         [this] {
             // The answers go first because Borrar alone does the delete here; there is no Grabar
             // after it.
             dosSi();
             Pulsa(parla()->Boton(ListaParticipantesProyecto::Borrar));
         }},
        {"partners", "TBBSLASO_J", "BSLAIDS",
         [this] {
             // The ids 3, 5 and 6 neither start at 1 nor run on without a gap, so no row's place
             // in the list equals its id. Code that took a row number for an id would touch the
             // wrong row and be noticed.
             for (int id : {3, 5, 6}) socio(id);
         },
         [this] { abreMenu(7, MenuProyecto::DatosProyecto); },
         [this] {
             Pulsa(dala()->Boton(DatosProyecto::AnadirSocio));
             dala()->txtLinea(11)->setText("Ane Socia");
             Teclea_Y_Deja(dala()->txtNumero(5), "2000");
             Pulsa(dala()->Boton(DatosProyecto::GrabarSocio));
             Pulsa(dala()->Boton(DatosProyecto::VolverDelSocio));
         },
         [this] {
             // Nothing here chooses a row: the one changed is the one current on the grid when the
             // step starts. The delete step works the same way.
             Pulsa(dala()->Boton(DatosProyecto::ModificarSocio));
             dala()->txtLinea(12)->setText("Cocina");
             Pulsa(dala()->Boton(DatosProyecto::GrabarSocio));
             Pulsa(dala()->Boton(DatosProyecto::VolverDelSocio));
         },
         [this] { return dala() ? dala()->Socios() : nullptr; }, 5,
         [this] {
             // Borrar only prepares the delete and GrabarSocio carries it out, so the two answers
             // are queued between the clicks.
             Pulsa(dala()->Boton(DatosProyecto::BorrarSocio));
             dosSi();
             Pulsa(dala()->Boton(DatosProyecto::GrabarSocio));
         }},
        {"companies", "TBBSLARE", "BSLAIDE",
         [this] {
             for (int id : {3, 5, 6}) empresa(id);
         },
         [this] {
             abreMenu(2, MenuProyecto::DatosProyecto);
             // abreMenu may have failed and returned, so the screen is checked before it is used.
             // The company list is two clicks further in, behind Siguiente and Empresas.
             ASSERT_NE(dala(), nullptr);
             Pulsa(dala()->Boton(DatosProyecto::Siguiente));
             Pulsa(dala()->Boton(DatosProyecto::Empresas));
         },
         [this] {
             Pulsa(dala()->Boton(DatosProyecto::AnadirEmpresa));
             dala()->cmboDato(0)->setCurrentIndex(1);
             // Differs from the 1234567 of the seeded companies, so the new row isn't a copy of
             // one of them.
             dala()->txtLinea(7)->setText("7654321");
             Teclea_Y_Deja(dala()->txtNumero(6), "3");
             Teclea_Y_Deja(dala()->txtNumero(7), "2");
             Pulsa(dala()->Boton(DatosProyecto::GrabarEmpresa));
             Pulsa(dala()->Boton(DatosProyecto::VolverDeLaEmpresa));
         },
         [this] {
             Pulsa(dala()->Boton(DatosProyecto::ModificarEmpresa));
             dala()->txtLinea(8)->setText("Empresa cambiada");
             Pulsa(dala()->Boton(DatosProyecto::GrabarEmpresa));
             Pulsa(dala()->Boton(DatosProyecto::VolverDeLaEmpresa));
         },
         [this] { return dala() ? dala()->Empresas() : nullptr; }, 6,
         [this] {
             Pulsa(dala()->Boton(DatosProyecto::BorrarEmpresa));
             dosSi();
             Pulsa(dala()->Boton(DatosProyecto::GrabarEmpresa));
         }},
        {"staff expenses", "TBBSILGC_J", "BSLA_IDGASTO",
         [this] {
             // Kind "2" only: the invoice entry below uses the same table with kind "3", and each
             // test seeds just the kind its screen lists.
             for (int id : {3, 5, 6}) gasto(id, "2");
         },
         [this] { abreGasto(MenuGastos::PersonalGestion); },
         [this] {
             Pulsa(lagp()->Boton(Personal::Anadir));
             Teclea_Y_Deja(lagp()->txtDato(0), "12345678");
             lagp()->txtDato(2)->setText("Ana");
             lagp()->txtDato(3)->setText("Uno");
             lagp()->cmboDato(0)->setCurrentIndex(2);
             Teclea_Y_Deja(lagp()->txtNumero(0), "1720");
             Pulsa(lagp()->Boton(Personal::Grabar));
             Pulsa(lagp()->Boton(Personal::Volver));
         },
         [this] {
             Pulsa(lagp()->Boton(Personal::Modificar));
             lagp()->txtDato(3)->setText("Otro");
             Pulsa(lagp()->Boton(Personal::Grabar));
             Pulsa(lagp()->Boton(Personal::Volver));
         },
         [this] { return lagp() ? lagp()->Personal() : nullptr; }, 6,
         [this] {
             Pulsa(lagp()->Boton(Personal::Borrar));
             dosSi();
             Pulsa(lagp()->Boton(Personal::Grabar));
         }},
        {"invoice expenses", "TBBSILGC_J", "BSLA_IDGASTO",
         [this] {
             for (int id : {3, 5, 6}) gasto(id, "3");
         },
         [this] { abreGasto(MenuGastos::OtrosGastos); },
         [this] {
             FrmLAGC* f = lagc();
             Pulsa(f->Boton(FacturasProyecto::Anadir));
             Teclea_Y_Deja(f->txtDato(0), "Material");
             Teclea_Y_Deja(f->txtDato(10), "B12345678");
             Teclea_Y_Deja(f->txtDato(1), "Proveedor SA");
             // The seeded invoices are F-3, F-5 and F-6, so F-9 is a new number, while the
             // provider's "B12345678" repeats theirs.
             Teclea_Y_Deja(f->txtDato(2), "F-9");
             Teclea_Y_Deja(f->txtDato(3), "1/3/2005");
             Teclea_Y_Deja(f->txtNumero(1), "100");
             Teclea_Y_Deja(f->txtNumero(2), "100");
             Teclea_Y_Deja(f->txtDato(11), "01/01/2010");
             Pulsa(f->Boton(FacturasProyecto::Grabar));
             Pulsa(f->Boton(FacturasProyecto::Volver));
         },
         [this] {
             Pulsa(lagc()->Boton(FacturasProyecto::Modificar));
             Teclea_Y_Deja(lagc()->txtDato(1), "Otro proveedor");
             Pulsa(lagc()->Boton(FacturasProyecto::Grabar));
             Pulsa(lagc()->Boton(FacturasProyecto::Volver));
         },
         [this] { return lagc() ? lagc()->Personal() : nullptr; }, 8,
         [this] {
             Pulsa(lagc()->Boton(FacturasProyecto::Borrar));
             dosSi();
             Pulsa(lagc()->Boton(FacturasProyecto::Grabar));
         }},
        // In month order: a January line comes first, not last.
        {"monthly lines", "TBBSILP2", "BSLAIDD",
         [this] {
             // The parent expense of the three lines. The months 03, 06 and 09 rise with the ids
             // 3, 5 and 6, so at first month order and id order are the same; the line added later
             // is what separates them.
             gasto(5, "2");
             mensual(3, "03");
             mensual(5, "06");
             mensual(6, "09");
         },
         [this] {
             abreGasto(MenuGastos::PersonalGestion);
             ASSERT_NE(lagp(), nullptr);
             // The only expense seeded is at row 1. It has to be current before Modificar, since
             // Detalles shows the lines of the expense being edited.
             lagp()->Personal()->setCurrentRow(1);
             Pulsa(lagp()->Boton(Personal::Modificar));
             Pulsa(lagp()->Boton(Personal::Detalles));
         },
         [this] {
             FrmLAGP* f = lagp();
             Pulsa(f->Boton(Personal::AnadirDetalle));
             // January of 2006 against March, June and September of 2005: the new line comes first
             // by month, though by year or by id it would come last. A list that simply went to
             // its last row would return to the wrong line.
             Elige(f->cmboDato(1), "01");
             Teclea_Y_Deja(f->txtDato(6), "2006");
             Teclea_Y_Deja(f->txtNumero(4), "10");
             Teclea_Y_Deja(f->txtNumero(5), "100");
             Teclea_Y_Deja(f->txtNumero(6), "0");
             Teclea_Y_Deja(f->txtNumero(7), "0");
             Pulsa(f->Boton(Personal::GrabarDetalle));
             Pulsa(f->Boton(Personal::VolverDelDetalle));
         },
         [this] {
             Pulsa(lagp()->Boton(Personal::ModificarDetalle));
             Teclea_Y_Deja(lagp()->txtNumero(4), "50");
             Pulsa(lagp()->Boton(Personal::GrabarDetalle));
             Pulsa(lagp()->Boton(Personal::VolverDelDetalle));
         },
         [this] { return lagp() ? lagp()->Detalle() : nullptr; }, 10,
         [this] {
             Pulsa(lagp()->Boton(Personal::BorrarDetalle));
             dosSi();
             Pulsa(lagp()->Boton(Personal::GrabarDetalle));
         }},
        {"insurance lines", "TBBSLASE_J", "BSLAIDG",
         [this] {
             for (int id : {3, 5, 6}) seguro(id);
         },
         [this] {
             // This screen is shown directly, not through the expense menu, so abreGasto isn't
             // there to make its window active and the step does it. The buttons are numbered as
             // on the invoice screen, hence FacturasProyecto.
             ASSERT_GT(abreProyecto(2), 0);
             ASSERT_TRUE(Formularios::Muestra("FrmLASE"));
             QApplication::setActiveWindow(lase()->window());
         },
         [this] {
             FrmLASE* f = lase();
             Pulsa(f->Boton(FacturasProyecto::Anadir));
             Teclea_Y_Deja(f->txtDato(0), "Poliza nueva");
             Teclea_Y_Deja(f->txtDato(10), "B1");
             Teclea_Y_Deja(f->txtDato(1), "Aseguradora");
             Teclea_Y_Deja(f->txtDato(2), "1/3/2005");
             Teclea_Y_Deja(f->txtNumero(0), "4");
             Teclea_Y_Deja(f->txtNumero(1), "100");
             Teclea_Y_Deja(f->txtNumero(2), "100");
             Pulsa(f->Boton(FacturasProyecto::Grabar));
             Pulsa(f->Boton(FacturasProyecto::Volver));
         },
         [this] {
             Pulsa(lase()->Boton(FacturasProyecto::Modificar));
             Teclea_Y_Deja(lase()->txtDato(1), "Otra aseguradora");
             Pulsa(lase()->Boton(FacturasProyecto::Grabar));
             Pulsa(lase()->Boton(FacturasProyecto::Volver));
         },
         [this] { return lase() ? lase()->Seguros() : nullptr; }, 7,
         [this] {
             Pulsa(lase()->Boton(FacturasProyecto::Borrar));
             dosSi();
             Pulsa(lase()->Boton(FacturasProyecto::Grabar));
         }},
        // A new line brings the list back on its first row.
        {"financing lines", "TBBSILIN_J", "BSLA_IDING",
         [this] {
             // The three amounts add up to 400 and no two are equal, so a row can also be told by
             // its amount.
             financiacion(3, "Ayuntamiento", "150.75");
             financiacion(5, "Diputacion", "200");
             financiacion(6, "Fundacion", "49.25");
         },
         [this] {
             abreMenu(2, MenuProyecto::Ingresos);
             ASSERT_NE(lain(), nullptr);
             Pulsa(lain()->Boton(IngresosProyecto::Lista));
         },
         [this] {
             // Neither this step nor the change below has a click to go back: they end at
             // GrabarIngreso, and the list is used again straight after it.
             Pulsa(lain()->Boton(IngresosProyecto::Anadir));
             Teclea_Y_Deja(lain()->txtDato(0), "Gobierno");
             Teclea_Y_Deja(lain()->txtNumero(7), "75");
             Pulsa(lain()->Boton(IngresosProyecto::GrabarIngreso));
         },
         [this] {
             Pulsa(lain()->Boton(IngresosProyecto::Modificar));
             // 210 is not the amount of a seeded row, nor the 75 of the added one, so the change
             // can be seen whichever row was current.
             Teclea_Y_Deja(lain()->txtNumero(7), "210");
             Pulsa(lain()->Boton(IngresosProyecto::GrabarIngreso));
         },
         [this] { return lain() ? lain()->GridIng() : nullptr; }, 5,
         [this] {
             // As with the participants, Borrar asks and deletes in one click, so the answers are
             // queued first. This is the one entry that also sets the flag after the delete step.
             dosSi();
             Pulsa(lain()->Boton(IngresosProyecto::Borrar));
         },
         true},
    };
}

TEST_P(ListasTrabajadas, TheRowWorkedOnComesBackCurrentAndADeleteTakesOnlyIt) {
    // The names are compared as text, not as pointers. The return ends the test once its list has
    // run, so FAIL is reached only when a parameter matches no entry.
    for (const Lista& l : listas())
        if (QLatin1String(l.nombre) == QLatin1String(GetParam()))
            return kestro::test::Prueba_Fila_Trabajada(l, consulta(l.tabla), modal);
    FAIL() << "no list " << GetParam();
}

// These strings must be equal to the names in listas(). A wrong one here fails its test, but an
// entry missing from here is simply never run, with no warning.
INSTANTIATE_TEST_SUITE_P(Listas, ListasTrabajadas,
                         ::testing::Values("participants", "partners", "companies",
                                           "staff expenses", "invoice expenses", "monthly lines",
                                           "insurance lines", "financing lines"),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter's name, so "staff expenses" becomes "staff_expenses".
                             QString nombre = QLatin1String(info.param);
                             return nombre.replace(' ', '_').toStdString();
                         });

}  // namespace
