/*
 * Exercises the shell's shared variables, which live for the whole process and can be reached both
 * by bare name and as members of vgVarCom. The fixture calls Reinicia before and after each test,
 * so values set by one cannot reach the next. expectInitial holds the expected starting values and
 * is used twice: on fresh state, and again after a test has changed the variables and reset them.
 */
#include <gtest/gtest.h>

#include <QLineEdit>

#include "app/shell/ModVarCom.h"

namespace {

class ModVarComTest : public ::testing::Test {
  protected:
    void SetUp() override { ModVarCom::Reinicia(); }
    void TearDown() override { ModVarCom::Reinicia(); }
};

void expectInitial() {
    EXPECT_TRUE(vgsFicheroIni.isEmpty());
    EXPECT_TRUE(vgsRutaBases.isEmpty());
    EXPECT_TRUE(vgsIdioma.isEmpty());
    EXPECT_EQ(vgiNumIdioma, 0);
    EXPECT_TRUE(vgsEntNIF.isEmpty());
    EXPECT_TRUE(vgsPrograma.isEmpty());
    EXPECT_TRUE(vgsBasePrograma.isEmpty());
    EXPECT_EQ(vgiAccId, 0);
    EXPECT_EQ(vgiFilaAccion, 0);
    EXPECT_EQ(vgiFilaEntidad, 0);
    EXPECT_FALSE(vgbOKDA);
    EXPECT_FALSE(vgbHayFormacion);
    EXPECT_FALSE(vgbConsentimiento);
    EXPECT_EQ(vgdRecuImporte, 0.0);
    EXPECT_TRUE(vgaPantallas.isEmpty());
    EXPECT_TRUE(vgaEstadoAcciones.isEmpty());
    EXPECT_TRUE(vgaEnlacesCombo.isEmpty());
    EXPECT_TRUE(vgaOrdenTabulacion.isEmpty());
    EXPECT_EQ(vgcReparRegistro, nullptr);
    EXPECT_EQ(vgoDescompresor, nullptr);
    EXPECT_EQ(vgoMensaje, nullptr);
    EXPECT_EQ(vgoDatos, nullptr);
}

TEST_F(ModVarComTest, StartsFromTheInitialValues) { expectInitial(); }

TEST_F(ModVarComTest, TheNamesAreTheSharedState) {
    vgsRutaBases = QStringLiteral("/prog/Bases/");
    // 32767 is the largest value an int16_t holds, which is the width the assertion below fixes.
    vgiAccId = 32767;
    vgbOKDP = true;
    EXPECT_EQ(vgVarCom.vgsRutaBases, QStringLiteral("/prog/Bases/"));
    EXPECT_EQ(vgVarCom.vgiAccId, 32767);
    EXPECT_TRUE(vgVarCom.vgbOKDP);
    // Checked at compile time: changing the type of one of these members stops the build.
    static_assert(std::is_same_v<decltype(vgVarCom.vgiAccId), int16_t>);
    static_assert(std::is_same_v<decltype(vgVarCom.vgbOKDP), bool>);
    static_assert(std::is_same_v<decltype(vgVarCom.vgdRecuSalario), double>);
}

TEST_F(ModVarComTest, ReiniciaPutsEveryGroupBack) {
    vgsFicheroIni = QStringLiteral("/prog/KESTRO05.ini");
    vgsRutaBases = QStringLiteral("/prog/Bases/");
    vgsIdioma = QStringLiteral("E");
    vgiNumIdioma = 2;
    vgsEntNIF = QStringLiteral("A12345678");
    vgsPrograma = QStringLiteral("GV");
    vgsBasePrograma = QStringLiteral("BDTR05.mdb");
    vgiAccId = 7;
    vgiFilaAccion = 3;
    vgiFilaEntidad = 2;
    vgbOKDA = true;
    vgbHayFormacion = true;
    vgbConsentimiento = true;
    vgdRecuImporte = 12.5;
    vgaPantallas = QStringList{QStringLiteral("0901"), QStringLiteral("0902")};
    vgaEstadoAcciones.append(T_EstadoAccion{});
    QLineEdit shown, hidden;
    vgaEnlacesCombo.append(T_EnlaceCombo{&shown, &hidden});
    vgaOrdenTabulacion.append(T_Tabulacion{QStringLiteral("txtDato"), 3, 1});
    vgoDescompresor = std::make_shared<int>(1);
    // The casts only supply non-null addresses. No ClsTamsic or clsAcDat lies behind them, so the
    // reset must drop the pointers without using what they point at.
    vgoMensaje = reinterpret_cast<ClsTamsic*>(&shown);
    vgoDatos = reinterpret_cast<clsAcDat*>(&hidden);

    ModVarCom::Reinicia();
    expectInitial();
}

TEST_F(ModVarComTest, ScreenListsCountFromOne) {
    vgaPantallas = QStringLiteral("0901|0903|1201").split(u'|');
    vgiPantalla = 2;
    // vgiPantalla counts from 1 and the list from 0, so position 2 reads index 1.
    EXPECT_EQ(vgaPantallas.at(vgiPantalla - 1), QStringLiteral("0903"));
}

TEST_F(ModVarComTest, LinkEntriesForgetDestroyedControls) {
    auto* shown = new QLineEdit;
    QLineEdit hidden;
    vgaEnlacesCombo.append(T_EnlaceCombo{shown, &hidden});
    delete shown;
    // Nothing here clears Visible by hand; it has to notice the deletion itself, where a plain
    // pointer would be left dangling.
    EXPECT_TRUE(vgaEnlacesCombo.first().Visible.isNull());
    EXPECT_EQ(vgaEnlacesCombo.first().Oculto, &hidden);
}

}  // namespace
