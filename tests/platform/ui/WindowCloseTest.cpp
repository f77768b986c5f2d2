#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMainWindow>
#include <QWindow>

#include "platform/ui/WindowClose.h"

// QCoreApplication befriends this function: the one way outside Qt to deliver
// an event the way the window system does (spontaneous), as Alt+F4 would.
bool qt_sendSpontaneousEvent(QObject* receiver, QEvent* event) {
    return QCoreApplication::sendSpontaneousEvent(receiver, event);
}

namespace {

TEST(WindowClose, OnlyTheProgramClosesTheWindow) {
    QMainWindow window;
    kestro::ui::removeCloseCommand(window);
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowTitleHint));
    window.show();
    ASSERT_NE(window.windowHandle(), nullptr);

    QCloseEvent fromWindowSystem;
    qt_sendSpontaneousEvent(window.windowHandle(), &fromWindowSystem);
    EXPECT_FALSE(fromWindowSystem.isAccepted());
    EXPECT_TRUE(window.isVisible());

    EXPECT_TRUE(window.close());  // the exit button
    EXPECT_FALSE(window.isVisible());
}

TEST(WindowClose, AnOrdinaryWindowStillClosesFromTheWindowSystem) {
    QMainWindow window;
    window.show();
    QCloseEvent fromWindowSystem;
    qt_sendSpontaneousEvent(window.windowHandle(), &fromWindowSystem);
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
