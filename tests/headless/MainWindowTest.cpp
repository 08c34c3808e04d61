/*
 * Implements the fixture that shows the main window through the library's configuration call and
 * then forgets the events this caused, so that a test sees only what its own actions send. The
 * helpers act as the user or the host and hand back the recorded events and messages.
 */
#include "MainWindowTest.h"

void MainWindowTest::SetUp() {
    LibraryTest::SetUp();
    TakeMessages();
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_SHOW), KAPLIB_RESULT_SUCCESS);
    ASSERT_TRUE(Main().Active());
    host.events.clear();
}

std::vector<SentEvent> MainWindowTest::PauseEvents() const {
    std::vector<SentEvent> pauses;
    for (const SentEvent& e : host.events)
        if (e.Event == KAPLIB_UI_EVENT_MENU && e.Arg1 == KAPLIB_UI_MENU_PAUSE) pauses.push_back(e);
    return pauses;
}

std::vector<SentEvent> MainWindowTest::TakeEvents() {
    // A moved-from vector is only promised to be valid, not empty, so the clear that follows is
    // needed.
    std::vector<SentEvent> events = std::move(host.events);
    host.events.clear();
    return events;
}

void MainWindowTest::UserPause() {
    Main().PauseMenuItem->PerformClick();
    // Both flags turn on only if the game was running and the host accepted the request.
    ASSERT_EQ(PauseState(), std::pair(true, true));
}

forms::KeyEventArgs MainWindowTest::PressKey(uint32_t keyData) {
    forms::KeyEventArgs e(keyData);
    Main().PerformKeyDown(e);
    return e;
}

void MainWindowTest::EnableMouseMenu() {
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_MENU, KAPLIB_UI_MENU_MOUSE, 1), KAPLIB_RESULT_SUCCESS);
}

void MainWindowTest::BackgroundRun(bool enable) {
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_SYSTEM, KAPLIB_UI_SYSTEM_BACKGROUND_RUN, enable ? 1 : 0), KAPLIB_RESULT_SUCCESS);
}

uintptr_t MainWindowTest::WindowHandle() {
    uintptr_t handle = 0;
    EXPECT_EQ(Get(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_HANDLE, &handle), KAPLIB_RESULT_SUCCESS);
    return handle;
}

std::vector<KAPMSG> MainWindowTest::TakeMessages() {
    std::vector<KAPMSG> messages;
    KAPMSG msg;
    while (KapPeekMessage(&msg, 1) != 0) messages.push_back(msg);
    return messages;
}
