#pragma once

#include "kapui.h"

namespace kapdemo {

// The seven exports of the ui library, as the host resolved them.
struct KapUiApi {
    unsigned long (*GetVersion)(void);
    KAPLIB_RESULT (*Init)(void);
    KAPLIB_RESULT (*Term)(void);
    KAPLIB_RESULT (*AttachEventFunc)(KAPLIB_UI_EVENT Event, KAPUI_EVENTFUNC Func);
    KAPLIB_RESULT (*DetachEventFunc)(KAPLIB_UI_EVENT Event);
    KAPLIB_RESULT (*GetConfig)(KAPLIB_UI_CONFIG Config, void* Arg1, void* Arg2, void* Arg3);
    KAPLIB_RESULT (*SetConfig)(KAPLIB_UI_CONFIG Config, void* Arg1, void* Arg2, void* Arg3);
};

}  // namespace kapdemo
