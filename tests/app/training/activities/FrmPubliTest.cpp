/*
 * Works the FrmPubli screen, a list of publications with a detail for each, and checks what it
 * stores in TBBS1202. The tests follow a publication code from its separate boxes to one stored
 * text and back, the completeness flag of the list through saves and a declined delete, and the
 * dates passed to the action on leaving for the menu.
 */
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "app/training/activities/Actividades.h"
#include "tests/app/training/activities/ActividadesFixture.h"

namespace {

using kestro::test::ActividadesTest;
using kestro::test::Publicaciones;
using kestro::test::Pulsa;
using kestro::test::TempProgramFolder;

// Ends in a condition, so a test can append a further AND to it.
const QString kFila1202 =
    QStringLiteral(" FROM TBBS1202 WHERE [1202NIF]='B22222222' AND [1202NEXP]=31 AND [1202IDAC]=1");

class PublicacionesTest : public ActividadesTest {
  protected:
    // The day is 10 plus the id, so publication 1 falls on 11 May and publication 3 on 13 May. Ids
    // above 21 would give an impossible date.
    void publicacion(int piId, bool pbOK) {
        TempProgramFolder::exec(
            tr, {QString("INSERT INTO TBBS1202 ([1202NIF], [1202DISC], [1202NEXP], [1202IDAC], "
                         "[1202IDPU], [1202FEPU], [1202NEJE], [1202TIPU], [1202ISIS], [1202TITU], "
                         "[1202OK]) VALUES ('B22222222', '001', 31, 1, %1, '2005-05-%2', 100, "
                         "'ISSN', '1234-5678', 'REVISTA %1', %3)")
                     .arg(piId)
                     .arg(10 + piId)
                     .arg(pbOK ? -1 : 0)});
    }
    // Fills what a save needs apart from the code type and its parts, which each test sets itself.
    void rellena() {
        publi()->txtLinea(0)->setText("01/06/2005");
        publi()->txtNumero(0)->setText("500");
        publi()->txtLinea(2)->setText("GUIA DE EMPLEO");
    }
};

TEST_F(PublicacionesTest, TheCodeIsJoinedFromItsPartsAndSplitBack) {
    camina(kPublicaciones);
    ASSERT_NE(publi(), nullptr);
    // Option 0 joins four parts and option 1 the first two, with hyphens. The third case is
    // refused because its second part has two digits where the accepted one has three, and the
    // last because no option is chosen.
    struct Caso {
        int opcion;  // -1 none
        const char* partes[4];
        const char* guardado;  // "" nothing saved
        int mensaje;
    } casos[] = {
        {0, {"84", "123", "4567", "X"}, "84-123-4567-X", 8021},
        {1, {"1234", "567X", "", ""}, "1234-567X", 8021},
        {0, {"84", "12", "4567", "X"}, "", 8003},
        {-1, {"84", "123", "4567", "X"}, "", 8100},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.guardado);
        // Each case starts from an empty table, so the code read back can come from no other case.
        TempProgramFolder::exec(tr, {"DELETE FROM TBBS1202"});
        Pulsa(publi()->Boton(Publicaciones::Anadir));
        rellena();
        if (c.opcion >= 0) publi()->optDato(c.opcion)->click();
        for (int p = 1; p <= 4; ++p) publi()->Parte(p)->setText(QLatin1String(c.partes[p - 1]));
        modal.clear();
        Pulsa(publi()->Boton(Publicaciones::Grabar));
        ASSERT_EQ(modal.count(), 1);
        EXPECT_EQ(modal.last().text, Texto(c.mensaje));
        // MAX over no rows is NULL, which IFNULL turns into the empty text that stands for nothing
        // saved.
        EXPECT_EQ(enTR("SELECT IFNULL(MAX([1202ISIS]), '')" + kFila1202),
                  QLatin1String(c.guardado));
        Pulsa(publi()->Boton(Publicaciones::Volver));
        // The case without an option has an empty guardado, so -1 never reaches optDato below.
        if (*c.guardado) {
            // Opened again, the stored code comes back in its parts.
            publi()->Lista()->setCurrentRow(1);
            Pulsa(publi()->Boton(Publicaciones::Modificar));
            for (int p = 1; p <= 4; ++p)
                EXPECT_EQ(publi()->Parte(p)->text(), QLatin1String(c.partes[p - 1]));
            EXPECT_TRUE(publi()->optDato(c.opcion)->isChecked());
            Pulsa(publi()->Boton(Publicaciones::Volver));
        }
    }
}

TEST_F(PublicacionesTest, TheListFlagIsThatOfTheWholeList) {
    publicacion(1, false);
    camina(kPublicaciones);
    ASSERT_NE(publi(), nullptr);
    // The one stored publication is incomplete, which is the starting point for the save that
    // follows.
    EXPECT_FALSE(actividades::Lista_Completa("1202", false));
    Pulsa(publi()->Boton(Publicaciones::Anadir));
    rellena();
    publi()->optDato(1)->click();
    publi()->Parte(1)->setText("1111");
    publi()->Parte(2)->setText("2222");
    Pulsa(publi()->Boton(Publicaciones::Grabar));
    EXPECT_EQ(enTR("SELECT COUNT(*)" + kFila1202 + " AND [1202OK]=-1"), "1");
    // One complete publication does not make up for the incomplete one.
    EXPECT_EQ(vgsOKESTR, "F");
    EXPECT_TRUE(vgbOKPI);
    EXPECT_TRUE(vgbOKPF);
    // Declining a delete reports the list as it stands.
    TempProgramFolder::exec(tr, {"UPDATE TBBS1202 SET [1202OK]=-1"});
    Pulsa(publi()->Boton(Publicaciones::Volver));
    publi()->Lista()->setCurrentRow(1);
    Pulsa(publi()->Boton(Publicaciones::Borrar));
    modal.press("No");
    Pulsa(publi()->Boton(Publicaciones::Grabar));
    EXPECT_EQ(enTR("SELECT COUNT(*)" + kFila1202), "2");
    // Refusing the delete leaves both rows, and the flag is still worked out anew.
    EXPECT_EQ(vgsOKESTR, "T");
}

// The ids skip 2, so the action's dates must come from the publications themselves: 10 + 1 gives
// the 11th as start and 10 + 3 the 13th as end.
TEST_F(PublicacionesTest, MenuPrincipalStoresNoHoursAndThePublicationDates) {
    publicacion(1, true);
    publicacion(3, true);
    camina(kPublicaciones);
    ASSERT_NE(publi(), nullptr);
    Pulsa(publi()->Boton(Publicaciones::MenuPrincipal));
    // SQLite writes a real zero as 0.0, and a NULL in any of the three columns would make the
    // whole text NULL.
    EXPECT_EQ(columna("BSTRHORA || '|' || BSTRFINI || '|' || BSTRFFIN"),
              "0.0|2005-05-11|2005-05-13");
}

}  // namespace
