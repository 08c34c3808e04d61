/*
 * Tests the capture of the mouse by the host and the hiding of an idle pointer in full screen.
 * Capture is followed through the events sent to the host and the window's Capture flag, and
 * hiding through the backend's cursor count and the timer. Time passes only when a test calls
 * Advance, so the ticks can be counted exactly. Helpers bring the window into capture or full
 * screen and forget the events of getting there.
 */
#include <string>

#include "MainWindowTest.h"

namespace {

constexpr int kMenuHeight = 24;  // headless menu bar
constexpr int kRightControl = 0xA3;

class PointerTest : public MainWindowTest {
protected:
    void Capture() {
        // The mouse command does nothing until the host enables its item, so this has to come
        // before the click.
        EnableMouseMenu();
        Main().MouseMenuItem->PerformClick();
        ASSERT_TRUE(Main().MouseCursor.Capture);
        host.events.clear();
    }
    void EnterFullScreen() {
        Main().FullScreenMenuItem->PerformClick();
        ASSERT_TRUE(Main().IsFullScreen());
        host.events.clear();
    }
    bool TimerRuns() { return Main().MouseCursor.Timer->Enabled(); }
};

TEST_F(PointerTest, MouseCommandNeedsTheItemTheHostEnables) {
    EXPECT_FALSE(Main().MouseMenuItem->Visible());
    EXPECT_FALSE(Main().MouseMenuItem->Enabled());
    // The key combination gives the same command as a click on the item and is ignored as long as
    // the item is disabled.
    PressKey(forms::Keys::Alt | forms::Keys::Back);
    EXPECT_TRUE(host.events.empty());
    EXPECT_FALSE(Main().MouseCursor.Capture);

    EnableMouseMenu();
    EXPECT_TRUE(Main().MouseMenuItem->Visible());
    PressKey(forms::Keys::Alt | forms::Keys::Back);
    // The value sent is the new state of the capture: 1 takes the mouse and 0 gives it back.
    EXPECT_EQ(TakeEvents(), (Events{Menu(KAPLIB_UI_MENU_MOUSE, 1)}));
    EXPECT_TRUE(Main().MouseCursor.Capture);

    Main().MouseMenuItem->PerformClick();
    EXPECT_EQ(TakeEvents(), (Events{Menu(KAPLIB_UI_MENU_MOUSE, 0)}));
    EXPECT_FALSE(Main().MouseCursor.Capture);

    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_MENU, KAPLIB_UI_MENU_MOUSE, 0), KAPLIB_RESULT_SUCCESS);
    PressKey(forms::Keys::Alt | forms::Keys::Back);
    EXPECT_TRUE(host.events.empty());
}

TEST_F(PointerTest, MouseCommandWithoutMenuSlotKeepsTheCapture) {
    EnableMouseMenu();
    ASSERT_EQ(KAPUI_DetachEventFunc(KAPLIB_UI_EVENT_MENU), KAPLIB_RESULT_SUCCESS);
    Main().MouseMenuItem->PerformClick();
    // Without a slot to send the request to, the flag stays as it was, which is off here.
    EXPECT_FALSE(Main().MouseCursor.Capture);
}

struct ReleaseCase {
    const char* Name;
    int KeyDown;      // the virtual key held while the pointer moves
    forms::Point To;  // from (10, 10)
    bool Releases;
};

class KeyboardReleaseTest : public PointerTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(KeyboardReleaseTest, RightControlWithAMoveReleasesTheCapture) {
    // Gives the window a last position of (10, 10) to compare the next move with. A move to the
    // same point then counts as no move, even with the key held.
    Main().PerformMouseMove(10, 10);
    Capture();
    backend->SetKeyDown(GetParam().KeyDown, true);

    Main().PerformMouseMove(GetParam().To.X, GetParam().To.Y);

    EXPECT_EQ(host.events, GetParam().Releases ? Events{Menu(KAPLIB_UI_MENU_MOUSE, 0)} : Events{});
    EXPECT_EQ(Main().MouseCursor.Capture, !GetParam().Releases);
}

INSTANTIATE_TEST_SUITE_P(Moves, KeyboardReleaseTest,
                         ::testing::Values(ReleaseCase{"MovedAcross", kRightControl, {11, 10}, true},
                                           ReleaseCase{"MovedUp", kRightControl, {10, 9}, true},
                                           ReleaseCase{"NotMoved", kRightControl, {10, 10}, false},
                                           ReleaseCase{"LeftControl", 0xA2, {11, 10}, false},
                                           ReleaseCase{"NoControl", 0x41, {11, 10}, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PointerTest, OpeningTheMenuBarTellsTheHostToReleaseButKeepsTheFlag) {
    Capture();

    Main().MainMenu.PerformMenuActivate();
    EXPECT_EQ(TakeEvents(), (Events{Menu(KAPLIB_UI_MENU_MOUSE, 0), Pause(true)}));
    // Opening the bar sends the release but leaves the flag set, unlike deactivation, which clears
    // it.
    EXPECT_TRUE(Main().MouseCursor.Capture);
    Main().MainMenu.PerformMenuDeactivate();
    TakeEvents();

    // The next command finds the flag set: it clears it and says 0 again.
    Main().MouseMenuItem->PerformClick();
    EXPECT_EQ(TakeEvents(), (Events{Menu(KAPLIB_UI_MENU_MOUSE, 0)}));
    EXPECT_FALSE(Main().MouseCursor.Capture);
}

TEST_F(PointerTest, DeactivationReleasesTheCaptureBeforeHoldingTheGame) {
    Capture();
    Main().PerformDeactivate();
    // The host is told to release the mouse before it is asked to pause.
    EXPECT_EQ(host.events, (Events{Menu(KAPLIB_UI_MENU_MOUSE, 0), Pause(true)}));
    EXPECT_FALSE(Main().MouseCursor.Capture);
}

TEST_F(PointerTest, WithBackgroundRunDeactivationStillFreesThePointer) {
    BackgroundRun(true);
    EnterFullScreen();
    Capture();
    backend->Advance(5000);
    ASSERT_FALSE(backend->CursorVisible());

    Main().PerformDeactivate();

    // Background run drops only the pause request. The release, the visible pointer and the
    // stopped timer are the same as without it.
    EXPECT_EQ(host.events, (Events{Menu(KAPLIB_UI_MENU_MOUSE, 0)}));
    EXPECT_FALSE(Main().MouseCursor.Capture);
    EXPECT_TRUE(backend->CursorVisible());
    EXPECT_FALSE(TimerRuns());
}

TEST_F(PointerTest, FullScreenHidesThePointerOnTheFifthTickOnce) {
    EnterFullScreen();
    ASSERT_TRUE(TimerRuns());

    // The timer ticks every 1000 ms, so this makes four ticks and the pointer is still there. The
    // next 1000 ms bring the fifth.
    backend->Advance(4000);
    EXPECT_TRUE(backend->CursorVisible());
    backend->Advance(1000);
    EXPECT_EQ(backend->CursorCount(), -1);
    EXPECT_TRUE(Main().MouseCursor.Hiding);
    backend->Advance(10000);
    // Ten more ticks must not hide it again. Each hide lowers the count by one, and a single show
    // could not bring back a pointer hidden twice.
    EXPECT_EQ(backend->CursorCount(), -1);

    Main().PerformMouseMove(300, 300);
    EXPECT_EQ(backend->CursorCount(), 0);
    EXPECT_FALSE(Main().MouseCursor.Hiding);
    // The move has started the count over, so another full five ticks are needed.
    backend->Advance(4000);
    EXPECT_TRUE(backend->CursorVisible());
    backend->Advance(1000);
    EXPECT_EQ(backend->CursorCount(), -1);
    EXPECT_TRUE(host.events.empty());
}

TEST_F(PointerTest, TicksInTheWindowedLayoutChangeNothing) {
    ASSERT_TRUE(TimerRuns());
    backend->Advance(10000);
    EXPECT_EQ(backend->CursorCount(), 0);
    EXPECT_FALSE(Main().MouseCursor.Hiding);
    // The timer runs in the windowed layout too, but its ticks leave the countdown at its full
    // five.
    EXPECT_EQ(Main().MouseCursor.HideCnt, 5);
}

TEST_F(PointerTest, MenuBarComesDownInTheBandAtTheTopOfTheFullScreen) {
    EnterFullScreen();

    // Row 23 is the last one inside the band and row 24 the first below it. Inside, the bar is
    // shown and the timer stopped, so the pointer stays however long it rests. Leaving the band
    // starts the timer again.
    Main().PerformMouseMove(100, kMenuHeight - 1);
    EXPECT_TRUE(Main().MainMenu.Visible());
    EXPECT_FALSE(TimerRuns());
    backend->Advance(10000);
    EXPECT_TRUE(backend->CursorVisible());

    Main().PerformMouseMove(100, kMenuHeight);
    EXPECT_FALSE(Main().MainMenu.Visible());
    EXPECT_TRUE(TimerRuns());
    backend->Advance(5000);
    EXPECT_FALSE(backend->CursorVisible());
}

// A way of ending the hidden state, given as a function because the window does not exist yet when
// the table is built.
struct ShowCase {
    const char* Name;
    void (*Act)(MainForm&);
};

class PointerShownTest : public PointerTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(PointerShownTest, HiddenPointerComesBack) {
    EnterFullScreen();
    backend->Advance(5000);
    ASSERT_EQ(backend->CursorCount(), -1);

    GetParam().Act(Main());

    // The count has to return to exactly 0, which shows that the one hide was matched by one show.
    EXPECT_EQ(backend->CursorCount(), 0);
    EXPECT_FALSE(Main().MouseCursor.Hiding);
    EXPECT_FALSE(TimerRuns());
}

INSTANTIATE_TEST_SUITE_P(Ways, PointerShownTest,
                         ::testing::Values(ShowCase{"Deactivated", [](MainForm& w) { w.PerformDeactivate(); }},
                                           ShowCase{"StandardSize",
                                                    [](MainForm& w) { w.WindowVGAMenuItem->PerformClick(); }}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
