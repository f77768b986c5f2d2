// Every list of a training action: a row added or changed and left comes
// back current, whichever row was current before, and a delete right after
// takes that row and no other.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <functional>

#include "app/pickers/RegistroSelectores.h"
#include "app/shell/ModDNI.h"
#include "app/training/action/FrmTRIN.h"
#include "app/training/actiontypes/FrmPract.h"
#include "app/training/invoices/frmTRFA.h"
#include "app/training/owncosts/frmTRCO.h"
#include "app/training/participants/FrmPARDE.h"
#include "platform/ui/ListGrid.h"
#include "tests/app/training/actiontypes/TiposAccionFixture.h"
#include "tests/app/training/activities/ActividadesFixture.h"
#include "tests/support/ListaTrabajada.h"

namespace {

using kestro::test::ActividadesTest;
using kestro::test::Costes;
using kestro::test::Elige;
using kestro::test::Facturas;
using kestro::test::ListaParticipantes;
using kestro::test::Maquetas;
using kestro::test::MenuAccion;
using kestro::test::MenuParticipante;
using kestro::test::Pagina;
using kestro::test::Personas;
using kestro::test::Practicas;
using kestro::test::Publicaciones;
using kestro::test::Pulsa;
using kestro::test::Seminarios;
using kestro::test::Teclea_Y_Deja;
using kestro::test::TempProgramFolder;
using kestro::test::WaitRecorder;

// Drives the lists of a training action through their own screens and checks that the grid comes
// back on the row just worked on. The listas method describes each list as a record of callables:
// seed, open, add, modify, fetch the grid, delete. A test picks the record whose name equals its
// parameter, and prueba or Prueba_Fila_Trabajada runs the steps against it. Seeding must precede
// opening, and answers to dialogs are queued in modal before the press that raises them. The
// parameter comes through WithParamInterface because the base fixture already brings in the gtest
// test class.
class ListasAltaTest : public ActividadesTest, public ::testing::WithParamInterface<const char*> {
  protected:
    // The base fixture is set up first, then the screens these lists go through are registered by
    // name. Registration has to be done before a step presses a button that leads to one of them.
    void SetUp() override {
        ActividadesTest::SetUp();
        Registra_FrmPract();
        Registra_frmTRCO();
        Registra_FrmPARDE();
        Registra_Selectores();
        Registra_frmTRFA();
        Registra_FrmTRIN();
    }
    // The base tear-down runs while the screens are still registered; their names are taken out
    // afterwards, so later tests in the same process don't inherit them.
    void TearDown() override {
        ActividadesTest::TearDown();
        Formularios::Quita_Registro("FrmPract");
        Formularios::Quita_Registro("frmTRCO");
        for (const char* f : {"FrmPARDE", "frmTRFA", "FrmTRIN"}) Formularios::Quita_Registro(f);
    }
    // Like co and fa, this looks the screen up by name at each call instead of keeping a pointer,
    // so a step that closes and reopens the screen goes on with the one now loaded.
    FrmPract* pract() { return cargado<FrmPract>("FrmPract"); }
    frmTRCO* co() { return cargado<frmTRCO>("frmTRCO"); }
    frmTRFA* fa() { return cargado<frmTRFA>("frmTRFA"); }
    void pulsaFa(int boton) { Pulsa(fa()->Boton(boton)); }
    // The external expenses from the menu, with an invoice regime given.
    void abreGastos() {
        // The action's row is changed before the menu opens, so the menu and the expenses screen
        // start from these values.
        fila("BSTRREDE='A', BSTRPRAP=0");
        abreMenu();
        Pulsa(menu()->Boton(MenuAccion::Gastos));
        // A fatal assertion leaves just this helper, not the test that called it. The caller goes
        // on to its next step with the failure already recorded.
        ASSERT_NE(fa(), nullptr);
    }
    // Seeds one invoice under action 1 of file 31. QString::arg replaces each occurrence of the
    // lowest marker, so a single id fills both the key and the document number: factura(3, "03")
    // stores GA81IDGA 3, GA81NDOC '3' and GA81IDEN '03'.
    void factura(int id, const char* iden) {
        TempProgramFolder::exec(
            tr, {QString("INSERT INTO TBBS81GA (GA81NIF, GA81DISC, GA81NEXP, GA81IDAC, GA81IDGA, "
                         "GA81NDOC, GA81IDEN, GA81PROV, GA81IMFA, GA81IIVA, GA81IMPU, GA81IMPO, "
                         "GA81OK) VALUES ('B22222222', '001', 31, 1, %1, '%1', '%2', 'Prov', 100, "
                         "0, 100, 100, 0)")
                     .arg(id)
                     .arg(QLatin1String(iden))});
    }
    void pulsaCo(int boton) { Pulsa(co()->Boton(boton)); }
    // The own-costs screen from the menu, then its section button.
    void abreCostes(int piSeccion) {
        abreMenu();
        // Assigned after the menu is open and before the own-costs button is pressed, so the value
        // is in place when that screen loads.
        vgsEntRazon = "Beta";
        Pulsa(menu()->Boton(MenuAccion::CostesPropios));
        ASSERT_NE(co(), nullptr);
        co()->show();
        // The section button can be pressed only once the screen is loaded. It decides which of
        // the three lists is worked on: staff, premises or equipment.
        pulsaCo(piSeccion);
    }
    // One insert serves premises and equipment, whose columns differ by prefix and key name. The
    // three-argument arg fills %1 to %3 in one pass, then the two single calls take %4 and %5 in
    // turn. With "TBBS82LO", "LO82", "IDLO", 3 and "5" the columns run from LO82NIF to LO82IDLO
    // and LO82NDOC, and the last two values are 3 and '5'. The order of the arg calls must follow
    // the marker numbers.
    void bien(const char* tabla, const char* p, const char* id, int n, const char* doc) {
        TempProgramFolder::exec(
            tr, {QString("INSERT INTO %1 (%2NIF, %2DISC, %2NEXP, %2IDAC, %2%3, %2NDOC) VALUES "
                         "('B22222222', '001', 31, 1, %4, '%5')")
                     .arg(QLatin1String(tabla), QLatin1String(p), QLatin1String(id))
                     .arg(n)
                     .arg(QLatin1String(doc))});
    }
    using Lista = kestro::test::Lista_Trabajada;
    // The ids are obtained with a query function, so they can be compared before and after a step
    // without relying on what the grid shows.
    QString ids(const Lista& l) { return kestro::test::Ids_Lista(l, consulta()); }
    // The returned function captures the fixture, so it must not outlive the test that asked for
    // it.
    kestro::test::Consulta_Escalar consulta() {
        return [this](const QString& sql) { return enTR(sql); };
    }
    // Runs the add and the delete for one list. It relies on the seeding step leaving three rows
    // in the list. Its fatal assertions return from here, which ends the test, as the test body
    // returns right after the call. The trace puts the list's name on each failure, since the same
    // lines serve all the lists.
    void prueba(const Lista& l) {
        SCOPED_TRACE(l.nombre);
        l.prepara();
        l.abre();
        kestro::ui::ListGrid* g = l.grid();
        // If opening failed inside abre, control still arrives here. The participants, speakers
        // and attendees callables return null when their screen is not loaded, and this check then
        // stops the run before the grid is used.
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(g->rowCount(), 3);
        // Taken after seeding and before the add. It serves twice: to tell the new id from the old
        // ones, and as the state the delete has to restore.
        const QString antes = ids(l);
        // The first row is current when the add starts: the new one must take its place.
        g->setCurrentRow(1);
        // Answers or messages left from opening the list must not be mixed up with those of the
        // add, so modal starts the step empty. The same is done before the delete.
        modal.clear();
        l.anade();
        // The new id is found by comparing with the earlier ids instead of being fixed in the
        // test, as some keys are typed in by the step and others are given by the program. An
        // empty result means that no row was stored.
        const QString nuevo = kestro::test::Id_Nuevo(l, consulta(), antes, modal);
        ASSERT_FALSE(nuevo.isEmpty());
        // Asked for again after the add, because the step has gone through other screens and the
        // earlier pointer may no longer be the grid on show.
        g = l.grid();
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(g->rowCount(), 4);
        // The value is read from the current row without naming a row, so it matches only if the
        // grid came back on the new record. The row number is added to the message to show where
        // it stood instead.
        EXPECT_EQ(g->value(l.columnaGrid).toText(), nuevo) << "current row " << g->currentRow();
        modal.clear();
        // No row is selected before the delete: it has to act on the row the add left current.
        // Selecting one here would hide a wrong current row.
        l.borra();
        // Equal ids prove that the new row went and the seeded ones stayed. With 3, 5 and 6 seeded
        // and 7 added, deleting 6 by mistake would leave 3, 5 and 7, and the comparison would
        // fail.
        EXPECT_EQ(ids(l), antes);
    }
    std::vector<Lista> listas();
    Lista personas(const char* psNombre, const char* psTipo, int piColumna,
                   std::function<void()> pfDosSi);

    // Lives as long as the fixture object. gtest builds a new one for each test, so one recorder
    // spans the test from SetUp to TearDown.
    WaitRecorder esperas;
};

// Builds the descriptions of all twelve lists without running a step. The values of each entry are
// positional: name, table, key column, seed, open, add, modify, grid, grid column of the key,
// delete. Swapping two callables of the same type would still compile. The local helpers are
// captured by copy because the callables are used after this method has returned, when a reference
// to a local would dangle.
std::vector<ListasAltaTest::Lista> ListasAltaTest::listas() {
    // The marker appears twice, so practica(3) stores key 3 and the name 'PRACTICA 3', which makes
    // a seeded row easy to recognise in a failure.
    const auto practica = [this](int id) {
        TempProgramFolder::exec(
            tr, {QString("INSERT INTO TBBS1302 ([1302NIF], [1302DISC], [1302NEXP], [1302IDAC], "
                         "[1302IDPR], [1302NOPR], [1302TIPA], [1302PARE], [1302OK]) VALUES "
                         "('B22222222', '001', 31, 1, %1, 'PRACTICA %1', 1, 0, 0)")
                     .arg(id)});
    };
    const auto maqueta = [this](int id) {
        TempProgramFolder::exec(
            tr, {QString("INSERT INTO TBBS1301 ([1301NIF], [1301DISC], [1301NEXP], [1301IDAC], "
                         "[1301IDPR], [1301NOPR], [1301FINI], [1301FFIN], [1301ACPR], [1301CECO], "
                         "[1301TIPA], [1301PARE], [1301OK]) VALUES ('B22222222', '001', 31, 1, "
                         "%1, 'MAQUETA %1', '2005-02-01', '2005-06-30', '801', 'Centro', '3', "
                         "0, 0)")
                     .arg(id)});
    };
    const auto publicacion = [this](int id) {
        TempProgramFolder::exec(
            tr, {QString("INSERT INTO TBBS1202 ([1202NIF], [1202DISC], [1202NEXP], [1202IDAC], "
                         "[1202IDPU], [1202FEPU], [1202NEJE], [1202TIPU], [1202ISIS], [1202TITU], "
                         "[1202OK]) VALUES ('B22222222', '001', 31, 1, %1, '2005-05-10', 100, "
                         "'ISSN', '1234-5678', 'REVISTA %1', 0)")
                     .arg(id)});
    };
    // Queues two answers for the deletes, which ask twice. It must run before the press that
    // raises the questions, since that press does not return until they are answered.
    const auto dosSi = [this] {
        modal.press("Sí");
        modal.press("Sí");
    };
    return {
        {"seminars", "TBBS1201", "1201IDSJ",
         [this] {
             // The keys leave gaps on purpose of the check: listed in key order, 3, 5 and 6 stand
             // in places 1, 2 and 3, so a key is never equal to its own place and the two can't be
             // confused unnoticed.
             for (int id : {3, 5, 6}) seminario(id);
         },
         [this] { camina(kSeminarios); },
         [this] {
             Pulsa(semin()->Boton(Seminarios::Anadir));
             semin()->txtLinea(0)->setText("01/03/2005");
             semin()->txtLinea(1)->setText("05/03/2005");
             semin()->txtLinea(2)->setText("TALLER");
             semin()->txtLinea(3)->setText("Bilbao");
             semin()->txtNumero(0)->setText("10");
             // Saving and leaving are separate presses. The current row is checked after the
             // second, once the list is back on show.
             Pulsa(semin()->Boton(Seminarios::Grabar));
             Pulsa(semin()->Boton(Seminarios::Volver));
         },
         [this] {
             Pulsa(semin()->Boton(Seminarios::Modificar));
             semin()->txtLinea(3)->setText("Vitoria");
             Pulsa(semin()->Boton(Seminarios::Grabar));
             Pulsa(semin()->Boton(Seminarios::Volver));
         },
         [this] { return semin()->Lista(); }, 6,
         [this, dosSi] {
             // Borrar brings the record up and Grabar carries the delete out, so the answers are
             // queued between the two. Most entries below follow this order.
             Pulsa(semin()->Boton(Seminarios::Borrar));
             dosSi();
             Pulsa(semin()->Boton(Seminarios::Grabar));
         }},
        {"publications", "TBBS1202", "1202IDPU",
         [publicacion] {
             for (int id : {3, 5, 6}) publicacion(id);
         },
         [this] { camina(kPublicaciones); },
         [this] {
             Pulsa(publi()->Boton(Publicaciones::Anadir));
             publi()->txtLinea(0)->setText("01/06/2005");
             publi()->txtNumero(0)->setText("500");
             publi()->txtLinea(2)->setText("GUIA DE EMPLEO");
             publi()->optDato(1)->click();
             const char* partes[] = {"1234", "567X", "", ""};
             // Parte counts from 1 and the array from 0, hence the p - 1: Parte(1) gets "1234" and
             // Parte(2) gets "567X".
             for (int p = 1; p <= 4; ++p) publi()->Parte(p)->setText(QLatin1String(partes[p - 1]));
             Pulsa(publi()->Boton(Publicaciones::Grabar));
             Pulsa(publi()->Boton(Publicaciones::Volver));
         },
         [this] {
             Pulsa(publi()->Boton(Publicaciones::Modificar));
             publi()->txtLinea(2)->setText("REVISTA CAMBIADA");
             Pulsa(publi()->Boton(Publicaciones::Grabar));
             Pulsa(publi()->Boton(Publicaciones::Volver));
         },
         [this] { return publi()->Lista(); }, 12,
         [this, dosSi] {
             Pulsa(publi()->Boton(Publicaciones::Borrar));
             dosSi();
             Pulsa(publi()->Boton(Publicaciones::Grabar));
         }},
        {"models", "TBBS1301", "1301IDPR",
         [maqueta] {
             for (int id : {3, 5, 6}) maqueta(id);
         },
         [this] { camina(kMaquetas); },
         [this] {
             Pulsa(maque()->Boton(Maquetas::Anadir));
             maque()->txtLinea(0)->setText("01/02/2005");
             maque()->txtLinea(1)->setText("30/06/2005");
             maque()->txtLinea(2)->setText("Maqueta nueva");
             maque()->txtLinea(5)->setText("801");
             maque()->txtLinea(7)->setText("Centro");
             maque()->optDato(0)->click();
             Pulsa(maque()->Boton(Maquetas::Grabar));
             Pulsa(maque()->Boton(Maquetas::Volver));
         },
         [this] {
             Pulsa(maque()->Boton(Maquetas::Modificar));
             maque()->txtLinea(2)->setText("Maqueta cambiada");
             Pulsa(maque()->Boton(Maquetas::Grabar));
             Pulsa(maque()->Boton(Maquetas::Volver));
         },
         [this] { return maque()->Lista(); }, 16,
         [this, dosSi] {
             Pulsa(maque()->Boton(Maquetas::Borrar));
             dosSi();
             Pulsa(maque()->Boton(Maquetas::Grabar));
         }},
        {"practices", "TBBS1302", "1302IDPR",
         [practica] {
             for (int id : {3, 5, 6}) practica(id);
         },
         [this] {
             tipo(1);
             abreMenu();
             // Set once the menu is open and before the button is pressed, so that the press finds
             // it. Its value matches the 1302 prefix of the table seeded for this list.
             vgsAccTipoJus = "1302";
             Pulsa(menu()->Boton(MenuAccion::Especificos));
         },
         [this] {
             Pulsa(pract()->Boton(Practicas::Anadir));
             pract()->txtDato(4)->setText("Taller Uno");
             pract()->optDato(2)->click();
             Pulsa(pract()->Boton(Practicas::Grabar));
             Pulsa(pract()->Boton(Practicas::Volver));
         },
         [this] {
             Pulsa(pract()->Boton(Practicas::Modificar));
             pract()->txtDato(4)->setText("Taller Dos");
             Pulsa(pract()->Boton(Practicas::Grabar));
             Pulsa(pract()->Boton(Practicas::Volver));
         },
         [this] { return pract()->Practicas(); }, 25,
         [this, dosSi] {
             Pulsa(pract()->Boton(Practicas::Borrar));
             dosSi();
             Pulsa(pract()->Boton(Practicas::Grabar));
         }},
        // Listed by document number: the new one comes first, not last.
        {"staff", "TBBS82PE", "PE82IDPE",
         [this] {
             // The documents rise with the ids: 3 has "5", 5 has "8" and 6 has "9". The add types
             // "1" and the modify types "2", both below the seeded ones, so the worked row moves
             // to the front and a grid that stayed on its old position would be caught.
             for (const auto& [id, doc] : {std::pair{3, "5"}, {5, "8"}, {6, "9"}})
                 TempProgramFolder::exec(
                     tr, {QString("INSERT INTO TBBS82PE (PE82NIF, PE82DISC, PE82NEXP, PE82IDAC, "
                                  "PE82IDPE, PE82DNIG, PE82LETG, PE82NDOC, PE82TACT, PE82OK, "
                                  "PE82NOM) VALUES ('B22222222', '001', 31, 1, %1, '0000000%1', "
                                  "'', '%2', '05', -1, 'N%1')")
                              .arg(id)
                              .arg(QLatin1String(doc))});
             // The authorised person the certificate of a new record is filled from.
             TempProgramFolder::exec(tr, {"INSERT INTO TBBSTRAU (BSAUNIF, BSAUDISCRIMI,"
                                          " BSAUNUMEXP, BSAUDNI, BSAULETRA, BSAUNOMAPE) VALUES"
                                          " ('B22222222', '001', 31, '33333333', 'P', 'Miren')"});
         },
         [this] { abreCostes(Costes::PersonalPropio); },
         [this] {
             pulsaCo(Costes::AnadirPersona);
             Teclea_Y_Deja(co()->txtDato(0), "12345678");
             Teclea_Y_Deja(co()->txtDato(11), "1");
             Elige(co()->cmboDato(0), "02");
             // The certificate is visited while the person is still unsaved, and the return from
             // it must come before GrabarPersona, which belongs to the person's own page.
             pulsaCo(Costes::Certificado);  // its certificate, filled and left
             pulsaCo(Costes::VolverDelCertificado);
             pulsaCo(Costes::GrabarPersona);
             pulsaCo(Costes::VolverDeLaPersona);
         },
         [this] {
             pulsaCo(Costes::ModificarPersona);
             Teclea_Y_Deja(co()->txtDato(11), "2");
             pulsaCo(Costes::GrabarPersona);
             pulsaCo(Costes::VolverDeLaPersona);
         },
         [this] { return co()->Costes(); }, 23,
         [this, dosSi] {
             pulsaCo(Costes::BorrarPersona);
             dosSi();
             pulsaCo(Costes::GrabarPersona);
         }},
        {"premises", "TBBS82LO", "LO82IDLO",
         [this] {
             // As with the staff, documents 5, 8 and 9 leave "1" and "2", typed by the add and the
             // modify, lower than all the seeded ones.
             bien("TBBS82LO", "LO82", "IDLO", 3, "5");
             bien("TBBS82LO", "LO82", "IDLO", 5, "8");
             bien("TBBS82LO", "LO82", "IDLO", 6, "9");
         },
         [this] { abreCostes(Costes::Locales); },
         [this] {
             pulsaCo(Costes::AnadirBien);
             Teclea_Y_Deja(co()->txtDato(12), "1");
             pulsaCo(Costes::GrabarBien);
             pulsaCo(Costes::VolverDelBien);
         },
         [this] {
             pulsaCo(Costes::ModificarBien);
             Teclea_Y_Deja(co()->txtDato(12), "2");
             pulsaCo(Costes::GrabarBien);
             pulsaCo(Costes::VolverDelBien);
         },
         [this] { return co()->Locales(); }, 13,
         [this, dosSi] {
             pulsaCo(Costes::BorrarBien);
             dosSi();
             pulsaCo(Costes::GrabarBien);
         }},
        {"equipment", "TBBS82EQ", "EQ82IDEQ",
         [this] {
             // The same seeds as the premises in another table. Both lists share the AnadirBien,
             // ModificarBien and BorrarBien buttons, so the section opened by abreCostes decides
             // which table they work on.
             bien("TBBS82EQ", "EQ82", "IDEQ", 3, "5");
             bien("TBBS82EQ", "EQ82", "IDEQ", 5, "8");
             bien("TBBS82EQ", "EQ82", "IDEQ", 6, "9");
         },
         [this] { abreCostes(Costes::Equipamiento); },
         [this] {
             pulsaCo(Costes::AnadirBien);
             Teclea_Y_Deja(co()->txtDato(12), "1");
             pulsaCo(Costes::GrabarBien);
             pulsaCo(Costes::VolverDelBien);
         },
         [this] {
             pulsaCo(Costes::ModificarBien);
             Teclea_Y_Deja(co()->txtDato(12), "2");
             pulsaCo(Costes::GrabarBien);
             pulsaCo(Costes::VolverDelBien);
         },
         [this] { return co()->Equipamiento(); }, 11,
         [this, dosSi] {
             pulsaCo(Costes::BorrarBien);
             dosSi();
             pulsaCo(Costes::GrabarBien);
         }},
        // Listed by identity number: the new one comes first, not last.
        {"participants", "TBBSPARTR", "BSPADNI",
         [this] {
             for (const char* dni : {"30000003", "30000005", "30000006"}) participante({dni});
         },
         [this] { abreLista(MenuAccion::InformeInicial); },
         [this] {
             Pulsa(lista()->Boton(ListaParticipantes::Anadir));
             // The add goes from the list to the participant menu, on to the personal data, and
             // back by the same way. Each screen is fetched after the press that opens it, and a
             // failed assertion leaves only this step.
             FrmMPAR* m = menuParticipante(false);
             ASSERT_NE(m, nullptr);
             Pulsa(m->Boton(MenuParticipante::DatosPersonales));
             auto* d = cargado<FrmPARDE>("FrmPARDE");
             ASSERT_NE(d, nullptr);
             d->txtDato(0)->setText("12345678");
             // The letter is computed from the number so that the pair agrees; a number changed
             // here must be changed in both calls.
             d->txtDato(1)->setText(Letra_NIF_Persona("12345678"));
             d->txtDato(2)->setText("ANA");
             d->txtDato(3)->setText("RUIZ");
             d->cmboDato(0)->setCurrentIndex(1);
             d->cmboDato(2)->setCurrentIndex(1);
             Pulsa(d->Boton(Pagina::Grabar));
             Pulsa(d->Boton(Pagina::MenuParticipante));
             // Leaving the data page leads to the menu, not to the list, so one more press is
             // needed before the grid can be checked.
             Pulsa(menuParticipante(false)->Boton(MenuParticipante::Volver));
         },
         [this] {
             Pulsa(lista()->Boton(ListaParticipantes::Modificar));
             FrmMPAR* m = menuParticipante(false);
             ASSERT_NE(m, nullptr);
             Pulsa(m->Boton(MenuParticipante::DatosPersonales));
             auto* d = cargado<FrmPARDE>("FrmPARDE");
             ASSERT_NE(d, nullptr);
             // Computed from the number already on the page, because the row being modified may be
             // any of the seeded ones and the letter has to agree with it.
             d->txtDato(1)->setText(Letra_NIF_Persona(d->txtDato(0)->text()));
             d->txtDato(4)->setText("OTRO");
             d->cmboDato(0)->setCurrentIndex(1);
             d->cmboDato(2)->setCurrentIndex(1);
             Pulsa(d->Boton(Pagina::Grabar));
             Pulsa(d->Boton(Pagina::MenuParticipante));
             ASSERT_NE(menuParticipante(false), nullptr);
             Pulsa(menuParticipante(false)->Boton(MenuParticipante::Volver));
         },
         [this] { return lista() ? lista()->Participantes() : nullptr; }, 1,
         [this, dosSi] {
             // Here the answers are queued before Borrar, unlike the other lists: the delete is
             // asked and done by that one press, with no Grabar after it.
             dosSi();
             Pulsa(lista()->Boton(ListaParticipantes::Borrar));
         }},
        {"invoices", "TBBS81GA", "GA81IDGA",
         [this] {
             for (int id : {3, 5, 6}) factura(id, "03");
         },
         [this] { abreGastos(); },
         [this] {
             pulsaFa(Facturas::Anadir);
             Teclea_Y_Deja(fa()->txtDato(0), "1");
             Elige(fa()->cmboDato(0), "03");
             Teclea_Y_Deja(fa()->txtDato(5), "Proveedor");
             Teclea_Y_Deja(fa()->txtNumero(2), "100");
             Teclea_Y_Deja(fa()->txtNumero(11), "100");
             // Queued just before the save that asks. Queued later, the question would find no
             // answer waiting.
             modal.press("Sí");  // saved with a mandatory field left empty
             pulsaFa(Facturas::GrabarFactura);
             pulsaFa(Facturas::VolverDeLaFactura);
         },
         [this] {
             pulsaFa(Facturas::Modificar);
             Teclea_Y_Deja(fa()->txtDato(5), "Otro proveedor");
             pulsaFa(Facturas::GrabarFactura);
             pulsaFa(Facturas::VolverDeLaFactura);
         },
         [this] { return fa()->Facturas(); }, 5,
         [this, dosSi] {
             pulsaFa(Facturas::Borrar);
             dosSi();
             pulsaFa(Facturas::GrabarFactura);
         }},
        {"teachers", "TBBS81PE", "PE81DNI",
         [this] {
             // The teachers hang from an invoice, so one is stored first. Its id, 4, is the
             // PE81IDGA of the three teachers inserted below; with another id they would not
             // belong to the invoice that is opened.
             factura(4, "06");
             for (const char* dni : {"30000003", "30000005", "30000006"})
                 TempProgramFolder::exec(
                     tr, {QString("INSERT INTO TBBS81PE (PE81NIF, PE81DISC, PE81NEXP, PE81IDAC, "
                                  "PE81IDGA, PE81DNI, PE81LETR, PE81NOM, PE81APE1, PE81OK) VALUES "
                                  "('B22222222', '001', 31, 1, 4, '%1', 'Z', 'ANE', 'UNO', 0)")
                              .arg(QLatin1String(dni))});
         },
         [this] {
             abreGastos();
             // Modificar works on the current row, so the single invoice is selected before it is
             // pressed. The teachers are then reached from that invoice's page.
             fa()->Facturas()->setCurrentRow(1);
             pulsaFa(Facturas::Modificar);
             pulsaFa(Facturas::Profesorado);
         },
         [this] {
             pulsaFa(Facturas::AnadirProfesor);
             Teclea_Y_Deja(fa()->txtDato(11), "12345678");
             // Z is the letter that belongs to 12345678: the remainder of dividing it by 23 is 14,
             // which gives Z in the standard table for Spanish identity numbers.
             Teclea_Y_Deja(fa()->txtDato(12), "Z");
             Teclea_Y_Deja(fa()->txtDato(13), "MIREN");
             Teclea_Y_Deja(fa()->txtDato(14), "ARANA");
             pulsaFa(Facturas::GrabarProfesor);
             pulsaFa(Facturas::VolverDelProfesor);
         },
         [this] {
             pulsaFa(Facturas::ModificarProfesor);
             Teclea_Y_Deja(fa()->txtDato(14), "BERRIA");
             pulsaFa(Facturas::GrabarProfesor);
             pulsaFa(Facturas::VolverDelProfesor);
         },
         [this] { return fa()->Profesorado(); }, 1,
         [this, dosSi] {
             pulsaFa(Facturas::BorrarProfesor);
             dosSi();
             pulsaFa(Facturas::GrabarProfesor);
         }},
        personas("speakers", "PO", 7, dosSi),
        personas("attendees", "AS", 6, dosSi),
    };
}

// The speakers ("PO") or attendees ("AS") of seminar 1, opened from the
// seminar in modify mode.
ListasAltaTest::Lista ListasAltaTest::personas(const char* psNombre, const char* psTipo,
                                               int piColumna, std::function<void()> pfDosSi) {
    // Compares the characters, not the pointers. "AS" selects the attendees' table, key and
    // button; another value falls to the speakers', so one description serves both lists.
    const bool asistentes = QLatin1String(psTipo) == QLatin1String("AS");
    return {psNombre,
            asistentes ? "TBBS12AS" : "TBBS12PO",
            asistentes ? "12ASIDAS" : "12POIDPO",
            [this, psTipo] {
                // The seminar is stored before its people, who are attached to it by the 1 passed
                // to persona.
                seminario(1);
                for (int id : {3, 5, 6}) persona(psTipo, 1, id, false);
            },
            [this, asistentes] {
                camina(kSeminarios);
                ASSERT_NE(semin(), nullptr);
                // Makes the seminar just seeded the current row, as Modificar opens that one and
                // the people's button then works from it.
                semin()->Lista()->setCurrentRow(1);
                Pulsa(semin()->Boton(Seminarios::Modificar));
                Pulsa(semin()->Boton(asistentes ? Seminarios::Asistentes : Seminarios::Ponentes));
            },
            [this] {
                Pulsa(ponen()->Boton(Personas::Anadir));
                ponen()->txtLinea(2)->setText("ANE");
                ponen()->txtLinea(3)->setText("URIA");
                Pulsa(ponen()->Boton(Personas::Grabar));
                Pulsa(ponen()->Boton(Personas::VolverDeLaPersona));
            },
            [this] {
                Pulsa(ponen()->Boton(Personas::Modificar));
                ponen()->txtLinea(3)->setText("BERRIA");
                Pulsa(ponen()->Boton(Personas::Grabar));
                Pulsa(ponen()->Boton(Personas::VolverDeLaPersona));
            },
            [this] { return ponen() ? ponen()->Lista() : nullptr; },
            piColumna,
            [this, pfDosSi] {
                Pulsa(ponen()->Boton(Personas::Borrar));
                // The two answers arrive as a function because the helper that queues them is
                // local to listas; it is copied into this callable and stays usable after both
                // methods have returned.
                pfDosSi();
                Pulsa(ponen()->Boton(Personas::Grabar));
            }};
}

TEST_P(ListasAltaTest, ANewRowComesBackCurrentAndADeleteTakesOnlyIt) {
    // The vector lives until the loop ends, and returning from inside it keeps the entry valid
    // throughout the run. Only the chosen entry's steps are executed, so the other lists leave no
    // rows behind.
    for (const Lista& l : listas())
        if (QLatin1String(l.nombre) == QLatin1String(GetParam())) return prueba(l);
    // Reached only when no entry has the parameter's name, so a misspelt name fails instead of
    // passing with nothing checked.
    FAIL() << "no list " << GetParam();
}

// Uses the same descriptions but hands the run to the shared helper, together with the query
// function and modal. The modify callable of each entry is there for this case, as prueba does not
// call it.
TEST_P(ListasAltaTest, TheRowWorkedOnComesBackCurrentAndADeleteTakesOnlyIt) {
    for (const Lista& l : listas())
        if (QLatin1String(l.nombre) == QLatin1String(GetParam()))
            return kestro::test::Prueba_Fila_Trabajada(l, consulta(), modal);
    FAIL() << "no list " << GetParam();
}

// Twelve names by two tests give 24 cases. Each name must equal the first value of an entry in
// listas or personas; an entry whose name is not given here is never run.
INSTANTIATE_TEST_SUITE_P(Listas, ListasAltaTest,
                         ::testing::Values("seminars", "speakers", "attendees", "publications",
                                           "models", "practices", "staff", "premises", "equipment",
                                           "participants", "invoices", "teachers"));

}  // namespace
