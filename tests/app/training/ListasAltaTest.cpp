// Every list of a training action: a row added or changed and left comes
// back current, whichever row was current before, and a delete right after
// takes that row and no other.

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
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
#include "tests/app/training/activities/ActividadesFixture.h"
#include "tests/support/ListaTrabajada.h"

namespace {

using kestro::test::ActividadesTest;
using kestro::test::TempProgramFolder;
using kestro::test::WaitRecorder;

class ListasAltaTest : public ActividadesTest, public ::testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override {
        ActividadesTest::SetUp();
        Registra_FrmPract();
        Registra_frmTRCO();
        Registra_FrmPARDE();
        Registra_Selectores();
        Registra_frmTRFA();
        Registra_FrmTRIN();
    }
    void TearDown() override {
        ActividadesTest::TearDown();
        Formularios::Quita_Registro("FrmPract");
        Formularios::Quita_Registro("frmTRCO");
        for (const char* f : {"FrmPARDE", "frmTRFA", "FrmTRIN"}) Formularios::Quita_Registro(f);
    }
    FrmPract* pract() { return cargado<FrmPract>("FrmPract"); }
    frmTRCO* co() { return cargado<frmTRCO>("frmTRCO"); }
    frmTRFA* fa() { return cargado<frmTRFA>("frmTRFA"); }
    void pulsaFa(int boton) {
        fa()->Boton(boton)->click();
        kestro::test::borraPendientes();
    }
    // The external expenses from the menu, with an invoice regime given.
    void abreGastos() {
        fila("BSTRREDE='A', BSTRPRAP=0");
        abreMenu();
        menu()->Boton(5)->click();
        kestro::test::borraPendientes();
        ASSERT_NE(fa(), nullptr);
    }
    void factura(int id, const char* iden) {
        TempProgramFolder::exec(
            tr, {QString("INSERT INTO TBBS81GA (GA81NIF, GA81DISC, GA81NEXP, GA81IDAC, GA81IDGA, "
                         "GA81NDOC, GA81IDEN, GA81PROV, GA81IMFA, GA81IIVA, GA81IMPU, GA81IMPO, "
                         "GA81OK) VALUES ('B22222222', '001', 31, 1, %1, '%1', '%2', 'Prov', 100, "
                         "0, 100, 100, 0)")
                     .arg(id)
                     .arg(QLatin1String(iden))});
    }
    void pulsaCo(int boton) { pulsa(co()->Boton(boton)); }
    // The own-costs screen from the menu, then its section button.
    void abreCostes(int piSeccion) {
        abreMenu();
        vgsEntRazon = "Beta";
        menu()->Boton(6)->click();
        kestro::test::borraPendientes();
        ASSERT_NE(co(), nullptr);
        co()->show();
        pulsaCo(piSeccion);
    }
    // Typed and left, as the user does.
    static void deja(QLineEdit* campo, const QString& texto) {
        campo->setText(texto);
        QFocusEvent sale(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(campo, &sale);
    }
    void bien(const char* tabla, const char* p, const char* id, int n, const char* doc) {
        TempProgramFolder::exec(
            tr, {QString("INSERT INTO %1 (%2NIF, %2DISC, %2NEXP, %2IDAC, %2%3, %2NDOC) VALUES "
                         "('B22222222', '001', 31, 1, %4, '%5')")
                     .arg(QLatin1String(tabla), QLatin1String(p), QLatin1String(id))
                     .arg(n)
                     .arg(QLatin1String(doc))});
    }
    using Lista = kestro::test::Lista_Trabajada;
    QString ids(const Lista& l) { return kestro::test::Ids_Lista(l, consulta()); }
    kestro::test::Consulta_Escalar consulta() {
        return [this](const QString& sql) { return enTR(sql); };
    }
    void prueba(const Lista& l) {
        SCOPED_TRACE(l.nombre);
        l.prepara();
        l.abre();
        kestro::ui::ListGrid* g = l.grid();
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(g->rowCount(), 3);
        const QString antes = ids(l);
        // The first row is current when the add starts: the new one must take its place.
        g->setCurrentRow(1);
        modal.clear();
        l.anade();
        const QString nuevo = kestro::test::Id_Nuevo(l, consulta(), antes, modal);
        ASSERT_FALSE(nuevo.isEmpty());
        g = l.grid();
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(g->rowCount(), 4);
        EXPECT_EQ(g->value(l.columnaGrid).toText(), nuevo) << "current row " << g->currentRow();
        modal.clear();
        l.borra();
        EXPECT_EQ(ids(l), antes);
    }
    std::vector<Lista> listas();
    Lista personas(const char* psNombre, const char* psTipo, int piColumna,
                   std::function<void()> pfDosSi);

    WaitRecorder esperas;
};

std::vector<ListasAltaTest::Lista> ListasAltaTest::listas() {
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
    const auto dosSi = [this] {
        modal.press("Sí");
        modal.press("Sí");
    };
    return {
        {"seminars", "TBBS1201", "1201IDSJ",
         [this] {
             for (int id : {3, 5, 6}) seminario(id);
         },
         [this] { camina(kSeminarios); },
         [this] {
             pulsa(semin()->Boton(0));
             semin()->txtLinea(0)->setText("01/03/2005");
             semin()->txtLinea(1)->setText("05/03/2005");
             semin()->txtLinea(2)->setText("TALLER");
             semin()->txtLinea(3)->setText("Bilbao");
             semin()->txtNumero(0)->setText("10");
             pulsa(semin()->Boton(6));
             pulsa(semin()->Boton(7));
         },
         [this] {
             pulsa(semin()->Boton(1));
             semin()->txtLinea(3)->setText("Vitoria");
             pulsa(semin()->Boton(6));
             pulsa(semin()->Boton(7));
         },
         [this] { return semin()->Lista(); }, 6,
         [this, dosSi] {
             pulsa(semin()->Boton(2));
             dosSi();
             pulsa(semin()->Boton(6));
         }},
        {"publications", "TBBS1202", "1202IDPU",
         [publicacion] {
             for (int id : {3, 5, 6}) publicacion(id);
         },
         [this] { camina(kPublicaciones); },
         [this] {
             pulsa(publi()->Boton(0));
             publi()->txtLinea(0)->setText("01/06/2005");
             publi()->txtNumero(0)->setText("500");
             publi()->txtLinea(2)->setText("GUIA DE EMPLEO");
             publi()->optDato(1)->click();
             const char* partes[] = {"1234", "567X", "", ""};
             for (int p = 1; p <= 4; ++p) publi()->Parte(p)->setText(QLatin1String(partes[p - 1]));
             pulsa(publi()->Boton(7));
             pulsa(publi()->Boton(6));
         },
         [this] {
             pulsa(publi()->Boton(1));
             publi()->txtLinea(2)->setText("REVISTA CAMBIADA");
             pulsa(publi()->Boton(7));
             pulsa(publi()->Boton(6));
         },
         [this] { return publi()->Lista(); }, 12,
         [this, dosSi] {
             pulsa(publi()->Boton(2));
             dosSi();
             pulsa(publi()->Boton(7));
         }},
        {"models", "TBBS1301", "1301IDPR",
         [maqueta] {
             for (int id : {3, 5, 6}) maqueta(id);
         },
         [this] { camina(kMaquetas); },
         [this] {
             pulsa(maque()->Boton(0));
             maque()->txtLinea(0)->setText("01/02/2005");
             maque()->txtLinea(1)->setText("30/06/2005");
             maque()->txtLinea(2)->setText("Maqueta nueva");
             maque()->txtLinea(5)->setText("801");
             maque()->txtLinea(7)->setText("Centro");
             maque()->optDato(0)->click();
             pulsa(maque()->Boton(7));
             pulsa(maque()->Boton(6));
         },
         [this] {
             pulsa(maque()->Boton(1));
             maque()->txtLinea(2)->setText("Maqueta cambiada");
             pulsa(maque()->Boton(7));
             pulsa(maque()->Boton(6));
         },
         [this] { return maque()->Lista(); }, 16,
         [this, dosSi] {
             pulsa(maque()->Boton(2));
             dosSi();
             pulsa(maque()->Boton(7));
         }},
        {"practices", "TBBS1302", "1302IDPR",
         [practica] {
             for (int id : {3, 5, 6}) practica(id);
         },
         [this] {
             tipo(1);
             abreMenu();
             vgsAccTipoJus = "1302";
             menu()->Boton(1)->click();
             kestro::test::borraPendientes();
         },
         [this] {
             pulsa(pract()->Boton(0));
             pract()->txtDato(4)->setText("Taller Uno");
             pract()->optDato(2)->click();
             pulsa(pract()->Boton(7));
             pulsa(pract()->Boton(6));
         },
         [this] {
             pulsa(pract()->Boton(1));
             pract()->txtDato(4)->setText("Taller Dos");
             pulsa(pract()->Boton(7));
             pulsa(pract()->Boton(6));
         },
         [this] { return pract()->Practicas(); }, 25,
         [this, dosSi] {
             pulsa(pract()->Boton(2));
             dosSi();
             pulsa(pract()->Boton(7));
         }},
        // Listed by document number: the new one comes first, not last.
        {"staff", "TBBS82PE", "PE82IDPE",
         [this] {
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
         [this] { abreCostes(3); },
         [this] {
             pulsaCo(7);
             deja(co()->txtDato(0), "12345678");
             deja(co()->txtDato(11), "1");
             QComboBox* c = co()->cmboDato(0);
             for (int i = 0; i < c->count(); ++i)
                 if (c->itemText(i).startsWith("02")) c->setCurrentIndex(i);
             pulsaCo(23);  // its certificate, filled and left
             pulsaCo(25);
             pulsaCo(11);
             pulsaCo(10);
         },
         [this] {
             pulsaCo(8);
             deja(co()->txtDato(11), "2");
             pulsaCo(11);
             pulsaCo(10);
         },
         [this] { return co()->Costes(); }, 23,
         [this, dosSi] {
             pulsaCo(9);
             dosSi();
             pulsaCo(11);
         }},
        {"premises", "TBBS82LO", "LO82IDLO",
         [this] {
             bien("TBBS82LO", "LO82", "IDLO", 3, "5");
             bien("TBBS82LO", "LO82", "IDLO", 5, "8");
             bien("TBBS82LO", "LO82", "IDLO", 6, "9");
         },
         [this] { abreCostes(4); },
         [this] {
             pulsaCo(13);
             deja(co()->txtDato(12), "1");
             pulsaCo(17);
             pulsaCo(16);
         },
         [this] {
             pulsaCo(14);
             deja(co()->txtDato(12), "2");
             pulsaCo(17);
             pulsaCo(16);
         },
         [this] { return co()->Locales(); }, 13,
         [this, dosSi] {
             pulsaCo(15);
             dosSi();
             pulsaCo(17);
         }},
        {"equipment", "TBBS82EQ", "EQ82IDEQ",
         [this] {
             bien("TBBS82EQ", "EQ82", "IDEQ", 3, "5");
             bien("TBBS82EQ", "EQ82", "IDEQ", 5, "8");
             bien("TBBS82EQ", "EQ82", "IDEQ", 6, "9");
         },
         [this] { abreCostes(5); },
         [this] {
             pulsaCo(13);
             deja(co()->txtDato(12), "1");
             pulsaCo(17);
             pulsaCo(16);
         },
         [this] {
             pulsaCo(14);
             deja(co()->txtDato(12), "2");
             pulsaCo(17);
             pulsaCo(16);
         },
         [this] { return co()->Equipamiento(); }, 11,
         [this, dosSi] {
             pulsaCo(15);
             dosSi();
             pulsaCo(17);
         }},
        // Listed by identity number: the new one comes first, not last.
        {"participants", "TBBSPARTR", "BSPADNI",
         [this] {
             for (const char* dni : {"30000003", "30000005", "30000006"}) participante({dni});
         },
         [this] { abreLista(3); },
         [this] {
             pulsa(lista()->Boton(0));
             FrmMPAR* m = menuParticipante(false);
             ASSERT_NE(m, nullptr);
             pulsa(m->Boton(1));
             auto* d = cargado<FrmPARDE>("FrmPARDE");
             ASSERT_NE(d, nullptr);
             d->txtDato(0)->setText("12345678");
             d->txtDato(1)->setText(Letra_NIF_Persona("12345678"));
             d->txtDato(2)->setText("ANA");
             d->txtDato(3)->setText("RUIZ");
             d->cmboDato(0)->setCurrentIndex(1);
             d->cmboDato(2)->setCurrentIndex(1);
             pulsa(qobject_cast<QToolButton*>(d->Boton(1)));
             pulsa(qobject_cast<QToolButton*>(d->Boton(0)));
             pulsa(menuParticipante(false)->Boton(0));
         },
         [this] {
             pulsa(lista()->Boton(1));
             FrmMPAR* m = menuParticipante(false);
             ASSERT_NE(m, nullptr);
             pulsa(m->Boton(1));
             auto* d = cargado<FrmPARDE>("FrmPARDE");
             ASSERT_NE(d, nullptr);
             d->txtDato(1)->setText(Letra_NIF_Persona(d->txtDato(0)->text()));
             d->txtDato(4)->setText("OTRO");
             d->cmboDato(0)->setCurrentIndex(1);
             d->cmboDato(2)->setCurrentIndex(1);
             pulsa(qobject_cast<QToolButton*>(d->Boton(1)));
             pulsa(qobject_cast<QToolButton*>(d->Boton(0)));
             ASSERT_NE(menuParticipante(false), nullptr);
             pulsa(menuParticipante(false)->Boton(0));
         },
         [this] { return lista() ? lista()->Participantes() : nullptr; }, 1,
         [this, dosSi] {
             dosSi();
             pulsa(lista()->Boton(2));
         }},
        {"invoices", "TBBS81GA", "GA81IDGA",
         [this] {
             for (int id : {3, 5, 6}) factura(id, "03");
         },
         [this] { abreGastos(); },
         [this] {
             pulsaFa(0);
             deja(fa()->txtDato(0), "1");
             QComboBox* c = fa()->cmboDato(0);
             for (int i = 0; i < c->count(); ++i)
                 if (c->itemText(i).startsWith("03")) c->setCurrentIndex(i);
             deja(fa()->txtDato(5), "Proveedor");
             deja(fa()->txtNumero(2), "100");
             deja(fa()->txtNumero(11), "100");
             modal.press("Sí");  // saved with a mandatory field left empty
             pulsaFa(7);
             pulsaFa(6);
         },
         [this] {
             pulsaFa(1);
             deja(fa()->txtDato(5), "Otro proveedor");
             pulsaFa(7);
             pulsaFa(6);
         },
         [this] { return fa()->Facturas(); }, 5,
         [this, dosSi] {
             pulsaFa(2);
             dosSi();
             pulsaFa(7);
         }},
        {"teachers", "TBBS81PE", "PE81DNI",
         [this] {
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
             fa()->Facturas()->setCurrentRow(1);
             pulsaFa(1);
             pulsaFa(8);
         },
         [this] {
             pulsaFa(10);
             deja(fa()->txtDato(11), "12345678");
             deja(fa()->txtDato(12), "Z");
             deja(fa()->txtDato(13), "MIREN");
             deja(fa()->txtDato(14), "ARANA");
             pulsaFa(14);
             pulsaFa(13);
         },
         [this] {
             pulsaFa(11);
             deja(fa()->txtDato(14), "BERRIA");
             pulsaFa(14);
             pulsaFa(13);
         },
         [this] { return fa()->Profesorado(); }, 1,
         [this, dosSi] {
             pulsaFa(12);
             dosSi();
             pulsaFa(14);
         }},
        personas("speakers", "PO", 7, dosSi),
        personas("attendees", "AS", 6, dosSi),
    };
}

// The speakers ("PO") or attendees ("AS") of seminar 1, opened from the
// seminar in modify mode.
ListasAltaTest::Lista ListasAltaTest::personas(const char* psNombre, const char* psTipo,
                                               int piColumna, std::function<void()> pfDosSi) {
    const bool asistentes = QLatin1String(psTipo) == QLatin1String("AS");
    return {psNombre,
            asistentes ? "TBBS12AS" : "TBBS12PO",
            asistentes ? "12ASIDAS" : "12POIDPO",
            [this, psTipo] {
                seminario(1);
                for (int id : {3, 5, 6}) persona(psTipo, 1, id, false);
            },
            [this, asistentes] {
                camina(kSeminarios);
                ASSERT_NE(semin(), nullptr);
                semin()->Lista()->setCurrentRow(1);
                pulsa(semin()->Boton(1));
                pulsa(semin()->Boton(asistentes ? 8 : 9));
            },
            [this] {
                pulsa(ponen()->Boton(0));
                ponen()->txtLinea(2)->setText("ANE");
                ponen()->txtLinea(3)->setText("URIA");
                pulsa(ponen()->Boton(4));
                pulsa(ponen()->Boton(5));
            },
            [this] {
                pulsa(ponen()->Boton(1));
                ponen()->txtLinea(3)->setText("BERRIA");
                pulsa(ponen()->Boton(4));
                pulsa(ponen()->Boton(5));
            },
            [this] { return ponen() ? ponen()->Lista() : nullptr; },
            piColumna,
            [this, pfDosSi] {
                pulsa(ponen()->Boton(2));
                pfDosSi();
                pulsa(ponen()->Boton(4));
            }};
}

TEST_P(ListasAltaTest, ANewRowComesBackCurrentAndADeleteTakesOnlyIt) {
    for (const Lista& l : listas())
        if (QLatin1String(l.nombre) == QLatin1String(GetParam())) return prueba(l);
    FAIL() << "no list " << GetParam();
}

TEST_P(ListasAltaTest, TheRowWorkedOnComesBackCurrentAndADeleteTakesOnlyIt) {
    for (const Lista& l : listas())
        if (QLatin1String(l.nombre) == QLatin1String(GetParam()))
            return kestro::test::Prueba_Fila_Trabajada(l, consulta(), modal);
    FAIL() << "no list " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Listas, ListasAltaTest,
                         ::testing::Values("seminars", "speakers", "attendees", "publications",
                                           "models", "practices", "staff", "premises", "equipment",
                                           "participants", "invoices", "teachers"));

}  // namespace
