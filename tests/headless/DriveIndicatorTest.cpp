/*
 * Drives two sets of main-window controls, the two drive lists and the Caps and Kana indicators,
 * and checks what the host hears and what the form remembers. User actions are simulated with
 * PerformSelect and PerformClick, while host actions go in through Set. The tests then compare the
 * recorded host events with the controls and with the form's own record. Both fixtures are
 * parameterised, so each test body runs once per drive or once per clickable label. The event list
 * keeps growing during a test, so it is emptied between steps that are judged separately.
 */
#include <string>

#include "MainWindowTest.h"

namespace {

// Both drive lists hold three titles, as the host loads them.
class DriveTest : public MainWindowTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // Three titles before the closing null pointer make 0 to 2 the valid indices, and 3 the
        // first one outside. The out-of-range test depends on that count.
        static const char* const titles[] = {"disk A", "disk B", "disk C", nullptr};
        for (int drive : {0, 1})
            ASSERT_EQ(Set(KAPLIB_UI_CONFIG_DRIVE, KAPLIB_UI_DRIVE_LIST, drive, T(titles)), KAPLIB_RESULT_SUCCESS);
        // The tests count events from zero, so anything sent while the lists were loaded must not
        // stay in the log.
        host.events.clear();
    }

    int Drive() const { return GetParam(); }
    forms::ToolStripComboBox& List(int drive) { return drive == 0 ? *Main().Drive1List : *Main().Drive2List; }
    // Reads the form's own copy of the choice, which is separate from the combo box's
    // SelectedIndex. It is -1 while nothing is chosen.
    int32_t Recorded(int drive) { return drive == 0 ? Main().Tool.Drive1Select : Main().Tool.Drive2Select; }
    void HostSelects(int index) {
        ASSERT_EQ(Set(KAPLIB_UI_CONFIG_DRIVE, KAPLIB_UI_DRIVE_SELECT, Drive(), index), KAPLIB_RESULT_SUCCESS);
    }
    SentEvent Chosen(int index) const { return Ev(KAPLIB_UI_EVENT_DRIVE, KAPLIB_UI_DRIVE_SELECT, Drive(), index); }
};

TEST_P(DriveTest, UserChoiceIsReportedOnceThenFocusGoesToTheDriveTool) {
    List(Drive()).PerformSelect(1);
    ASSERT_EQ(host.events.size(), 1u);
    EXPECT_EQ(host.events[0], Chosen(1));
    EXPECT_EQ(host.events[0].Slot, 1);
    EXPECT_EQ(Recorded(Drive()), 1);
    // 1 - Drive() turns 0 into 1 and 1 into 0, so this reads the other drive and shows that the
    // choice did not spill over.
    EXPECT_EQ(Recorded(1 - Drive()), -1);
    EXPECT_TRUE(Main().DriveTool.Focused());

    TakeEvents();
    // Entry 1 is already recorded, so choosing it again sends nothing. Entry 2 below differs from
    // the record and is reported.
    List(Drive()).PerformSelect(1);
    EXPECT_TRUE(host.events.empty());
    List(Drive()).PerformSelect(2);
    EXPECT_EQ(host.events, (Events{Chosen(2)}));
}

TEST_P(DriveTest, HostSelectionIsRecordedWithoutAnEvent) {
    HostSelects(2);
    EXPECT_TRUE(host.events.empty());
    EXPECT_EQ(List(Drive()).SelectedIndex(), 2);
    EXPECT_EQ(Recorded(Drive()), 2);

    List(Drive()).PerformSelect(0);
    EXPECT_EQ(host.events, (Events{Chosen(0)}));
}

TEST_P(DriveTest, HostSelectionOutsideTheListClearsIt) {
    for (int index : {3, -1, -2}) {
        SCOPED_TRACE(index);
        // Gives each pass a real selection to clear. Without it the -1 left by the previous pass
        // would already satisfy the checks.
        List(Drive()).PerformSelect(1);
        TakeEvents();
        HostSelects(index);
        EXPECT_TRUE(host.events.empty());
        EXPECT_EQ(List(Drive()).SelectedIndex(), -1);
        EXPECT_EQ(Recorded(Drive()), -1);
    }
}

TEST_P(DriveTest, ChoiceWithoutDriveSlotIsStillRecorded) {
    // With no drive callback attached the choice cannot be reported, yet the record and the focus
    // change must still happen.
    ASSERT_EQ(KAPUI_DetachEventFunc(KAPLIB_UI_EVENT_DRIVE), KAPLIB_RESULT_SUCCESS);
    List(Drive()).PerformSelect(1);
    EXPECT_TRUE(host.events.empty());
    EXPECT_EQ(Recorded(Drive()), 1);
    EXPECT_TRUE(Main().DriveTool.Focused());
}

// The host answers a choice by selecting another entry itself: that entry
// is the one agreed, and the user's next choice is reported against it.
TEST_P(DriveTest, HostSelectionInsideTheChoiceEventIsTheOneRecorded) {
    host.OnEvent(KAPLIB_UI_EVENT_DRIVE, KAPLIB_UI_DRIVE_SELECT, [&] {
        // An empty handler is registered under the same key before the host selects, so that the
        // answer with entry 2 is meant for the first choice alone.
        host.OnEvent(KAPLIB_UI_EVENT_DRIVE, KAPLIB_UI_DRIVE_SELECT, [] {});
        HostSelects(2);
    });

    List(Drive()).PerformSelect(1);
    EXPECT_EQ(TakeEvents(), (Events{Chosen(1)}));
    EXPECT_EQ(List(Drive()).SelectedIndex(), 2);
    EXPECT_EQ(Recorded(Drive()), 2);

    // The user picked 1 before, but the agreed entry is now 2, so 1 counts as a change. A
    // comparison with the user's own last pick would send nothing here.
    List(Drive()).PerformSelect(1);
    EXPECT_EQ(host.events, (Events{Chosen(1)}));
}

INSTANTIATE_TEST_SUITE_P(Drives, DriveTest, ::testing::Values(0, 1),
                         [](const auto& info) { return "Drive" + std::to_string(info.param + 1); });

using StatusLabel = MainForm::StatusLabel MainForm::*;

// Holds pointers to members because the parameters are built before any window exists. The fixture
// applies them to Main() once the form is there.
struct ToggleCase {
    const char* Name;
    KAPLIB_UI_STATUS_TYPE Type;
    StatusLabel Clicked;
    StatusLabel Picture;
    bool MainForm::_Status::*Flag;
};

class ToggleTest : public MainWindowTest, public ::testing::WithParamInterface<ToggleCase> {
protected:
    void Click() { (Main().*GetParam().Clicked)->PerformClick(); }
    bool Flag() { return Main().Status.*GetParam().Flag; }
    int Picture() { return (Main().*GetParam().Picture)->ImageIndex(); }
};

TEST_P(ToggleTest, AcceptedToggleThroughTheMenuSlotFlipsFlagAndPicture) {
    host.DetachAll();
    // The toggle is a status event, but it is delivered through the slot attached for menu events.
    // StatusSlotAloneReceivesNothing checks the reverse arrangement.
    host.Attach(KAPLIB_UI_EVENT_MENU);

    Click();
    ASSERT_EQ(host.events.size(), 1u);
    EXPECT_EQ(host.events[0], Ev(KAPLIB_UI_EVENT_STATUS, GetParam().Type));
    EXPECT_EQ(host.events[0].Slot, 0);
    EXPECT_TRUE(Flag());
    EXPECT_EQ(Picture(), KAPLIB_UI_STATUS_ACTIVE);

    Click();
    EXPECT_FALSE(Flag());
    EXPECT_EQ(Picture(), KAPLIB_UI_STATUS_INACTIVE);
}

TEST_P(ToggleTest, RefusedToggleKeepsFlagAndPicture) {
    // Starts from active, so that a kept state can be told from a fall back to the inactive one.
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_STATUS, GetParam().Type, KAPLIB_UI_STATUS_ACTIVE), KAPLIB_RESULT_SUCCESS);
    host.Answer(KAPLIB_UI_EVENT_STATUS, GetParam().Type, KAPLIB_RESULT_FAILURE);

    Click();

    EXPECT_EQ(host.events, (Events{Ev(KAPLIB_UI_EVENT_STATUS, GetParam().Type)}));
    EXPECT_TRUE(Flag());
    EXPECT_EQ(Picture(), KAPLIB_UI_STATUS_ACTIVE);
}

TEST_P(ToggleTest, StatusSlotAloneReceivesNothing) {
    host.DetachAll();
    host.Attach(KAPLIB_UI_EVENT_STATUS);

    Click();

    // Nobody accepted the toggle, so the flag and the picture stay as they were.
    EXPECT_TRUE(host.events.empty());
    EXPECT_FALSE(Flag());
    EXPECT_EQ(Picture(), KAPLIB_UI_STATUS_INACTIVE);
}

// Caps and Kana each appear twice, once clicked on the caption and once on the picture. Both
// clicks must change the same flag and the same picture.
INSTANTIATE_TEST_SUITE_P(Indicators, ToggleTest,
                         ::testing::Values(ToggleCase{"CapsLabel", KAPLIB_UI_STATUS_TYPE_CAPS, &MainForm::CapsLabel,
                                                      &MainForm::CapsStatus, &MainForm::_Status::Caps},
                                           ToggleCase{"CapsStatus", KAPLIB_UI_STATUS_TYPE_CAPS, &MainForm::CapsStatus,
                                                      &MainForm::CapsStatus, &MainForm::_Status::Caps},
                                           ToggleCase{"KanaLabel", KAPLIB_UI_STATUS_TYPE_KANA, &MainForm::KanaLabel,
                                                      &MainForm::KanaStatus, &MainForm::_Status::Kana},
                                           ToggleCase{"KanaStatus", KAPLIB_UI_STATUS_TYPE_KANA, &MainForm::KanaStatus,
                                                      &MainForm::KanaStatus, &MainForm::_Status::Kana}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
