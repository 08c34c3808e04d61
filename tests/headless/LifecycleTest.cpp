/*
 * Drives the library through its states: before KAPUI_Init, initialised, closed by the user and
 * terminated. In each it checks what the calls return and whether UI::Owner() still holds a window
 * and a record. The owner and the message queue outlast a single test, so the fixture first
 * terminates the library and empties the queue, and each test then calls KAPUI_Init itself.
 */
#include <gtest/gtest.h>

#include "LibraryTest.h"
#include "kapmsg.h"

namespace {

// Peeks until nothing is left. Without this, a quit message from an earlier test could be the
// first one ClosedByTheUser reads.
void DrainMessages() {
    KAPMSG msg;
    while (KapPeekMessage(&msg, 1)) {
    }
}

// Confirms the exit as the user does: the close box, then Yes.
void ConfirmExit(headless::HeadlessBackend& backend) {
    // The answer has to be queued first, because the question is asked and answered inside
    // PerformClose.
    backend.QueueAnswer(forms::DialogResult::Yes);
    UI::Owner().Window()->PerformClose();
}

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A library left initialised by another test would make the first KAPUI_Init here fail, as
        // SecondInitFailsAndKeepsWindowAndSettings shows.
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
    EXPECT_FALSE(UI::Owner().Initialised());
    ASSERT_EQ(KAPUI_Init(), KAPLIB_RESULT_SUCCESS);
    ASSERT_TRUE(UI::Owner().Initialised());
    EXPECT_FALSE(UI::Owner().Window()->Visible());
    EXPECT_EQ(UI::Owner().Record()->SoundVolume(), 100);
}

TEST_F(LifecycleTest, SecondInitFailsAndKeepsWindowAndSettings) {
    ASSERT_EQ(KAPUI_Init(), KAPLIB_RESULT_SUCCESS);
    MainForm* window = UI::Owner().Window();
    EnvConfig* config = UI::Owner().Record();
    // 40 differs from the default of 100, so a record that was rebuilt or reset by the second call
    // would be noticed even at the same address.
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_VOLUME, 40), KAPLIB_RESULT_SUCCESS);

    EXPECT_EQ(KAPUI_Init(), KAPLIB_RESULT_FAILURE);
    EXPECT_EQ(UI::Owner().Window(), window);
    EXPECT_EQ(UI::Owner().Record(), config);
    EXPECT_EQ(UI::Owner().Record()->SoundVolume(), 40);
}

TEST_F(LifecycleTest, TermSucceedsInEveryState) {
    EXPECT_EQ(KAPUI_Term(), KAPLIB_RESULT_SUCCESS);  // idle
    EXPECT_EQ(KAPUI_Term(), KAPLIB_RESULT_SUCCESS);  // twice
    ASSERT_EQ(KAPUI_Init(), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(KAPUI_Term(), KAPLIB_RESULT_SUCCESS);  // initialised
    EXPECT_FALSE(UI::Owner().Window() || UI::Owner().Record());
    ASSERT_EQ(KAPUI_Init(), KAPLIB_RESULT_SUCCESS);
    ConfirmExit(*backend);
    // Here the window is already gone and only the record is left for KAPUI_Term to release.
    EXPECT_EQ(KAPUI_Term(), KAPLIB_RESULT_SUCCESS);  // closed by the user
    EXPECT_FALSE(UI::Owner().Window() || UI::Owner().Record());
}

TEST_F(LifecycleTest, NewInitStartsFromDefaults) {
    ASSERT_EQ(KAPUI_Init(), KAPLIB_RESULT_SUCCESS);
    Set(KAPLIB_UI_CONFIG_SYSTEM, KAPLIB_UI_SYSTEM_BACKGROUND_RUN, 1);
    Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_QUICKSAVE, 1);
    KAPUI_Term();
    ASSERT_EQ(KAPUI_Init(), KAPLIB_RESULT_SUCCESS);
    EXPECT_FALSE(UI::Owner().Record()->BackgroundRun());
    EXPECT_FALSE(UI::Owner().Record()->QuickSave());
    // The menu item takes its visibility from the record while the window is built, so this also
    // shows that the new window read the new record.
    EXPECT_FALSE(UI::Owner().Window()->QuickSaveMenuItem->Visible());
}

TEST_F(LifecycleTest, ClosedByTheUser) {
    ASSERT_EQ(KAPUI_Init(), KAPLIB_RESULT_SUCCESS);
    // Read before the close, since the owner has no window to ask afterwards.
    const uintptr_t handle = UI::Owner().Window()->Handle();
    ConfirmExit(*backend);

    EXPECT_EQ(UI::Owner().Window(), nullptr);
    // Closing drops the window but keeps the record. Get and Set fail all the same, so a record
    // alone does not keep the channel open.
    EXPECT_NE(UI::Owner().Record(), nullptr);
    int32_t value = 0;
    EXPECT_EQ(Get(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_VOLUME, &value), KAPLIB_RESULT_FAILURE);
    EXPECT_EQ(Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_SHOW), KAPLIB_RESULT_FAILURE);

    KAPMSG msg{};
    ASSERT_EQ(KapPeekMessage(&msg, 1), 1);
    EXPECT_EQ(msg.message, KAPMSG_WM_QUIT);
    EXPECT_EQ(msg.hwnd, handle);

    // A new window may follow in the same process.
    ASSERT_EQ(KAPUI_Init(), KAPLIB_RESULT_SUCCESS);
    // No KAPUI_Term came between: the record left by the closed session does not block a new
    // KAPUI_Init, while a living window does.
    EXPECT_TRUE(UI::Owner().Initialised());
    EXPECT_EQ(UI::Owner().Record()->SoundVolume(), 100);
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

TEST_F(LifecycleTest, CallbacksSurviveTermAndInit) {
    TestHost host;
    host.Attach(KAPLIB_UI_EVENT_MENU);
    ASSERT_EQ(KAPUI_Init(), KAPLIB_RESULT_SUCCESS);
    KAPUI_Term();
    ASSERT_EQ(KAPUI_Init(), KAPLIB_RESULT_SUCCESS);
    UI::Owner().Window()->MainMenu.PerformMenuActivate();
    // The count covers everything since Attach, which was called once, before the first
    // KAPUI_Init.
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
    UI::Owner().Window()->MainMenu.PerformMenuActivate();
    // The owner is already empty when the menu call returns, so the next KAPUI_Init is not refused
    // as a second one.
    EXPECT_FALSE(UI::Owner().Window() || UI::Owner().Record());
    EXPECT_EQ(KAPUI_Init(), KAPLIB_RESULT_SUCCESS);
}

}  // namespace
