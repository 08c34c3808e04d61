/*
 * Checks how the main window moves between full screen, its window sizes and its frame settings,
 * and how the host's answers steer this. Tests click items or press keys, then compare the events
 * sent to the host, the marks and game rectangle read back through the library, and the window's
 * own layout. A layout snapshot can also be taken inside a host notification, which reveals the
 * order of the steps. Further suites work through letterboxing and device pixel scaling with the
 * expected edges written out.
 */
#include <algorithm>
#include <array>
#include <ostream>
#include <string>

#include "MainWindowTest.h"

namespace {

using Item = MainForm::MenuItem MainForm::*;

// Both strips lie inside the client area, so a 640 x 400 view needs a client of 640 x 446 and
// begins at y 24.
constexpr int kStrips = 24 + 22;  // headless menu bar and status strip
// Tests that set no display size compare the full-screen client with this, so it has to match the
// display the fixture starts with.
constexpr forms::Size kDisplay{1920, 1080};

// What the window looks like at one moment.
struct Layout {
    // The label takes part in the comparison, so a list of layouts also fixes which notice came at
    // which step.
    std::string When;
    bool TopMost;
    forms::FormBorderStyle Border;
    forms::Point Location;
    forms::Size Client;
    bool Strips;        // menu bar and status strip shown
    bool PointerTimer;  // the pointer's hide countdown runs
    bool operator==(const Layout&) const = default;
};

// GoogleTest finds this through the namespace of Layout and uses it in failure messages, where it
// would otherwise print raw bytes. It has to stay in the same namespace as the struct.
void PrintTo(const Layout& l, std::ostream* os) {
    *os << l.When << ": topmost " << l.TopMost << ", border " << static_cast<int>(l.Border) << ", at (" << l.Location.X
        << "," << l.Location.Y << "), client " << l.Client.Width << "x" << l.Client.Height << ", strips " << l.Strips
        << ", timer " << l.PointerTimer;
}

class DisplayModeTest : public MainWindowTest {
protected:
    // An Item is a pointer to member, resolved against the current window at each call. That lets
    // the parameter tables name menu items without having a window.
    forms::ToolStripMenuItem& ItemOf(Item item) { return *(Main().*item); }
    void Click(Item item) { ItemOf(item).PerformClick(); }

    // Strips is true only while both strips are visible, so one hidden strip is enough to turn it
    // false. Two snapshots taken with the default label can be compared directly.
    Layout Now(std::string when = "now") {
        MainForm& w = Main();
        return {std::move(when),
                w.TopMost(),
                w.BorderStyle(),
                w.Location(),
                w.ClientSize(),
                w.MainMenu.Visible() && w.MainStatus.Visible(),
                w.MouseCursor.Timer->Enabled()};
    }

    // The host looks at the window whenever it is told of a change.
    void RecordNotices(std::vector<Layout>& seen) {
        // Each callback takes its snapshot while the change is still under way, so steps not yet
        // applied show their old values. A change made after the last notice does not appear in
        // the list at all and needs a separate call to Now.
        host.OnEvent(KAPLIB_UI_EVENT_WINDOW, KAPLIB_UI_WINDOW_EVENT_MOVED, [&] { seen.push_back(Now("moved")); });
        host.OnEvent(KAPLIB_UI_EVENT_WINDOW, KAPLIB_UI_WINDOW_EVENT_RESIZED, [&] { seen.push_back(Now("resized")); });
        host.OnEvent(KAPLIB_UI_EVENT_MENU, KAPLIB_UI_MENU_MOUSE, [&] { seen.push_back(Now("mouse")); });
    }

    // The marks are read through the library's Get call rather than from the menu items, so the
    // tests see what a host would be told.
    bool FullScreenMark() { return GetInt(KAPLIB_UI_CONFIG_MENU, KAPLIB_UI_MENU_FULLSCREEN) != 0; }
    int32_t WindowTypeMark() { return GetInt(KAPLIB_UI_CONFIG_MENU, KAPLIB_UI_MENU_WINDOW); }

    std::array<int32_t, 4> GameRect() {
        // The edges are left, top, right and bottom. Starting from -1 means a call that reports
        // success without writing anything cannot match an expected rectangle.
        std::array<int32_t, 4> rect{-1, -1, -1, -1};
        EXPECT_EQ(Get(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_GAME_RECT, rect.data()), KAPLIB_RESULT_SUCCESS);
        return rect;
    }
    // Right and bottom lie just past the view, so plain differences give its size: {96, 0, 1824,
    // 1080} is 1728 x 1080.
    forms::Size GameView() {
        auto rect = GameRect();
        return {rect[2] - rect[0], rect[3] - rect[1]};
    }
    void GameSize(int width, int height) {
        ASSERT_EQ(Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_GAME_SIZE, width, height), KAPLIB_RESULT_SUCCESS);
    }

    // Covers the window alone. The marks are checked separately because a refused request produces
    // this same layout without them.
    void ExpectFullScreenLayout() {
        EXPECT_TRUE(Main().TopMost());
        EXPECT_EQ(Main().BorderStyle(), forms::FormBorderStyle::None);
        EXPECT_EQ(Main().Location(), (forms::Point{0, 0}));
        EXPECT_EQ(Main().ClientSize(), kDisplay);
        EXPECT_FALSE(Main().MainMenu.Visible());
        EXPECT_FALSE(Main().MainStatus.Visible());
    }
};

TEST_F(DisplayModeTest, AcceptedFullScreenTakesMarkAndLayout) {
    // Starting from SVGA makes the change of the size mark visible: in full screen the SVGA item
    // loses its mark and the type reads as VGA.
    Click(&MainForm::WindowSVGAMenuItem);
    TakeEvents();

    Click(&MainForm::FullScreenMenuItem);

    ASSERT_FALSE(host.events.empty());
    EXPECT_EQ(host.events[0], Menu(KAPLIB_UI_MENU_FULLSCREEN));
    EXPECT_EQ(host.events[0].Slot, 0);
    ExpectFullScreenLayout();
    EXPECT_TRUE(FullScreenMark());
    EXPECT_EQ(WindowTypeMark(), KAPLIB_UI_MENU_WINDOW_TYPE_VGA);
    EXPECT_FALSE(Main().WindowSVGAMenuItem->Checked());
    // Letterboxed into the display: 1728 wide, centred.
    EXPECT_EQ(GameRect(), (std::array<int32_t, 4>{96, 0, 1824, 1080}));
}

// The host's answer decides the marks, not the layout. The window covers the display either way,
// but the game rectangle is still worked out as for a window, leaving 24 rows at the top and 22 at
// the bottom although both strips are hidden.
TEST_F(DisplayModeTest, RefusedFullScreenTakesLayoutButNotMarks) {
    Click(&MainForm::WindowSVGAMenuItem);
    host.Answer(KAPLIB_UI_EVENT_MENU, KAPLIB_UI_MENU_FULLSCREEN, KAPLIB_RESULT_FAILURE);
    TakeEvents();

    Click(&MainForm::FullScreenMenuItem);

    ASSERT_FALSE(host.events.empty());
    EXPECT_EQ(host.events[0], Menu(KAPLIB_UI_MENU_FULLSCREEN));
    ExpectFullScreenLayout();
    EXPECT_FALSE(FullScreenMark());
    EXPECT_EQ(WindowTypeMark(), KAPLIB_UI_MENU_WINDOW_TYPE_SVGA);
    // Everything that follows the mark still sees a window.
    EXPECT_EQ(GameRect(), (std::array<int32_t, 4>{0, 24, 1920, 1080 - 22}));
    // Neither a pointer near the top edge nor a long idle time has its full-screen effect here:
    // the menu bar stays hidden and the cursor stays visible.
    Main().PerformMouseMove(100, 5);
    EXPECT_FALSE(Main().MainMenu.Visible());
    backend->Advance(10000);
    EXPECT_TRUE(backend->CursorVisible());

    // Asked again, the position saved as the windowed one is now (0, 0).
    host.Answer(KAPLIB_UI_EVENT_MENU, KAPLIB_UI_MENU_FULLSCREEN, KAPLIB_RESULT_SUCCESS);
    TakeEvents();
    // The key goes by the mark, which is still unset, so it asks for full screen again although
    // the window already covers the display.
    PressKey(forms::Keys::Alt | forms::Keys::Return);
    ASSERT_FALSE(host.events.empty());
    EXPECT_EQ(host.events[0], Menu(KAPLIB_UI_MENU_FULLSCREEN));
    EXPECT_TRUE(FullScreenMark());
    Click(&MainForm::WindowVGAMenuItem);
    EXPECT_EQ(Main().Location(), (forms::Point{0, 0}));
    EXPECT_EQ(Main().ClientSize(), (forms::Size{640, 400 + kStrips}));
}

// The host watches every step through its notifications. The window is
// inactive, so the pointer's countdown starts only with full screen.
TEST_F(DisplayModeTest, FullScreenAndWindowApplyTheirStepsInOrder) {
    using B = forms::FormBorderStyle;
    EnableMouseMenu();
    Main().PerformDeactivate();
    Main().MouseMenuItem->PerformClick();
    ASSERT_TRUE(Main().MouseCursor.Capture);
    const forms::Point placed = Main().Location();
    // If the window already stood at the origin, the restored position could not be told apart
    // from the full-screen one.
    ASSERT_NE(placed, (forms::Point{0, 0}));
    std::vector<Layout> seen;
    // Recording starts after the setup, so the list holds only the notices of the switch itself.
    RecordNotices(seen);

    Click(&MainForm::FullScreenMenuItem);

    // Topmost and the missing border are already in place when the move is reported, while the
    // client still has its windowed size. The resize to the display follows as a second notice.
    EXPECT_EQ(seen, (std::vector<Layout>{
                        {"moved", true, B::None, {0, 0}, {640, 400 + kStrips}, true, false},
                        {"resized", true, B::None, {0, 0}, kDisplay, true, false},
                    }));
    // Hiding the strips and starting the countdown come after the last notice, so only this
    // snapshot shows them.
    EXPECT_EQ(Now(), (Layout{"now", true, B::None, {0, 0}, kDisplay, false, true}));
    EXPECT_TRUE(Main().MouseCursor.Capture);

    seen.clear();
    TakeEvents();
    Click(&MainForm::WindowVGAMenuItem);

    // The outer size was saved without a border, so the dialog frame (6 by
    // 29 headless) comes off the client area until the standard size is set.
    const forms::Size restored{640 - 6, 400 + kStrips - 29};
    // On the way back, topmost, border and position change first, while the client still fills the
    // display. The saved size follows as 634 x 417, then the strips return and the mouse notice is
    // sent. The countdown has stopped by the last resize, which sets the standard 640 x 446.
    EXPECT_EQ(seen, (std::vector<Layout>{
                        {"moved", false, B::FixedDialog, placed, kDisplay, false, true},
                        {"resized", false, B::FixedDialog, placed, restored, false, true},
                        {"mouse", false, B::FixedDialog, placed, restored, true, true},
                        {"resized", false, B::FixedDialog, placed, {640, 400 + kStrips}, true, false},
                    }));
    // Capture survived the switch to full screen but not the return to a window, and the host is
    // told so by a mouse event with the value 0.
    EXPECT_FALSE(Main().MouseCursor.Capture);
    EXPECT_NE(std::find(host.events.begin(), host.events.end(), Menu(KAPLIB_UI_MENU_MOUSE, 0)), host.events.end());
}

// One click does both jobs: the window returns to its saved position and then takes the new size,
// 800 x 500 plus the strips, or 800 x 546. The host gets the size request first, with no separate
// request for leaving full screen.
TEST_F(DisplayModeTest, SizeItemLeavesFullScreenThenSizesTheView) {
    const forms::Point placed = Main().Location();
    Click(&MainForm::FullScreenMenuItem);
    TakeEvents();

    Click(&MainForm::WindowSVGAMenuItem);

    ASSERT_FALSE(host.events.empty());
    EXPECT_EQ(host.events[0], Menu(KAPLIB_UI_MENU_WINDOW, KAPLIB_UI_MENU_WINDOW_TYPE_SVGA));
    EXPECT_EQ(Now(),
              (Layout{"now", false, forms::FormBorderStyle::FixedDialog, placed, {800, 500 + kStrips}, true, false}));
    EXPECT_FALSE(FullScreenMark());
    EXPECT_EQ(WindowTypeMark(), KAPLIB_UI_MENU_WINDOW_TYPE_SVGA);
}

// The same key works as a switch. From a window it requests full screen, and from full screen it
// requests the VGA window size, which goes through the host like a click on that item.
TEST_F(DisplayModeTest, AltEnterAsksForFullScreenAndBackForTheStandardSize) {
    const forms::Point placed = Main().Location();

    PressKey(forms::Keys::Alt | forms::Keys::Return);
    ASSERT_FALSE(host.events.empty());
    // TakeEvents hands over the list and empties it, so the second press starts again at index 0.
    EXPECT_EQ(TakeEvents()[0], Menu(KAPLIB_UI_MENU_FULLSCREEN));
    EXPECT_TRUE(FullScreenMark());

    PressKey(forms::Keys::Alt | forms::Keys::Return);
    ASSERT_FALSE(host.events.empty());
    EXPECT_EQ(host.events[0], Menu(KAPLIB_UI_MENU_WINDOW, KAPLIB_UI_MENU_WINDOW_TYPE_VGA));
    EXPECT_FALSE(FullScreenMark());
    EXPECT_TRUE(Main().WindowVGAMenuItem->Checked());
    EXPECT_EQ(Main().Location(), placed);
    EXPECT_EQ(Main().ClientSize(), (forms::Size{640, 400 + kStrips}));
}

struct SizeCase {
    const char* Name;
    Item From;  // the size chosen before
    Item Chosen;
    KAPLIB_UI_MENU_WINDOW_TYPE Type;
    forms::Size Game;
    // The game size times the zoom of the chosen item. For XGA the zoom is 1024 / 640 = 1.6, so a
    // 320 x 200 game is shown at 512 x 320.
    forms::Size View;
    forms::Size ViewOf640x400;  // the same zoom for the standard game size
};

class WindowSizeTest : public DisplayModeTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(WindowSizeTest, AcceptedSizeMovesMarkZoomsAndResizes) {
    const SizeCase& c = GetParam();
    GameSize(c.Game.Width, c.Game.Height);
    // The earlier choice has to be a different item, because clicking one that is already checked
    // sends nothing.
    Click(c.From);
    TakeEvents();

    Click(c.Chosen);

    ASSERT_FALSE(host.events.empty());
    EXPECT_EQ(host.events[0], Menu(KAPLIB_UI_MENU_WINDOW, c.Type));
    // Only the request has a fixed place at the front. The resize notice may come anywhere after
    // it, so it is searched for.
    EXPECT_NE(
        std::find(host.events.begin(), host.events.end(), Ev(KAPLIB_UI_EVENT_WINDOW, KAPLIB_UI_WINDOW_EVENT_RESIZED)),
        host.events.end());
    EXPECT_EQ(WindowTypeMark(), c.Type);
    EXPECT_TRUE(ItemOf(c.Chosen).Checked());
    EXPECT_FALSE(ItemOf(c.From).Checked());
    EXPECT_EQ(GameView(), c.View);
    EXPECT_EQ(Main().ClientSize(), (forms::Size{c.View.Width, c.View.Height + kStrips}));

    // The zoom stays for the host's next game size.
    GameSize(640, 400);
    EXPECT_EQ(GameView(), c.ViewOf640x400);
}

// The zooms are 1.25 for SVGA, 1.6 for XGA and 1 for VGA. The 320 x 200 rows show that an item
// sets a zoom and not a fixed view size: the view changes with the game, and 640 x 400 brings back
// the full size of the item.
INSTANTIATE_TEST_SUITE_P(Sizes, WindowSizeTest,
                         ::testing::Values(SizeCase{"Svga640x400",
                                                    &MainForm::WindowVGAMenuItem,
                                                    &MainForm::WindowSVGAMenuItem,
                                                    KAPLIB_UI_MENU_WINDOW_TYPE_SVGA,
                                                    {640, 400},
                                                    {800, 500},
                                                    {800, 500}},
                                           SizeCase{"Xga640x400",
                                                    &MainForm::WindowSVGAMenuItem,
                                                    &MainForm::WindowXGAMenuItem,
                                                    KAPLIB_UI_MENU_WINDOW_TYPE_XGA,
                                                    {640, 400},
                                                    {1024, 640},
                                                    {1024, 640}},
                                           SizeCase{"Xga320x200",
                                                    &MainForm::WindowVGAMenuItem,
                                                    &MainForm::WindowXGAMenuItem,
                                                    KAPLIB_UI_MENU_WINDOW_TYPE_XGA,
                                                    {320, 200},
                                                    {512, 320},
                                                    {1024, 640}},
                                           SizeCase{"Vga320x200",
                                                    &MainForm::WindowXGAMenuItem,
                                                    &MainForm::WindowVGAMenuItem,
                                                    KAPLIB_UI_MENU_WINDOW_TYPE_VGA,
                                                    {320, 200},
                                                    {320, 200},
                                                    {640, 400}}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Unlike a refused full screen, a refused size leaves the window as it was. The host's list is
// compared whole, so a stray resize notice would fail the test too.
TEST_F(DisplayModeTest, RefusedSizeChangesNothing) {
    Click(&MainForm::WindowSVGAMenuItem);
    host.Answer(KAPLIB_UI_EVENT_MENU, KAPLIB_UI_MENU_WINDOW, KAPLIB_RESULT_FAILURE);
    TakeEvents();

    Click(&MainForm::WindowXGAMenuItem);

    EXPECT_EQ(host.events, (std::vector<SentEvent>{Menu(KAPLIB_UI_MENU_WINDOW, KAPLIB_UI_MENU_WINDOW_TYPE_XGA)}));
    EXPECT_EQ(WindowTypeMark(), KAPLIB_UI_MENU_WINDOW_TYPE_SVGA);
    EXPECT_EQ(GameView(), (forms::Size{800, 500}));
    // A second game size shows which zoom is in force: the old 1.25 gives 400 x 250, where XGA
    // would give 512 x 320.
    GameSize(320, 200);
    EXPECT_EQ(GameView(), (forms::Size{400, 250}));
}

// When the host sets the mark itself, it gets no event back and the view stays as it was. Only a
// click on the item carries the zoom with it.
TEST_F(DisplayModeTest, MarksFromTheHostNeitherResizeNorZoom) {
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_MENU, KAPLIB_UI_MENU_WINDOW, KAPLIB_UI_MENU_WINDOW_TYPE_XGA), KAPLIB_RESULT_SUCCESS);
    EXPECT_TRUE(host.events.empty());
    EXPECT_EQ(GameView(), (forms::Size{640, 400}));

    // A zoom changed in silence would show up here, as a view of 1024 x 640.
    GameSize(640, 400);
    EXPECT_EQ(GameView(), (forms::Size{640, 400}));
}

struct FrameCase {
    const char* Name;
    Item Chosen;
    KAPLIB_UI_MENU_FRAME_TYPE Type;
};

class FrameTest : public DisplayModeTest, public ::testing::WithParamInterface<FrameCase> {
protected:
    // The frame items that carry a mark.
    std::vector<std::string> Checked() {
        // Names are collected from all four items, so an old mark left standing beside the new one
        // shows up as a second entry.
        std::vector<std::string> names;
        for (Item item : {&MainForm::FrameAutoMenuItem, &MainForm::FrameLowMenuItem, &MainForm::FrameMiddleMenuItem,
                          &MainForm::FrameHighMenuItem})
            if (ItemOf(item).Checked()) names.push_back(ItemOf(item).Name());
        return names;
    }
};

TEST_P(FrameTest, AcceptedFrameMovesTheMark) {
    const FrameCase& c = GetParam();
    // Picks an item other than the one under test: Low, or High when Low is the chosen one. The
    // mark then really has to move, and the second click does not land on an item already checked.
    const Item other =
        c.Chosen == &MainForm::FrameLowMenuItem ? &MainForm::FrameHighMenuItem : &MainForm::FrameLowMenuItem;
    Click(other);
    TakeEvents();

    Click(c.Chosen);

    // The request is the whole list, so a frame change causes no move or resize notice.
    EXPECT_EQ(host.events, (std::vector<SentEvent>{Menu(KAPLIB_UI_MENU_FRAME, c.Type)}));
    EXPECT_EQ(Checked(), (std::vector<std::string>{ItemOf(c.Chosen).Name()}));
    EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_MENU, KAPLIB_UI_MENU_FRAME), c.Type);
}

TEST_P(FrameTest, RefusedFrameKeepsTheMarks) {
    const FrameCase& c = GetParam();
    host.Answer(KAPLIB_UI_EVENT_MENU, KAPLIB_UI_MENU_FRAME, KAPLIB_RESULT_FAILURE);

    Click(c.Chosen);

    EXPECT_EQ(host.events, (std::vector<SentEvent>{Menu(KAPLIB_UI_MENU_FRAME, c.Type)}));
    // No frame item is marked at the start, so a refusal leaves the list empty rather than holding
    // an earlier choice.
    EXPECT_TRUE(Checked().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FrameTest,
    ::testing::Values(FrameCase{"Auto", &MainForm::FrameAutoMenuItem, KAPLIB_UI_MENU_FRAME_TYPE_AUTO},
                      FrameCase{"Low", &MainForm::FrameLowMenuItem, KAPLIB_UI_MENU_FRAME_TYPE_LOW},
                      FrameCase{"Middle", &MainForm::FrameMiddleMenuItem, KAPLIB_UI_MENU_FRAME_TYPE_MIDDLE},
                      FrameCase{"High", &MainForm::FrameHighMenuItem, KAPLIB_UI_MENU_FRAME_TYPE_HIGH}),
    [](const auto& info) { return std::string(info.param.Name); });

// Every item that asks the host for a display mode or a frame rate.
struct ModeItemCase {
    const char* Name;
    Item Chosen;
    // Sets the item's mark directly, without sending the host an event.
    void (MainForm::*Check)();
};

class ModeItemTest : public DisplayModeTest, public ::testing::WithParamInterface<ModeItemCase> {};

TEST_P(ModeItemTest, CheckedItemSendsNothing) {
    const ModeItemCase& c = GetParam();
    (Main().*c.Check)();
    // Taken after the mark is set, so that only the click can account for a difference.
    const Layout before = Now();

    Click(c.Chosen);

    EXPECT_TRUE(host.events.empty());
    EXPECT_EQ(Now(), before);
    EXPECT_TRUE(ItemOf(c.Chosen).Checked());
}

// With no menu callback there is no answer, and that is not treated as a refusal. A refused full
// screen still changes the layout, whereas here both the layout and the marks stay as they were.
TEST_P(ModeItemTest, EmptyMenuSlotMakesTheItemDoNothing) {
    const ModeItemCase& c = GetParam();
    ASSERT_EQ(KAPUI_DetachEventFunc(KAPLIB_UI_EVENT_MENU), KAPLIB_RESULT_SUCCESS);
    const Layout before = Now();

    Click(c.Chosen);

    // Slot 3 is still attached: a layout change would have been reported.
    EXPECT_TRUE(host.events.empty());
    EXPECT_EQ(Now(), before);
    EXPECT_FALSE(ItemOf(c.Chosen).Checked());
}

INSTANTIATE_TEST_SUITE_P(
    Items, ModeItemTest,
    ::testing::Values(ModeItemCase{"FullScreen", &MainForm::FullScreenMenuItem, &MainForm::CheckFullScreenMenu},
                      ModeItemCase{"Vga", &MainForm::WindowVGAMenuItem, &MainForm::CheckWindowVGAMenu},
                      ModeItemCase{"Svga", &MainForm::WindowSVGAMenuItem, &MainForm::CheckWindowSVGAMenu},
                      ModeItemCase{"Xga", &MainForm::WindowXGAMenuItem, &MainForm::CheckWindowXGAMenu},
                      ModeItemCase{"FrameAuto", &MainForm::FrameAutoMenuItem, &MainForm::CheckFrameAutoMenu},
                      ModeItemCase{"FrameLow", &MainForm::FrameLowMenuItem, &MainForm::CheckFrameLowMenu},
                      ModeItemCase{"FrameMiddle", &MainForm::FrameMiddleMenuItem, &MainForm::CheckFrameMiddleMenu},
                      ModeItemCase{"FrameHigh", &MainForm::FrameHighMenuItem, &MainForm::CheckFrameHighMenu}),
    [](const auto& info) { return std::string(info.param.Name); });

struct LetterboxCase {
    const char* Name;
    forms::Size Display;
    forms::Size Game;
    // The tighter side sets the scale and the rest is split evenly. A 640 x 400 game on 1920 x
    // 1080 is limited by height: 1080 * 640 / 400 = 1728 wide, with (1920 - 1728) / 2 = 96 on each
    // side. On 1280 x 1024 the width limits it: 800 high, with 112 above and below.
    std::array<int32_t, 4> Rect;
};

void PrintTo(const LetterboxCase& c, std::ostream* os) { *os << c.Name; }

class LetterboxTest : public DisplayModeTest, public ::testing::WithParamInterface<LetterboxCase> {};

TEST_P(LetterboxTest, FullScreenGameRectKeepsTheAspectCentred) {
    // The display size has to be set before the click, because full screen takes its client size
    // from it.
    backend->SetPrimaryDisplaySize(GetParam().Display);
    GameSize(GetParam().Game.Width, GetParam().Game.Height);
    Click(&MainForm::FullScreenMenuItem);
    // Sides in the table go up to INT32_MAX, and 1080 times that does not fit in 32 bits, so a
    // plain 32-bit product could not give these edges. For a game INT32_MAX wide and 1 high, the
    // height comes to 0 and top and bottom meet at 540.
    EXPECT_EQ(GameRect(), GetParam().Rect);
}

// Games of any size fit the display: a side of a pixel or of the integer
// limit leaves an empty view in the middle, never one turned inside out.
INSTANTIATE_TEST_SUITE_P(
    Displays, LetterboxTest,
    ::testing::Values(LetterboxCase{"Wide", {1920, 1080}, {640, 400}, {96, 0, 1824, 1080}},
                      LetterboxCase{"Tall", {1280, 1024}, {640, 400}, {0, 112, 1280, 912}},
                      LetterboxCase{"Exact", {1280, 800}, {640, 400}, {0, 0, 1280, 800}},
                      LetterboxCase{"HugeSquare", {1920, 1080}, {INT32_MAX, INT32_MAX}, {420, 0, 1500, 1080}},
                      LetterboxCase{"HugeWide", {1920, 1080}, {INT32_MAX, 1}, {0, 540, 1920, 540}},
                      LetterboxCase{"HugeTall", {1920, 1080}, {1, INT32_MAX}, {960, 0, 960, 1080}},
                      LetterboxCase{"LargeWide", {1920, 1080}, {2000000000, 1000000000}, {0, 60, 1920, 1020}}),
    [](const auto& info) { return std::string(info.param.Name); });

struct ScaledCase {
    const char* Name;
    // A ratio of 0 counts as 1: that row expects the same rectangle as the unscaled window.
    double Ratio;  // device pixels per unit of the model
    // Given in the model's units, so 1280 x 720 at a ratio of 1.5 stands for 1920 x 1080 device
    // pixels.
    forms::Size Display;
    bool FullScreen;
    // In device pixels. In a window each edge is multiplied by itself: at 1.25 the top 24 becomes
    // 30 and the bottom 424 becomes 530. In full screen the view is centred in device pixels, so
    // 500 rows out of 600 leave 50 above and end at 550.
    std::array<int32_t, 4> Rect;
};

void PrintTo(const ScaledCase& c, std::ostream* os) { *os << c.Name; }

class ScaledGameRectTest : public DisplayModeTest, public ::testing::WithParamInterface<ScaledCase> {};

// The host draws into the native window in its device pixels: the model's
// window keeps its size in its own units, and the rectangle the host reads
// is scaled by the desktop, edge by edge.
TEST_P(ScaledGameRectTest, GameRectIsInTheNativeWindowsPixels) {
    const ScaledCase& c = GetParam();
    // Ratio and display are both in place before the click, so full screen is entered with the
    // scaled desktop already known.
    backend->SetDevicePixelRatio(c.Ratio);
    backend->SetPrimaryDisplaySize(c.Display);
    if (c.FullScreen) Click(&MainForm::FullScreenMenuItem);

    EXPECT_EQ(GameRect(), c.Rect);
    // The client size does not follow the ratio: at 2.0 the window is still 640 x 446 in its own
    // units, while the rectangle is 1280 wide.
    EXPECT_EQ(Main().ClientSize(), (c.FullScreen ? c.Display : forms::Size{640, 400 + kStrips}));
}

// A 640 x 400 game under a 24-pixel menu bar and above a 22-pixel status
// strip; in full screen fitted into the display's device pixels, so that
// at 1.5 the 533 x 400 display, 800 x 600 pixels, takes 800 x 500 of them
// (the display's own units would give 533 x 334 and one row more).
INSTANTIATE_TEST_SUITE_P(Scales, ScaledGameRectTest,
                         ::testing::Values(ScaledCase{"Window1", 1.0, kDisplay, false, {0, 24, 640, 424}},
                                           ScaledCase{"Window1_25", 1.25, kDisplay, false, {0, 30, 800, 530}},
                                           ScaledCase{"Window1_5", 1.5, kDisplay, false, {0, 36, 960, 636}},
                                           ScaledCase{"Window2", 2.0, kDisplay, false, {0, 48, 1280, 848}},
                                           ScaledCase{"FullScreen1_5", 1.5, {1280, 720}, true, {96, 0, 1824, 1080}},
                                           ScaledCase{"FullScreen2", 2.0, {960, 540}, true, {96, 0, 1824, 1080}},
                                           ScaledCase{"FullScreenUneven1_5", 1.5, {533, 400}, true, {0, 50, 800, 550}},
                                           ScaledCase{"Unusable", 0.0, kDisplay, false, {0, 24, 640, 424}}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
