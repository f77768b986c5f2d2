// Every list of a training action: a row added and left comes back current,
// and a delete right after takes that row and no other.

#include <QLineEdit>
#include <QRadioButton>
#include <functional>

#include "app/training/FrmPract.h"
#include "platform/ui/ListGrid.h"
#include "tests/app/training/ActividadesFixture.h"

namespace {

using kestro::test::ActividadesTest;
using kestro::test::TempProgramFolder;
using kestro::test::WaitRecorder;

class ListasAltaTest : public ActividadesTest, public ::testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override {
        ActividadesTest::SetUp();
        Registra_FrmPract();
    }
    void TearDown() override {
        ActividadesTest::TearDown();
        Formularios::Quita_Registro("FrmPract");
    }
    FrmPract* pract() { return cargado<FrmPract>("FrmPract"); }
    // The list screen of a table: how to reach it, add a row and leave the
    // detail, the id in its current row, delete, and its ids as stored.
    struct Lista {
        const char* nombre;
        const char* tabla;
        const char* columnaId;
        std::function<void()> prepara;  // two rows of the action before the screen opens
        std::function<void()> abre;
        std::function<void()> anade;  // add, fill, save, back to the list
        std::function<kestro::ui::ListGrid*()> grid;
        int columnaGrid;              // the id's column in the grid
        std::function<void()> borra;  // delete the current row, both questions answered Yes
    };
    QString ids(const Lista& l) {
        return enTR(QString("SELECT GROUP_CONCAT(ID) FROM (SELECT [%1] AS ID FROM %2 ORDER BY 1)")
                        .arg(QLatin1String(l.columnaId), QLatin1String(l.tabla)));
    }
    QString maximo(const Lista& l) {
        return enTR(QString("SELECT MAX([%1]) FROM %2")
                        .arg(QLatin1String(l.columnaId), QLatin1String(l.tabla)));
    }
    void prueba(const Lista& l) {
        SCOPED_TRACE(l.nombre);
        l.prepara();
        l.abre();
        kestro::ui::ListGrid* g = l.grid();
        ASSERT_NE(g, nullptr);
        ASSERT_EQ(g->rowCount(), 2);
        const QString antes = ids(l);
        // The first row is current when the add starts: the new one must take its place.
        g->setCurrentRow(1);
        modal.clear();
        l.anade();
        const QString nuevo = maximo(l);
        ASSERT_EQ(ids(l), antes + "," + nuevo) << "the add saved nothing";
        g = l.grid();
        ASSERT_EQ(g->rowCount(), 3);
        EXPECT_EQ(listas_texto(g->value(l.columnaGrid)), nuevo)
            << "current row " << g->currentRow();
        modal.clear();
        l.borra();
        EXPECT_EQ(ids(l), antes);
    }
    static QString listas_texto(const kestro::Value& v) { return v.toText(); }
    std::vector<Lista> listas();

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
             seminario(3);
             seminario(5);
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
         [this] { return semin()->Lista(); }, 6,
         [this, dosSi] {
             pulsa(semin()->Boton(2));
             dosSi();
             pulsa(semin()->Boton(6));
         }},
        {"publications", "TBBS1202", "1202IDPU",
         [publicacion] {
             publicacion(3);
             publicacion(5);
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
         [this] { return publi()->Lista(); }, 12,
         [this, dosSi] {
             pulsa(publi()->Boton(2));
             dosSi();
             pulsa(publi()->Boton(7));
         }},
        {"models", "TBBS1301", "1301IDPR",
         [maqueta] {
             maqueta(3);
             maqueta(5);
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
         [this] { return maque()->Lista(); }, 16,
         [this, dosSi] {
             pulsa(maque()->Boton(2));
             dosSi();
             pulsa(maque()->Boton(7));
         }},
        {"practices", "TBBS1302", "1302IDPR",
         [practica] {
             practica(3);
             practica(5);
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
         [this] { return pract()->Practicas(); }, 25,
         [this, dosSi] {
             pulsa(pract()->Boton(2));
             dosSi();
             pulsa(pract()->Boton(7));
         }},
    };
}

TEST_P(ListasAltaTest, ANewRowComesBackCurrentAndADeleteTakesOnlyIt) {
    for (const Lista& l : listas())
        if (QLatin1String(l.nombre) == QLatin1String(GetParam())) return prueba(l);
    FAIL() << "no list " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Listas, ListasAltaTest,
                         ::testing::Values("seminars", "publications", "models", "practices"));

}  // namespace
