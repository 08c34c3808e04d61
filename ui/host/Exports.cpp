#include <atomic>
#include <exception>
#include <thread>

#include "SettingsChannel.h"
#include "WindowChannel.h"
#include "forms/Backend.h"
#include "forms/Dispatch.h"
#include "main/UI.h"
#include "settings/Library.h"
#include "kapui.h"
#include "win32/JoystickTable.h"

namespace {

bool IsItem(KAPLIB_UI_CONFIG Config) {
    return Config >= KAPLIB_UI_CONFIG_WINDOW && Config <= KAPLIB_UI_CONFIG_SAVEFILEMANAGER;
}

bool IsWindowItem(KAPLIB_UI_CONFIG Config) { return Config <= KAPLIB_UI_CONFIG_STATUS; }

// The library belongs to the thread of the first KAPUI_Init, for the rest of
// the process: the toolkit's windows live on that thread. Calls from any
// other thread fail and touch nothing; before that first KAPUI_Init no
// thread owns it.
std::atomic<std::thread::id> owner;

enum class Caller { Owner, Stranger, Nobody };

Caller WhoCalls() {
    const std::thread::id id = owner.load(std::memory_order_acquire);
    if (id == std::thread::id()) return Caller::Nobody;
    return id == std::this_thread::get_id() ? Caller::Owner : Caller::Stranger;
}

// The first KAPUI_Init takes the library for its thread.
bool Claim() {
    std::thread::id none;
    return owner.compare_exchange_strong(none, std::this_thread::get_id(), std::memory_order_acq_rel) ||
           none == std::this_thread::get_id();
}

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
    if (!Claim()) return KAPLIB_RESULT_FAILURE;
    const KAPLIB_RESULT result = Guarded([] { return UI::Init(); });
    // The host reads the pads of the settings dialog from now until Term.
    if (result == KAPLIB_RESULT_SUCCESS) win32::ServeJoysticksToHost(true);
    return result;
}

KAPLIB_RESULT KAPUI_Term(void) {
    switch (WhoCalls()) {
    case Caller::Stranger: return KAPLIB_RESULT_FAILURE;
    case Caller::Nobody: return KAPLIB_RESULT_SUCCESS;  // never initialised: nothing to end
    case Caller::Owner: break;
    }
    win32::ServeJoysticksToHost(false);
    Guarded([] {
        UI::Term();
        return KAPLIB_RESULT_SUCCESS;
    });
    // Outside every handler the windows are gone by now.
    if (!forms::Dispatch::Busy())
        if (forms::Backend* backend = forms::Backend::Existing()) backend->Settle();
    return KAPLIB_RESULT_SUCCESS;
}

KAPLIB_RESULT KAPUI_AttachEventFunc(KAPLIB_UI_EVENT Event, KAPUI_EVENTFUNC Func) {
    if (WhoCalls() == Caller::Stranger) return KAPLIB_RESULT_FAILURE;
    return UI::Owner().Callbacks().Attach(Event, Func);
}

KAPLIB_RESULT KAPUI_DetachEventFunc(KAPLIB_UI_EVENT Event) {
    if (WhoCalls() == Caller::Stranger) return KAPLIB_RESULT_FAILURE;
    return UI::Owner().Callbacks().Detach(Event);
}

KAPLIB_RESULT KAPUI_GetConfig(KAPLIB_UI_CONFIG Config, void* Arg1, void* Arg2, void* Arg3) {
    // Without an owner the library was never initialised.
    if (WhoCalls() != Caller::Owner) return KAPLIB_RESULT_FAILURE;
    return Guarded([&] {
        Library& library = UI::Owner();
        if (!library.Initialised() || !IsItem(Config)) return KAPLIB_RESULT_FAILURE;
        if (IsWindowItem(Config)) return WindowChannel::Get(library, Config, Arg1, Arg2, Arg3);
        return SettingsChannel::Get(library, Config, Arg1, Arg2, Arg3);
    });
}

KAPLIB_RESULT KAPUI_SetConfig(KAPLIB_UI_CONFIG Config, void* Arg1, void* Arg2, void* Arg3) {
    if (WhoCalls() != Caller::Owner) return KAPLIB_RESULT_FAILURE;
    return Guarded([&] {
        Library& library = UI::Owner();
        if (!library.Initialised() || !IsItem(Config)) return KAPLIB_RESULT_FAILURE;
        if (IsWindowItem(Config)) return WindowChannel::Set(library, Config, Arg1, Arg2, Arg3);
        return SettingsChannel::Set(library, Config, Arg1, Arg2, Arg3);
    });
}

}  // extern "C"
