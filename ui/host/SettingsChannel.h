#pragma once

#include "kapui.h"

class EnvConfig;

// Items 4 to 11 of the channel: the settings record and its lists. The
// caller has checked that the library is initialised and the item is one of
// these.
class SettingsChannel {
public:
    static KAPLIB_RESULT Get(EnvConfig& config, KAPLIB_UI_CONFIG item, void* Arg1, void* Arg2, void* Arg3);
    static KAPLIB_RESULT Set(EnvConfig& config, KAPLIB_UI_CONFIG item, void* Arg1, void* Arg2, void* Arg3);
};
