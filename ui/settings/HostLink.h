#pragma once

#include <cstdint>
#include <optional>

#include "kapui.h"

class EnvConfig;

// A dialog's link to the library that opened it, handed over by the main
// window: the settings record, the host's callbacks, and whether the dialog
// still belongs to the running library. Once the link is no longer alive
// nothing reaches the host through it and the record is not to be read.
class HostLink {
public:
    bool Alive() const { return IsAlive(); }
    // Only while alive.
    EnvConfig& Record() const { return TheRecord(); }

    // The host's answer; nothing while the link is not alive or the host has
    // no callback for the event.
    std::optional<KAPLIB_RESULT> Send(KAPLIB_UI_EVENT Event, intptr_t Arg1 = 0, intptr_t Arg2 = 0, intptr_t Arg3 = 0,
                                      intptr_t Arg4 = 0) {
        if (!Alive()) return std::nullopt;
        return Deliver(Event, Arg1, Arg2, Arg3, Arg4);
    }
    // Whether the host was asked and accepted.
    bool Request(KAPLIB_UI_EVENT Event, intptr_t Arg1 = 0, intptr_t Arg2 = 0, intptr_t Arg3 = 0, intptr_t Arg4 = 0) {
        const std::optional<KAPLIB_RESULT> result = Send(Event, Arg1, Arg2, Arg3, Arg4);
        return result.has_value() && *result == KAPLIB_RESULT_SUCCESS;
    }
    // One settings value to the host.
    void Announce(KAPLIB_UI_CONFIG Item, intptr_t SubItem, intptr_t Value, intptr_t Extra = 0) {
        Send(KAPLIB_UI_EVENT_CONFIG, Item, SubItem, Value, Extra);
    }
    // The settings dialog switches quick saving, just before the record keeps
    // it: the main window shows or hides its quick menus.
    void QuickSaveSwitched(bool enabled) { OnQuickSaveSwitched(enabled); }
    // The host asked that the keyboard reach the assignment buttons.
    bool KeyboardReach() const { return HasKeyboardReach(); }

protected:
    ~HostLink() = default;

private:
    virtual bool IsAlive() const = 0;
    virtual EnvConfig& TheRecord() const = 0;
    virtual std::optional<KAPLIB_RESULT> Deliver(KAPLIB_UI_EVENT Event, intptr_t Arg1, intptr_t Arg2, intptr_t Arg3,
                                                 intptr_t Arg4) = 0;
    virtual void OnQuickSaveSwitched(bool enabled) = 0;
    // Off unless the host asks.
    virtual bool HasKeyboardReach() const { return false; }
};
