#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>

#include "app/shell/TraduccionQt.h"

namespace {

bool Hay_Catalogo(const char* idioma) {
    return QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_" +
                             idioma + ".qm");
}

TEST(TraduccionQt, QtsOwnTextsFollowTheProgramsLanguage) {
    if (!Hay_Catalogo("es")) GTEST_SKIP() << "Qt's Spanish catalogue is not installed";
    const auto imprimir = [] {
        return QCoreApplication::translate("QPrintPreviewDialog", "Print");
    };
    // Another test of the same process may have installed it already: compare
    // with Qt's own English text, not with what is shown before.
    EXPECT_EQ(Instala_Traduccion_Qt("C"), "es");
    const QString espanol = imprimir();
    EXPECT_NE(espanol, QStringLiteral("Print"));
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "Select All"), "Seleccionar todo");
    // Basque: its own catalogue where Qt has one, else Spanish stands in.
    const QString euskera = Instala_Traduccion_Qt("E");
    EXPECT_EQ(euskera, Hay_Catalogo("eu") ? "eu" : "es");
    if (euskera == "es") {
        EXPECT_EQ(imprimir(), espanol);
    }
    // Switching again replaces the catalogue rather than piling them up.
    EXPECT_EQ(Instala_Traduccion_Qt("C"), "es");
    EXPECT_EQ(imprimir(), espanol);
}

}  // namespace
