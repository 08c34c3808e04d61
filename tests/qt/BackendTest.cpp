// The Qt backend's own services: the counted pointer and the timers.

#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <QTest>

#include "forms/Backend.h"
#include "forms/Timer.h"

namespace {

// Checks the backend's counted pointer against Qt's override cursor stack, and a timer against the
// event loop. The count and the stack outlive a single test, so each pointer test ends with its
// hides and shows balanced and its own cursor restored. An empty stack reads as ArrowCursor here.
Qt::CursorShape Override() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor != nullptr ? cursor->shape() : Qt::ArrowCursor;
}

TEST(BackendTest, PointerIsHiddenWhileTheHidesOutnumberTheShows) {
    forms::Backend& backend = forms::Backend::Current();
    backend.ShowCursor(false);
    EXPECT_EQ(Override(), Qt::BlankCursor);
    backend.ShowCursor(false);
    backend.ShowCursor(true);
    EXPECT_EQ(Override(), Qt::BlankCursor);
    backend.ShowCursor(true);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(BackendTest, ShowingTakesBackOnlyWhatItsHideSet) {
    forms::Backend& backend = forms::Backend::Current();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);  // someone else's
    // A show with no hide before it only raises the count; popping the stack here would take away
    // the wait cursor.
    backend.ShowCursor(true);
    backend.ShowCursor(false);  // the count is back at 0: still shown
    EXPECT_EQ(Override(), Qt::WaitCursor);
    backend.ShowCursor(false);
    EXPECT_EQ(Override(), Qt::BlankCursor);
    backend.ShowCursor(true);
    EXPECT_EQ(Override(), Qt::WaitCursor);
    QGuiApplication::restoreOverrideCursor();
}

TEST(BackendTest, TimerTicksOnlyWhileEnabled) {
    forms::Timer timer;
    int ticks = 0;
    timer.Tick += [&] { ++ticks; };
    timer.Interval(1);
    timer.Start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks > 0; }));
    timer.Stop();
    const int stopped = ticks;
    // Gives a tick that was already queued its chance to arrive.
    QCoreApplication::processEvents();
    EXPECT_EQ(ticks, stopped);
}

}  // namespace
