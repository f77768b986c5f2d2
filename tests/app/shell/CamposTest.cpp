/*
 * Checks that Actualiza_Campo writes one value to a database row and mirrors it in the matching
 * entry of an in-memory T_Registro. The fixture seeds neighbouring rows and loads a screen with a
 * hidden key box; a test then picks the row through the vgi/vgs globals or that box, makes the
 * call, and reads back both table and collection. A call carries a flag, a number, a text and an
 * amount, and the field's name decides which of them is stored.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMessageBox>

#include "app/shell/ModFunci/Campos.h"
#include "tests/app/shell/AccionFixture.h"
#include "tests/app/shell/EnCadaIdioma.h"
#include "tests/app/shell/RegistroPrueba.h"
#include "tests/support/ModalRecorder.h"

using kestro::Value;
using kestro::test::ModalRecorder;

namespace {

class Campos : public AccionFixture {
  protected:
    void SetUp() override {
        AccionFixture::SetUp();
        abreFormacion();
        vgsIdioma = "C";
        vgiNumIdioma = 1;
        vgiAccId = 12;
        // The three TBBS1302 rows are near misses of one another: 12/3 and 11/4 each share one key
        // part with 12/4, so an update that ignores either part shows up. The NIF holds an
        // apostrophe, doubled here for SQL.
        exec(tr(), {"INSERT INTO TBBS1302 ([1302NIF], [1302DISC], [1302NEXP], [1302IDAC], "
                    "[1302IDPR]) VALUES ('B0''12345', '001', 5, 12, 3), ('B0''12345', '001', 5, "
                    "12, 4), ('B0''12345', '001', 5, 11, 4)",
                    "INSERT INTO TBBS1201 ([1201NIF], [1201DISC], [1201NEXP], [1201IDAC], "
                    "[1201IDSJ]) VALUES ('B0''12345', '001', 5, 12, 1), ('B0''12345', '001', 5, "
                    "12, 2)"});
        registro.Conoce("FrmSemin", [this] {
            auto* f = new QWidget;
            caja = new QLineEdit(f);
            caja->setObjectName("txtIDSJ");
            caja->hide();
            return f;
        });
        // The tests use caja without a null check, so the screen has to be built here, after
        // Conoce has registered how.
        registro.Carga("FrmSemin");
    }
    // Every entry starts as "viejo", so an entry the call did not touch can be told apart. Campo()
    // counts from 1 in the order of nombres.
    static T_RegistroPtr coleccion(const QString& tabla, const QStringList& nombres) {
        auto r = std::make_shared<T_Registro>(tabla);
        for (const QString& n : nombres) r->Add(T_Campo(n, Value("viejo"), Value(-1), Value(11)));
        return r;
    }
    // Gives one mark per seminar in key order, "-" for null: "-|O'Neill" means row 1 is untouched
    // and row 2 written.
    QString seminarios() const {
        return scalar(tr(),
                      "SELECT GROUP_CONCAT(IFNULL([1201NOAS],'-'), '|') FROM (SELECT "
                      "[1201NOAS] FROM TBBS1201 ORDER BY [1201IDSJ])");
    }

    RegistroPrueba registro;
    // Owned by its parent widget; null until the FrmSemin builder runs.
    QLineEdit* caja = nullptr;
};

TEST_F(Campos, PracticeFlagUpdatesOnlyItsRowAndTheCollectionEntry) {
    vgiSubId = 4;
    auto r = coleccion("TBBS1302", {"1302PARE", "1302ok", "1302OK"});
    ModalRecorder boxes;
    Actualiza_Campo(r, "1302OK", true, 0, "", 0);
    EXPECT_EQ(boxes.count(), 0);
    // True is stored as -1, and the rows left alone keep 0.
    EXPECT_EQ(scalar(tr(),
                     "SELECT GROUP_CONCAT([1302IDAC]||'/'||[1302IDPR]||'='||[1302OK], ' ') "
                     "FROM (SELECT * FROM TBBS1302 ORDER BY [1302IDAC], [1302IDPR])"),
              "11/4=0 12/3=0 12/4=-1");
    // The first entry of that name in capital letters, whatever its case.
    EXPECT_EQ(r->Campo(2).Valor(), Value(true));
    // Only the value changes: the -1 and 11 given by coleccion read back as true and "11", and the
    // name keeps its own case.
    EXPECT_EQ(r->Campo(2).Obliga(), Value(true));
    EXPECT_EQ(r->Campo(2).Tipo(), Value("11"));
    EXPECT_EQ(r->Campo(2).Nombre(), "1302ok");
    EXPECT_EQ(r->Campo(1).Valor(), Value("viejo"));
    EXPECT_EQ(r->Campo(3).Valor(), Value("viejo"));

    Actualiza_Campo(r, "1302OK", false, 0, "", 0);
    EXPECT_EQ(scalar(tr(), "SELECT [1302OK] FROM TBBS1302 WHERE [1302IDAC]=12 AND [1302IDPR]=4"),
              "0");
    EXPECT_EQ(r->Campo(2).Valor(), Value(false)) << "the last value in both places";
}

TEST_F(Campos, SeminarRowByTheScreensHiddenKeyBox) {
    // The box, not vgiSubId, picks the row here: "2" matches 1201IDSJ 2.
    caja->setText("2");
    auto r = coleccion("TBBS1201", {"1201NOAS"});
    Actualiza_Campo(r, "1201NOAS", false, 0, "O'Neill", 0);
    EXPECT_EQ(seminarios(), "-|O'Neill");
    EXPECT_EQ(r->Campo(1).Valor(), Value("O'Neill"));
}

TEST_F(Campos, AKeyBoxWithoutANumberSkipsTheStatementWithAMessage) {
    // "2 OR 1=1" starts with a digit yet must be refused whole; pasted into the condition it would
    // match every row.
    for (const char* texto : {"", "2 OR 1=1", "x"}) {
        SCOPED_TRACE(texto);
        caja->setText(texto);
        auto r = coleccion("TBBS1201", {"1201PONE"});
        ModalRecorder boxes;
        Actualiza_Campo(r, "1201PONE", false, 7, "", 0);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_TRUE(boxes.last().text.contains("1201PONE"));
        EXPECT_EQ(scalar(tr(), "SELECT COUNT(*) FROM TBBS1201 WHERE [1201PONE] IS NOT NULL"), "0");
        EXPECT_EQ(r->Campo(1).Valor(), Value(int16_t(7))) << "the screen's record still follows";
    }
}

TEST_F(Campos, AKeyBoxWithoutANumberIsToldInTheUsersLanguage) {
    caja->setText("x");
    kestro::test::En_Cada_Idioma(
        "El identificador del registro en pantalla no es un número; el campo 1201PONE no se ha "
        "guardado.",
        "Pantailako erregistroaren identifikatzailea ez da zenbaki bat; 1201PONE eremua ez da "
        "gorde.",
        [] { Actualiza_Campo(coleccion("TBBS1201", {"1201PONE"}), "1201PONE", false, 7, "", 0); });
}

TEST_F(Campos, AmountGoesToTheTableWithAPointAndToTheCollectionAsShown) {
    abreProyecto();
    // Two rows differ only in subtype; the amount must reach '80' and leave 'AC' null.
    exec(la(), {"INSERT INTO TBBSILPR_J (BSLA_NIF, BSLA_DISCRIMI, BSLA_SUBTIPO, BSLA_IDPRO) VALUES"
                " ('B0''12345', '001', '80', 12), ('B0''12345', '001', 'AC', 12)"});
    auto r = coleccion("TBBSILPR_J", {"bsla_ingent"});
    Actualiza_Campo(r, "BSLA_INGENT", false, 0, "", 1234.5);
    EXPECT_EQ(scalar(la(), "SELECT BSLA_INGENT FROM TBBSILPR_J WHERE BSLA_SUBTIPO='80'"), "1234.5");
    EXPECT_EQ(
        scalar(la(), "SELECT IFNULL(BSLA_INGENT,'-') FROM TBBSILPR_J WHERE BSLA_SUBTIPO='AC'"),
        "-");
    // The same 1234.5 is held as text with a point for thousands and a decimal comma.
    EXPECT_EQ(r->Campo(1).Valor(), Value("1.234,5"));
}

TEST_F(Campos, ParticipantHoursByTheParticipantsKey) {
    vgiSubId = 2;
    vgsParDNI = "1234'X";
    exec(tr(), {"INSERT INTO TBBSPARTR (BSPANIFP, BSPADISP, BSPASUB, BSPANEXP, BSPAIDAC, BSPAIDSA,"
                " BSPADNI) VALUES ('B0''12345', '001', 'GV', 5, 12, 2, '1234''X'),"
                " ('B0''12345', '001', 'GV', 5, 12, 1, '1234''X')"});
    // With no collection to mirror into, the table is still updated.
    Actualiza_Campo(nullptr, "BSPAHORE", false, 40, "", 0);
    EXPECT_EQ(scalar(tr(),
                     "SELECT GROUP_CONCAT(BSPAIDSA||'='||IFNULL(BSPAHORE,'-'), ' ') FROM "
                     "(SELECT * FROM TBBSPARTR ORDER BY BSPAIDSA)"),
              "1=- 2=40");
}

TEST_F(Campos, UnknownCodeAndUnopenedDatabaseChangeNothing) {
    auto r = coleccion("TBBS1302", {"1302OK"});
    {
        ModalRecorder boxes;
        Actualiza_Campo(r, "1302XX", true, 0, "", 0);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, "FALTA");
        EXPECT_EQ(boxes.last().buttons.size(), 1);
    }
    {
        vgsBasePrograma = "NOEXISTE.mdb";
        ModalRecorder boxes;
        Actualiza_Campo(r, "1302OK", true, 0, "", 0);
        EXPECT_EQ(boxes.count(), 1);
    }
    // Unlike a bad key box, these two failures leave the collection alone as well.
    EXPECT_EQ(r->Campo(1).Valor(), Value("viejo"));
    EXPECT_EQ(scalar(tr(), "SELECT SUM([1302OK]) FROM TBBS1302"), "0");
}

}  // namespace
