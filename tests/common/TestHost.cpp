/*
 * Gives each slot its own callback and brings them all together in one place, which records the
 * event, runs the action set for it and returns the chosen answer. The callbacks find the host
 * through a static pointer, so only one host may live at a time.
 */
#include "TestHost.h"

#include <algorithm>
#include <array>
#include <ostream>

TestHost* TestHost::current_ = nullptr;

namespace {

// The callback's arguments do not name the slot, so it is compiled in.
template <int Slot>
KAPLIB_RESULT SlotFunc(KAPLIB_UI_EVENT event, void* a1, void* a2, void* a3, void* a4) {
    return TestHost::Current().Receive(Slot, event, a1, a2, a3, a4);
}

constexpr std::array<KAPUI_EVENTFUNC, KAPLIB_UI_EVENT_SLOT_COUNT> kSlotFuncs = {SlotFunc<0>, SlotFunc<1>, SlotFunc<2>, SlotFunc<3>, SlotFunc<4>,
                                                       SlotFunc<5>, SlotFunc<6>, SlotFunc<7>, SlotFunc<8>};

}  // namespace

void PrintTo(const SentEvent& e, std::ostream* os) {
    *os << "(event " << e.Event << ", " << e.Arg1 << ", " << e.Arg2 << ", " << e.Arg3 << ", " << e.Arg4
        << " @slot " << e.Slot << ")";
}

TestHost::TestHost() { current_ = this; }

TestHost::~TestHost() {
    // Detached before the pointer is cleared, since a callback would dereference it.
    DetachAll();
    current_ = nullptr;
}

bool TestHost::Received(const SentEvent& event) const {
    // Equality leaves out the slot, so an expected event with slot -1 matches one from any slot.
    return std::find(events.begin(), events.end(), event) != events.end();
}

void TestHost::AttachAll() {
    for (int slot = 0; slot < KAPLIB_UI_EVENT_SLOT_COUNT; ++slot) Attach(slot);
}

void TestHost::Attach(int slot) {
    KAPUI_AttachEventFunc(static_cast<KAPLIB_UI_EVENT>(slot), kSlotFuncs[static_cast<size_t>(slot)]);
}

void TestHost::DetachAll() {
    for (int slot = 0; slot < KAPLIB_UI_EVENT_SLOT_COUNT; ++slot) KAPUI_DetachEventFunc(static_cast<KAPLIB_UI_EVENT>(slot));
}

KAPLIB_RESULT TestHost::Receive(int slot, KAPLIB_UI_EVENT event, void* a1, void* a2, void* a3, void* a4) {
    auto value = [](void* p) { return reinterpret_cast<intptr_t>(p); };
    // Recorded before the action runs, so events the action causes come after it.
    events.push_back({event, value(a1), value(a2), value(a3), value(a4), slot});
    const std::pair<int, intptr_t> key{event, value(a1)};
    if (auto action = actions_.find(key); action != actions_.end()) {
        auto run = action->second;  // the action may replace itself
        run();
    }
    // Looked up after the action, so an answer set there already counts.
    auto answer = answers_.find(key);
    return answer != answers_.end() ? answer->second : defaultAnswer_;
}
