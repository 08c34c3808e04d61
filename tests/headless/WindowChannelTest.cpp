/*
 * Sends commands to the main window as the host does, through the library's Set and Get calls, and
 * compares the window's state with the answers. The events that reach the host are collected in
 * host.events, so tests clear that list before the step they want to look at. The common pattern
 * is that a command from the host changes the window without being echoed as a menu or drive
 * event, while clicks and choices of the user are reported. Window moves and resizes caused by the
 * host are reported, and they arrive inside the call.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "LibraryTest.h"
#include "ScopedTimeZone.h"

// Items 0 to 3 of the channel: the host commands the main window.

namespace {

constexpr const char* kTestAnsi = "\x83\x65\x83\x58\x83\x67";  // "テスト" in code page 932
// What both items of a slot show while it holds no save; the tests compare the whole text.
constexpr const char* kNoSave = "[----/--/-- --:--:--]";

using Rect = std::array<int32_t, 4>;

class WindowChannelTest : public LibraryTest {
protected:
    // The array holds left, top, right and bottom, so the last two are edges, not sizes. It starts
    // at -1 so that a field the getter leaves alone stands out.
    Rect GameRect() {
        Rect rect{-1, -1, -1, -1};
        EXPECT_EQ(Get(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_GAME_RECT, rect.data()), KAPLIB_RESULT_SUCCESS);
        return rect;
    }
    forms::Size Client() { return Main().ClientSize(); }
    // Takes the full argument width without a check, so tests can pass zero and negative sides
    // through to the library.
    KAPLIB_RESULT GameSize(intptr_t width, intptr_t height) {
        return Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_GAME_SIZE, width, height);
    }
    KAPLIB_RESULT Title(const char* title) { return Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_TITLE, T(title)); }
    // The user takes the full-screen layout and the host accepts.
    void EnterFullScreen(forms::Size display) {
        // The display size has to be in place before the click, because the layout takes its size
        // from it.
        backend->SetPrimaryDisplaySize(display);
        Main().FullScreenMenuItem->PerformClick();
        // A failed ASSERT leaves this helper but not the test that called it, which then goes on
        // in the wrong layout.
        ASSERT_TRUE(Main().IsFullScreen());
        ASSERT_EQ(Client(), display);
    }
    // Slots count from 0, and the tests use 0 to 9. The cast is unchecked and relies on the
    // entries being menu items.
    const forms::ToolStripMenuItem& SaveItem(int slot) {
        return static_cast<const forms::ToolStripMenuItem&>(Main().QuickSaveMenuItem->DropDownItems()[slot]);
    }
    const forms::ToolStripMenuItem& LoadItem(int slot) {
        return static_cast<const forms::ToolStripMenuItem&>(Main().QuickLoadMenuItem->DropDownItems()[slot]);
    }
    // The time is passed by address, as seconds since 1970, and null stands for no save.
    KAPLIB_RESULT QuickMenu(KAPLIB_UI_MENU sub, intptr_t slot, const int64_t* time) {
        return Set(KAPLIB_UI_CONFIG_MENU, sub, slot, T(time));
    }
    // Drive 0 is the one the window calls Drive1, and drive 1 is Drive2. The meaning of arg
    // depends on sub: a list, a text, an index or a status.
    KAPLIB_RESULT Drive(KAPLIB_UI_DRIVE sub, intptr_t drive, intptr_t arg) {
        return Set(KAPLIB_UI_CONFIG_DRIVE, sub, drive, arg);
    }
    std::vector<SentEvent> EventsOf(KAPLIB_UI_EVENT event) const {
        std::vector<SentEvent> found;
        for (const SentEvent& e : host.events)
            if (e.Event == event) found.push_back(e);
        return found;
    }
};

// ---------------------------------------------------------------------------
// Window

TEST_F(WindowChannelTest, HandleIsPointerSizedNonZeroAndStable) {
    // Four bytes more than a pointer. They keep their 0x5A only if the getter writes no more than
    // the size of a handle.
    std::array<unsigned char, sizeof(uintptr_t) + 4> buffer;
    buffer.fill(0x5A);
    ASSERT_EQ(Get(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_HANDLE, buffer.data()), KAPLIB_RESULT_SUCCESS);
    uintptr_t first = 0;
    // The bytes are copied out, since the buffer is not an object of the handle's type.
    std::memcpy(&first, buffer.data(), sizeof first);
    EXPECT_NE(first, 0u);
    for (size_t i = sizeof(uintptr_t); i < buffer.size(); ++i) EXPECT_EQ(buffer[i], 0x5A) << "byte " << i;
    EXPECT_EQ(first, Main().Handle());

    uintptr_t second = 0;
    ASSERT_EQ(Get(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_HANDLE, &second), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(second, first);
    // Showing must use the window that already exists; a new one would invalidate the handle the
    // host holds.
    Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_SHOW);
    ASSERT_EQ(Get(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_HANDLE, &second), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(second, first);
}

// A host may ask for the handle first. The getter then creates the native window but leaves it
// hidden, and Show() comes later.
TEST_F(WindowChannelTest, HandleIsCreatedOnDemandBeforeTheWindowIsShown) {
    ASSERT_FALSE(Main().Visible());
    uintptr_t handle = 0;
    ASSERT_EQ(Get(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_HANDLE, &handle), KAPLIB_RESULT_SUCCESS);
    EXPECT_NE(handle, 0u);
    EXPECT_TRUE(Main().IsHandleCreated());
    EXPECT_FALSE(Main().Visible());
}

TEST_F(WindowChannelTest, ShowAndHideRunTheWindowsOwnHandlersInsideTheCall) {
    // Showing centres the window (a move) and activates it.
    EXPECT_EQ(Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_SHOW, 7, 7), KAPLIB_RESULT_SUCCESS);
    EXPECT_TRUE(Main().Visible());
    EXPECT_TRUE(Main().Active());
    // The move is the only event: the game was not paused, so activating the window has nothing to
    // resume.
    EXPECT_EQ(host.events, (std::vector<SentEvent>{Ev(KAPLIB_UI_EVENT_WINDOW, KAPLIB_UI_WINDOW_EVENT_MOVED)}));

    // Hiding deactivates it: the game is paused.
    host.events.clear();
    EXPECT_EQ(Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_HIDE), KAPLIB_RESULT_SUCCESS);
    EXPECT_FALSE(Main().Visible());
    // The last value is the new pause state, 1 for paused and 0 for resumed, in step with
    // Status.Pause.
    EXPECT_EQ(host.events, (std::vector<SentEvent>{Ev(KAPLIB_UI_EVENT_MENU, KAPLIB_UI_MENU_PAUSE, 1)}));
    EXPECT_TRUE(Main().Status.Pause);

    // Showing it again resumes.
    host.events.clear();
    EXPECT_EQ(Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_SHOW), KAPLIB_RESULT_SUCCESS);
    // There is no second move event, only the resume.
    EXPECT_EQ(host.events, (std::vector<SentEvent>{Ev(KAPLIB_UI_EVENT_MENU, KAPLIB_UI_MENU_PAUSE, 0)}));
    EXPECT_FALSE(Main().Status.Pause);
}

TEST_F(WindowChannelTest, GameSizeResizesTheClientAreaAtTheCurrentZoom) {
    // The client area is the game plus 24 for the menu above and 22 for the status bar below: 400
    // + 46 = 446. A game of 200 therefore needs 246.
    ASSERT_EQ(Client(), (forms::Size{640, 446}));
    EXPECT_EQ(GameSize(320, 200), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(Client(), (forms::Size{320, 246}));
    EXPECT_EQ(Main().Game.Width, 320);
    EXPECT_EQ(Main().Game.Height, 200);
    // The game starts under the menu, so its bottom edge is 24 + 200 = 224.
    EXPECT_EQ(GameRect(), (Rect{0, 24, 320, 224}));

    // After the user picked 1.6 (and the host accepted), the host's new size
    // is zoomed: 320 x 200 at 1.6 is 512 x 320.
    Main().WindowXGAMenuItem->PerformClick();
    ASSERT_FLOAT_EQ(Main().Game.Ratio, 1.6f);
    EXPECT_EQ(GameSize(640, 400), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(Client(), (forms::Size{1024, 640 + 24 + 22}));
    EXPECT_EQ(GameSize(320, 200), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(Client(), (forms::Size{512, 320 + 24 + 22}));
    EXPECT_EQ(GameRect(), (Rect{0, 24, 512, 344}));

    // This item zooms by 1.25, so 320 x 200 becomes 400 x 250. The zoom applies to the size the
    // host sends, not to the 512 x 320 shown before.
    Main().WindowSVGAMenuItem->PerformClick();
    EXPECT_EQ(GameSize(320, 200), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(Client(), (forms::Size{400, 250 + 24 + 22}));
}

TEST_F(WindowChannelTest, GameSizeWithAZeroOrNegativeSideFailsAndLeavesTheWindow) {
    // A size other than the first one is set beforehand, so falling back to the default would be
    // noticed too.
    ASSERT_EQ(GameSize(320, 200), KAPLIB_RESULT_SUCCESS);
    const Rect before = GameRect();
    host.events.clear();
    // One bad side is enough to refuse the pair, whatever the other one is. The whole call then
    // has no effect: neither side is stored and no resize is raised.
    const std::pair<intptr_t, intptr_t> refused[] = {{640, 0}, {0, 400}, {-5, -5}, {-5, 400}, {640, -1}, {INT_MIN, 1}};
    for (auto [width, height] : refused) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        EXPECT_EQ(GameSize(width, height), KAPLIB_RESULT_FAILURE);
        EXPECT_EQ(Client(), (forms::Size{320, 246}));
        EXPECT_EQ(GameRect(), before);
        EXPECT_EQ(Main().Game.Width, 320);
        EXPECT_EQ(Main().Game.Height, 200);
    }
    EXPECT_TRUE(host.events.empty());
}

TEST_F(WindowChannelTest, AGameSizeChangeRaisesTheResizeNotificationBeforeTheSetterReturns) {
    bool returned = false;
    // Three outcomes are told apart: empty means the callback did not run, false that it ran
    // inside the call, and true that it ran after it.
    std::optional<bool> returnedAtCallback;
    host.OnEvent(KAPLIB_UI_EVENT_WINDOW, KAPLIB_UI_WINDOW_EVENT_RESIZED, [&] { returnedAtCallback = returned; });
    const KAPLIB_RESULT result = GameSize(800, 600);
    returned = true;
    EXPECT_EQ(result, KAPLIB_RESULT_SUCCESS);
    ASSERT_TRUE(returnedAtCallback.has_value()) << "no resize notification";
    EXPECT_FALSE(*returnedAtCallback);
    ASSERT_EQ(host.events.size(), 1u);
    EXPECT_EQ(host.events[0], Ev(KAPLIB_UI_EVENT_WINDOW, KAPLIB_UI_WINDOW_EVENT_RESIZED));
    EXPECT_EQ(host.events[0].Slot, KAPLIB_UI_EVENT_WINDOW);

    // The same size again changes nothing, so nothing is raised.
    host.events.clear();
    EXPECT_EQ(GameSize(800, 600), KAPLIB_RESULT_SUCCESS);
    EXPECT_TRUE(host.events.empty());
}

// The callback runs in the middle of the host's own Set call, so the library must accept further
// calls at that point and have the new layout ready.
TEST_F(WindowChannelTest, TheHostMayReadAndSetFromInsideTheResizeNotification) {
    std::vector<Rect> seen;
    KAPLIB_RESULT innerSet = KAPLIB_RESULT_FAILURE;
    int32_t volume = -1;
    host.OnEvent(KAPLIB_UI_EVENT_WINDOW, KAPLIB_UI_WINDOW_EVENT_RESIZED, [&] {
        seen.push_back(GameRect());
        innerSet = Title("inner");
        // The volume starts at 100. The -1 above would remain if the getter did not answer from
        // inside the callback.
        volume = GetInt(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_VOLUME);
    });
    EXPECT_EQ(GameSize(320, 200), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(seen, (std::vector<Rect>{{0, 24, 320, 224}}));  // the new layout, already in place
    EXPECT_EQ(innerSet, KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(Main().Text(), "inner");
    EXPECT_EQ(volume, 100);
}

// The outer call for 320 x 200 is still running when the inner one sets 800 x 600. When it
// continues it must not put its own size back, in the window or in Game.
TEST_F(WindowChannelTest, ANestedResizeFromInsideTheNotificationWins) {
    bool nested = false;
    host.OnEvent(KAPLIB_UI_EVENT_WINDOW, KAPLIB_UI_WINDOW_EVENT_RESIZED, [&] {
        // The inner resize calls this handler again. The flag lets that second run return at once,
        // though its event is still counted, which makes two.
        if (nested) return;
        nested = true;
        EXPECT_EQ(GameSize(800, 600), KAPLIB_RESULT_SUCCESS);
    });
    EXPECT_EQ(GameSize(320, 200), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(host.events.size(), 2u);
    EXPECT_EQ(Client(), (forms::Size{800, 646}));
    EXPECT_EQ(Main().Game.Width, 800);
    EXPECT_EQ(GameRect(), (Rect{0, 24, 800, 624}));
}

TEST_F(WindowChannelTest, GameRectInTheWindow) {
    EXPECT_EQ(GameRect(), (Rect{0, 24, 640, 424}));
}

// The game keeps its shape of 640 to 400, or 1.6, and is centred. On 1920 x 1080 the height is the
// limit: 1080 x 1.6 = 1728, which leaves 96 on both sides. On 1280 x 1024 it is the width: 1280 /
// 1.6 = 800, which leaves 112 above and below.
TEST_F(WindowChannelTest, GameRectInFullScreenIsLetterboxed) {
    struct Row {
        forms::Size Display;
        Rect Expected;
    };
    const Row rows[] = {
        {{1920, 1080}, {96, 0, 1824, 1080}},
        {{1280, 1024}, {0, 112, 1280, 912}},
        {{1280, 800}, {0, 0, 1280, 800}},
        {{1365, 768}, {68, 0, 1297, 768}},  // an odd leftover stays inside
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.Display.Width << "x" << row.Display.Height);
        EnterFullScreen(row.Display);
        EXPECT_EQ(GameRect(), row.Expected);
        // The next round clicks the full-screen item again and has to start from the window.
        Main().WindowVGAMenuItem->PerformClick();  // back to the window for the next display
        ASSERT_FALSE(Main().IsFullScreen());
    }
}

TEST_F(WindowChannelTest, TitleBecomesTheCaptionAndTheStoredTitle) {
    EXPECT_EQ(Title(kTestAnsi), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(Main().Text(), "テスト");
    EXPECT_EQ(Config().Title(), "テスト");

    // 0x82 begins a two-byte character in code page 932, but the text ends there. The broken part
    // becomes a question mark and the call still succeeds.
    EXPECT_EQ(Title("Game \x82"), KAPLIB_RESULT_SUCCESS);  // not valid code page 932
    EXPECT_EQ(Main().Text(), "Game ?");

    EXPECT_EQ(Title(""), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(Main().Text(), "");
    // The stored title is optional, and an empty title counts as set. The check also guards the
    // dereference that follows.
    ASSERT_TRUE(Config().Title());
    EXPECT_EQ(*Config().Title(), "");
    EXPECT_TRUE(host.events.empty());
}

// ---------------------------------------------------------------------------
// Menu

TEST_F(WindowChannelTest, MenuGettersReadTheMarks) {
    EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_MENU, KAPLIB_UI_MENU_FULLSCREEN), 0);
    // 0 means the first window size, but it is also the answer when no size is marked, as in full
    // screen. A host has to read the full-screen mark to tell them apart.
    EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_MENU, KAPLIB_UI_MENU_WINDOW), 0);
    EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_MENU, KAPLIB_UI_MENU_FRAME), 0);
    for (int type = 0; type <= 2; ++type) {
        ASSERT_EQ(Set(KAPLIB_UI_CONFIG_MENU, KAPLIB_UI_MENU_WINDOW, type), KAPLIB_RESULT_SUCCESS);
        EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_MENU, KAPLIB_UI_MENU_WINDOW), type);
        EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_MENU, KAPLIB_UI_MENU_FULLSCREEN), 0);
    }
    // The frame marks exclude one another. After the loop has set 3, the high item alone is
    // checked.
    for (int frame = 0; frame <= 3; ++frame) {
        ASSERT_EQ(Set(KAPLIB_UI_CONFIG_MENU, KAPLIB_UI_MENU_FRAME, frame), KAPLIB_RESULT_SUCCESS);
        EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_MENU, KAPLIB_UI_MENU_FRAME), frame);
    }
    EXPECT_TRUE(Main().FrameHighMenuItem->Checked());
    EXPECT_FALSE(Main().FrameAutoMenuItem->Checked() || Main().FrameLowMenuItem->Checked() ||
                 Main().FrameMiddleMenuItem->Checked());

    // Full screen: Arg2 is not read; the window type then reads 0.
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_MENU, KAPLIB_UI_MENU_FULLSCREEN, 0x1234), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_MENU, KAPLIB_UI_MENU_FULLSCREEN), 1);
    EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_MENU, KAPLIB_UI_MENU_WINDOW), 0);
    EXPECT_FALSE(Main().WindowVGAMenuItem->Checked() || Main().WindowSVGAMenuItem->Checked() ||
                 Main().WindowXGAMenuItem->Checked());
    EXPECT_TRUE(host.events.empty());
}

// These setters only move the check marks in the menu. The window keeps its size, border, place
// and zoom until a click or a new game size changes them.
TEST_F(WindowChannelTest, MarkSettersNeverChangeTheLayoutOrTheZoom) {
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_SHOW), KAPLIB_RESULT_SUCCESS);
    host.events.clear();
    // Showing centres the window, so its place is taken down after that.
    const forms::Point location = Main().Location();

    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_MENU, KAPLIB_UI_MENU_WINDOW, KAPLIB_UI_MENU_WINDOW_TYPE_XGA), KAPLIB_RESULT_SUCCESS);
    EXPECT_TRUE(Main().WindowXGAMenuItem->Checked());
    EXPECT_EQ(Client(), (forms::Size{640, 446}));
    EXPECT_FLOAT_EQ(Main().Game.Ratio, 1.0f);
    // The zoom is still 1.0 for the host's next size.
    ASSERT_EQ(GameSize(640, 400), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(GameRect(), (Rect{0, 24, 640, 424}));

    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_MENU, KAPLIB_UI_MENU_FULLSCREEN), KAPLIB_RESULT_SUCCESS);
    // Full screen is marked, yet the window keeps its border, its menu and its size, and does not
    // go on top.
    EXPECT_EQ(Main().BorderStyle(), forms::FormBorderStyle::FixedDialog);
    EXPECT_FALSE(Main().TopMost());
    EXPECT_TRUE(Main().MainMenu.Visible());
    EXPECT_EQ(Client(), (forms::Size{640, 446}));
    EXPECT_EQ(Main().Location(), location);
    EXPECT_TRUE(host.events.empty());
}

// The opposite case: the layout is full screen while the marks say window. The two can differ
// because the host moves only the marks.
TEST_F(WindowChannelTest, WindowTypeInTheFullScreenLayoutMovesOnlyTheMarks) {
    EnterFullScreen({1920, 1080});
    EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_MENU, KAPLIB_UI_MENU_WINDOW), 0);
    host.events.clear();

    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_MENU, KAPLIB_UI_MENU_WINDOW, KAPLIB_UI_MENU_WINDOW_TYPE_SVGA),
              KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_MENU, KAPLIB_UI_MENU_FULLSCREEN), 0);
    EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_MENU, KAPLIB_UI_MENU_WINDOW), 1);
    // Still the full-screen layout.
    EXPECT_EQ(Main().BorderStyle(), forms::FormBorderStyle::None);
    EXPECT_TRUE(Main().TopMost());
    EXPECT_EQ(Client(), (forms::Size{1920, 1080}));
    EXPECT_EQ(Main().Location(), (forms::Point{0, 0}));
    EXPECT_FALSE(Main().MainMenu.Visible());
    EXPECT_FALSE(Main().MainStatus.Visible());
    EXPECT_FLOAT_EQ(Main().Game.Ratio, 1.0f);
    EXPECT_TRUE(host.events.empty());
    // The rectangle follows the mark, not the layout.
    EXPECT_EQ(GameRect(), (Rect{0, 24, 1920, 1080 - 22}));
}

TEST_F(WindowChannelTest, QuickSaveTimeShowsOnBothItemsOfTheSlot) {
    // The items show local time, so the zone is fixed. Tokyo is nine hours ahead of UTC, which
    // turns time 0 into 09:00 and moves 22:13:20 to 07:13:20 on the next day.
    ScopedTimeZone tokyo("Asia/Tokyo");
    const int64_t epoch = 0;
    EXPECT_EQ(QuickMenu(KAPLIB_UI_MENU_QUICKSAVE, 0, &epoch), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(SaveItem(0).ShortcutKeyDisplayText(), "[1970/01/01 09:00:00]");
    EXPECT_EQ(LoadItem(0).ShortcutKeyDisplayText(), "[1970/01/01 09:00:00]");
    EXPECT_TRUE(LoadItem(0).Enabled());
    EXPECT_TRUE(SaveItem(0).Enabled());

    // The quick-load sub-item does the same.
    const int64_t later = 1700000000;  // 2023-11-14 22:13:20 UTC
    EXPECT_EQ(QuickMenu(KAPLIB_UI_MENU_QUICKLOAD, 9, &later), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(SaveItem(9).ShortcutKeyDisplayText(), "[2023/11/15 07:13:20]");
    EXPECT_EQ(LoadItem(9).ShortcutKeyDisplayText(), "[2023/11/15 07:13:20]");
    EXPECT_TRUE(LoadItem(9).Enabled());

    // The slots in between were not touched: they keep the empty pattern, and their load items
    // stay disabled because there is nothing to load.
    for (int slot = 1; slot < 9; ++slot) {
        EXPECT_EQ(SaveItem(slot).ShortcutKeyDisplayText(), kNoSave);
        EXPECT_FALSE(LoadItem(slot).Enabled());
    }
    EXPECT_TRUE(host.events.empty());
}

TEST_F(WindowChannelTest, QuickSaveWithANullTimeShowsTheEmptyPatternAndDisablesTheLoadItem) {
    // The slot gets a time first, so that null has something to clear.
    const int64_t time = 1000;
    ASSERT_EQ(QuickMenu(KAPLIB_UI_MENU_QUICKSAVE, 3, &time), KAPLIB_RESULT_SUCCESS);
    ASSERT_TRUE(LoadItem(3).Enabled());
    EXPECT_EQ(QuickMenu(KAPLIB_UI_MENU_QUICKSAVE, 3, nullptr), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(SaveItem(3).ShortcutKeyDisplayText(), kNoSave);
    EXPECT_EQ(LoadItem(3).ShortcutKeyDisplayText(), kNoSave);
    EXPECT_FALSE(LoadItem(3).Enabled());
    // Saving stays possible in an empty slot; only loading is switched off.
    EXPECT_TRUE(SaveItem(3).Enabled());
}

TEST_F(WindowChannelTest, MouseItemIsShownAndEnabledForAnyNonZeroValue) {
    ASSERT_FALSE(Main().MouseMenuItem->Visible());
    // 2 instead of 1 shows that the value is a yes or no and not compared with 1.
    EXPECT_EQ(Set(KAPLIB_UI_CONFIG_MENU, KAPLIB_UI_MENU_MOUSE, 2), KAPLIB_RESULT_SUCCESS);
    EXPECT_TRUE(Main().MouseMenuItem->Visible());
    EXPECT_TRUE(Main().MouseMenuItem->Enabled());
    EXPECT_EQ(Set(KAPLIB_UI_CONFIG_MENU, KAPLIB_UI_MENU_MOUSE, 0), KAPLIB_RESULT_SUCCESS);
    EXPECT_FALSE(Main().MouseMenuItem->Visible());
    EXPECT_FALSE(Main().MouseMenuItem->Enabled());
    EXPECT_TRUE(host.events.empty());
}

// ---------------------------------------------------------------------------
// Drive

TEST_F(WindowChannelTest, DriveListsOnlyGrow) {
    // Null ends a list. An empty string does not: it is an entry like the others and keeps its
    // place in the list.
    static const char* const first[] = {"Disk A", "Disk B", nullptr};
    static const char* const second[] = {"", "Disk D", nullptr};
    ASSERT_FALSE(Main().Drive1List->Enabled());
    EXPECT_EQ(Drive(KAPLIB_UI_DRIVE_LIST, 0, T(first)), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(Drive(KAPLIB_UI_DRIVE_LIST, 0, T(second)), KAPLIB_RESULT_SUCCESS);
    // The second list is appended to the first, so the indices the host already uses stay valid.
    EXPECT_EQ(Main().Drive1List->Items(), (std::vector<std::string>{"Disk A", "Disk B", "", "Disk D"}));
    EXPECT_TRUE(Main().Drive1List->Enabled());
    EXPECT_TRUE(Main().Drive2List->Items().empty());
    EXPECT_FALSE(Main().Drive2List->Enabled());

    // Here the argument is one text, not a list. The first entry also enables a drive's list,
    // which starts out disabled.
    EXPECT_EQ(Drive(KAPLIB_UI_DRIVE_ADD, 1, T(kTestAnsi)), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(Main().Drive2List->Items(), (std::vector<std::string>{"テスト"}));
    EXPECT_TRUE(Main().Drive2List->Enabled());
    EXPECT_TRUE(host.events.empty());
}

TEST_F(WindowChannelTest, DriveSelectRecordsFirstAndSendsNothing) {
    static const char* const titles[] = {"A", "B", "C", nullptr};
    ASSERT_EQ(Drive(KAPLIB_UI_DRIVE_LIST, 1, T(titles)), KAPLIB_RESULT_SUCCESS);

    EXPECT_EQ(Drive(KAPLIB_UI_DRIVE_SELECT, 1, 2), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(Main().Drive2List->SelectedIndex(), 2);
    // The list and the recorded choice must agree. The host made this choice itself, so it is not
    // told about it.
    EXPECT_EQ(Main().Tool.Drive2Select, 2);
    EXPECT_TRUE(host.events.empty());

    // An index beyond the three entries clears the selection, silently.
    EXPECT_EQ(Drive(KAPLIB_UI_DRIVE_SELECT, 1, 5), KAPLIB_RESULT_SUCCESS);
    // An index out of range is no failure: the call succeeds, and both the list and the record go
    // to -1.
    EXPECT_EQ(Main().Drive2List->SelectedIndex(), -1);
    EXPECT_EQ(Main().Tool.Drive2Select, -1);
    EXPECT_TRUE(host.events.empty());

    // The user's own choice is reported.
    Main().Drive2List->PerformSelect(0);
    EXPECT_EQ(host.events, (std::vector<SentEvent>{Ev(KAPLIB_UI_EVENT_DRIVE, KAPLIB_UI_DRIVE_SELECT, 1, 0)}));
    EXPECT_EQ(Main().Tool.Drive2Select, 0);
}

TEST_F(WindowChannelTest, DriveStatusLabelAndSwap) {
    for (int status = 0; status <= 2; ++status) {
        EXPECT_EQ(Drive(KAPLIB_UI_DRIVE_STATUS, 0, status), KAPLIB_RESULT_SUCCESS);
        EXPECT_EQ(Main().Drive1Status->ImageIndex(), status);
    }
    // Pictures exist for 0 to 2. A status of 3 succeeds but leaves the last picture, and the other
    // drive's picture has not moved at all.
    EXPECT_EQ(Drive(KAPLIB_UI_DRIVE_STATUS, 0, 3), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(Main().Drive1Status->ImageIndex(), 2);
    EXPECT_EQ(Main().Drive2Status->ImageIndex(), 0);

    EXPECT_EQ(Drive(KAPLIB_UI_DRIVE_LABEL, 1, T(kTestAnsi)), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(Main().Drive2Label->Text(), "テスト");
    EXPECT_EQ(Main().Drive1Label->Text(), "ドライブ1");

    // Reads the order of the items in the tool bar by name, afresh at each call, so it can be
    // compared before and after another swap.
    auto order = [&] {
        std::vector<std::string> names;
        for (const auto& item : Main().DriveTool.Items().All()) names.push_back(item->Name());
        return names;
    };
    const std::vector<std::string> swapped = {"Drive2Label", "Drive2Status", "Drive2List", "DriveSeparator",
                                              "Drive1Label", "Drive1Status", "Drive1List"};
    // Arg2 and Arg3 are not read.
    EXPECT_EQ(Drive(KAPLIB_UI_DRIVE_SWAP, 0x1234, 0x5678), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(order(), swapped);
    // Swapping is not a toggle: a second call leaves drive 2 in front and does not restore the
    // first order.
    EXPECT_EQ(Drive(KAPLIB_UI_DRIVE_SWAP, 0, 0), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(order(), swapped);
    // The items themselves have moved, so the label keeps its text at the new place.
    EXPECT_EQ(Main().Drive2Label->Text(), "テスト");
    EXPECT_TRUE(host.events.empty());
}

// ---------------------------------------------------------------------------
// Status

TEST_F(WindowChannelTest, StatusSetsFlagAndPicture) {
    // Pointers to members let one loop check three indicators, each with its flag in Status and
    // its label in the status bar.
    struct Indicator {
        KAPLIB_UI_STATUS_TYPE Type;
        bool MainForm::_Status::*Flag;
        std::shared_ptr<forms::ToolStripStatusLabel> MainForm::*Picture;
    };
    const Indicator indicators[] = {
        {KAPLIB_UI_STATUS_TYPE_CAPS, &MainForm::_Status::Caps, &MainForm::CapsStatus},
        {KAPLIB_UI_STATUS_TYPE_KANA, &MainForm::_Status::Kana, &MainForm::KanaStatus},
        {KAPLIB_UI_STATUS_TYPE_PAUSE, &MainForm::_Status::Pause, &MainForm::PauseStatus},
    };
    for (const Indicator& indicator : indicators) {
        SCOPED_TRACE(indicator.Type);
        // Both helpers read the window anew at each call, so they show the state after the latest
        // Set.
        auto flag = [&] { return Main().Status.*indicator.Flag; };
        auto picture = [&] { return (Main().*indicator.Picture)->ImageIndex(); };
        // Active comes first so that the picture is at 1. Only then can the next step show that
        // state 2 clears the flag without touching the picture, before inactive resets both.
        EXPECT_EQ(Set(KAPLIB_UI_CONFIG_STATUS, indicator.Type, KAPLIB_UI_STATUS_ACTIVE), KAPLIB_RESULT_SUCCESS);
        EXPECT_TRUE(flag());
        EXPECT_EQ(picture(), 1);
        // State 2: the flag is cleared, the picture stays.
        EXPECT_EQ(Set(KAPLIB_UI_CONFIG_STATUS, indicator.Type, 2), KAPLIB_RESULT_SUCCESS);
        EXPECT_FALSE(flag());
        EXPECT_EQ(picture(), 1);
        EXPECT_EQ(Set(KAPLIB_UI_CONFIG_STATUS, indicator.Type, KAPLIB_UI_STATUS_INACTIVE), KAPLIB_RESULT_SUCCESS);
        EXPECT_FALSE(flag());
        EXPECT_EQ(picture(), 0);
    }
    EXPECT_TRUE(host.events.empty());
}

}  // namespace
