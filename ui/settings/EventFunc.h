#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>

#include "kapui.h"

// The host's nine callback slots and the one way an event is sent (the main
// window sends here, the dialogs through their HostLink): the slot is read at
// the moment of sending, an empty slot sends nothing, and the host's answer
// comes back.
class EventFunc {
public:
    KAPLIB_RESULT Attach(KAPLIB_UI_EVENT Event, KAPUI_EVENTFUNC Func);
    KAPLIB_RESULT Detach(KAPLIB_UI_EVENT Event);

    // The slot an event is read from: the Caps and Kana requests share the
    // menu slot, the sound re-initialisation notice the settings slot.
    static int SlotOf(KAPLIB_UI_EVENT Event);
    bool Registered(KAPLIB_UI_EVENT Event) const;

    // Sends when the event's slot is set; nothing when it is empty.
    std::optional<KAPLIB_RESULT> Send(KAPLIB_UI_EVENT Event, intptr_t Arg1 = 0, intptr_t Arg2 = 0,
                                             intptr_t Arg3 = 0, intptr_t Arg4 = 0) const;
    // Sends and tells whether the host accepted: false when nothing was sent.
    bool Request(KAPLIB_UI_EVENT Event, intptr_t Arg1 = 0, intptr_t Arg2 = 0, intptr_t Arg3 = 0,
                 intptr_t Arg4 = 0) const;

private:
    // Atomic: before the first KAPUI_Init any thread may attach.
    std::array<std::atomic<KAPUI_EVENTFUNC>, KAPLIB_UI_EVENT_SLOT_COUNT> slots_{};
};
