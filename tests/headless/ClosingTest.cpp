/*
 * Drives the restart, exit and debug actions of the main window against a headless backend and
 * checks what reaches the player, the host and the message queue. Each question test queues a
 * dialog answer first, triggers the action, then compares the recorded message box, the events
 * sent to the host and the resulting pause state or posted messages. Restart and exit cases are
 * parameterised, so one test body runs over a table of answers or ways to close. Confirmed exits
 * finish with a shared check that the library is closed yet can be initialised again.
 */
#include <string>
#include <tuple>

#include "MainWindowTest.h"

namespace {

using State = std::pair<bool, bool>;
using Posted = std::tuple<uintptr_t, uint32_t, uintptr_t, intptr_t>;
using forms::DialogResult;

class ClosingTest : public MainWindowTest {
protected:
    void ExpectOneQuestion(const char* text, const char* caption) {
        // ASSERT_EQ returns from this helper only, which protects the index below; the calling
        // test carries on after a failure.
        ASSERT_EQ(backend->MessageBoxes().size(), 1u);
        const headless::MessageBoxRecord& box = backend->MessageBoxes()[0];
        EXPECT_EQ(box.Text, text);
        EXPECT_EQ(box.Caption, caption);
        EXPECT_EQ(box.Buttons, forms::MessageBoxButtons::YesNo);
        EXPECT_EQ(box.Icon, forms::MessageBoxIcon::Question);
    }
    // Copies four fields of each message into a tuple, so that whole lists can be compared with ==
    // and an extra or missing message fails the test.
    static std::vector<Posted> PostedMessages() {
        std::vector<Posted> posted;
        for (const KAPMSG& m : TakeMessages()) posted.emplace_back(m.hwnd, m.message, m.wParam, m.lParam);
        return posted;
    }
    // After a confirmed exit, Get and Set must fail while KAPUI_Term still succeeds. The closing
    // KAPUI_Init makes the same Get work again, so checks of the closed state have to come before
    // this call.
    void ExpectLibraryClosedByTheUser() {
        int32_t value = 0;
        EXPECT_EQ(UI::Owner().Window(), nullptr);
        EXPECT_EQ(Get(KAPLIB_UI_CONFIG_MENU, KAPLIB_UI_MENU_FULLSCREEN, &value), KAPLIB_RESULT_FAILURE);
        EXPECT_EQ(Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_SHOW), KAPLIB_RESULT_FAILURE);
        EXPECT_EQ(KAPUI_Term(), KAPLIB_RESULT_SUCCESS);
        EXPECT_EQ(KAPUI_Init(), KAPLIB_RESULT_SUCCESS);
        EXPECT_EQ(Get(KAPLIB_UI_CONFIG_MENU, KAPLIB_UI_MENU_FULLSCREEN, &value), KAPLIB_RESULT_SUCCESS);
    }
};

struct RestartCase {
    // Becomes the gtest name suffix, so it must be unique within the table and hold only letters,
    // digits or underscores.
    const char* Name;
    bool UserPaused;
    DialogResult Answer;
    KAPLIB_RESULT ResetAnswer;
    Events Sends;
    State After;
};

class RestartTest : public ClosingTest, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(RestartTest, AsksThenResetsAndResumes) {
    const RestartCase& c = GetParam();
    if (c.UserPaused) UserPause();
    host.Answer(KAPLIB_UI_EVENT_MENU, KAPLIB_UI_MENU_RESET, c.ResetAnswer);
    backend->QueueAnswer(c.Answer);
    // Discards events from the setup, so host.events holds only what the click sends.
    TakeEvents();

    Main().RestartMenuItem->PerformClick();

    ExpectOneQuestion("タイトルに戻ります", "リセット");
    EXPECT_EQ(host.events, c.Sends);
    EXPECT_EQ(PauseState(), c.After);
}

const SentEvent kReset = Menu(KAPLIB_UI_MENU_RESET);
constexpr KAPLIB_RESULT kAccept = KAPLIB_RESULT_SUCCESS;
constexpr KAPLIB_RESULT kRefuse = KAPLIB_RESULT_FAILURE;

// An unpaused game gets Pause(true) first and Pause(false) last, whatever the answer. If the user
// had already paused, no Pause(true) is sent, and only an accepted reset resumes: a refusal sends
// just kReset and leaves {true, true}.
INSTANTIATE_TEST_SUITE_P(
    Answers, RestartTest,
    ::testing::Values(
        RestartCase{
            "YesAccepted", false, DialogResult::Yes, kAccept, {Pause(true), kReset, Pause(false)}, {false, false}},
        RestartCase{
            "YesAcceptedWhileUserPaused", true, DialogResult::Yes, kAccept, {kReset, Pause(false)}, {false, false}},
        RestartCase{
            "YesRefused", false, DialogResult::Yes, kRefuse, {Pause(true), kReset, Pause(false)}, {false, false}},
        RestartCase{"YesRefusedWhileUserPaused", true, DialogResult::Yes, kRefuse, {kReset}, {true, true}},
        RestartCase{"No", false, DialogResult::No, kAccept, {Pause(true), Pause(false)}, {false, false}},
        RestartCase{"NoWhileUserPaused", true, DialogResult::No, kAccept, {}, {true, true}},
        RestartCase{
            "OtherAnswerIsNo", false, DialogResult::Cancel, kAccept, {Pause(true), Pause(false)}, {false, false}}),
    [](const auto& info) { return std::string(info.param.Name); });

// With the menu callback detached the question still appears, but neither pause nor reset events
// are recorded.
TEST_F(ClosingTest, RestartWithoutMenuSlotStillAsks) {
    ASSERT_EQ(KAPUI_DetachEventFunc(KAPLIB_UI_EVENT_MENU), KAPLIB_RESULT_SUCCESS);
    backend->QueueAnswer(DialogResult::Yes);

    Main().RestartMenuItem->PerformClick();

    ExpectOneQuestion("タイトルに戻ります", "リセット");
    EXPECT_TRUE(host.events.empty());
}

// The three ways the user asks to end the game.
struct CloseWay {
    const char* Name;
    // A plain function pointer, so the lambdas in the table cannot capture and receive the form as
    // an argument.
    void (*Ask)(MainForm&);
};

class ExitTest : public ClosingTest, public ::testing::WithParamInterface<CloseWay> {};

TEST_P(ExitTest, DeclinedExitKeepsTheWindowAndResumes) {
    MainForm& window = Main();
    backend->QueueAnswer(DialogResult::No);

    GetParam().Ask(window);

    ExpectOneQuestion("ゲームを終了します", "終了");
    EXPECT_EQ(host.events, (Events{Pause(true), Pause(false)}));
    EXPECT_EQ(UI::Owner().Window(), &window);
    EXPECT_TRUE(window.Visible());
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_P(ExitTest, ConfirmedExitLeavesTheLibraryAndEndsTheHostLoop) {
    MainForm* window = &Main();
    // Read before asking, because UI::Owner().Window() is null once the exit is confirmed.
    const uintptr_t handle = WindowHandle();
    backend->QueueAnswer(DialogResult::Yes);

    GetParam().Ask(*window);

    ExpectOneQuestion("ゲームを終了します", "終了");
    // No Pause(false) follows the exit event, unlike the declined case: the game stays paused.
    EXPECT_EQ(host.events, (Events{Pause(true), Menu(KAPLIB_UI_MENU_EXIT)}));
    // The close itself was cancelled: the window stays until the host ends.
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(PostedMessages(), (std::vector<Posted>{{handle, 0x0012, 0, 0}}));
    ExpectLibraryClosedByTheUser();
}

INSTANTIATE_TEST_SUITE_P(Ways, ExitTest,
                         ::testing::Values(CloseWay{"ExitItem", [](MainForm& w) { w.ExitMenuItem->PerformClick(); }},
                                           CloseWay{"CloseBox", [](MainForm& w) { w.PerformClose(); }},
                                           CloseWay{"AltE",
                                                    [](MainForm& w) {
                                                        forms::KeyEventArgs e(forms::Keys::Alt | forms::Keys::E);
                                                        w.PerformKeyDown(e);
                                                    }}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Declining must not undo the user's own pause, so neither Pause(true) nor Pause(false) is
// expected.
TEST_F(ClosingTest, DeclinedExitLeavesAGameTheUserPausedPaused) {
    UserPause();
    TakeEvents();
    backend->QueueAnswer(DialogResult::No);

    Main().PerformClose();

    EXPECT_TRUE(host.events.empty());
    EXPECT_EQ(PauseState(), State(true, true));
}

TEST_F(ClosingTest, ConfirmedExitWithoutCallbacksStillEndsTheHostLoop) {
    const uintptr_t handle = WindowHandle();
    // The posted message must not depend on the host having callbacks attached.
    host.DetachAll();
    backend->QueueAnswer(DialogResult::Yes);

    Main().PerformClose();

    EXPECT_TRUE(host.events.empty());
    EXPECT_EQ(PostedMessages(), (std::vector<Posted>{{handle, 0x0012, 0, 0}}));
    ExpectLibraryClosedByTheUser();
}

TEST_F(ClosingTest, DebugItemPostsItsMessageToTheWindow) {
    const uintptr_t handle = WindowHandle();
    // The item is hidden, yet PerformClick still runs its handler. The window stays open
    // afterwards and the host gets no event.
    ASSERT_FALSE(Main().DebugToolStripMenuItem->Visible());

    Main().DebugToolStripMenuItem->PerformClick();

    EXPECT_EQ(PostedMessages(), (std::vector<Posted>{{handle, 0x8064, 0, 0}}));
    EXPECT_TRUE(host.events.empty());
    EXPECT_NE(UI::Owner().Window(), nullptr);
}

}  // namespace
