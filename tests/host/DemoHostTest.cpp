// The demo host against the library: what it loads, what it prints for the
// user's actions and how it keeps its state in step with the library.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "DemoHost.h"
#include "LibraryTest.h"
#include "LinkedLibrary.h"
#include "ScopedTimeZone.h"
#include "kapui_text.h"

namespace {

constexpr int64_t kNow = 1700000000;  // 2023/11/15 07:13:20 in Tokyo
const char* const kTitle = "夢幻の迷宮 デモ版";
const char* const kNoSave = "[----/--/-- --:--:--]";

const KAPUI_LOADER kLinked = kapdemo::LinkedLibrary();

// Event arguments travel as void*, so plain numbers are packed into the pointer itself and never
// dereferenced.
void* V(intptr_t value) { return reinterpret_cast<void*>(value); }

// Runs a whole demo host against the library. Tests act on the form or call the host directly,
// then compare the printed lines with the state on both sides.
class DemoHostTest : public LibraryTest {
protected:
    void SetUp() override {
        // The base fixture has to be ready before the host attaches, loads its settings and shows
        // the window.
        LibraryTest::SetUp();
        demo.AttachToAllSlots();
        demo.LoadSettings(kTitle, 640, 400);
        demo.ShowWindow();
        // Also empties the output, so each test's first Lines() holds only what the test itself
        // caused.
        loaded = Lines();
    }

    // The lines printed since the last call.
    std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        // Clearing is safe for the lines already read, because the input stream above works on its
        // own copy of the text.
        out.str("");
        return lines;
    }

    forms::ToolStripMenuItem& Slot(const MainForm::MenuItem& menu, int slot) {
        // The cast is unchecked: the index must name a real menu item of the list. Slots count
        // from 0 here, so index 2 is the third entry.
        return static_cast<forms::ToolStripMenuItem&>(menu->DropDownItems()[static_cast<size_t>(slot)]);
    }

    std::vector<std::string> SaveNumbers() {
        std::vector<std::string> numbers;
        // Column 0 holds the save number. A row without one shows as "-" and so fails a comparison
        // instead of throwing.
        for (const auto& row : Config().SaveFileManagerList()) numbers.push_back(row[0].value_or("-"));
        return numbers;
    }

    ScopedTimeZone tokyo{"Asia/Tokyo"};  // the host prints and stores its times in Tokyo
    // Declared before the host, which writes into it. Members are built in this order and
    // destroyed in reverse, so the stream outlives its writer.
    std::ostringstream out;
    std::vector<std::string> loaded;  // printed while loading the settings
    // The clock is a function that returns a fixed time, which lets the tests compare whole
    // printed lines with times in them.
    kapdemo::DemoHost demo{kLinked, out, [] { return kNow; }};
};

TEST_F(DemoHostTest, LoadsTheSettingsAndListsOfARealHost) {
    EXPECT_EQ(Main().Text(), kTitle);
    EXPECT_EQ(Main().Drive1List->Items(),
              (std::vector<std::string>{"夢幻の迷宮 ディスクA", "夢幻の迷宮 ディスクB", "ユーザーディスク"}));
    EXPECT_EQ(Main().Drive1List->SelectedIndex(), 0);
    EXPECT_EQ(Main().Drive2List->SelectedIndex(), 1);
    EXPECT_EQ(Main().Drive1Label->Text(), "FDD1");
    EXPECT_TRUE(Main().WindowVGAMenuItem->Checked());
    EXPECT_TRUE(Main().FrameLowMenuItem->Checked());
    EXPECT_TRUE(Main().MouseMenuItem->Visible() && Main().MouseMenuItem->Enabled());
    EXPECT_TRUE(Main().QuickSaveMenuItem->Visible() && Main().QuickLoadMenuItem->Visible());
    // Slots 1 and 3 hold saves; the others are empty.
    EXPECT_TRUE(Slot(Main().QuickLoadMenuItem, 0).Enabled());
    EXPECT_TRUE(Slot(Main().QuickLoadMenuItem, 2).Enabled());
    EXPECT_FALSE(Slot(Main().QuickLoadMenuItem, 1).Enabled());
    EXPECT_EQ(Slot(Main().QuickSaveMenuItem, 1).ShortcutKeyDisplayText(), kNoSave);
    EXPECT_EQ(SaveNumbers(), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(Config().SelectSaveFile(), 2u);
    EXPECT_EQ(Config().SoundQuality(), KAPLIB_UI_SOUND_QUALITY_MIDDLE);
    ASSERT_TRUE(Config().SoundSourceMidiDeviceNameList().has_value());
    EXPECT_EQ(Config().SoundSourceMidiDeviceNameList()->size(), 3u);
    EXPECT_TRUE(Main().Visible());
    EXPECT_NE(demo.ReadHandle(), 0u);
    // The four numbers are left, top, right and bottom. The game starts below the 24 rows of the
    // menu bar, and 24 + 400 gives 424.
    EXPECT_EQ(demo.ReadGameRect(), (kapdemo::GameRect{0, 24, 640, 424}));
}

TEST_F(DemoHostTest, EveryLoadedSettingIsAccepted) {
    for (const std::string& line : loaded) EXPECT_EQ(line.find("failed"), std::string::npos) << line;
    // A width of 0 has to be refused. The one line it prints proves that "failed" is the word the
    // loop above must look for.
    EXPECT_FALSE(demo.SetGameSize(0, 200));
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("failed"), std::string::npos);
}

TEST_F(DemoHostTest, PrintsEachUserActionAsOneNamedLine) {
    // The cases share one window and run in order: the second pause click expects the state left
    // by the first. The zoom prints a second line because the resize is reported too, with 640 x
    // 1.25 = 800, 400 x 1.25 = 500 and a lower edge of 24 + 500 = 524.
    const struct {
        const char* action;
        std::function<void()> perform;
        std::vector<std::string> lines;
    } cases[] = {
        {"pause item", [&] { Main().PauseMenuItem->PerformClick(); }, {"event MENU: PAUSE 1  -> paused"}},
        {"pause item again", [&] { Main().PauseMenuItem->PerformClick(); }, {"event MENU: PAUSE 0  -> running"}},
        {"zoom 1.25",
         [&] { Main().WindowSVGAMenuItem->PerformClick(); },
         {"event MENU: WINDOW SVGA x1.25", "event WINDOW: RESIZED  -> game rect (0,24)-(800,524) 800x500"}},
        {"frame high", [&] { Main().FrameHighMenuItem->PerformClick(); }, {"event MENU: FRAME HIGH"}},
        {"drive 1 list", [&] { Main().Drive1List->PerformSelect(2); }, {"event DRIVE: SELECT drive=0 index=2"}},
        {"caps indicator", [&] { Main().CapsStatus->PerformClick(); }, {"event STATUS: CAPS  -> caps on"}},
        {"kana label", [&] { Main().KanaLabel->PerformClick(); }, {"event STATUS: KANA  -> kana on"}},
        {"mouse item", [&] { Main().MouseMenuItem->PerformClick(); }, {"event MENU: MOUSE 1  -> mouse captured"}},
        {"quick load slot 1",
         [&] { Slot(Main().QuickLoadMenuItem, 0).PerformClick(); },
         {"event MENU: QUICKLOAD slot=0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        c.perform();
        // The full output is compared, so an extra or missing line fails the case, and nothing is
        // carried over into the next one.
        EXPECT_EQ(Lines(), c.lines);
    }
    EXPECT_TRUE(demo.Caps() && demo.Kana() && demo.MouseCaptured());
    // Pause was clicked twice and is off again, while the three toggles above were clicked once
    // each.
    EXPECT_FALSE(demo.Paused());
}

TEST_F(DemoHostTest, RefusedEventsAreAnsweredWithFailure) {
    // The list is split at commas and letter case does not matter. The first unknown entry is
    // returned; those before it are in force, but MENU:PAUSE after it is not, as the pause click
    // below shows.
    EXPECT_EQ(demo.Refuse("menu:fullscreen,STATUS,MENU:NOPE,MENU:PAUSE"), "MENU:NOPE");

    Main().FullScreenMenuItem->PerformClick();
    Main().CapsStatus->PerformClick();
    Main().PauseMenuItem->PerformClick();

    const std::vector<std::string> lines = Lines();
    // Only the first and last lines have fixed places. The refused caps line is searched for, so
    // other lines may stand in between.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.front(), "event MENU: FULLSCREEN  -> refused");
    EXPECT_EQ(lines.back(), "event MENU: PAUSE 1  -> paused");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "event STATUS: CAPS  -> refused"), lines.end());
    EXPECT_FALSE(Main().IsFullScreen());
    // After a refusal neither side may have switched: the form's indicator and the host's own flag
    // both stay off.
    EXPECT_FALSE(Main().Status.Caps || demo.Caps());
    EXPECT_TRUE(demo.Paused());
}

TEST_F(DemoHostTest, QuickSaveStoresTheTimeAndReportsItBack) {
    // Index 3 is the fourth slot, which was empty after loading, so the enabled load item below
    // can only come from this save.
    Slot(Main().QuickSaveMenuItem, 3).PerformClick();

    EXPECT_EQ(Lines(), (std::vector<std::string>{"event MENU: QUICKSAVE slot=3  -> saved at 2023/11/15 07:13:20"}));
    // The host keeps the plain time value; only the text is turned into Tokyo time, nine hours
    // ahead of UTC.
    EXPECT_EQ(demo.QuickSave(3), kNow);
    EXPECT_TRUE(Slot(Main().QuickLoadMenuItem, 3).Enabled());
    // The time has made the full trip: stored by the host, handed to the library and shown on the
    // matching load item.
    EXPECT_EQ(Slot(Main().QuickLoadMenuItem, 3).ShortcutKeyDisplayText(), "[2023/11/15 07:13:20]");
}

TEST_F(DemoHostTest, ClearingQuickSavesEmptiesEverySlot) {
    // Calls the host's event handler directly, as the library would, with the group and the code
    // as the first two arguments.
    demo.OnEvent(KAPLIB_UI_EVENT_CONFIG, V(KAPLIB_UI_CONFIG_MISC), V(KAPLIB_UI_MISC_QUICKSAVE_CLEAR), V(0), V(0));

    // Goes through all ten slots, so the ones filled while loading are proved empty along with
    // those that never held a save.
    for (int slot = 0; slot < 10; ++slot) {
        EXPECT_FALSE(demo.QuickSave(slot).has_value()) << slot;
        EXPECT_FALSE(Slot(Main().QuickLoadMenuItem, slot).Enabled()) << slot;
        EXPECT_EQ(Slot(Main().QuickSaveMenuItem, slot).ShortcutKeyDisplayText(), kNoSave) << slot;
    }
}

TEST_F(DemoHostTest, SaveFileOperationsPublishTheListBeforeAnswering) {
    // The library hands paths over in code page 932, so the test converts first. The string is not
    // const because its buffer is passed on as a void*.
    std::string path = KapUiUtf8ToCp932("/home/user/旅の記録.ksv");
    auto send = [&](KAPLIB_UI_SAVEFILE op, void* a2, void* a3) {
        return demo.OnEvent(KAPLIB_UI_EVENT_SAVEFILE, V(op), a2, a3, V(0));
    };

    EXPECT_EQ(send(KAPLIB_UI_SAVEFILE_CREATE, V(4), V(0)), KAPLIB_RESULT_SUCCESS);
    // SaveNumbers() reads the library's list right after the handler has returned, so the host
    // must have published the new list by then.
    EXPECT_EQ(SaveNumbers(), (std::vector<std::string>{"1", "2", "3", "4"}));
    send(KAPLIB_UI_SAVEFILE_DELETE, V(1), V(0));
    EXPECT_EQ(SaveNumbers(), (std::vector<std::string>{"2", "3", "4"}));
    send(KAPLIB_UI_SAVEFILE_IMPORT, V(5), path.data());
    ASSERT_EQ(SaveNumbers(), (std::vector<std::string>{"2", "3", "4", "5"}));
    // Column 4 shows the file name without its directory, converted back to UTF-8.
    EXPECT_EQ(Config().SaveFileManagerList().back()[4], "旅の記録.ksv");
    EXPECT_EQ(Config().SaveFileManagerList().back()[2], "2023/11/15 07:13:20");
    // Selecting takes the save's number, not its place: 3 is by now the second row of the list.
    send(KAPLIB_UI_SAVEFILE_SET, V(3), V(0));
    EXPECT_EQ(demo.SelectedSave(), 3);
    // The host's own list has to end up the same as the one the library shows.
    EXPECT_EQ(demo.SaveNumbers(), (std::vector<int>{2, 3, 4, 5}));
}

TEST_F(DemoHostTest, AResizeNotificationUpdatesTheGameRect) {
    ASSERT_TRUE(demo.SetGameSize(320, 200));
    // The height follows from 24 + 200 = 224. Nothing asks the library for the rectangle in
    // between, so the host must have updated it while the size was being set.
    EXPECT_EQ(demo.Rect(), (kapdemo::GameRect{0, 24, 320, 224}));
}

}  // namespace
