#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "LibraryTest.h"
#include "forms/Keys.h"
#include "kapmsg.h"

// A main-window event to the menu slot, and the pause and resume requests.
inline SentEvent Menu(KAPLIB_UI_MENU sub, intptr_t value = 0) { return Ev(KAPLIB_UI_EVENT_MENU, sub, value); }
inline SentEvent Pause(bool pause) { return Menu(KAPLIB_UI_MENU_PAUSE, pause ? 1 : 0); }

// The main window as a host leaves it before entering its loop: shown, and
// so the active window, with the events of showing it already forgotten and
// the message queue empty.
class MainWindowTest : public LibraryTest {
protected:
    void SetUp() override;

    // The pause and resume requests among the events sent so far.
    std::vector<SentEvent> PauseEvents() const;
    // The events sent so far; they are forgotten.
    std::vector<SentEvent> TakeEvents();

    // The user's pause and the PAUSE indicator's state, in that order.
    std::pair<bool, bool> PauseState() { return {Main()._Window.Pause, Main().Status.Pause}; }
    // The user pauses through the pause item while the game runs.
    void UserPause();

    // A key pressed on the window; the arguments as the handlers left them.
    forms::KeyEventArgs PressKey(uint32_t keyData);

    void EnableMouseMenu();
    void BackgroundRun(bool enable);
    uintptr_t WindowHandle();

    // The messages posted for the host's loop; they are taken off the queue.
    static std::vector<KAPMSG> TakeMessages();
};
