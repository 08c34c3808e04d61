/*
 * Sends key presses to the main window, its drive tool strip and the two drive lists, and checks
 * that the same Alt shortcuts work from each. KeyDownTest runs every source with every key case
 * and compares three results: the events in the menu slot, the message box, and the state left in
 * the key event. Two further tests cover key releases and the focus change on a mouse click.
 */
#include <string>
#include <tuple>

#include "MainWindowTest.h"

namespace {

namespace Keys = forms::Keys;

// Where a key press arrives: the window itself, or the drive tool strip and
// its lists, which pass it on.
struct KeySource {
    const char* Name;
    void (*Press)(MainForm&, forms::KeyEventArgs&);
    bool FocusesDriveTool;
};

const KeySource kSources[] = {
    {"Window", [](MainForm& w, forms::KeyEventArgs& e) { w.PerformKeyDown(e); }, false},
    {"DriveTool", [](MainForm& w, forms::KeyEventArgs& e) { w.DriveTool.PerformKeyDown(e); }, true},
    {"Drive1List", [](MainForm& w, forms::KeyEventArgs& e) { w.Drive1List->PerformKeyDown(e); }, true},
    {"Drive2List", [](MainForm& w, forms::KeyEventArgs& e) { w.Drive2List->PerformKeyDown(e); }, true},
};

// KeyData holds the modifier bits and the key code combined with a bitwise or. An empty MenuSends
// together with a null Box means that the key has no effect beyond being swallowed.
struct KeyCase {
    const char* Name;
    uint32_t KeyData;
    Events MenuSends;  // what reaches the menu slot
    const char* Box;   // the confirmation shown, if any
};

const KeyCase kShortcuts[] = {
    {"AltBackspace", Keys::Alt | Keys::Back, {Menu(KAPLIB_UI_MENU_MOUSE, 1)}, nullptr},
    {"AltEnter", Keys::Alt | Keys::Return, {Menu(KAPLIB_UI_MENU_FULLSCREEN)}, nullptr},
    {"AltE", Keys::Alt | Keys::E, {Pause(true), Pause(false)}, "ゲームを終了します"},
    {"AltP", Keys::Alt | Keys::P, {Pause(true)}, nullptr},
    {"AltR", Keys::Alt | Keys::R, {Pause(true), Pause(false)}, "タイトルに戻ります"},
    // Shift and Control are not looked at.
    {"AltShiftControlP", Keys::Alt | Keys::Shift | Keys::Control | Keys::P, {Pause(true)}, nullptr},
    // Everything else does nothing.
    {"P", Keys::P, {}, nullptr},
    {"Enter", Keys::Return, {}, nullptr},
    {"E", Keys::E, {}, nullptr},
    {"Backspace", Keys::Back, {}, nullptr},
    {"ShiftR", Keys::Shift | Keys::R, {}, nullptr},
    {"ControlP", Keys::Control | Keys::P, {}, nullptr},
    {"AltA", Keys::Alt | 0x41, {}, nullptr},
};

class KeyboardTest : public MainWindowTest {
protected:
    // The base class has to set up first; the mouse menu is enabled on top of that for the
    // Alt+Backspace case.
    void SetUp() override {
        MainWindowTest::SetUp();
        EnableMouseMenu();
    }
    // Keeps the events of slot 0 in the order they arrived, so events in other slots cannot upset
    // the exact comparison.
    Events MenuEvents() const {
        Events menu;
        for (const SentEvent& e : host.events)
            if (e.Slot == 0) menu.push_back(e);
        return menu;
    }
};

class KeyDownTest : public KeyboardTest, public ::testing::WithParamInterface<std::tuple<KeySource, KeyCase>> {};

TEST_P(KeyDownTest, ActsOnAltShortcutsAndSwallowsEveryKey) {
    const auto& [source, key] = GetParam();
    forms::KeyEventArgs e(key.KeyData);

    source.Press(Main(), e);

    EXPECT_EQ(MenuEvents(), key.MenuSends);
    // The size is asserted before the first box is read, since indexing an empty list would be
    // undefined. No answer is queued for the confirmation, and the pause must still be taken back
    // afterwards.
    if (key.Box != nullptr) {
        ASSERT_EQ(backend->MessageBoxes().size(), 1u);
        EXPECT_EQ(backend->MessageBoxes()[0].Text, key.Box);
    } else {
        EXPECT_TRUE(backend->MessageBoxes().empty());
    }
    // Holds for keys without a shortcut too, so a plain P is swallowed just like Alt+P.
    EXPECT_TRUE(e.Handled);
    EXPECT_TRUE(e.SuppressKeyPress());
    EXPECT_EQ(Main().DriveTool.Focused(), source.FocusesDriveTool);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyDownTest,
                         ::testing::Combine(::testing::ValuesIn(kSources), ::testing::ValuesIn(kShortcuts)),
                         [](const auto& info) {
                             // Joins both names, as in DriveTool_AltP. GoogleTest needs each name
                             // to be unique and made of letters, digits and underscores.
                             return std::string(std::get<0>(info.param).Name) + "_" + std::get<1>(info.param).Name;
                         });

// Uses Alt+P, which does act on key down, so a release handled by the same code would show up as
// an event.
TEST_F(KeyboardTest, KeyUpOnTheDriveToolDoesNothing) {
    forms::KeyEventArgs onTool(Keys::Alt | Keys::P), onList(Keys::Alt | Keys::P);
    Main().DriveTool.PerformKeyUp(onTool);
    Main().Drive1List->PerformKeyUp(onList);
    EXPECT_TRUE(host.events.empty());
    EXPECT_FALSE(onTool.Handled);
    EXPECT_FALSE(onList.Handled);
}

TEST_F(KeyboardTest, ClickOnTheGameViewFocusesTheDriveTool) {
    ASSERT_FALSE(Main().DriveTool.Focused());
    Main().PerformMouseClick(320, 200);
    EXPECT_TRUE(Main().DriveTool.Focused());
    EXPECT_TRUE(host.events.empty());
}

}  // namespace
