#pragma once

#include "kapui.h"

class EnvConfig;
class MainForm;

// The holder of the library's two long-lived objects. The exports, the
// channels and the main window reach the settings record and the main window
// through it, at the moment they need them; a dialog has its HostLink. The
// library is initialised exactly when both are set.
class UI {
public:
    UI() = delete;

    static EnvConfig* Config;
    static MainForm* Main;

    static bool Initialised() { return Config != nullptr && Main != nullptr; }

    static KAPLIB_RESULT Init();
    static void Term();

    // The user confirmed the exit: the window leaves UI::Main but stays
    // alive, with its native window, until the host's next Init or Term.
    static void MainClosed(MainForm* window);
};
