// The window channel's additions for hosts (codes from 0x100): a zoom and a
// full screen taken as when the user chose them and the host accepted, and
// the paint notice.
#include <algorithm>
#include <functional>
#include <string>

#include "MainWindowTest.h"
#include "forms/Dispatch.h"

namespace {

// The client height of a windowed form is the game's height plus these 46 rows, so a 640x400 game
// is expected to give a 640x446 client.
constexpr int kStrips = 24 + 22;  // headless menu bar and status strip
// The client size expected in full screen. The margin numbers in the paint test are worked out
// from it as well.
constexpr forms::Size kDisplay{1920, 1080};
constexpr intptr_t kZoom = KAPLIB_UI_WINDOW_APPLY_ZOOM;
constexpr intptr_t kFullScreen = KAPLIB_UI_WINDOW_APPLY_FULLSCREEN;
constexpr intptr_t kPaintNotice = KAPLIB_UI_WINDOW_PAINT_NOTICE;
constexpr intptr_t kKeyboardReach = KAPLIB_UI_WINDOW_KEYBOARD_REACH;

const SentEvent kMoved = Ev(KAPLIB_UI_EVENT_WINDOW, KAPLIB_UI_WINDOW_EVENT_MOVED);
const SentEvent kResized = Ev(KAPLIB_UI_EVENT_WINDOW, KAPLIB_UI_WINDOW_EVENT_RESIZED);
const SentEvent kPainted = Ev(KAPLIB_UI_EVENT_WINDOW, KAPLIB_UI_WINDOW_EVENT_PAINTED);

// What the user's choice leaves, beside the events.
struct State {
    // Read from the menu configuration and not from the window, so a mark that disagrees with the
    // real size shows up in a comparison.
    bool FullScreenMark;
    int32_t WindowType;
    bool TopMost;
    forms::Point Location;
    forms::Size Client;
    bool Strips;
    // The defaulted comparison takes in every field, so a field added here counts at once. Now()
    // fills the struct by position and must be extended in the same order.
    bool operator==(const State&) const = default;
};

// GoogleTest finds this overload through the type's namespace and uses it in failure messages,
// which would otherwise show the struct as raw bytes.
void PrintTo(const State& s, std::ostream* os) {
    *os << "full screen " << s.FullScreenMark << ", type " << s.WindowType << ", topmost " << s.TopMost << ", at ("
        << s.Location.X << "," << s.Location.Y << "), client " << s.Client.Width << "x" << s.Client.Height
        << ", strips " << s.Strips;
}

// Adds the comparison of a menu click with a host command to the base fixture. The helpers look
// the window up again at each use, because a test may replace it halfway through.
class WindowAdditionsTest : public MainWindowTest {
protected:
    State Now() {
        MainForm& w = Main();
        // Both marks come through the library's getters, the rest straight from the form. The
        // braces follow the order of State's fields.
        return {GetInt(KAPLIB_UI_CONFIG_MENU, KAPLIB_UI_MENU_FULLSCREEN) != 0,
                GetInt(KAPLIB_UI_CONFIG_MENU, KAPLIB_UI_MENU_WINDOW),
                w.TopMost(),
                w.Location(),
                w.ClientSize(),
                w.MainMenu.Visible() && w.MainStatus.Visible()};
    }

    // The events since the last call, without the user's pause requests.
    std::vector<SentEvent> Notices() {
        // This empties the recorded events, so a check that needs the menu requests has to run
        // before Notices().
        std::vector<SentEvent> events = TakeEvents();
        std::erase_if(events, [](const SentEvent& e) { return e.Event == KAPLIB_UI_EVENT_MENU; });
        return events;
    }

    // Looks at the recorded events without taking them, so Notices() can still compare them
    // afterwards.
    bool AnyRequest() const {
        return std::any_of(host.events.begin(), host.events.end(),
                           [](const SentEvent& e) { return e.Event == KAPLIB_UI_EVENT_MENU; });
    }

    // The user's way and the host's command, each from the same start on a
    // window of its own: the same state and the same notices, and the
    // command sent no request.
    void ExpectSameAsUser(const std::function<void()>& start, const std::function<void()>& user, intptr_t command,
                          intptr_t value) {
        start();
        // Drops what the start itself caused. Only events of the compared action may count.
        TakeEvents();
        user();
        // Kept as a value, because the window it was read from is gone after the TearDown() below.
        const State byUser = Now();
        const std::vector<SentEvent> userNotices = Notices();

        // The fixture's hooks are called by hand to get a second window. SetUp() has to follow,
        // since GoogleTest runs TearDown() once more at the end of the test.
        TearDown();
        SetUp();
        start();
        TakeEvents();
        // A failed ASSERT leaves only this helper, so the caller's loop still goes on to its next
        // case.
        ASSERT_EQ(Set(KAPLIB_UI_CONFIG_WINDOW, command, value), KAPLIB_RESULT_SUCCESS);
        // Has to come before Notices(), which takes the events and filters out the very requests
        // looked for here.
        EXPECT_FALSE(AnyRequest()) << "the command asked the host";
        EXPECT_EQ(Now(), byUser);
        EXPECT_EQ(Notices(), userNotices);
    }

    // Takes a pointer to the member and not the item itself. A lambda built before the window was
    // replaced therefore clicks the item of the window that exists when it runs.
    void Click(MainForm::MenuItem MainForm::*item) { (Main().*item)->PerformClick(); }
};

TEST_F(WindowAdditionsTest, ZoomAndFullScreenCommandsDoWhatTheAcceptedChoiceDoes) {
    using F = MainForm;
    auto nothing = [] {};
    // These lambdas capture the fixture, not a window, so the same one serves as the start on both
    // windows of a comparison.
    auto fullScreen = [this] { Click(&F::FullScreenMenuItem); };
    auto zoomed = [this] { Click(&F::WindowSVGAMenuItem); };
    auto zoomedFullScreen = [this] {
        Click(&F::WindowXGAMenuItem);
        Click(&F::FullScreenMenuItem);
    };
    struct Case {
        const char* what;
        std::function<void()> start, user;
        intptr_t command, value;
    };
    // The zoom values are the menu's window types: 0 standard, 1 for 1.25 and 2 for 1.6. In the
    // last case the user picks the zoom already in force, and that must equal full screen being
    // switched off with 0.
    const Case cases[] = {
        {"zoom 1.25 in a window", nothing, zoomed, kZoom, 1},
        {"zoom 1.6 from 1.25", zoomed, [this] { Click(&F::WindowXGAMenuItem); }, kZoom, 2},
        {"standard size from full screen", fullScreen, [this] { Click(&F::WindowVGAMenuItem); }, kZoom, 0},
        {"zoom 1.25 from full screen", fullScreen, zoomed, kZoom, 1},
        {"full screen from a zoomed window", zoomed, fullScreen, kFullScreen, 1},
        {"leaving full screen for the zoom it had", zoomedFullScreen, [this] { Click(&F::WindowXGAMenuItem); },
         kFullScreen, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectSameAsUser(c.start, c.user, c.command, c.value);
        // The helper leaves a window the command has changed. Each case's start assumes a fresh
        // one, so it is replaced here too.
        TearDown();
        SetUp();
    }
}

TEST_F(WindowAdditionsTest, ZoomTakesTheRatioForTheNextGameSizeWithoutTheMenuSlot) {
    // With the menu slot empty there is no callback to ask, so the command's success cannot depend
    // on an accepted request.
    ASSERT_EQ(KAPUI_DetachEventFunc(KAPLIB_UI_EVENT_MENU), KAPLIB_RESULT_SUCCESS);

    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_WINDOW, kZoom, KAPLIB_UI_MENU_WINDOW_TYPE_XGA), KAPLIB_RESULT_SUCCESS);

    // The whole event list is compared, so a zoom in a window must report one resize and nothing
    // else.
    EXPECT_EQ(host.events, (std::vector<SentEvent>{kResized}));
    EXPECT_TRUE(Main().WindowXGAMenuItem->Checked());
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_GAME_SIZE, 320, 200), KAPLIB_RESULT_SUCCESS);
    // The ratio outlives the command: 320 x 1.6 = 512 wide and 200 x 1.6 = 320 high, plus the 46
    // rows of the strips.
    EXPECT_EQ(Main().ClientSize(), (forms::Size{512, 320 + kStrips}));
}

TEST_F(WindowAdditionsTest, FullScreenCommandThatTheMarkAlreadySaysDoesNothing) {
    // Switching off what is already off counts as success, not as a bad value.
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_WINDOW, kFullScreen, 0), KAPLIB_RESULT_SUCCESS);
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_WINDOW, kFullScreen, 1), KAPLIB_RESULT_SUCCESS);
    ASSERT_EQ(Main().ClientSize(), kDisplay);
    TakeEvents();
    const State full = Now();

    // If this repeated the work, the display's 1920x1080 could be saved as the windowed size. The
    // return to a window below would then show it.
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_WINDOW, kFullScreen, 1), KAPLIB_RESULT_SUCCESS);

    EXPECT_TRUE(host.events.empty());
    EXPECT_EQ(Now(), full);
    // The windowed size saved the first time is still the one to go back to.
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_WINDOW, kFullScreen, 0), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(Main().ClientSize(), (forms::Size{640, 400 + kStrips}));
    EXPECT_FALSE(Now().FullScreenMark);
}

TEST_F(WindowAdditionsTest, BadValuesAndCodesFailAndChangeNothing) {
    // Starts from a zoomed window, so that a bad value wrongly taken as 0 would change the state
    // and be noticed.
    Click(&MainForm::WindowSVGAMenuItem);
    TakeEvents();
    const State before = Now();
    struct Case {
        intptr_t command, value;
    };
    // Each value lies just outside its range: zoom takes 0 to 2, the switches 0 or 1. The last
    // three codes sit on the edges of the known ones, with 0xFF directly below the additions at
    // 0x100.
    for (const Case c : {Case{kZoom, 3}, Case{kZoom, -1}, Case{kFullScreen, 2}, Case{kFullScreen, -1},
                         Case{kPaintNotice, 2}, Case{kKeyboardReach, 2}, Case{KAPLIB_UI_WINDOW_TITLE + 1, 0},
                         Case{kKeyboardReach + 1, 1}, Case{0xFF, 1}}) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(Set(KAPLIB_UI_CONFIG_WINDOW, c.command, c.value), KAPLIB_RESULT_FAILURE);
    }
    // These codes can only be set. Reading one fails even though setting it with a good value
    // works.
    for (intptr_t code : {kPaintNotice, kZoom, kFullScreen, kKeyboardReach}) {
        int32_t out = 0;
        EXPECT_EQ(Get(KAPLIB_UI_CONFIG_WINDOW, code, &out), KAPLIB_RESULT_FAILURE);
    }
    EXPECT_EQ(Now(), before);
    EXPECT_TRUE(host.events.empty());
}

TEST_F(WindowAdditionsTest, MenuSettersStillMoveOnlyTheMarks) {
    // Taken before the marks move, so the client size can be compared with that of the untouched
    // window.
    const State before = Now();
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_MENU, KAPLIB_UI_MENU_WINDOW, KAPLIB_UI_MENU_WINDOW_TYPE_XGA), KAPLIB_RESULT_SUCCESS);
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_MENU, KAPLIB_UI_MENU_FULLSCREEN), KAPLIB_RESULT_SUCCESS);
    EXPECT_TRUE(host.events.empty());
    EXPECT_EQ(Main().ClientSize(), before.Client);
    EXPECT_FALSE(Main().TopMost());
}

// The toolkit's reports of painting in the window's client coordinates.
TEST_F(WindowAdditionsTest, PaintNoticeOnlyWhenSwitchedOnAndOverTheGame) {
    // The game covers rows 24 to 423 of the 446, so the two strip rectangles touch it on either
    // side without sharing a row.
    const forms::Rectangle overGame{100, 100, 50, 50}, overMenuBar{0, 0, 640, 24}, overStatus{0, 424, 640, 22};

    Main().PerformPainted(overGame);
    EXPECT_TRUE(host.events.empty()) << "a notice the host did not ask for";

    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_WINDOW, kPaintNotice, 1), KAPLIB_RESULT_SUCCESS);
    // Switching the notice on sends nothing by itself; only a later paint does.
    EXPECT_TRUE(host.events.empty());
    Main().PerformPainted(overMenuBar);
    Main().PerformPainted(overStatus);
    EXPECT_TRUE(host.events.empty()) << "a notice for the strips";
    Main().PerformPainted(overGame);
    // One row higher than the menu bar, so it reaches row 24, the game's first. A single shared
    // row is enough for a notice, and the two paints give two notices, not a merged one.
    Main().PerformPainted({0, 0, 640, 25});
    ASSERT_EQ(host.events, (std::vector<SentEvent>{kPainted, kPainted}));
    EXPECT_EQ(host.events[0].Slot, KAPLIB_UI_EVENT_WINDOW);

    // In full screen the margins beside the letterboxed game are not the game.
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_WINDOW, kFullScreen, 1), KAPLIB_RESULT_SUCCESS);
    // Drops the events of the change to full screen, so that only paint notices are left to check.
    TakeEvents();
    // A 640x400 game fits 1920x1080 at a ratio of 2.7, which makes it 1728 wide and leaves (1920 -
    // 1728) / 2 = 96 columns on each side. This rectangle covers exactly the left margin.
    Main().PerformPainted({0, 0, 96, 1080});
    EXPECT_TRUE(host.events.empty());
    // One column more takes in column 96, the first of the game.
    Main().PerformPainted({0, 0, 97, 1080});
    EXPECT_EQ(TakeEvents(), (std::vector<SentEvent>{kPainted}));

    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_WINDOW, kPaintNotice, 0), KAPLIB_RESULT_SUCCESS);
    Main().PerformPainted(overGame);
    EXPECT_TRUE(host.events.empty());
}

TEST_F(WindowAdditionsTest, PaintNoticeIsOffInEveryNewWindow) {
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_WINDOW, kPaintNotice, 1), KAPLIB_RESULT_SUCCESS);
    // The switch belongs to the window and not to the process: ending and starting the library
    // must bring it back to off.
    ASSERT_EQ(KAPUI_Term(), KAPLIB_RESULT_SUCCESS);
    ASSERT_EQ(KAPUI_Init(), KAPLIB_RESULT_SUCCESS);
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_SHOW), KAPLIB_RESULT_SUCCESS);
    // Showing the new window may have sent events of its own, which would spoil the check for an
    // empty list.
    TakeEvents();

    Main().PerformPainted({100, 100, 50, 50});

    EXPECT_TRUE(host.events.empty());
}

// A host that ends the library from the notice's callback.
TEST_F(WindowAdditionsTest, HostMayEndTheLibraryFromThePaintNotice) {
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_WINDOW, kPaintNotice, 1), KAPLIB_RESULT_SUCCESS);
    // The callback runs inside PerformPainted(), so the library ends while the form's own paint
    // report is still on the call stack.
    host.OnEvent(KAPLIB_UI_EVENT_WINDOW, KAPLIB_UI_WINDOW_EVENT_PAINTED, [] { KAPUI_Term(); });

    // Stays alive to the end of the test, so the paint is reported, and the library ended, within
    // a call marked as coming from the toolkit.
    forms::Dispatch::Scope scope(forms::Dispatch::Origin::Toolkit);
    Main().PerformPainted({100, 100, 50, 50});

    // Asks the owner and not Main(), since there need not be a window left after the library has
    // ended.
    EXPECT_FALSE(UI::Owner().Initialised());
}

}  // namespace
