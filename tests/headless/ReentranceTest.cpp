/*
 * Arms callbacks on the test host, or a message box handler on the headless backend, and then
 * clicks a menu item or closes the window so that the callback runs while the window's handler is
 * still on the stack. Some callbacks end or restart the library, others read or set values through
 * Get and Set. The termination tests finish in one shared check that nothing of the old session
 * remains and that a new one works. A window handle needed afterwards is read before the trigger,
 * since the window may be gone or replaced by then.
 */
#include <array>
#include <string>

#include "MainWindowTest.h"

// The host calls back into the library from inside the callbacks of the main
// window's handlers. The window must survive its own handler, and the
// library must come out of it in a state the host can go on with.
namespace {

using forms::DialogResult;

class ReentranceTest : public MainWindowTest {
protected:
    // The event is remembered so that ExpectTerminatedAndReusable can disarm it. Only the last one
    // is kept, so a test should arm a single event this way.
    void TermInside(KAPLIB_UI_EVENT event, intptr_t arg1) {
        host.OnEvent(event, arg1, [] { EXPECT_EQ(KAPUI_Term(), KAPLIB_RESULT_SUCCESS); });
        termEvent_ = {event, arg1};
    }
    // The library was terminated and takes a new start.
    void ExpectTerminatedAndReusable() {
        EXPECT_EQ(UI::Owner().Window(), nullptr);
        EXPECT_EQ(UI::Owner().Record(), nullptr);
        int32_t value = 0;
        EXPECT_EQ(Get(KAPLIB_UI_CONFIG_MENU, KAPLIB_UI_MENU_FULLSCREEN, &value), KAPLIB_RESULT_FAILURE);
        // Disarm before restarting: where the armed event is the pause request, the click below
        // would otherwise end the new session too.
        host.OnEvent(termEvent_.first, termEvent_.second, [] {});
        host.events.clear();
        ASSERT_EQ(KAPUI_Init(), KAPLIB_RESULT_SUCCESS);
        EXPECT_EQ(Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_SHOW), KAPLIB_RESULT_SUCCESS);
        // A pause made in the old window must not carry over into the new one.
        EXPECT_EQ(PauseState(), std::pair(false, false));
        // One click giving exactly one pause request shows that the new window's handlers reach
        // the host again.
        Main().PauseMenuItem->PerformClick();
        EXPECT_EQ(PauseEvents(), (Events{Pause(true)}));
    }
    // Takes the whole queue, so messages for other windows are discarded and a second call finds
    // nothing of the first.
    std::vector<uint32_t> PostedToWindow(uintptr_t handle) {
        std::vector<uint32_t> posted;
        for (const KAPMSG& m : TakeMessages())
            if (m.hwnd == handle) posted.push_back(m.message);
        return posted;
    }

private:
    // Tests that end the library from a message box never call TermInside; the check then puts its
    // empty callback on this initial pair.
    std::pair<KAPLIB_UI_EVENT, intptr_t> termEvent_{KAPLIB_UI_EVENT_MENU, -1};
};

TEST_F(ReentranceTest, BuildingTheWindowTellsTheHostNothing) {
    KAPUI_Term();
    // Forget what ending the library may have sent, so that only events from KAPUI_Init count.
    host.events.clear();
    ASSERT_EQ(KAPUI_Init(), KAPLIB_RESULT_SUCCESS);
    EXPECT_TRUE(host.events.empty());
}

TEST_F(ReentranceTest, TermInsideTheExitEvent) {
    const uintptr_t handle = WindowHandle();
    TermInside(KAPLIB_UI_EVENT_MENU, KAPLIB_UI_MENU_EXIT);
    backend->QueueAnswer(DialogResult::Yes);

    Main().ExitMenuItem->PerformClick();

    // Exactly one such message: ending the library inside the handler neither loses nor doubles
    // it.
    EXPECT_EQ(PostedToWindow(handle), (std::vector<uint32_t>{0x0012}));
    ExpectTerminatedAndReusable();
}

// The exit event comes before the teardown: the handle can still be queried inside it, and the
// window is gone once PerformClose returns.
TEST_F(ReentranceTest, ExitEventMayStillUseTheChannel) {
    uintptr_t seen = 0;
    host.OnEvent(KAPLIB_UI_EVENT_MENU, KAPLIB_UI_MENU_EXIT, [&] {
        EXPECT_EQ(Get(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_HANDLE, &seen), KAPLIB_RESULT_SUCCESS);
    });
    const uintptr_t handle = WindowHandle();
    backend->QueueAnswer(DialogResult::Yes);

    Main().PerformClose();

    EXPECT_EQ(seen, handle);
    EXPECT_EQ(UI::Owner().Window(), nullptr);
}

// The host starts the library afresh inside the exit event: the closing
// window leaves the new one alone.
TEST_F(ReentranceTest, RestartInsideTheExitEventKeepsTheNewWindow) {
    MainForm* closing = &Main();
    // After the restart WindowHandle() answers for the new window, so the old handle has to be
    // taken first.
    const uintptr_t handle = WindowHandle();
    host.OnEvent(KAPLIB_UI_EVENT_MENU, KAPLIB_UI_MENU_EXIT, [] {
        KAPUI_Term();
        EXPECT_EQ(KAPUI_Init(), KAPLIB_RESULT_SUCCESS);
    });
    backend->QueueAnswer(DialogResult::Yes);

    closing->PerformClose();

    ASSERT_NE(UI::Owner().Window(), nullptr);
    EXPECT_NE(UI::Owner().Window(), closing);
    EXPECT_NE(WindowHandle(), handle);
    EXPECT_EQ(PostedToWindow(handle), (std::vector<uint32_t>{0x0012}));
}

TEST_F(ReentranceTest, TermInsideThePauseOfTheRestartQuestion) {
    TermInside(KAPLIB_UI_EVENT_MENU, KAPLIB_UI_MENU_PAUSE);
    backend->QueueAnswer(DialogResult::Yes);

    Main().RestartMenuItem->PerformClick();

    // The released window still asks its question but tells the host nothing.
    EXPECT_EQ(host.events, (Events{Menu(KAPLIB_UI_MENU_PAUSE, 1)}));
    ExpectTerminatedAndReusable();
}

TEST_F(ReentranceTest, TermWhileTheRestartQuestionIsOpen) {
    backend->OnMessageBox([](const headless::MessageBoxRecord&) {
        EXPECT_EQ(KAPUI_Term(), KAPLIB_RESULT_SUCCESS);
        return DialogResult::Yes;
    });

    Main().RestartMenuItem->PerformClick();

    EXPECT_EQ(backend->MessageBoxes().size(), 1u);
    // The pause went out before the question opened. The Yes given after the termination adds
    // neither a restart nor a resume.
    EXPECT_EQ(host.events, (Events{Menu(KAPLIB_UI_MENU_PAUSE, 1)}));
    // Without this, a later question would run the terminating handler again.
    backend->OnMessageBox(nullptr);
    ExpectTerminatedAndReusable();
}

TEST_F(ReentranceTest, TermWhileTheExitQuestionIsOpen) {
    const uintptr_t handle = WindowHandle();
    backend->OnMessageBox([](const headless::MessageBoxRecord&) {
        KAPUI_Term();
        return DialogResult::Yes;
    });

    Main().PerformClose();

    EXPECT_EQ(PostedToWindow(handle), (std::vector<uint32_t>{0x0012}));
    backend->OnMessageBox(nullptr);
    ExpectTerminatedAndReusable();
}

struct ResizeCase {
    const char* Name;
    bool FromFullScreen;
};

class TermInResizeTest : public ReentranceTest, public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(TermInResizeTest, TermInsideTheResizeOfASizeItem) {
    if (GetParam().FromFullScreen) {
        EnableMouseMenu();
        Main().MouseMenuItem->PerformClick();
        Main().FullScreenMenuItem->PerformClick();
        backend->Advance(5000);
        // Makes sure the cursor really is hidden, or the check after the click would prove nothing
        // for full screen.
        ASSERT_FALSE(backend->CursorVisible());
    }
    TermInside(KAPLIB_UI_EVENT_WINDOW, KAPLIB_UI_WINDOW_EVENT_RESIZED);

    Main().WindowSVGAMenuItem->PerformClick();

    EXPECT_TRUE(backend->CursorVisible());
    ExpectTerminatedAndReusable();
}

// Name becomes the suffix of the test's name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Layouts, TermInResizeTest,
                         ::testing::Values(ResizeCase{"Windowed", false}, ResizeCase{"FromFullScreen", true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ReentranceTest, TermInsideTheDriveChoice) {
    // No count is passed with the titles; the null pointer ends them.
    static const char* const titles[] = {"disk A", "disk B", nullptr};
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_DRIVE, KAPLIB_UI_DRIVE_LIST, 0, T(titles)), KAPLIB_RESULT_SUCCESS);
    TermInside(KAPLIB_UI_EVENT_DRIVE, KAPLIB_UI_DRIVE_SELECT);

    Main().Drive1List->PerformSelect(1);

    ExpectTerminatedAndReusable();
}

TEST_F(ReentranceTest, HostReadsTheNewGameRectInsideTheResizeNotice) {
    std::array<int32_t, 4> rect{};
    host.OnEvent(KAPLIB_UI_EVENT_WINDOW, KAPLIB_UI_WINDOW_EVENT_RESIZED, [&] {
        EXPECT_EQ(Get(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_GAME_RECT, rect.data()), KAPLIB_RESULT_SUCCESS);
    });

    Main().WindowSVGAMenuItem->PerformClick();

    // Left, top, right, bottom: the game area starts at 24 and is 500 high, so it ends at 524. The
    // notice therefore comes after the new layout is in place.
    EXPECT_EQ(rect, (std::array<int32_t, 4>{0, 24, 800, 524}));
}

// The size is taken from the game size as it stands once the host answered.
TEST_F(ReentranceTest, HostSetsTheGameSizeInsideTheSizeRequest) {
    host.OnEvent(KAPLIB_UI_EVENT_MENU, KAPLIB_UI_MENU_WINDOW, [&] {
        EXPECT_EQ(Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_GAME_SIZE, 320, 200), KAPLIB_RESULT_SUCCESS);
    });

    Main().WindowSVGAMenuItem->PerformClick();

    // The 320 x 200 set by the host is scaled by 1.25 to 400 x 250; 24 and 22 are the heights the
    // window adds around the game area.
    EXPECT_EQ(Main().ClientSize(), (forms::Size{400, 250 + 24 + 22}));
}

TEST_F(ReentranceTest, HostSetsThePauseIndicatorInsideThePauseRequest) {
    host.OnEvent(KAPLIB_UI_EVENT_MENU, KAPLIB_UI_MENU_PAUSE, [&] {
        EXPECT_EQ(Set(KAPLIB_UI_CONFIG_STATUS, KAPLIB_UI_STATUS_TYPE_PAUSE, KAPLIB_UI_STATUS_ACTIVE),
                  KAPLIB_RESULT_SUCCESS);
    });

    Main().PauseMenuItem->PerformClick();

    // The handler must not overwrite, once the host returns, the indicator that the host set
    // during the request.
    EXPECT_EQ(PauseState(), std::pair(true, true));
    EXPECT_EQ(Main().PauseStatus->ImageIndex(), KAPLIB_UI_STATUS_ACTIVE);
}

}  // namespace
