/*
 * Checks Carga_Datos_Centro, which copies a centre's data from the program database into the
 * vgsCentro globals. The fixture builds a small database and sets the record key in globals; each
 * test then calls the function and compares the globals as one list. The key is tax number,
 * discriminator, file number and action, and the origin argument picks the table: "ASESO" reads
 * TBBS0901 and "CURSU" reads TBBS0904. The globals outlive a test, so each test resets them before
 * setting its own.
 */
#include <gtest/gtest.h>

#include <QScopeGuard>

#include "app/shell/ModFunci/Centro.h"
#include "app/shell/ModVarCom.h"
#include "tests/support/ModalRecorder.h"
#include "tests/support/ShippedDatabases.h"
#include "tests/support/TempProgramFolder.h"

using kestro::test::ModalRecorder;
using kestro::test::TempProgramFolder;

namespace {

// Four key columns come first, then fifteen text columns. fila inserts by position, so a column
// added or moved here must be matched there.
QString tabla(const QString& p) {
    QString s = "CREATE TABLE TBBS" + p + " ([" + p + "NIF] TEXT(9), [" + p + "DISC] TEXT(3), [" +
                p + "NEXP] SMALLINT, [" + p + "IDAC] SMALLINT";
    for (const char* c : {"FJC", "NIFC", "DISCC", "NOCE", "DIRE", "CPOS", "MUNI", "TFFI", "TFMO",
                          "FAX", "MAIL", "DICE", "DNIR", "RESP", "TICE"})
        s += ", [" + p + c + "] TEXT(50)";
    return s + ")";
}

// fax goes in as raw SQL so that a caller can pass NULL or a quoted literal. Quotes in nif are
// doubled (A'1 becomes 'A''1'), but nombre is inserted as it stands and must hold no apostrophe.
QString fila(const QString& p, const QString& nif, int accion, const QString& nombre,
             const char* fax) {
    return "INSERT INTO TBBS" + p + " VALUES ('" + QString(nif).replace("'", "''") +
           "', '001', 7, " + QString::number(accion) + ", 'B', 'G48000000', '002', '" + nombre +
           "', 'Calle 1', '48001', '48020', '944000000', "
           "'600000000', " +
           fax + ", 'c@e.es', 'Dir', '11111111', 'Resp', '01')";
}

class CargaDatosCentro : public ::testing::Test {
  protected:
    void SetUp() override {
        ModVarCom::Reinicia();
        vgsIdioma = "C";
        vgiNumIdioma = 1;
        vgsRutaBases = folder.basesPath();
        vgsBasePrograma = "BDTR05.mdb";
        folder.createDatabase(
            vgsBasePrograma, {tabla("0901"), tabla("0904"), fila("0901", "A'1", 3, "Curso", "NULL"),
                              fila("0904", "A'1", 3, "Asesorado", "'944111111'"),
                              fila("0904", "A'1", 4, "Otra acción", "'1'")});
        // The apostrophe makes the lookup prove that it copes with a quote inside the key.
        vgsEntNIF = "A'1";
        vgsEntDiscri = "001";
        vgiAccExpediente = 7;
        vgiAccId = 3;
    }
    // The order is that of the text columns in tabla and of the values in llena; the comparisons
    // depend on all three agreeing.
    static QStringList centro() {
        return {vgsCentroFJ,        vgsCentroNIF,        vgsCentroDiscri,    vgsCentroNombre,
                vgsCentroDireccion, vgsCentroCP,         vgsCentroMunicipio, vgsCentroTelefono,
                vgsCentroMovil,     vgsCentroFax,        vgsCentroEmail,     vgsCentroDirector,
                vgsCentroDNIResp,   vgsCentroNombreResp, vgsCentroTipo};
    }
    static QStringList llena(const QString& nombre, const QString& fax) {
        return {"B",      "G48000000", "002",       nombre,      "Calle 1",
                "48001",  "48020",     "944000000", "600000000", fax,
                "c@e.es", "Dir",       "11111111",  "Resp",      "01"};
    }
    // Leaves old text behind, so that a field the function empties can be told from one it does
    // not touch.
    static void previos() {
        for (QString* v : {&vgsCentroFJ, &vgsCentroNombre, &vgsCentroFax, &vgsCentroTipo})
            *v = "previo";
    }
    TempProgramFolder folder;
};

}  // namespace

TEST_F(CargaDatosCentro, CopiesTheCentreOfTheSameAction) {
    struct Case {
        const char* origen;
        int accion;
        QStringList espera;
    } cases[] = {
        {"ASESO", 3, llena("Curso", "")},  // its fax is null
        {"CURSU", 3, llena("Asesorado", "944111111")},
        {"CURSU", 4, llena("Otra acción", "1")},
        {"ASESO", 4, QStringList(15, QString())},  // no course record: all emptied
    };
    // Action 4 exists in TBBS0904 alone, so the same key finds a record for "CURSU" and none for
    // "ASESO". In that last case the globals still hold the previous centre, and all fifteen must
    // be cleared without a message.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.origen << " " << c.accion);
        previos();
        vgiAccId = int16_t(c.accion);
        ModalRecorder boxes;
        Carga_Datos_Centro(c.origen);
        EXPECT_EQ(boxes.count(), 0);
        EXPECT_EQ(centro(), c.espera);
    }
}

TEST_F(CargaDatosCentro, AnUnreadableDatabaseKeepsTheValues) {
    previos();
    const QStringList antes = centro();
    vgsBasePrograma = "NOEXISTE.mdb";
    ModalRecorder boxes;
    Carga_Datos_Centro("ASESO");
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(centro(), antes);
    vgsBasePrograma = "BDTR05.mdb";
    // The database can be read again here, so the values stay because "OTRO" is not a known
    // origin.
    Carga_Datos_Centro("OTRO");
    EXPECT_EQ(centro(), antes);
}

TEST(CargaDatosCentroShipped, ReadsTheShippedTrainingDatabase) {
    TempProgramFolder folder;
    kestro::test::buildShippedDatabases(folder);
    ModVarCom::Reinicia();
    // The program's globals go back however the test ends.
    const auto reinicia = qScopeGuard([] { ModVarCom::Reinicia(); });
    vgsRutaBases = folder.basesPath();
    vgsBasePrograma = kestro::test::shippedFileName("BASTR");
    // Fills the key and two centre columns; the test asserts nothing about the columns left out.
    TempProgramFolder::exec(vgsRutaBases + vgsBasePrograma,
                            {"INSERT INTO TBBS0904 ([0904NIF], [0904DISC], [0904NEXP], [0904IDAC], "
                             "[0904NOCE], [0904TICE]) VALUES ('A1', '001', 7, 3, 'Centro', '02')"});
    vgsEntNIF = "A1";
    vgsEntDiscri = "001";
    vgiAccExpediente = 7;
    vgiAccId = 3;
    ModalRecorder boxes;
    Carga_Datos_Centro("CURSU");
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(vgsCentroNombre, "Centro");
    EXPECT_EQ(vgsCentroTipo, "02");
}
