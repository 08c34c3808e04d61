#include "EventFunc.h"

namespace {

bool InRange(KAPLIB_UI_EVENT Event) {
    int code = static_cast<int>(Event);
    return code >= 0 && code < KAPLIB_UI_EVENT_SLOT_COUNT;
}

void* AsPointer(intptr_t value) { return reinterpret_cast<void*>(value); }

}  // namespace

KAPLIB_RESULT EventFunc::Attach(KAPLIB_UI_EVENT Event, KAPUI_EVENTFUNC Func) {
    if (!InRange(Event) || Func == nullptr) return KAPLIB_RESULT_FAILURE;
    slots_[static_cast<size_t>(Event)] = Func;
    return KAPLIB_RESULT_SUCCESS;
}

KAPLIB_RESULT EventFunc::Detach(KAPLIB_UI_EVENT Event) {
    if (!InRange(Event)) return KAPLIB_RESULT_FAILURE;
    slots_[static_cast<size_t>(Event)] = nullptr;
    return KAPLIB_RESULT_SUCCESS;
}

int EventFunc::SlotOf(KAPLIB_UI_EVENT Event) {
    switch (Event) {
    case KAPLIB_UI_EVENT_STATUS: return KAPLIB_UI_EVENT_MENU;
    case KAPLIB_UI_EVENT_SOUND_REINIT: return KAPLIB_UI_EVENT_CONFIG;
    default: return static_cast<int>(Event);
    }
}

bool EventFunc::Registered(KAPLIB_UI_EVENT Event) const {
    return InRange(Event) && slots_[static_cast<size_t>(SlotOf(Event))].load() != nullptr;
}

std::optional<KAPLIB_RESULT> EventFunc::Send(KAPLIB_UI_EVENT Event, intptr_t Arg1, intptr_t Arg2, intptr_t Arg3,
                                             intptr_t Arg4) const {
    if (!InRange(Event)) return std::nullopt;
    KAPUI_EVENTFUNC func = slots_[static_cast<size_t>(SlotOf(Event))].load();
    if (func == nullptr) return std::nullopt;
    return func(Event, AsPointer(Arg1), AsPointer(Arg2), AsPointer(Arg3), AsPointer(Arg4));
}

bool EventFunc::Request(KAPLIB_UI_EVENT Event, intptr_t Arg1, intptr_t Arg2, intptr_t Arg3, intptr_t Arg4) const {
    auto result = Send(Event, Arg1, Arg2, Arg3, Arg4);
    return result.has_value() && *result == KAPLIB_RESULT_SUCCESS;
}
