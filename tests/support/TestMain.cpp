// One main() for every test executable: widgets run on Qt's offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <climits>
#include <cstdlib>

#include "platform/ui/Progress.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // A progress window shows after a time; a test asks for one when it wants
    // it (ProgressWatcher), so no other test depends on how fast it runs.
    kestro::ui::setProgressDelay(INT_MAX);
    return RUN_ALL_TESTS();
}
