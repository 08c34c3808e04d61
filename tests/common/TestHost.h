#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <utility>
#include <vector>

#include "Exports.h"
#include "kapui.h"

// One callback as the host received it, and the slot it came through.
struct SentEvent {
    KAPLIB_UI_EVENT Event;
    intptr_t Arg1, Arg2, Arg3, Arg4;
    int Slot;

    bool operator==(const SentEvent& other) const {
        return Event == other.Event && Arg1 == other.Arg1 && Arg2 == other.Arg2 && Arg3 == other.Arg3 &&
               Arg4 == other.Arg4;
    }
};

inline SentEvent Ev(KAPLIB_UI_EVENT event, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0, intptr_t a4 = 0) {
    return {event, a1, a2, a3, a4, -1};
}

void PrintTo(const SentEvent& e, std::ostream* os);

using Events = std::vector<SentEvent>;

// A host for the tests: a distinct callback per slot that records every
// event, answers success unless told otherwise, and can run code inside a
// callback (to re-enter the library).
class TestHost {
public:
    TestHost();
    ~TestHost();

    static TestHost& Current() { return *current_; }

    void AttachAll();
    void Attach(int slot);
    void DetachAll();

    // The answer for events with this code and first argument.
    void Answer(KAPLIB_UI_EVENT event, intptr_t arg1, KAPLIB_RESULT result) { answers_[{event, arg1}] = result; }
    void AnswerAll(KAPLIB_RESULT result) { defaultAnswer_ = result; }
    // Runs inside the callback for events with this code and first argument.
    void OnEvent(KAPLIB_UI_EVENT event, intptr_t arg1, std::function<void()> action) {
        actions_[{event, arg1}] = std::move(action);
    }

    std::vector<SentEvent> events;
    bool Received(const SentEvent& event) const;

    KAPLIB_RESULT Receive(int slot, KAPLIB_UI_EVENT event, void* a1, void* a2, void* a3, void* a4);

private:
    static TestHost* current_;
    std::map<std::pair<int, intptr_t>, KAPLIB_RESULT> answers_;
    std::map<std::pair<int, intptr_t>, std::function<void()>> actions_;
    KAPLIB_RESULT defaultAnswer_ = KAPLIB_RESULT_SUCCESS;
};
