// The windows as a screen reader reads them through Qt's accessibility
// interfaces, no bus needed: every interactive object shown has a role and
// a name, the assignment buttons are push buttons whose names follow their
// assignments and which, where the host lets the keyboard reach them, Tab
// reaches and Space arms, and Tab follows the
// model's reading order through every page.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QWidget>

#include "QtLibraryTest.h"
#include "ShownForm.h"
#include "backend/qt/ControlPeer.h"
#include "envconfig/EnvConfigForm.h"
#include "envconfig/SSConfigForm.h"
#include "main/MainForm.h"
#include "savefile/EditSFCommentForm.h"
#include "savefile/SFManagerForm.h"
#include "win32/Cp932.h"

namespace {

QWidget* WidgetOf(const forms::Control& control) {
    const qtbackend::ControlPeer* peer = qtbackend::ControlPeer::Of(control);
    return peer != nullptr ? peer->Widget() : nullptr;
}

QAccessibleInterface* Accessible(const forms::Control& control) {
    return QAccessible::queryAccessibleInterface(WidgetOf(control));
}

std::string NameOf(QAccessibleInterface* object) { return object->text(QAccessible::Name).toStdString(); }

// Shown, and the user can act on it: it takes the focus or has an action.
bool Interactive(QAccessibleInterface* object) {
    const QAccessible::State state = object->state();
    if (state.invisible || state.offscreen) return false;
    const QAccessibleActionInterface* actions = object->actionInterface();
    return state.focusable || (actions != nullptr && !actions->actionNames().isEmpty());
}

// Every interactive object below root that has no role or no name, as
// "role path" lines.
void CollectUnnamed(QAccessibleInterface* root, const std::string& path, std::vector<std::string>& unnamed,
                    std::vector<std::string>& interactive) {
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        if (child == nullptr) continue;
        const std::string here = path + "/" + NameOf(child);
        if (Interactive(child)) {
            interactive.push_back(here);
            if (child->role() == QAccessible::NoRole || child->role() == QAccessible::Client || NameOf(child).empty())
                unnamed.push_back(std::to_string(child->role()) + " " + here);
        }
        CollectUnnamed(child, here, unnamed, interactive);
    }
}

class AccessibilityTest : public QtLibraryTest {
protected:
    void SetUp() override {
        QtLibraryTest::SetUp();
        // All four controllers, so that every controller page is there.
        ASSERT_EQ(Set(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_NUM, 4), KAPLIB_RESULT_SUCCESS);
        ASSERT_EQ(Set(KAPLIB_UI_CONFIG_KEYBOARD, KAPLIB_UI_KEYBOARD_ASSIGN_OPTION1, Packed(0, 8), 81),
                  KAPLIB_RESULT_SUCCESS);
        ASSERT_EQ(Set(KAPLIB_UI_CONFIG_KEYBOARD, KAPLIB_UI_KEYBOARD_ASSIGN_OPTION1, Packed(0, 4), 101),
                  KAPLIB_RESULT_SUCCESS);
    }

    // Shows the settings dialog and the page of each tab in turn, and of
    // each inner tab, and runs visit on each view.
    void EverySettingsPage(const std::function<void(EnvConfigForm&, QWidget*, const std::string&)>& visit) {
        EnvConfigForm dialog(Main().Link());
        QWidget* window = nullptr;
        ASSERT_NO_FATAL_FAILURE(ShowForm(dialog, window));
        for (size_t page = 0; page < dialog.Tab.TabCount(); ++page) {
            dialog.Tab.PerformSelectTab(static_cast<int>(page));
            forms::Control& shown = *dialog.Tab.SelectedTab();
            forms::TabControl* inner = shown.Name() == "KeyboardPage"  ? &dialog.KeyboardPage.KeyboardTab
                                       : shown.Name() == "JoypadPage" ? &dialog.JoypadPage.JoypadTab
                                                                       : nullptr;
            const size_t inners = inner != nullptr ? inner->TabCount() : 1;
            for (size_t controller = 0; controller < inners; ++controller) {
                if (inner != nullptr) inner->PerformSelectTab(static_cast<int>(controller));
                QCoreApplication::processEvents();
                visit(dialog, window, shown.Name() + (inner ? "/" + std::to_string(controller + 1) : ""));
            }
        }
    }

    static void ExpectAllNamed(QWidget* window, const std::string& where, size_t atLeast) {
        std::vector<std::string> unnamed, interactive;
        CollectUnnamed(QAccessible::queryAccessibleInterface(window), "", unnamed, interactive);
        EXPECT_GE(interactive.size(), atLeast) << where << testing::PrintToString(interactive);
        EXPECT_EQ(unnamed, std::vector<std::string>{}) << where;
    }

    void Type(QWidget* window, Qt::Key key) const { QTest::keyClick(window->windowHandle(), key); }
};

TEST_F(AccessibilityTest, EveryInteractiveObjectOfEveryWindowHasARoleAndAName) {
    std::set<std::string> seen;
    EverySettingsPage([&](EnvConfigForm& dialog, QWidget* window, const std::string& page) {
        seen.insert(page);
        if (page == "SoundPage") {
            QAccessibleInterface* high = Accessible(dialog.SoundPage.SoundQualityHighRadioButton);
            EXPECT_EQ(high->role(), QAccessible::RadioButton);
            EXPECT_EQ(NameOf(high), "高");
            EXPECT_TRUE(high->state().checked);
        }
        // At least the frame's three buttons and a tab per page.
        ExpectAllNamed(window, page, 9);
    });
    EXPECT_EQ(seen.size(), 4u + 2 * 4u);

    SSConfigForm still;
    QWidget* window = nullptr;
    ASSERT_NO_FATAL_FAILURE(ShowForm(still, window, false));
    ExpectAllNamed(window, "SSConfigForm", 7);
    EXPECT_EQ(NameOf(Accessible(still.PngCmpLvTrackBar)), "圧縮レベル");

    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_SAVEFILEMANAGER, KAPLIB_UI_SAVEFILE_CLEAR_LIST), KAPLIB_RESULT_SUCCESS);
    const std::vector<std::string> row = {"1", win32::EncodeAnsi("太郎"), "2024/04/01 10:00", win32::EncodeAnsi("太郎"),
                                          win32::EncodeAnsi("序章")};
    std::vector<const char*> texts;
    for (const std::string& text : row) texts.push_back(text.c_str());
    texts.push_back(nullptr);
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_SAVEFILEMANAGER, KAPLIB_UI_SAVEFILE_ADD_LIST, T(texts.data())), KAPLIB_RESULT_SUCCESS);
    SFManagerForm manager(Main().Link());
    ASSERT_NO_FATAL_FAILURE(ShowForm(manager, window, false));
    ExpectAllNamed(window, "SFManagerForm", 7);

    EditSFCommentForm editor("007", manager.FileListView.Item(0).SubItem(4));
    ASSERT_NO_FATAL_FAILURE(ShowForm(editor, window, false));
    ExpectAllNamed(window, "EditSFCommentForm", 3);
    EXPECT_EQ(NameOf(Accessible(editor.CommentTextBox)), "No.007 のコメントを入力してください");

    // The main window is a frame named by its title, the game view is named,
    // and the pause picture reads as the indicator it is.
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_TITLE, T("KAP Test")), KAPLIB_RESULT_SUCCESS);
    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(Window());
    EXPECT_EQ(frame->role(), QAccessible::Window);
    EXPECT_EQ(NameOf(frame), "KAP Test");
    ExpectAllNamed(Window(), "MainForm", 4);
    QAccessibleInterface* game = QAccessible::queryAccessibleInterface(Child("GameArea"));
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->role(), QAccessible::Canvas);
    EXPECT_EQ(NameOf(game), "ゲーム画面");
    QAccessibleInterface* pause = QAccessible::queryAccessibleInterface(Child("PauseStatus"));
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->role(), QAccessible::Graphic);
    EXPECT_EQ(NameOf(pause), "PAUSE");
    // The drive lists and pictures are read by their drives' labels.
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_DRIVE, KAPLIB_UI_DRIVE_LABEL, 1, "FDD2"), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Child("Drive2Status"))->text(QAccessible::Name), "FDD2");
    EXPECT_EQ(Child("Drive2List")->accessibleName(), QStringLiteral("FDD2"));
}

// Where the host lets the keyboard reach them; left to the mouse, Tab
// passes them and Space or Enter do not arm one, a press does.
TEST_F(AccessibilityTest, TabReachesTheAssignmentButtonsWhichSpaceArmsAndTheNextKeyAssigns) {
    for (const bool reach : {false, true}) {
        SCOPED_TRACE(reach ? "reached by the keyboard" : "left to the mouse");
        ASSERT_EQ(Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_KEYBOARD_REACH, reach), KAPLIB_RESULT_SUCCESS);
        EnvConfigForm dialog(Main().Link());
        QWidget* window = nullptr;
        ASSERT_NO_FATAL_FAILURE(ShowForm(dialog, window));
        dialog.Tab.PerformSelectTab(3);
        QCoreApplication::processEvents();
        KeyboardButton& start = dialog.KeyboardPage._KeyboardButton[8];
        KeyboardButton& padA = dialog.KeyboardPage._KeyboardButton[4];
        QAccessibleInterface* button = Accessible(start);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->role(), QAccessible::Button);
        EXPECT_EQ(NameOf(button), "START: Q");
        EXPECT_EQ(NameOf(Accessible(padA)), "PAD A: Num 5");
        EXPECT_EQ(NameOf(Accessible(dialog.KeyboardPage.KeyboardSuccCheckBox[4])), "PAD A 連射");
        const auto press = [](KeyboardButton& pressed) {
            Accessible(pressed)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        };

        // Tab from the control before it in reading order (PAD D) reaches it.
        ASSERT_TRUE(dialog.KeyboardPage._KeyboardButton[7].Focus());
        QCoreApplication::processEvents();
        Type(window, Qt::Key_Tab);
        EXPECT_EQ(dialog.ActiveControl() == &start, reach);
        EXPECT_EQ(QApplication::focusWidget() == WidgetOf(start), reach);
        if (!reach) {
            ASSERT_TRUE(start.Focus());
        }

        // Space arms it, the screen reader hears of it, and the next key,
        // Escape here, is its assignment; the dialog stays open.
        Type(window, Qt::Key_Space);
        EXPECT_EQ(start.Pushed(), reach);
        EXPECT_EQ(button->state().pressed, reach);
        EXPECT_EQ(start.Text(), "Q");
        if (!reach) press(start);
        Type(window, Qt::Key_Escape);
        EXPECT_FALSE(start.Pushed());
        EXPECT_FALSE(button->state().pressed);
        EXPECT_EQ(NameOf(button), "START: Esc");
        EXPECT_TRUE(window->isVisible());

        // Enter arms as Space does; a screen reader's press arms another,
        // which takes the focus as a click does, and disarms the first.
        Type(window, Qt::Key_Return);
        EXPECT_EQ(start.Pushed(), reach);
        if (!reach) press(start);
        press(padA);
        EXPECT_TRUE(padA.Pushed());
        EXPECT_FALSE(start.Pushed());
        EXPECT_EQ(dialog.ActiveControl(), &padA);
        Type(window, Qt::Key_Escape);
        EXPECT_EQ(NameOf(Accessible(padA)), "PAD A: Esc");
        // Escape on a control that takes no keys closes nothing.
        EXPECT_TRUE(dialog.OKButton.Focus());
        Type(window, Qt::Key_Escape);
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(dialog.Visible());
    }
}

// Tab on the real widgets goes where the model's Tab goes, from the first
// control of the window round to it again, reaching at least `assign`
// owner-drawn buttons, or none when `assign` is 0.
void ExpectTabFollowsTheModel(forms::Form& form, QWidget* window, const std::string& where, int assign = 0) {
    ASSERT_TRUE(form.SelectNextControl(true)) << where;
    forms::Control* first = form.ActiveControl();
    std::vector<forms::Control*> expected{first};
    for (;;) {
        ASSERT_TRUE(form.SelectNextControl(true)) << where;
        if (form.ActiveControl() == first) break;
        expected.push_back(form.ActiveControl());
    }
    ASSERT_TRUE(first->Focus());
    QCoreApplication::processEvents();
    std::vector<std::string> want, got{first->Name()};
    for (forms::Control* c : expected) want.push_back(c->Name());
    for (size_t step = 1; step < expected.size(); ++step) {
        QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
        got.push_back(form.ActiveControl() != nullptr ? form.ActiveControl()->Name() : "(none)");
    }
    EXPECT_EQ(got, want) << where;
    int drawn = 0;
    for (forms::Control* c : expected) drawn += c->Kind() == forms::Kind::OwnerDrawButton;
    if (assign > 0) {
        EXPECT_GE(drawn, assign) << where;
    } else {
        EXPECT_EQ(drawn, 0) << where;
    }
}

TEST_F(AccessibilityTest, TabReachesEveryEnabledControlOfEveryWindowInTheModelsOrder) {
    // Where the host lets the keyboard reach them, a controller page's ten
    // assignment buttons or more; none otherwise.
    for (const bool reach : {false, true}) {
        ASSERT_EQ(Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_KEYBOARD_REACH, reach), KAPLIB_RESULT_SUCCESS);
        EverySettingsPage([&](EnvConfigForm& dialog, QWidget* window, const std::string& page) {
            const bool controllerPage = page.find('/') != std::string::npos;
            ExpectTabFollowsTheModel(dialog, window, page + (reach ? " reached" : ""),
                                     controllerPage && reach ? 10 : 0);
        });
    }
    SSConfigForm still;
    QWidget* window = nullptr;
    ASSERT_NO_FATAL_FAILURE(ShowForm(still, window));
    ExpectTabFollowsTheModel(still, window, "SSConfigForm");
    still.Hide();
    SFManagerForm manager(Main().Link());
    ASSERT_NO_FATAL_FAILURE(ShowForm(manager, window));
    ExpectTabFollowsTheModel(manager, window, "SFManagerForm");
    manager.Hide();
    forms::ListViewItem& row = manager.FileListView.AddItem("1");
    for (int column = 1; column < 5; ++column) row.AddSubItem("");
    EditSFCommentForm editor("1", row.SubItem(4));
    ASSERT_NO_FATAL_FAILURE(ShowForm(editor, window));
    ExpectTabFollowsTheModel(editor, window, "EditSFCommentForm");
}

// The events that announce these changes go out only to a screen reader
// on the bus: the AT-SPI test hears them.
TEST_F(AccessibilityTest, PauseAndDrivePicturesReadTheirStates) {
    QWidget* pause = Child("PauseStatus");
    QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(pause);
    EXPECT_FALSE(picture->state().checked);
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_STATUS, KAPLIB_UI_STATUS_TYPE_PAUSE, KAPLIB_UI_STATUS_ACTIVE), KAPLIB_RESULT_SUCCESS);
    EXPECT_TRUE(picture->state().checked);
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_STATUS, KAPLIB_UI_STATUS_TYPE_PAUSE, KAPLIB_UI_STATUS_INACTIVE), KAPLIB_RESULT_SUCCESS);
    EXPECT_FALSE(picture->state().checked);

    // A drive being read is busy.
    QWidget* drive = Child("Drive1Status");
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_DRIVE, KAPLIB_UI_DRIVE_STATUS, 0, KAPLIB_UI_DRIVESTATUS_READ), KAPLIB_RESULT_SUCCESS);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(drive)->state().busy);
}

}  // namespace
