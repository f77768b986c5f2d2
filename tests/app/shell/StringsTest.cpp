/*
 * Checks the program's texts in Spanish and Basque. LoadResString takes an id made of the language
 * times 10000 plus the text number, so text 48 is 10048 in Spanish and 20048 in Basque. Texto
 * takes the bare number and adds the language held in the shared variables, which is why the
 * fixture resets them around each test. One test bypasses both functions and reads the data file
 * itself, row by row.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSet>

#include "app/shell/ModVarCom.h"
#include "app/shell/Strings.h"

namespace {

// These numbers lie inside the ranges of allNumbers but must have no text in either language.
bool isUnused(int n) { return n == 17 || n == 139 || n == 8060; }

// The three ranges hold 658, 118 and 30 numbers, 806 in all; without the three unused ones 803
// remain.
std::vector<int> allNumbers() {
    std::vector<int> numbers;
    for (int n = 1; n <= 658; ++n) numbers.push_back(n);
    for (int n = 8001; n <= 8118; ++n) numbers.push_back(n);
    for (int n = 9001; n <= 9030; ++n) numbers.push_back(n);
    return numbers;
}

class StringsTest : public ::testing::Test {
  protected:
    void SetUp() override { ModVarCom::Reinicia(); }
    void TearDown() override { ModVarCom::Reinicia(); }
};

TEST_F(StringsTest, EveryNumberHasATextInBothLanguagesButTheUnusedOnes) {
    int used = 0;
    for (int n : allNumbers()) {
        for (int language : {1, 2}) {
            const QString text = LoadResString(language * 10000 + n);
            if (isUnused(n)) {
                EXPECT_TRUE(text.isEmpty()) << "string " << language * 10000 + n;
            } else {
                EXPECT_FALSE(text.isEmpty()) << "string " << language * 10000 + n;
            }
        }
        used += isUnused(n) ? 0 : 1;
    }
    // The unused numbers 17 and 139 fall in the first range and 8060 in the second, hence 656 and
    // 117 in place of 658 and 118.
    EXPECT_EQ(used, 656 + 117 + 30);
}

TEST_F(StringsTest, QuotedTextsAreStoredExactly) {
    struct Case {
        int n;
        const char* spanish;
        const char* basque;
    };
    const Case cases[] = {
        {48, "Osmirto - Justificaciones Fendor 2005",
         "Osmirto - 2005ko fendorrako laguntzak Justifikazioa"},
        {8024, "Falta la licencia, no se puede continuar.",
         "Lizentzia falta da, ezin da jarraitu."},
        {8001, "Debe seleccionar el registro.", "Erregistroa aukeratu behar duzu"},
        {8016, "¿Desea salir de todos modos?", "Hala ere, irten egin nahi duzu?"},
        {8019, "Tiene modificaciones sin grabar.", "Aldaketak dituzu grabatu gabe"},
        {8032, "¿Desea grabar de todos modos?", "Hala ere, grabatu egin nahi duzu?"},
        {8045, "¿Desea continuar?", "Jarraitu nahi?"},
        {8084, "La impresora no está disponible.", "Inpresora es dago prest."},
        {9029, "Parte Trabajo", "Lan-gaztigua."},
        {9030, "Certificado", "Ziurtag"},
        {9013, "Salir SIN GRABAR Modificaciones", "Aldaketak GRABATU GABE irten"},
        {387, "Datos Participantes", "PArte-hartzaileen datuak"},
        {651, "Proyectos de Formación-Empleo", "Trebakuntza-Emplegu proiektuak"},
        {584, "), para enviarlo posteriormente a través de Internet, vía servio KELVORO.",
         "), gero KELVORO zerbitzuaren bidez bidaltzeko."},
        {180, "Castellano", "Gaztelania"},
        {181, "Euskera", "Euskara"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        // The comparison is exact, so odd capitals, spelling and final stops in the table are part
        // of what is expected and must not be tidied.
        EXPECT_EQ(LoadResString(10000 + c.n), QString::fromUtf8(c.spanish));
        EXPECT_EQ(LoadResString(20000 + c.n), QString::fromUtf8(c.basque));
    }
}

TEST_F(StringsTest, BlanksAndOddSpellingsAreKept) {
    // The blank at the end counts: a loader that trimmed its rows would fail here and on
    // "Secundaria " below.
    EXPECT_EQ(LoadResString(18039),
              QString::fromUtf8("Se deberá disponer de soportes objetivos suficientes para "
                                "justificar las horas impartidas / dedicadas, "));
    EXPECT_EQ(LoadResString(10463), QStringLiteral("Secundaria "));
    EXPECT_EQ(LoadResString(10421), QStringLiteral("Importe pendiente  de justificar"));
    EXPECT_EQ(LoadResString(10479), QString::fromUtf8("Insercción"));
    EXPECT_EQ(LoadResString(18029),
              QString::fromUtf8(", revise los datos económicos para cada una de sus acciones."));
    EXPECT_EQ(LoadResString(18014),
              QStringLiteral("El dato no es una fecha (Formato: dd/mm/aaaa)"));
}

// An edit of the data file must keep one well-formed row per number.
TEST_F(StringsTest, DataFileHoldsOneRowPerNumber) {
    // The macro must expand to a plain string literal, as QStringLiteral works on literals only.
    QFile file(QStringLiteral(KESTRO_STRINGS_FILE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QSet<int> seen;
    int line = 0;
    while (!file.atEnd()) {
        // Takes off the newline that readLine leaves at the end of the row.
        const QString row = QString::fromUtf8(file.readLine()).chopped(1);
        ++line;
        // Comment rows are skipped after the count, so the line numbers in failure messages match
        // the file.
        if (row.startsWith(u'#')) continue;
        const QStringList fields = row.split(u'\t');
        // The number and one text per language. Empty fields are kept by split, so a row with a
        // missing text still needs both tabs.
        ASSERT_EQ(fields.size(), 3) << "line " << line;
        bool ok = false;
        const int n = fields.at(0).toInt(&ok);
        ASSERT_TRUE(ok) << "line " << line;
        EXPECT_FALSE(seen.contains(n)) << "number " << n << " twice";
        seen.insert(n);
    }
    // Every designed number once; texts of our own (numbered from 8119) come on top.
    int designed = 0;
    for (int n : allNumbers()) designed += seen.contains(n) ? 1 : 0;
    // The 806 numbers of the ranges less the three unused ones, which must have no row at all.
    EXPECT_EQ(designed, 803);
}

TEST_F(StringsTest, UnknownNumbersGiveAnEmptyText) {
    // The ids cover a missing language (48), an unknown one (30048), number 0 (10000), the first
    // number past each range (10659, 18119, 19031) and the unused numbers.
    for (int id : {0, -1, 48, 30048, 10000, 10659, 18119, 19031, 20017, 10139, 28060, 99999})
        EXPECT_TRUE(LoadResString(id).isEmpty()) << id;
}

TEST_F(StringsTest, TextoFollowsTheCurrentLanguage) {
    EXPECT_TRUE(Texto(9002).isEmpty());  // no language before start-up

    // The letter and the number stand for the same language and are changed together.
    vgsIdioma = QStringLiteral("C");
    vgiNumIdioma = 1;
    EXPECT_EQ(Texto(9002), QStringLiteral("Volver"));
    EXPECT_EQ(Texto(48), LoadResString(10048));

    vgsIdioma = QStringLiteral("E");
    vgiNumIdioma = 2;
    EXPECT_EQ(Texto(9002), QStringLiteral("Itzuli"));
    EXPECT_EQ(Texto(48), LoadResString(20048));
    EXPECT_TRUE(Texto(17).isEmpty());
}

}  // namespace
