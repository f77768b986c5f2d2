/*
 * Checks that Conexion_ADO opens a connection when built and closes it when its block ends,
 * however the block is left, and that Cierra can close it sooner. A second ConnectionPtr declared
 * outside the block lets a test ask whether the connection is open once the guard is gone.
 * ModalRecorder counts the message boxes, which tells a quiet close from a reported failure.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "lib/data/ConexionADO.h"
#include "tests/support/ModalRecorder.h"
#include "tests/support/TempProgramFolder.h"

using kestro::test::ModalRecorder;
using kestro::test::TempProgramFolder;

namespace {

class ConexionADOTest : public ::testing::Test {
  protected:
    void SetUp() override {
        base = folder.createDatabase(
            "BDDG05.mdb", {"CREATE TABLE T (ID INTEGER PRIMARY KEY)", "INSERT INTO T VALUES (1)"});
    }
    TempProgramFolder folder;
    QString base;
    clsAcDat datos;
    ModalRecorder boxes;
};

TEST_F(ConexionADOTest, EveryWayOutOfTheBlockCloses) {
    enum class Salida { Final, Retorno, Excepcion };
    for (Salida salida : {Salida::Final, Salida::Retorno, Salida::Excepcion}) {
        SCOPED_TRACE(int(salida));
        ConnectionPtr vista;
        const auto bloque = [&] {
            Conexion_ADO con(datos, base);
            if (!con) return;
            vista = con;
            RecordsetPtr rs;
            EXPECT_TRUE(datos.RsADO(rs, con, "SELECT ID FROM T"));
            EXPECT_TRUE(con->isOpen());
            if (salida == Salida::Retorno) return;
            if (salida == Salida::Excepcion) throw std::runtime_error("fallo");
        };
        if (salida == Salida::Excepcion)
            EXPECT_THROW(bloque(), std::runtime_error);
        else
            bloque();
        // Null here would mean the open failed and the block returned before copying the pointer,
        // leaving the next check without a subject.
        ASSERT_NE(vista, nullptr);
        EXPECT_FALSE(vista->isOpen());
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ConexionADOTest, AFailedOpenIsReportedOnceAndClosesNothing) {
    {
        Conexion_ADO con(datos, folder.basesPath() + "NOEXISTE.mdb");
        EXPECT_FALSE(con);
        EXPECT_EQ(con.get(), nullptr);
    }
    // Counted after the block, so it also shows that destroying a guard that never opened adds no
    // second message.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith("-2147467259 - ")) << boxes.last().text.toStdString();
}

// Closing early answers as DesConectaADO does, and leaves the block's end nothing to close.
TEST_F(ConexionADOTest, ClosedEarlyTheBlockEndsQuietly) {
    ConnectionPtr vista;
    {
        Conexion_ADO con(datos, base);
        ASSERT_TRUE(con);
        vista = con;
        EXPECT_TRUE(con.Cierra());
        EXPECT_FALSE(con);
        EXPECT_FALSE(vista->isOpen());
        EXPECT_EQ(boxes.count(), 0);
        EXPECT_FALSE(con.Cierra()) << "a second close is reported, as DesConectaADO's is";
        EXPECT_EQ(boxes.count(), 1);
    }
    // The one box comes from the second Cierra; the end of the block added none.
    EXPECT_EQ(boxes.count(), 1);
}

}  // namespace
