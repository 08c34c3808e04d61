#pragma once

#include "kapui.h"

class Library;

// Items 4 to 11 of the channel: the settings record and its lists. The
// caller has checked that the library is initialised and the item is one of
// these.
class SettingsChannel {
public:
    static KAPLIB_RESULT Get(const Library& library, KAPLIB_UI_CONFIG item, void* Arg1, void* Arg2, void* Arg3);
    // A row that concerns the main window (the quick menus, a Print Screen
    // press, the save-file manager) is passed on to the current one.
    static KAPLIB_RESULT Set(Library& library, KAPLIB_UI_CONFIG item, void* Arg1, void* Arg2, void* Arg3);
};
