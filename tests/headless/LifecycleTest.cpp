/*
 * Takes the library through its states: idle, initialised, closed by the user and ended. The
 * fixture starts each test idle, with a new headless backend and an empty message queue, and
 * leaves KAPUI_Init to the test. The tests then follow UI::Main and UI::Config, which are both set
 * by Init and both cleared by Term, while a close by the user clears only the window.
 */
#include <gtest/gtest.h>

#include "LibraryTest.h"
#include "kapmsg.h"

namespace {

// The loop ends when the call finds no message, so it relies on each peek taking its message off
// the queue.
void DrainMessages() {
    KAPMSG msg;
    while (KapPeekMessage(&msg, 1)) {
    }
}

// Confirms the exit as the user does: the close box, then Yes.
void ConfirmExit(headless::HeadlessBackend& backend) {
    // The answer must be queued first, because the question is asked while PerformClose is
    // running.
    backend.QueueAnswer(forms::DialogResult::Yes);
    UI::Main->PerformClose();
}

// Term can be called in both SetUp and TearDown whatever a test left behind, since it succeeds in
// every state.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        KAPUI_Term();
        backend = &headless::HeadlessBackend::Install();
        DrainMessages();
    }
    void TearDown() override { KAPUI_Term(); }

    headless::HeadlessBackend* backend = nullptr;
};

TEST_F(LifecycleTest, VersionIsOneInEveryState) {
    EXPECT_EQ(KAPUI_GetVersion(), 1u);
    ASSERT_EQ(KAPUI_Init(), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(KAPUI_GetVersion(), 1u);
    ConfirmExit(*backend);
    EXPECT_EQ(KAPUI_GetVersion(), 1u);
    KAPUI_Term();
    EXPECT_EQ(KAPUI_GetVersion(), 1u);
}

TEST_F(LifecycleTest, InitCreatesRecordAndHiddenWindow) {
    EXPECT_FALSE(UI::Initialised());
    ASSERT_EQ(KAPUI_Init(), KAPLIB_RESULT_SUCCESS);
    ASSERT_TRUE(UI::Initialised());
    EXPECT_FALSE(UI::Main->Visible());
    EXPECT_EQ(UI::Config->SoundVolume(), 100);
}

// Volume 40 differs from the default of 100, so a failed second Init that still reset the settings
// would be noticed, even with both pointers unchanged.
TEST_F(LifecycleTest, SecondInitFailsAndKeepsWindowAndSettings) {
    ASSERT_EQ(KAPUI_Init(), KAPLIB_RESULT_SUCCESS);
    MainForm* window = UI::Main;
    EnvConfig* config = UI::Config;
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_VOLUME, 40), KAPLIB_RESULT_SUCCESS);

    EXPECT_EQ(KAPUI_Init(), KAPLIB_RESULT_FAILURE);
    EXPECT_EQ(UI::Main, window);
    EXPECT_EQ(UI::Config, config);
    EXPECT_EQ(UI::Config->SoundVolume(), 40);
}

TEST_F(LifecycleTest, TermSucceedsInEveryState) {
    EXPECT_EQ(KAPUI_Term(), KAPLIB_RESULT_SUCCESS);  // idle
    EXPECT_EQ(KAPUI_Term(), KAPLIB_RESULT_SUCCESS);  // twice
    ASSERT_EQ(KAPUI_Init(), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(KAPUI_Term(), KAPLIB_RESULT_SUCCESS);  // initialised
    // One check covers both pointers: the expression is false only when both are null.
    EXPECT_FALSE(UI::Main || UI::Config);
    ASSERT_EQ(KAPUI_Init(), KAPLIB_RESULT_SUCCESS);
    ConfirmExit(*backend);
    EXPECT_EQ(KAPUI_Term(), KAPLIB_RESULT_SUCCESS);  // closed by the user
    EXPECT_FALSE(UI::Main || UI::Config);
}

// Both settings are switched on before Term, so a value carried over into the new session would
// show. The menu item is checked as well, because it could keep a state of its own.
TEST_F(LifecycleTest, NewInitStartsFromDefaults) {
    ASSERT_EQ(KAPUI_Init(), KAPLIB_RESULT_SUCCESS);
    Set(KAPLIB_UI_CONFIG_SYSTEM, KAPLIB_UI_SYSTEM_BACKGROUND_RUN, 1);
    Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_QUICKSAVE, 1);
    KAPUI_Term();
    ASSERT_EQ(KAPUI_Init(), KAPLIB_RESULT_SUCCESS);
    EXPECT_FALSE(UI::Config->BackgroundRun());
    EXPECT_FALSE(UI::Config->QuickSave());
    EXPECT_FALSE(UI::Main->QuickSaveMenuItem->Visible());
}

TEST_F(LifecycleTest, ClosedByTheUser) {
    ASSERT_EQ(KAPUI_Init(), KAPLIB_RESULT_SUCCESS);
    // The handle is read before the close, as UI::Main is null afterwards and the quit message is
    // compared with it.
    const uintptr_t handle = UI::Main->Handle();
    ConfirmExit(*backend);

    EXPECT_EQ(UI::Main, nullptr);
    // The settings record outlives the window until Term or the next Init, yet Get and Set already
    // fail without a window.
    EXPECT_NE(UI::Config, nullptr);
    int32_t value = 0;
    EXPECT_EQ(Get(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_VOLUME, &value), KAPLIB_RESULT_FAILURE);
    EXPECT_EQ(Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_SHOW), KAPLIB_RESULT_FAILURE);

    KAPMSG msg{};
    // The quit message must be first in the queue, which is why SetUp drains what earlier tests
    // left.
    ASSERT_EQ(KapPeekMessage(&msg, 1), 1);
    EXPECT_EQ(msg.message, KAPMSG_WM_QUIT);
    EXPECT_EQ(msg.hwnd, handle);

    // A new window may follow in the same process.
    ASSERT_EQ(KAPUI_Init(), KAPLIB_RESULT_SUCCESS);
    EXPECT_TRUE(UI::Initialised());
    // Init is called here without a Term in between and must still bring back the defaults.
    EXPECT_EQ(UI::Config->SoundVolume(), 100);
}

TEST_F(LifecycleTest, ChannelFailsBeforeInitAndAfterTerm) {
    int32_t value = 0;
    auto get = [&] { return Get(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_VOLUME, &value); };
    EXPECT_EQ(get(), KAPLIB_RESULT_FAILURE);
    ASSERT_EQ(KAPUI_Init(), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(get(), KAPLIB_RESULT_SUCCESS);
    KAPUI_Term();
    EXPECT_EQ(get(), KAPLIB_RESULT_FAILURE);
}

// The host attaches once, before the first Init, and is not attached again, so the events can only
// arrive if Term leaves the callbacks registered.
TEST_F(LifecycleTest, CallbacksSurviveTermAndInit) {
    TestHost host;
    host.Attach(KAPLIB_UI_EVENT_MENU);
    ASSERT_EQ(KAPUI_Init(), KAPLIB_RESULT_SUCCESS);
    KAPUI_Term();
    ASSERT_EQ(KAPUI_Init(), KAPLIB_RESULT_SUCCESS);
    UI::Main->MainMenu.PerformMenuActivate();
    ASSERT_EQ(host.events.size(), 2u);
    EXPECT_EQ(host.events[1], Ev(KAPLIB_UI_EVENT_MENU, KAPLIB_UI_MENU_PAUSE, 1));
}

TEST_F(LifecycleTest, TermFromInsideACallbackOfTheWindow) {
    TestHost host;
    host.Attach(KAPLIB_UI_EVENT_MENU);
    // The host ends the library while the window's own handler is running;
    // the handler finishes on a window that is released afterwards.
    host.OnEvent(KAPLIB_UI_EVENT_MENU, KAPLIB_UI_MENU_PAUSE, [] { KAPUI_Term(); });
    ASSERT_EQ(KAPUI_Init(), KAPLIB_RESULT_SUCCESS);
    UI::Main->MainMenu.PerformMenuActivate();
    // Reached only if the handler returned after its window was given up; both pointers are
    // already null by then.
    EXPECT_FALSE(UI::Main || UI::Config);
    EXPECT_EQ(KAPUI_Init(), KAPLIB_RESULT_SUCCESS);
}

}  // namespace
