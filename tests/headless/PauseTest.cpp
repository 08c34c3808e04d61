/*
 * Tests how two separate flags, the user's pause and the PAUSE indicator, decide which pause and
 * resume requests reach the host. The triggers are the pause command, the menu bar opening and
 * closing, the window losing and regaining activation, and the host setting the indicator itself.
 * A typical test brings the flags into a known state, forgets the events this caused, fires one
 * trigger, and then compares the sent events and both flags. Tables of parameters run the same
 * trigger from each combination of the flags and with background run on and off.
 */
#include <functional>
#include <string>

#include "MainWindowTest.h"

namespace {

using State = std::pair<bool, bool>;  // the user's pause, the PAUSE indicator

class PauseTest : public MainWindowTest {
protected:
    // Changes the indicator from the host's side and leaves the user's pause as it is, which is
    // how the tests reach states where the two flags disagree.
    void HostShowsPause(bool paused) {
        ASSERT_EQ(Set(KAPLIB_UI_CONFIG_STATUS, KAPLIB_UI_STATUS_TYPE_PAUSE, paused ? 1 : 0), KAPLIB_RESULT_SUCCESS);
    }
    int Picture() { return Main().PauseStatus->ImageIndex(); }
};

TEST_F(PauseTest, MenuBarHoldsTheGameWhileOpen) {
    Main().MainMenu.PerformMenuActivate();
    // The order matters in this comparison: the mouse release goes out before the pause request.
    // Only the indicator turns on, since the user has not asked for a pause.
    EXPECT_EQ(TakeEvents(), (Events{Menu(KAPLIB_UI_MENU_MOUSE, 0), Pause(true)}));
    EXPECT_TRUE(Main()._Window.Menu);
    EXPECT_EQ(PauseState(), State(false, true));
    EXPECT_EQ(Picture(), KAPLIB_UI_STATUS_ACTIVE);

    Main().MainMenu.PerformMenuDeactivate();
    EXPECT_EQ(TakeEvents(), (Events{Pause(false)}));
    EXPECT_FALSE(Main()._Window.Menu);
    EXPECT_EQ(PauseState(), State(false, false));
    EXPECT_EQ(Picture(), KAPLIB_UI_STATUS_INACTIVE);
}

TEST_F(PauseTest, RefusedRequestKeepsTheIndicator) {
    // From here on the host answers pause requests with a failure, so the request is sent but the
    // indicator must not claim a pause.
    host.Answer(KAPLIB_UI_EVENT_MENU, KAPLIB_UI_MENU_PAUSE, KAPLIB_RESULT_FAILURE);

    Main().MainMenu.PerformMenuActivate();
    EXPECT_EQ(PauseEvents(), (Events{Pause(true)}));
    EXPECT_EQ(PauseState(), State(false, false));
    EXPECT_EQ(Picture(), KAPLIB_UI_STATUS_INACTIVE);

    TakeEvents();
    Main().MainMenu.PerformMenuDeactivate();
    // The refused request left the indicator off, so closing the bar finds no hold to lift and
    // sends nothing.
    EXPECT_TRUE(host.events.empty());
}

TEST_F(PauseTest, WithoutMenuSlotThePauseCommandOnlyFlipsTheUserPause) {
    ASSERT_EQ(KAPUI_DetachEventFunc(KAPLIB_UI_EVENT_MENU), KAPLIB_RESULT_SUCCESS);

    Main().MainMenu.PerformMenuActivate();
    Main().PauseMenuItem->PerformClick();

    EXPECT_TRUE(host.events.empty());
    // With nobody to ask, the indicator cannot turn on, while the click still flips the user's own
    // flag.
    EXPECT_EQ(PauseState(), State(true, false));
}

// The user pauses and resumes through the menu bar: the bar's own hold
// stands in for the pause, and closing the bar leaves the user's pause.
TEST_F(PauseTest, WorkedSequenceThroughTheMenuBar) {
    // One action, the events it has to send, and the two flags afterwards.
    struct Step {
        const char* What;
        std::function<void()> Act;
        Events Sent;
        State After;
    };
    MainForm& w = Main();
    const std::vector<Step> steps = {
        {"open",
         [&] { w.MainMenu.PerformMenuActivate(); },
         {Menu(KAPLIB_UI_MENU_MOUSE, 0), Pause(true)},
         {false, true}},
        {"pause", [&] { w.PauseMenuItem->PerformClick(); }, {}, {true, true}},
        {"close", [&] { w.MainMenu.PerformMenuDeactivate(); }, {}, {true, true}},
        {"open again", [&] { w.MainMenu.PerformMenuActivate(); }, {Menu(KAPLIB_UI_MENU_MOUSE, 0)}, {true, true}},
        {"resume", [&] { w.PauseMenuItem->PerformClick(); }, {Pause(false)}, {false, false}},
        {"close again", [&] { w.MainMenu.PerformMenuDeactivate(); }, {}, {false, false}},
    };
    // The steps build on each other, each starting from the flags the last one left. Pausing with
    // the bar open sends nothing because the indicator is already on. Resuming with the bar open
    // sends the resume at once and clears both flags, so the last close has nothing left to do.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.What);
        step.Act();
        EXPECT_EQ(TakeEvents(), step.Sent);
        EXPECT_EQ(PauseState(), step.After);
    }
}

// The item is given as a function of the window because the parameters are created before a
// fixture has set up a window to take it from.
struct CommandSource {
    const char* Name;
    forms::ToolStripItem& (*Of)(MainForm&);
};

class PauseCommandTest : public PauseTest, public ::testing::WithParamInterface<CommandSource> {};

// The menu item, the label and the picture have to behave alike, so each runs through the same two
// clicks.
TEST_P(PauseCommandTest, PausesThenResumes) {
    forms::ToolStripItem& item = GetParam().Of(Main());

    item.PerformClick();
    EXPECT_EQ(TakeEvents(), (Events{Pause(true)}));
    EXPECT_EQ(PauseState(), State(true, true));
    EXPECT_EQ(Picture(), KAPLIB_UI_STATUS_ACTIVE);

    item.PerformClick();
    EXPECT_EQ(TakeEvents(), (Events{Pause(false)}));
    EXPECT_EQ(PauseState(), State(false, false));
    EXPECT_EQ(Picture(), KAPLIB_UI_STATUS_INACTIVE);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, PauseCommandTest,
    ::testing::Values(
        CommandSource{"PauseMenuItem", [](MainForm& w) -> forms::ToolStripItem& { return *w.PauseMenuItem; }},
        CommandSource{"PauseLabel", [](MainForm& w) -> forms::ToolStripItem& { return *w.PauseLabel; }},
        CommandSource{"PauseStatus", [](MainForm& w) -> forms::ToolStripItem& { return *w.PauseStatus; }}),
    [](const auto& info) { return std::string(info.param.Name); });

// What one trigger sends from a state, and the state it leaves.
struct Outcome {
    // Left empty when the trigger must not send a request.
    Events Sends;
    State After;
};

// One of the four states of the two pause flags, and its three triggers.
struct StateRow {
    const char* Name;
    // The user's pause comes first and the indicator second, as in PauseState.
    State Entered;
    Outcome Command, AutoPause, AutoResume;
};

class PauseStateTest : public PauseTest, public ::testing::WithParamInterface<StateRow> {
protected:
    // The user's pause comes from the pause command, the indicator from the host.
    void Enter() {
        // The user's pause has to come first, because UserPause expects both flags on after its
        // click. The host then sets the indicator to the wanted value: for {true, false} the flags
        // go through {true, true}.
        if (GetParam().Entered.first) UserPause();
        HostShowsPause(GetParam().Entered.second);
        ASSERT_EQ(PauseState(), GetParam().Entered);
        host.events.clear();
    }
};

TEST_P(PauseStateTest, PauseCommand) {
    Enter();
    // A request goes out only when the flags agree: a pause from {false, false} and a resume from
    // {true, true}. Where they differ, the command flips the user's flag alone.
    Main().PauseMenuItem->PerformClick();
    EXPECT_EQ(host.events, GetParam().Command.Sends);
    EXPECT_EQ(PauseState(), GetParam().Command.After);
}

TEST_P(PauseStateTest, AutomaticPauseOfTheMenuBar) {
    Enter();
    Main().MainMenu.PerformMenuActivate();
    // Only the pause requests are compared, since opening the bar also sends a mouse release. A
    // request is expected whenever the indicator is off, whatever the user's flag says.
    EXPECT_EQ(PauseEvents(), GetParam().AutoPause.Sends);
    EXPECT_EQ(PauseState(), GetParam().AutoPause.After);
}

TEST_P(PauseStateTest, AutomaticResumeOfTheMenuBar) {
    // The bar is opened before the state is entered, because opening it would change the
    // indicator. Closing then sends a resume only from {false, true}, so a pause by the user
    // outlasts the bar.
    Main().MainMenu.PerformMenuActivate();
    Enter();
    Main().MainMenu.PerformMenuDeactivate();
    EXPECT_EQ(host.events, GetParam().AutoResume.Sends);
    EXPECT_EQ(PauseState(), GetParam().AutoResume.After);
}

// Each row: the state entered, then the pause command, the automatic pause
// and the automatic resume.
INSTANTIATE_TEST_SUITE_P(States, PauseStateTest,
                         ::testing::Values(StateRow{"Running",
                                                    {false, false},
                                                    {{Pause(true)}, {true, true}},
                                                    {{Pause(true)}, {false, true}},
                                                    {{}, {false, false}}},
                                           StateRow{"HeldByTheWindow",
                                                    {false, true},
                                                    {{}, {true, true}},
                                                    {{}, {false, true}},
                                                    {{Pause(false)}, {false, false}}},
                                           StateRow{"PausedByTheUser",
                                                    {true, true},
                                                    {{Pause(false)}, {false, false}},
                                                    {{}, {true, true}},
                                                    {{}, {true, true}}},
                                           StateRow{"ResumedByTheHost",
                                                    {true, false},
                                                    {{}, {false, false}},
                                                    {{Pause(true)}, {true, true}},
                                                    {{}, {true, false}}}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Opening the menu bar from the same flags does send a pause request, as the ResumedByTheHost row
// shows. Deactivation leaves the game alone as soon as the user's flag is set.
TEST_F(PauseTest, DeactivationLeavesAGameTheUserPausedAlone) {
    UserPause();
    HostShowsPause(false);
    host.events.clear();

    Main().PerformDeactivate();

    EXPECT_TRUE(host.events.empty());
    EXPECT_EQ(PauseState(), State(true, false));
}

// One value of the background run setting with the events expected from each of the three tests
// below. The last two fields both belong to the pause command given while the window is inactive.
struct BackgroundRow {
    const char* Name;
    bool Background;
    Events DeactivateSends;
    Events ActivateSends;
    Events InactiveCommandSends;
    State AfterInactiveCommand;
};

class BackgroundRunTest : public PauseTest, public ::testing::WithParamInterface<BackgroundRow> {
protected:
    void SetUp() override {
        // The base fixture has to run first, since the setting is made through the library it
        // starts.
        PauseTest::SetUp();
        BackgroundRun(GetParam().Background);
    }
};

TEST_P(BackgroundRunTest, DeactivationHoldsTheGameOnlyWithoutBackgroundRun) {
    Main().PerformDeactivate();
    EXPECT_FALSE(Main()._Window.Active);
    EXPECT_EQ(host.events, GetParam().DeactivateSends);
}

TEST_P(BackgroundRunTest, ActivationResumesOnlyWithoutBackgroundRun) {
    Main().PerformDeactivate();
    // With background run on, the deactivation has not turned the indicator on. Setting it here
    // gives both rows the same start, so only the setting decides whether activation sends a
    // resume.
    HostShowsPause(true);
    host.events.clear();

    Main().PerformActivated();

    EXPECT_TRUE(Main()._Window.Active);
    EXPECT_EQ(host.events, GetParam().ActivateSends);
}

TEST_P(BackgroundRunTest, PauseCommandOfAnInactiveWindowAsksOnlyWithBackgroundRun) {
    Main().PerformDeactivate();
    // With background run off, the deactivation has turned the indicator on, so it is cleared to
    // let the command start from a running game in both rows. The command sets the user's flag
    // either way, but the request goes out only with background run on.
    HostShowsPause(false);
    host.events.clear();

    Main().PauseMenuItem->PerformClick();

    EXPECT_EQ(host.events, GetParam().InactiveCommandSends);
    EXPECT_EQ(PauseState(), GetParam().AfterInactiveCommand);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, BackgroundRunTest,
    ::testing::Values(BackgroundRow{"Off", false, {Pause(true)}, {Pause(false)}, {}, {true, false}},
                      BackgroundRow{"On", true, {}, {}, {Pause(true)}, {true, true}}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
