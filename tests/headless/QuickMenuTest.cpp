/*
 * Clicks the ten-slot quick save and quick load menus of the main window against a scripted host
 * and checks the item texts, the enabled states and the events sent. HostReports gives a slot its
 * time, which must appear in both menus and enable the slot's load item, so the load tests report
 * a time before they click. The parameterized suite at the end crosses the user's pause with the
 * host's answer: it opens the menu bar, clicks a load item, then closes the bar, and compares the
 * events of both steps.
 */
#include <cstdint>
#include <string>

#include "MainWindowTest.h"
#include "ScopedTimeZone.h"

namespace {

using State = std::pair<bool, bool>;

constexpr const char* kNoSave = "[----/--/-- --:--:--]";

// The stamps are the host's times in Tokyo.
class QuickMenuTest : public MainWindowTest {
protected:
    forms::ToolStripMenuItem& SaveItem(int slot) { return ItemOf(*Main().QuickSaveMenuItem, slot); }
    forms::ToolStripMenuItem& LoadItem(int slot) { return ItemOf(*Main().QuickLoadMenuItem, slot); }
    // A null time clears the slot's stamp. Success is demanded for slots out of range too, so such
    // a call has to be accepted and ignored. A failed assertion leaves just this helper, and the
    // test that called it goes on.
    void HostReports(int slot, const int64_t* time) {
        ASSERT_EQ(Set(KAPLIB_UI_CONFIG_MENU, KAPLIB_UI_MENU_QUICKSAVE, slot, T(time)), KAPLIB_RESULT_SUCCESS);
    }

private:
    // Tokyo is nine hours ahead of UTC all year, so the expected texts need no daylight saving
    // case. As a member it is set up before SetUp runs.
    ScopedTimeZone tokyo_{"Asia/Tokyo"};

    // The cast is unchecked and relies on the menu holding nothing but menu items. A negative slot
    // would turn into a huge index, so callers stay within 0 to 9.
    static forms::ToolStripMenuItem& ItemOf(forms::ToolStripMenuItem& menu, int slot) {
        return static_cast<forms::ToolStripMenuItem&>(menu.DropDownItems()[static_cast<size_t>(slot)]);
    }
};

TEST_F(QuickMenuTest, DefaultSettingsHideBothMenus) {
    EXPECT_FALSE(Main().QuickSaveMenuItem->Visible());
    EXPECT_FALSE(Main().QuickLoadMenuItem->Visible());
}

TEST_F(QuickMenuTest, TenSlotsPerMenuShowNumberAndEmptyStamp) {
    ASSERT_EQ(Main().QuickSaveMenuItem->DropDownItems().Count(), 10u);
    ASSERT_EQ(Main().QuickLoadMenuItem->DropDownItems().Count(), 10u);
    for (int slot = 0; slot < 10; ++slot) {
        SCOPED_TRACE(slot);
        // Slot 8 reads "データ 9" with a space, slot 9 "データ10" without one.
        const std::string text = slot < 9 ? "データ " + std::to_string(slot + 1) : "データ10";
        EXPECT_EQ(SaveItem(slot).Text(), text);
        EXPECT_EQ(LoadItem(slot).Text(), text);
        EXPECT_EQ(SaveItem(slot).ShortcutKeyDisplayText(), kNoSave);
        EXPECT_EQ(LoadItem(slot).ShortcutKeyDisplayText(), kNoSave);
        // An empty slot can be saved to but not loaded from.
        EXPECT_TRUE(SaveItem(slot).Enabled());
        EXPECT_FALSE(LoadItem(slot).Enabled());
    }
}

TEST_F(QuickMenuTest, SaveItemSendsItsSlotIndex) {
    for (int slot = 0; slot < 10; ++slot) {
        SCOPED_TRACE(slot);
        SaveItem(slot).PerformClick();
        EXPECT_EQ(TakeEvents(), (Events{Menu(KAPLIB_UI_MENU_QUICKSAVE, slot)}));
        // The click alone sets no stamp; that waits for the host to report a time.
        EXPECT_EQ(SaveItem(slot).ShortcutKeyDisplayText(), kNoSave);
    }
}

TEST_F(QuickMenuTest, HostTimeShowsInBothItemsAndEnablesLoading) {
    const int64_t time = 1700000000;  // 2023-11-14 22:13:20 UTC
    HostReports(3, &time);
    EXPECT_EQ(SaveItem(3).ShortcutKeyDisplayText(), "[2023/11/15 07:13:20]");
    EXPECT_EQ(LoadItem(3).ShortcutKeyDisplayText(), "[2023/11/15 07:13:20]");
    EXPECT_TRUE(LoadItem(3).Enabled());
    EXPECT_FALSE(LoadItem(2).Enabled());

    // Zero is a real time, not a missing one: only a null pointer stands for an empty slot.
    const int64_t epoch = 0;
    // 10 and -1 lie just outside the slots. Item 9 is checked below to show that 10 is not pulled
    // back to the last slot.
    HostReports(10, &epoch);
    HostReports(-1, &epoch);
    HostReports(0, &epoch);
    EXPECT_EQ(LoadItem(0).ShortcutKeyDisplayText(), "[1970/01/01 09:00:00]");
    EXPECT_EQ(LoadItem(9).ShortcutKeyDisplayText(), kNoSave);

    HostReports(3, nullptr);
    EXPECT_EQ(SaveItem(3).ShortcutKeyDisplayText(), kNoSave);
    EXPECT_EQ(LoadItem(3).ShortcutKeyDisplayText(), kNoSave);
    EXPECT_FALSE(LoadItem(3).Enabled());
}

TEST_F(QuickMenuTest, ATimeTheRuntimeCannotConvertShowsTheEmptyStampYetEnablesLoading) {
    struct Case {
        int64_t Time;
        const char* Stamp;
    };
    // The limit is taken in UTC, not in local time: 32535215999 already shows the year 3001 in
    // Tokyo and is still converted, while one second more gives the empty stamp.
    const Case cases[] = {
        {32535215999, "[3001/01/01 08:59:59]"},  // 3000-12-31 23:59:59 UTC, the last time converted
        {32535216000, kNoSave},
        {-1, kNoSave},
        {67768036191590399, kNoSave},  // a year that an int holds, but not with 1900 added
        {INT64_MAX, kNoSave},
        {INT64_MIN, kNoSave},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Time);
        // Clearing first keeps the stamp and the enabled state of the previous case from passing
        // for this one's.
        HostReports(3, nullptr);
        HostReports(3, &c.Time);
        EXPECT_EQ(SaveItem(3).ShortcutKeyDisplayText(), c.Stamp);
        EXPECT_EQ(LoadItem(3).ShortcutKeyDisplayText(), c.Stamp);
        // Loading depends on whether the host gave a time, not on whether that time can be shown.
        EXPECT_TRUE(LoadItem(3).Enabled());
    }
}

TEST_F(QuickMenuTest, ItemsWithoutMenuSlotSendNothing) {
    const int64_t time = 0;
    // Enables the load item, so that the silence checked below cannot come from a disabled one.
    HostReports(4, &time);
    UserPause();
    ASSERT_EQ(KAPUI_DetachEventFunc(KAPLIB_UI_EVENT_MENU), KAPLIB_RESULT_SUCCESS);
    TakeEvents();

    SaveItem(4).PerformClick();
    LoadItem(4).PerformClick();

    EXPECT_TRUE(host.events.empty());
    // A load that nobody answered does not count as accepted, so the user's pause stays.
    EXPECT_EQ(PauseState(), State(true, true));
}

// A load chosen from the open menu bar, which holds the game, with or
// without the user's own pause.
struct LoadCase {
    // Ends up in the test's name, so it must be unique and made of letters, digits or underscores.
    const char* Name;
    bool UserPaused;
    KAPLIB_RESULT Answer;
    Events ClickSends;
    // First the user's own pause, then whether the game is held for whatever reason; an open menu
    // alone gives {false, true}.
    State AfterClick;
    Events CloseSends;
};

class QuickLoadTest : public QuickMenuTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(QuickLoadTest, SuccessDropsTheUserPauseAndResumes) {
    const LoadCase& c = GetParam();
    const int64_t time = 0;
    HostReports(3, &time);
    if (c.UserPaused) UserPause();
    Main().MainMenu.PerformMenuActivate();
    host.Answer(KAPLIB_UI_EVENT_MENU, KAPLIB_UI_MENU_QUICKLOAD, c.Answer);
    // Drops the events of the setup, such as those of the pause, so that ClickSends lists the
    // click's alone.
    TakeEvents();

    LoadItem(3).PerformClick();
    EXPECT_EQ(TakeEvents(), c.ClickSends);
    EXPECT_EQ(PauseState(), c.AfterClick);

    Main().MainMenu.PerformMenuDeactivate();
    EXPECT_EQ(host.events, c.CloseSends);
}

// An accepted load releases the game at once, and closing the menu has nothing left to send. After
// a refusal the game stays held: if the user had paused, closing sends nothing, but if only the
// menu held it, Pause(false) follows on closing.
INSTANTIATE_TEST_SUITE_P(Loads, QuickLoadTest,
                         ::testing::Values(LoadCase{"AcceptedWhileUserPaused",
                                                    true,
                                                    KAPLIB_RESULT_SUCCESS,
                                                    {Menu(KAPLIB_UI_MENU_QUICKLOAD, 3), Pause(false)},
                                                    {false, false},
                                                    {}},
                                           LoadCase{"AcceptedWhileHeld",
                                                    false,
                                                    KAPLIB_RESULT_SUCCESS,
                                                    {Menu(KAPLIB_UI_MENU_QUICKLOAD, 3), Pause(false)},
                                                    {false, false},
                                                    {}},
                                           LoadCase{"RefusedWhileUserPaused",
                                                    true,
                                                    KAPLIB_RESULT_FAILURE,
                                                    {Menu(KAPLIB_UI_MENU_QUICKLOAD, 3)},
                                                    {true, true},
                                                    {}},
                                           LoadCase{"RefusedWhileHeld",
                                                    false,
                                                    KAPLIB_RESULT_FAILURE,
                                                    {Menu(KAPLIB_UI_MENU_QUICKLOAD, 3)},
                                                    {false, true},
                                                    {Pause(false)}}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
