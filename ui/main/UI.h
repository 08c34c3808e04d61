#pragma once

#include "kapui.h"

class Library;

// The holder of the library: it owns the one Library object, the settings
// record and the main windows, and is reached only from the exports, which
// hand the Library to the channels; the main window gets it when it is made.
class UI {
public:
    UI() = delete;

    // Never destroyed: the host's callbacks may be attached before the
    // first KAPUI_Init, and a window may outlive a host that never ends us.
    static Library& Owner();

    static KAPLIB_RESULT Init();
    static void Term();
};
