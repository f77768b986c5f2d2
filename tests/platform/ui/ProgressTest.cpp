#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <climits>

#include "platform/ui/ModalSeam.h"
#include "platform/ui/Progress.h"

using kestro::ui::Progress;

namespace {

// The delay the test suite runs with, put back whatever a test set.
class ProgressTest : public ::testing::Test {
  protected:
    void TearDown() override { kestro::ui::setProgressDelay(INT_MAX); }
    static QString texto(const Progress& p) {
        return p.window()->findChild<QLabel*>(QStringLiteral("Texto"))->text();
    }
    static int hechos(const Progress& p) {
        return p.window()->findChild<QProgressBar*>(QStringLiteral("Barra"))->value();
    }
};

TEST_F(ProgressTest, NothingShowsForAnOperationQuickerThanTheMoment) {
    kestro::ui::setProgressDelay(60000);
    Progress p(3);
    p.step(QStringLiteral("uno"));
    p.tick();
    p.step(QStringLiteral("dos"));
    EXPECT_EQ(p.window(), nullptr);
}

// Past the moment each step shows with the steps before it done; a dialog
// that asks the user something has the window step aside until the next step.
TEST_F(ProgressTest, StepsShowAsTheyBeginAndADialogHasThemStepAside) {
    kestro::ui::setProgressDelay(0);
    Progress p(3);
    p.step(QStringLiteral("uno"));
    ASSERT_NE(p.window(), nullptr);
    EXPECT_TRUE(p.window()->isVisible());
    EXPECT_EQ(texto(p), "uno");
    EXPECT_EQ(hechos(p), 0);
    p.step(QStringLiteral("dos"));
    EXPECT_EQ(texto(p), "dos");
    EXPECT_EQ(hechos(p), 1);

    bool visibleDuranteDialogo = true;
    kestro::ui::ScopedModalHandler respuesta([&](QDialog&) {
        visibleDuranteDialogo = p.window()->isVisible();
        return 0;
    });
    QDialog pregunta;
    kestro::ui::execModal(pregunta);
    EXPECT_FALSE(visibleDuranteDialogo);
    p.step(QStringLiteral("tres"));
    EXPECT_TRUE(p.window()->isVisible());
    EXPECT_EQ(hechos(p), 2);
}

}  // namespace
