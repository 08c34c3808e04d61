#include <exception>

#include "SettingsChannel.h"
#include "WindowChannel.h"
#include "forms/Dispatch.h"
#include "main/EventFunc.h"
#include "main/UI.h"
#include "kapui.h"

namespace {

bool IsItem(KAPLIB_UI_CONFIG Config) {
    return Config >= KAPLIB_UI_CONFIG_WINDOW && Config <= KAPLIB_UI_CONFIG_SAVEFILEMANAGER;
}

bool IsWindowItem(KAPLIB_UI_CONFIG Config) { return Config <= KAPLIB_UI_CONFIG_STATUS; }

// Every export runs as a dispatch scope, so that a window released by a
// callback inside it lives until the export returns; nothing is thrown to
// the host.
template <class F>
KAPLIB_RESULT Guarded(F body) {
    try {
        forms::Dispatch::Scope scope;
        return body();
    } catch (const std::exception&) {
        return KAPLIB_RESULT_FAILURE;
    }
}

}  // namespace

extern "C" {

unsigned long KAPUI_GetVersion(void) { return 1; }

KAPLIB_RESULT KAPUI_Init(void) {
    return Guarded([] { return UI::Init(); });
}

KAPLIB_RESULT KAPUI_Term(void) {
    Guarded([] {
        UI::Term();
        return KAPLIB_RESULT_SUCCESS;
    });
    return KAPLIB_RESULT_SUCCESS;
}

KAPLIB_RESULT KAPUI_AttachEventFunc(KAPLIB_UI_EVENT Event, KAPUI_EVENTFUNC Func) {
    return EventFunc::Attach(Event, Func);
}

KAPLIB_RESULT KAPUI_DetachEventFunc(KAPLIB_UI_EVENT Event) { return EventFunc::Detach(Event); }

KAPLIB_RESULT KAPUI_GetConfig(KAPLIB_UI_CONFIG Config, void* Arg1, void* Arg2, void* Arg3) {
    return Guarded([&] {
        if (!UI::Initialised() || !IsItem(Config)) return KAPLIB_RESULT_FAILURE;
        if (IsWindowItem(Config)) return WindowChannel::Get(*UI::Main, Config, Arg1, Arg2, Arg3);
        return SettingsChannel::Get(*UI::Config, Config, Arg1, Arg2, Arg3);
    });
}

KAPLIB_RESULT KAPUI_SetConfig(KAPLIB_UI_CONFIG Config, void* Arg1, void* Arg2, void* Arg3) {
    return Guarded([&] {
        if (!UI::Initialised() || !IsItem(Config)) return KAPLIB_RESULT_FAILURE;
        if (IsWindowItem(Config)) return WindowChannel::Set(*UI::Main, *UI::Config, Config, Arg1, Arg2, Arg3);
        return SettingsChannel::Set(*UI::Config, Config, Arg1, Arg2, Arg3);
    });
}

}  // extern "C"
