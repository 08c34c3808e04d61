/*
 * Drives the table of host callbacks from both ends: the attach and detach exports change what a
 * slot holds, and events are sent either straight through the table or by clicking and resizing
 * the main window. An event's number is not always its slot: events 2 and 7 are read from slots 0
 * and 4. What arrives is recorded by the host object or by a free function with file-level state,
 * which must be cleared between tests. A second fixture leaves starting and ending the library to
 * its test, to show that the table does not depend on a running window.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "LibraryTest.h"
#include "settings/EventFunc.h"
#include "settings/NarrowArg.h"

// The nine callback slots, the two exports that fill them and the rules
// every sender follows.

namespace {

// One function that any slot may hold, counting what it received.
struct Received {
    // Only the event and its first two arguments are kept, so a test that needs the later ones has
    // to record through the host object.
    KAPLIB_UI_EVENT Event;
    intptr_t Arg1, Arg2;
};
// These two live at file level because the callback is a free function with no fixture to reach.
// They outlast a test, so whoever reads them resets them first.
std::vector<Received> shared;
KAPLIB_RESULT sharedAnswer = KAPLIB_RESULT_SUCCESS;

KAPLIB_RESULT SharedFunc(KAPLIB_UI_EVENT event, void* a1, void* a2, void*, void*) {
    shared.push_back({event, T(a1), T(a2)});
    return sharedAnswer;
}

class EventProtocolTest : public LibraryTest {
protected:
    // The base set-up runs first and the slots are emptied after it, so each test starts with no
    // function attached and adds just the ones it needs.
    void SetUp() override {
        LibraryTest::SetUp();
        host.DetachAll();
        shared.clear();
        sharedAnswer = KAPLIB_RESULT_SUCCESS;
    }

    // Taking a plain int lets tests try slot numbers that the enumeration does not name.
    static KAPLIB_RESULT Attach(int slot, KAPUI_EVENTFUNC func) {
        return KAPUI_AttachEventFunc(static_cast<KAPLIB_UI_EVENT>(slot), func);
    }
    static KAPLIB_RESULT Detach(int slot) { return KAPUI_DetachEventFunc(static_cast<KAPLIB_UI_EVENT>(slot)); }
    // Goes straight to the table, past the window. An empty optional means that no function was
    // called, which differs from a function that was called and answered failure.
    static std::optional<KAPLIB_RESULT> Send(int event, intptr_t a1 = 0, intptr_t a2 = 0) {
        return UI::Owner().Callbacks().Send(static_cast<KAPLIB_UI_EVENT>(event), a1, a2);
    }
};

TEST_F(EventProtocolTest, AttachAcceptsSlotsZeroToEightOnly) {
    // 9 is the first number past the end and -1 the last before the start; the extremes would
    // expose a check that wraps or looks at one side only.
    for (int slot : {9, -1, 10, INT_MIN, INT_MAX}) {
        EXPECT_EQ(Attach(slot, SharedFunc), KAPLIB_RESULT_FAILURE) << slot;
        EXPECT_EQ(Detach(slot), KAPLIB_RESULT_FAILURE) << slot;
    }
    // Still nothing to call: the refused numbers above did not land in a valid slot.
    for (int event = 0; event <= 8; ++event) EXPECT_EQ(Send(event), std::nullopt) << event;
    for (int slot = 0; slot <= 8; ++slot) EXPECT_EQ(Attach(slot, SharedFunc), KAPLIB_RESULT_SUCCESS) << slot;
    // Now every slot is filled, so an empty result here can come only from the event number being
    // out of range.
    EXPECT_EQ(Send(9), std::nullopt);
    EXPECT_EQ(Send(-1), std::nullopt);
    EXPECT_TRUE(shared.empty());
}

TEST_F(EventProtocolTest, ANullFunctionFailsAndKeepsTheOneInTheSlot) {
    host.Attach(KAPLIB_UI_EVENT_WINDOW);
    // Null is refused and does not act as a detach; emptying a slot takes the detach export.
    EXPECT_EQ(Attach(KAPLIB_UI_EVENT_WINDOW, nullptr), KAPLIB_RESULT_FAILURE);
    EXPECT_EQ(Attach(KAPLIB_UI_EVENT_DRIVE, nullptr), KAPLIB_RESULT_FAILURE);
    // The window's own resize still reaches the function.
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_GAME_SIZE, 320, 200), KAPLIB_RESULT_SUCCESS);
    ASSERT_EQ(host.events.size(), 1u);
    EXPECT_EQ(host.events[0], Ev(KAPLIB_UI_EVENT_WINDOW, KAPLIB_UI_WINDOW_EVENT_RESIZED));
    EXPECT_EQ(host.events[0].Slot, 3);
    // And the slot left empty stays empty.
    EXPECT_EQ(Send(KAPLIB_UI_EVENT_DRIVE), std::nullopt);
}

TEST_F(EventProtocolTest, AttachingAgainReplaces) {
    host.Attach(KAPLIB_UI_EVENT_WINDOW);
    ASSERT_EQ(Attach(KAPLIB_UI_EVENT_WINDOW, SharedFunc), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(Send(KAPLIB_UI_EVENT_WINDOW, KAPLIB_UI_WINDOW_EVENT_MOVED), KAPLIB_RESULT_SUCCESS);
    // The former function is dropped, not called alongside the new one.
    EXPECT_TRUE(host.events.empty());
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0].Event, KAPLIB_UI_EVENT_WINDOW);
}

TEST_F(EventProtocolTest, DetachingAnEmptySlotSucceeds) {
    for (int slot = 0; slot <= 8; ++slot) {
        // The set-up already emptied the slots, so both calls in each round meet an empty one.
        EXPECT_EQ(Detach(slot), KAPLIB_RESULT_SUCCESS) << slot;
        EXPECT_EQ(Detach(slot), KAPLIB_RESULT_SUCCESS) << slot;
    }
    host.Attach(KAPLIB_UI_EVENT_CONFIG);
    EXPECT_EQ(Detach(KAPLIB_UI_EVENT_CONFIG), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(Send(KAPLIB_UI_EVENT_CONFIG), std::nullopt);
}

TEST_F(EventProtocolTest, CapsAndKanaRequestsReachTheMenuSlotWithEventTwo) {
    host.Attach(KAPLIB_UI_EVENT_MENU);
    // The click is a request: the flags checked below turn on because the host answered success.
    // In the next test nothing answers and they stay off.
    Main().CapsStatus->PerformClick();
    Main().KanaLabel->PerformClick();
    ASSERT_EQ(host.events.size(), 2u);
    EXPECT_EQ(host.events[0], Ev(KAPLIB_UI_EVENT_STATUS, KAPLIB_UI_STATUS_TYPE_CAPS));
    EXPECT_EQ(host.events[0].Slot, 0);
    EXPECT_EQ(host.events[1], Ev(KAPLIB_UI_EVENT_STATUS, KAPLIB_UI_STATUS_TYPE_KANA));
    EXPECT_EQ(host.events[1].Slot, 0);
    EXPECT_TRUE(Main().Status.Caps);
    EXPECT_TRUE(Main().Status.Kana);
}

TEST_F(EventProtocolTest, SlotTwoIsNeverRead) {
    // Attaching to slot 2 is accepted, but event 2 is looked up in slot 0, which is empty here, so
    // the clicks go unanswered.
    host.Attach(KAPLIB_UI_EVENT_STATUS);
    Main().CapsStatus->PerformClick();
    Main().KanaStatus->PerformClick();
    EXPECT_TRUE(host.events.empty());
    EXPECT_FALSE(Main().Status.Caps);
    EXPECT_FALSE(Main().Status.Kana);
    EXPECT_EQ(Send(KAPLIB_UI_EVENT_STATUS, KAPLIB_UI_STATUS_TYPE_CAPS), std::nullopt);
}

TEST_F(EventProtocolTest, SoundReinitialisationReachesTheSettingsSlotWithEventSeven) {
    host.Attach(KAPLIB_UI_EVENT_CONFIG);
    // Any recognisable number will do, as it is only compared with what arrives as the second
    // argument.
    const intptr_t dialog = 0x4242;
    EXPECT_EQ(Send(KAPLIB_UI_EVENT_SOUND_REINIT, KAPLIB_UI_SOUND_REINIT_QUALITY, dialog), KAPLIB_RESULT_SUCCESS);
    ASSERT_EQ(host.events.size(), 1u);
    EXPECT_EQ(host.events[0], Ev(KAPLIB_UI_EVENT_SOUND_REINIT, KAPLIB_UI_SOUND_REINIT_QUALITY, dialog));
    EXPECT_EQ(host.events[0].Slot, 4);
}

TEST_F(EventProtocolTest, WithOnlySlotSevenAttachedNoCallbackIsEverMade) {
    host.Attach(KAPLIB_UI_EVENT_SOUND_REINIT);
    // Event 7 is included: it looks in slot 4, not in the slot that is filled.
    for (int event = 0; event <= 8; ++event) EXPECT_EQ(Send(event, 1, 1), std::nullopt) << event;
    // The window's own senders too.
    Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_SHOW);
    Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_GAME_SIZE, 320, 200);
    Main().PerformMove({10, 10});
    Main().MainMenu.PerformMenuActivate();
    Main().MainMenu.PerformMenuDeactivate();
    Main().CapsStatus->PerformClick();
    Main().FullScreenMenuItem->PerformClick();
    Main().WindowXGAMenuItem->PerformClick();
    Main().FrameLowMenuItem->PerformClick();
    Main().PauseMenuItem->PerformClick();
    Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_HIDE);
    EXPECT_TRUE(host.events.empty());
    // Full screen and the window size need the host's consent, and a request that nobody receives
    // counts as refused.
    EXPECT_FALSE(Main().IsFullScreen());
    EXPECT_FALSE(Main().WindowXGAMenuItem->Checked());
}

TEST_F(EventProtocolTest, OneFunctionInAllNineSlotsReceivesEachEventOnce) {
    for (int slot = 0; slot <= 8; ++slot) ASSERT_EQ(Attach(slot, SharedFunc), KAPLIB_RESULT_SUCCESS);
    // The offset gives each event its own argument, so event 7 must arrive with 107. Slots 0 and 4
    // serve two events each, yet nothing arrives twice.
    for (int event = 0; event <= 8; ++event) EXPECT_EQ(Send(event, event + 100), KAPLIB_RESULT_SUCCESS);
    ASSERT_EQ(shared.size(), 9u);
    for (int event = 0; event <= 8; ++event) {
        EXPECT_EQ(shared[static_cast<size_t>(event)].Event, event);
        EXPECT_EQ(shared[static_cast<size_t>(event)].Arg1, event + 100);
    }
}

TEST_F(EventProtocolTest, EachEventIsReadFromItsSlot) {
    host.AttachAll();
    for (int event = 0; event <= 8; ++event) Send(event);
    // Indexed by event: entry 2 is 0 and entry 7 is 4, the rest equal their index. Slots 2 and 7
    // therefore never appear.
    const int expected[] = {0, 1, 0, 3, 4, 5, 6, 4, 8};
    ASSERT_EQ(host.events.size(), 9u);
    for (int event = 0; event <= 8; ++event) {
        EXPECT_EQ(host.events[static_cast<size_t>(event)].Event, event);
        EXPECT_EQ(host.events[static_cast<size_t>(event)].Slot, expected[event]) << "event " << event;
        // The lookup function has to agree with the route the event really took.
        EXPECT_EQ(EventFunc::SlotOf(static_cast<KAPLIB_UI_EVENT>(event)), expected[event]);
    }
}

TEST_F(EventProtocolTest, TheAnswerIsSuccessOnlyWhenItIsZero) {
    ASSERT_EQ(Attach(KAPLIB_UI_EVENT_MENU, SharedFunc), KAPLIB_RESULT_SUCCESS);
    EXPECT_TRUE(UI::Owner().Callbacks().Request(KAPLIB_UI_EVENT_MENU, KAPLIB_UI_MENU_FRAME, 1));
    sharedAnswer = KAPLIB_RESULT_FAILURE;
    EXPECT_FALSE(UI::Owner().Callbacks().Request(KAPLIB_UI_EVENT_MENU, KAPLIB_UI_MENU_FRAME, 1));
    // Neither of the named results, to show that any nonzero answer is a refusal and not just the
    // failure value.
    sharedAnswer = static_cast<KAPLIB_RESULT>(7);
    EXPECT_FALSE(UI::Owner().Callbacks().Request(KAPLIB_UI_EVENT_MENU, KAPLIB_UI_MENU_FRAME, 1));
    Main().FrameLowMenuItem->PerformClick();  // refused with 7
    EXPECT_FALSE(Main().FrameLowMenuItem->Checked());
    sharedAnswer = KAPLIB_RESULT_SUCCESS;
    Main().FrameLowMenuItem->PerformClick();
    EXPECT_TRUE(Main().FrameLowMenuItem->Checked());
    // Nothing sent is no success either.
    EXPECT_FALSE(UI::Owner().Callbacks().Request(KAPLIB_UI_EVENT_DRIVE, KAPLIB_UI_DRIVE_SELECT));
}

TEST_F(EventProtocolTest, TheSlotIsReadAtTheMomentOfSending) {
    host.Attach(KAPLIB_UI_EVENT_WINDOW);
    // The first notification empties the slot; the second finds it empty.
    host.OnEvent(KAPLIB_UI_EVENT_WINDOW, KAPLIB_UI_WINDOW_EVENT_RESIZED,
                 [] { KAPUI_DetachEventFunc(KAPLIB_UI_EVENT_WINDOW); });
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_GAME_SIZE, 320, 200), KAPLIB_RESULT_SUCCESS);
    // A different size from the one before, so the window really changes; the count stays at 1
    // because the first callback emptied its own slot.
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_GAME_SIZE, 640, 400), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(host.events.size(), 1u);
    // Attached from inside a callback, a function is used from the next event on.
    host.Attach(KAPLIB_UI_EVENT_MENU);
    host.OnEvent(KAPLIB_UI_EVENT_MENU, KAPLIB_UI_MENU_FRAME, [this] { host.Attach(KAPLIB_UI_EVENT_WINDOW); });
    // This click brings the second event, and its callback fills the window slot again. The resize
    // after it is the third, hence the count of 3.
    Main().FrameHighMenuItem->PerformClick();
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_GAME_SIZE, 320, 200), KAPLIB_RESULT_SUCCESS);
    ASSERT_EQ(host.events.size(), 3u);
    EXPECT_EQ(host.events[2], Ev(KAPLIB_UI_EVENT_WINDOW, KAPLIB_UI_WINDOW_EVENT_RESIZED));
}

TEST_F(EventProtocolTest, AStringArgumentIsANarrowCopyInCodePage932) {
    // Each of the three kana becomes two bytes, six in all. The last letter, two bytes in UTF-8,
    // has no place in the code page and becomes a single question mark.
    const NarrowArg text("テスト caf\xC3\xA9");
    const char* narrow = reinterpret_cast<const char*>(text.Value());
    EXPECT_STREQ(narrow, "\x83\x65\x83\x58\x83\x67 caf?");
    const NarrowArg empty("");
    // An empty string still gives a pointer to a terminator: this comparison would fail on null.
    EXPECT_STREQ(reinterpret_cast<const char*>(empty.Value()), "");
}

// Callbacks attached before KAPUI_Init are used once the window exists and
// are still attached after KAPUI_Term and a new KAPUI_Init.
class EventTableLifetimeTest : public ::testing::Test {
protected:
    // Ends a library that an earlier test may have left running, so its result is ignored. The
    // backend is installed before the test calls KAPUI_Init.
    void SetUp() override {
        KAPUI_Term();
        backend = &headless::HeadlessBackend::Install();
    }
    void TearDown() override {
        // Ending the library does not empty the table, so the host's functions are taken out by
        // hand or they would stay for later tests.
        host.DetachAll();
        KAPUI_Term();
    }
    KAPLIB_RESULT Resize(intptr_t width, intptr_t height) {
        return Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_GAME_SIZE, width, height);
    }

    headless::HeadlessBackend* backend = nullptr;
    TestHost host;
};

TEST_F(EventTableLifetimeTest, CallbacksAttachedBeforeInitAreUsedAndSurviveTermAndInit) {
    ASSERT_FALSE(UI::Owner().Initialised());
    EXPECT_EQ(KAPUI_AttachEventFunc(KAPLIB_UI_EVENT_WINDOW, SharedFunc), KAPLIB_RESULT_SUCCESS);
    host.Attach(KAPLIB_UI_EVENT_MENU);
    EXPECT_EQ(KAPUI_DetachEventFunc(KAPLIB_UI_EVENT_DRIVE), KAPLIB_RESULT_SUCCESS);
    shared.clear();

    // Both attached functions are in use once the window exists.
    auto expectBothSlotsServed = [&] {
        // Both records are emptied on each run, so that events sent while the library starts are
        // not counted.
        shared.clear();
        host.events.clear();
        ASSERT_EQ(Resize(320, 200), KAPLIB_RESULT_SUCCESS);
        // The window is looked up on each run, since ending the library destroys it and a new
        // start makes another.
        UI::Owner().Window()->FrameMiddleMenuItem->PerformClick();
        ASSERT_EQ(shared.size(), 1u);
        EXPECT_EQ(shared[0].Event, KAPLIB_UI_EVENT_WINDOW);
        EXPECT_EQ(host.events, (std::vector<SentEvent>{Ev(KAPLIB_UI_EVENT_MENU, KAPLIB_UI_MENU_FRAME, 2)}));
    };
    ASSERT_EQ(KAPUI_Init(), KAPLIB_RESULT_SUCCESS);
    expectBothSlotsServed();

    EXPECT_EQ(KAPUI_Term(), KAPLIB_RESULT_SUCCESS);
    // The table works in the idle state too.
    EXPECT_EQ(KAPUI_AttachEventFunc(KAPLIB_UI_EVENT_SAVEFILE, SharedFunc), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(KAPUI_DetachEventFunc(KAPLIB_UI_EVENT_SAVEFILE), KAPLIB_RESULT_SUCCESS);
    // The range check holds without a window as well.
    EXPECT_EQ(KAPUI_AttachEventFunc(static_cast<KAPLIB_UI_EVENT>(9), SharedFunc), KAPLIB_RESULT_FAILURE);

    ASSERT_EQ(KAPUI_Init(), KAPLIB_RESULT_SUCCESS);
    // Nothing was attached to these two slots since the first start, so passing again proves that
    // the table outlived the library's end.
    expectBothSlotsServed();
}

}  // namespace
