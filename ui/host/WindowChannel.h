#pragma once

#include "kapui.h"

class Library;

// Items 0 to 3 of the channel: the host commands the library's current main
// window. The caller has checked that the library is initialised and the item is one of
// these.
class WindowChannel {
public:
    static KAPLIB_RESULT Get(Library& library, KAPLIB_UI_CONFIG item, void* Arg1, void* Arg2, void* Arg3);
    static KAPLIB_RESULT Set(Library& library, KAPLIB_UI_CONFIG item, void* Arg1, void* Arg2, void* Arg3);
};
