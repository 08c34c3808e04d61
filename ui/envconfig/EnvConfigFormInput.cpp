/*
 * Builds, loads and resets the ten-key, keyboard and joypad pages and adds their rows to the list
 * that Apply walks. The two controller pages share one layout routine and one numbering: a
 * button's index is controller x 12 + button, and the assignment buttons, rapid-fire boxes and
 * packed announcements follow it. Building comes first, then loading from the record; the rows
 * read the controls when Apply runs, so clicks and resets change nothing in the record before
 * that. A click on an assignment button pulls the others of its page, and a joypad timer started
 * by the loading step calls CheckJoypad.
 */
#include <algorithm>
#include <optional>
#include <string>

#include "EnvConfigForm.h"
#include "forms/Panel.h"
#include "settings/PackedButton.h"

namespace {

namespace Keys = forms::Keys;

// The controller buttons in index order, as they are named.
constexpr const char* kButtonNames[EnvConfigForm::kControllerButtons] = {
    "Up",      "Down",    "Left",    "Right",   "Button1", "Button2",
    "Button3", "Button4", "Button5", "Button6", "Button7", "Button8",
};
// The four directions come first in the index order, so Button n stands at n + 3: Button5 at 8,
// Button6 at 9.
constexpr int kButton5 = 8, kButton6 = 9;

// Where a controller button stands on its diagram: its assignment button,
// its label (none without text) and its rapid-fire box (none: hidden).
struct PadPlace {
    // Places are relative to the board panel that BuildControllerPages makes. Only a label carries
    // its own size; assignment buttons are 40 by 40 there and rapid-fire boxes 15 by 14.
    forms::Point Button;
    const char* Label;
    forms::Rectangle LabelPlace;
    std::optional<forms::Point> Succ;
};

// Controllers 1 and 2. Buttons 6 and 8 have no place: they are hidden.
constexpr PadPlace kLayoutA[EnvConfigForm::kControllerButtons] = {
    {{58, 21}, "\u2191", {70, 64, 14, 15}, std::nullopt},
    {{58, 99}, "\u2193", {70, 142, 14, 15}, std::nullopt},
    {{18, 60}, "\u2190", {30, 103, 14, 15}, std::nullopt},
    {{96, 60}, "\u2192", {108, 103, 14, 15}, std::nullopt},
    {{189, 99}, "PAD A", {189, 142, 42, 15}, forms::Point{202, 83}},
    {{235, 89}, "PAD B", {235, 132, 42, 15}, forms::Point{249, 73}},
    {{281, 79}, "PAD C", {281, 122, 42, 15}, forms::Point{295, 63}},
    {{327, 69}, "PAD D", {327, 112, 42, 15}, forms::Point{340, 53}},
    {{200, 16}, "START", {200, 59, 40, 15}, std::nullopt},
    {{0, 0}, nullptr, {}, std::nullopt},
    {{154, 16}, "SELECT", {151, 59, 48, 15}, std::nullopt},
    {{0, 0}, nullptr, {}, std::nullopt},
};

// Controllers 3 and 4; buttons 5 and 6 stand where the page puts them.
constexpr PadPlace kLayoutB[EnvConfigForm::kControllerButtons] = {
    {{47, 20}, "\u2191", {59, 63, 14, 15}, std::nullopt},
    {{47, 98}, "\u2193", {59, 141, 14, 15}, std::nullopt},
    {{8, 59}, "\u2190", {20, 102, 14, 15}, std::nullopt},
    {{86, 59}, "\u2192", {98, 102, 14, 15}, std::nullopt},
    {{333, 59}, "A", {347, 102, 14, 15}, forms::Point{346, 43}},
    {{293, 98}, "B", {307, 141, 14, 15}, forms::Point{307, 82}},
    {{293, 20}, "X", {307, 63, 14, 15}, forms::Point{307, 4}},
    {{253, 59}, "Y", {267, 102, 14, 15}, forms::Point{266, 43}},
    {},
    {},
    {{147, 98}, "SELECT", {144, 141, 48, 15}, std::nullopt},
    {{193, 98}, "START", {193, 141, 40, 15}, std::nullopt},
};

// Buttons 5 and 6 of controllers 3 and 4, by side and page: without labels,
// and without rapid-fire boxes on the keyboard side.
struct TopPlaces {
    PadPlace Button5, Button6;
};
// Element 0 is controller 3 and element 1 controller 4; PlaceOf subtracts 2 from the zero-based
// controller to get here.
constexpr TopPlaces kKeyboardTop[2] = {
    {{{195, 3}, nullptr, {}, std::nullopt}, {{146, 4}, nullptr, {}, std::nullopt}},
    {{{195, 3}, nullptr, {}, std::nullopt}, {{147, 1}, nullptr, {}, std::nullopt}},
};
// A y of -1 puts the button's top edge one pixel above the board's client area.
constexpr TopPlaces kJoypadTop[2] = {
    {{{219, -1}, nullptr, {}, forms::Point{219, 38}}, {{173, -1}, nullptr, {}, forms::Point{173, 46}}},
    {{{205, -1}, nullptr, {}, forms::Point{205, 43}}, {{147, -1}, nullptr, {}, forms::Point{147, 43}}},
};

// Controllers count from 0 here, so 0 and 1 take layout A. For the others the two top buttons must
// be caught before the layout B lookup, whose entries for them are empty. Example: joypad,
// controller 2, button 8 gives kJoypadTop[0].Button5, at 219, -1; button 4 of the same controller
// falls through to kLayoutB[4], labelled A.
PadPlace PlaceOf(bool joypad, int controller, int button) {
    if (controller < 2) return kLayoutA[button];
    const TopPlaces& top = (joypad ? kJoypadTop : kKeyboardTop)[controller - 2];
    if (button == kButton5) return top.Button5;
    if (button == kButton6) return top.Button6;
    return kLayoutB[button];
}

// The assignment buttons that have no place on the diagrams of controllers
// 1 and 2: their buttons 6 and 8.
constexpr int kUnplacedButtons[] = {9, 11, 21, 23};

// The keyboard's defaults: virtual-key codes per controller and button.
constexpr int assign_kdef[EnvConfigForm::kControllers][EnvConfigForm::kControllerButtons] = {
    {Keys::Y, Keys::H, Keys::G, Keys::J, Keys::Z, Keys::X, Keys::C, Keys::V, Keys::W, 0, Keys::Q, 0},
    {Keys::Up, Keys::Down, Keys::Left, Keys::Right, Keys::Oemcomma, Keys::OemPeriod, Keys::OemQuestion,
     Keys::OemBackslash, Keys::OemOpenBrackets, 0, Keys::Oemtilde, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// The joypad's defaults: input codes per button, the same for every
// controller, which takes the joystick of its own index.
constexpr int assign_jdef[EnvConfigForm::kControllerButtons] = {2, 3, 0, 1, 16, 17, 18, 19, 21, -1, 20, -1};

// Together with ControllerOf this undoes controller x 12 + button: index 21 gives button 21 % 12 =
// 9 and controller 21 / 12 = 1, which is Button6 of controller 2. The index must not be negative.
KAPLIB_UI_JOYPAD_BUTTON ButtonOf(int index) {
    return static_cast<KAPLIB_UI_JOYPAD_BUTTON>(index % EnvConfigForm::kControllerButtons);
}
int ControllerOf(int index) { return index / EnvConfigForm::kControllerButtons; }
// Controller and button travel to the host as one number, because an announcement has a single
// argument for both.
intptr_t Packed(int index) { return PackedButton{ControllerOf(index), ButtonOf(index)}.Pack(); }

// Layout A hides the buttons with no place of their own.
void HideUnplaced(auto& buttons) {
    // In layout A these buttons share the place 0, 0, so while visible they would lie on top of
    // each other in the board's corner. They keep their values and their rows.
    for (int index : kUnplacedButtons) buttons[index].Hide();
}

}  // namespace

// Makes the ten-key page: the reset button, the explanation and ten digit buttons, whose index in
// the array is the digit they stand for.
void EnvConfigForm::BuildTenkeyPage() {
    forms::AddControls({
        {&ResetTenkeyButton, &TenkeyPage, "ResetTenkeyButton", "初期状態に戻す", {323, 8, 120, 23}},
        {&TenkeyGroup, &TenkeyPage, "TenkeyGroup", "仮想テンキーの割り当て", {6, 37, 440, 310}},
        {&TenkeyCommentLabel,
         &TenkeyGroup,
         "TenkeyCommentLabel",
         "仮想テンキー機能は、ノートパソコンなどテンキーを持たないパソコン向けの機能です。下のテンキーをマウスでク"
         "リックし、割り当てたいキーを押してください。",
         {15, 18, 410, 45}},
    });
    // Digit 0 needs its own case: (0 - 1) % 3 is -1 in C++ and would put it left of the grid.
    // Digit 5 gets column 4 % 3 = 1 and row 2 - 4 / 3 = 1, so it stands at 195, 146; digit 0 gets
    // column 0 and row 3, at 145, 246.
    for (int digit = 0; digit < 10; ++digit) {
        TenkeyButton& button = _TenkeyButton[digit];
        // 7 8 9 on top, 0 under 1.
        const int column = digit == 0 ? 0 : (digit - 1) % 3;
        const int row = digit == 0 ? 3 : 2 - (digit - 1) / 3;
        button.Name("Tenkey" + std::to_string(digit) + "Button");
        button.Bounds({145 + 50 * column, 96 + 50 * row, 50, 50});
        button.Font({forms::Font::UiFamily, 12.0f});
        TenkeyGroup.Controls().Add(button);
        // The captured reference is bound to the array element, not to the loop's variable, so it
        // stays valid for as long as the dialog's array does.
        button.MouseClick += [this, &button](const forms::MouseEventArgs&) { TenkeyButton_MouseClick(button); };
        button.PreviewKeyDown += [this](forms::PreviewKeyDownEventArgs& e) { TenkeyButton_PreviewKeyDown(e); };
    }
    ResetTenkeyButton.Click += [this](forms::Control&) { ResetTenkeyButton_Click(); };
}

// Makes the keyboard page. The inner tab control gets all four controller pages here;
// ShowControllerPages cuts them down to the record's number when the page is loaded.
void EnvConfigForm::BuildKeyboardPage() {
    forms::AddControls({
        {&ResetKeyboardButton, &KeyboardPage, "ResetKeyboardButton", "初期状態に戻す", {323, 8, 120, 23}},
        {&KeyboardGroup, &KeyboardPage, "KeyboardGroup", "キーボードのボタン設定", {6, 37, 440, 324}},
        {&KeyboardCommentLabel,
         &KeyboardGroup,
         "KeyboardCommentLabel",
         "キーボードでのコントローラボタン割り当てを変更します。\r\n変更したい項目をマウスでクリックし、そこに割り当"
         "てたいキーボードのキーを押してください。各ボタンの連射機能を有効にしたい場合は、ボタン上部のチェックボック"
         "スをONにしてください。",
         {15, 18, 410, 72}},
        {&KeyboardTab, &KeyboardGroup, "KeyboardTab", "", {6, 92, 428, 225}},
    });
    // The buttons are handed over through a function because an array of KeyboardButton can't be
    // passed as an array of its base AssignButton; the joypad page does the same with its own
    // type.
    BuildControllerPages(
        false, KeyboardControllerPage, [this](int index) -> AssignButton& { return _KeyboardButton[index]; },
        KeyboardSuccCheckBox);
    for (KeyboardButton& button : _KeyboardButton)
        button.MouseClick += [this, &button](const forms::MouseEventArgs&) { KeyboardButton_MouseClick(button); };
    for (forms::TabPage& page : KeyboardControllerPage) KeyboardTab.Controls().Add(page);
    ResetKeyboardButton.Click += [this](forms::Control&) { ResetKeyboardButton_Click(); };
}

// Makes the joypad page on the same plan as the keyboard page, with the box that enables the
// joypad in a group of its own above.
void EnvConfigForm::BuildJoypadPage() {
    forms::AddControls({
        {&JoypadGroup, &JoypadPage, "JoypadGroup", "全般", {6, 6, 440, 50}},
        {&EnableJoypadCheckBox, &JoypadGroup, "EnableJoypadCheckBox", "ゲームパッドを使用します。", {15, 22, 280, 18}},
        {&ResetJoypadButton, &JoypadGroup, "ResetJoypadButton", "初期状態に戻す", {311, 18, 120, 23}},
        {&JoypadButtonGroup, &JoypadPage, "JoypadButtonGroup", "ゲームパッドのボタン設定", {6, 60, 440, 324}},
        {&JoypadButtonCommentLabel,
         &JoypadButtonGroup,
         "JoypadButtonCommentLabel",
         "ゲームパッドでのコントローラボタン割り当てを変更します。\r\n変更したい項目をマウスでクリックし、そこに割り"
         "当てたいゲームパッドのボタンを押してください。各ボタンの連射機能を有効にしたい場合は、ボタン上部のチェック"
         "ボックスをONにしてください。",
         {15, 18, 410, 72}},
        {&JoypadTab, &JoypadButtonGroup, "JoypadTab", "", {6, 92, 428, 225}},
    });
    // True selects the joypad's names and its places for buttons 5 and 6 of controllers 3 and 4,
    // which have rapid-fire boxes there.
    BuildControllerPages(
        true, JoypadControllerPage, [this](int index) -> AssignButton& { return _JoypadButton[index]; },
        JoypadSuccCheckBox);
    for (JoypadButton& button : _JoypadButton)
        button.MouseClick += [this, &button](const forms::MouseEventArgs&) { JoypadButton_MouseClick(button); };
    for (forms::TabPage& page : JoypadControllerPage) JoypadTab.Controls().Add(page);
    ResetJoypadButton.Click += [this](forms::Control&) { ResetJoypadButton_Click(); };
}

// Lays out four pages of twelve buttons for one side. Every index gets an assignment button and a
// rapid-fire box even where the diagram has no place for them, so loading, resetting and the rows
// can run over all 48 without exceptions.
void EnvConfigForm::BuildControllerPages(bool joypad, std::array<forms::TabPage, kControllers>& pages,
                                         const std::function<AssignButton&(int)>& button,
                                         std::array<forms::CheckBox, kAssignButtons>& succ) {
    for (int controller = 0; controller < kControllers; ++controller) {
        const std::string prefix = (joypad ? "Joypad" : "Keyboard") + std::to_string(controller + 1);
        forms::TabPage& page = pages[controller];
        page.Name(prefix + "Page");
        page.Text("コントローラ" + std::to_string(controller + 1));
        // A light board on a dark one, which shows at its right and bottom edges.
        auto& shade = page.AddNew<forms::Panel>(prefix + "ShadePanel");
        shade.Bounds({18, 22, 384, 163});
        shade.BackColor(forms::SystemColor::ControlDark);
        shade.BorderStyle(forms::BorderStyle::FixedSingle);
        auto& board = shade.AddNew<forms::Panel>(prefix + "Panel");
        // The board is two pixels smaller each way than the panel under it and starts at -1, -1,
        // which leaves the dark strip uncovered at the right and bottom only.
        board.Bounds({-1, -1, 382, 161});
        board.BackColor(forms::SystemColor::ControlLight);
        board.BorderStyle(forms::BorderStyle::FixedSingle);
        for (int b = 0; b < kControllerButtons; ++b) {
            // Controller 2, button 8 gives 2 x 12 + 8 = 32, the index that ControllerOf and
            // ButtonOf take apart again.
            const int index = controller * kControllerButtons + b;
            const PadPlace place = PlaceOf(joypad, controller, b);
            const std::string name = prefix + kButtonNames[b];
            forms::CheckBox& box = succ[index];
            box.Name(name + "SuccCheckBox");
            // A box without a place is put at 0, 0 and hidden by the next call. It stays in the
            // array and can still be checked from the record.
            box.Bounds({place.Succ.value_or(forms::Point{}).X, place.Succ.value_or(forms::Point{}).Y, 15, 14});
            box.Visible(place.Succ.has_value());
            board.Controls().Add(box);
            AssignButton& assign = button(index);
            // The directions get the suffix because their names lack it: Keyboard1UpButton, but
            // Keyboard1Button1.
            assign.Name(b < 4 ? name + "Button" : name);
            assign.Bounds({place.Button.X, place.Button.Y, 40, 40});
            assign.Font({forms::Font::UiFamily, 9.0f});
            assign.BackColor(forms::SystemColor::Control);
            board.Controls().Add(assign);
            // Nothing but the label may follow this test, since a button without a label skips the
            // rest of the loop body.
            if (place.Label == nullptr) continue;
            auto& label = board.AddNew<forms::Label>(name + "Label");
            label.Text(place.Label);
            label.Bounds(place.LabelPlace);
        }
    }
}

// Init step 6, in its order.
void EnvConfigForm::InitInputPages() {
    // Fills the three pages from the record. The controls must have been built, and the method is
    // meant for one run per dialog, because it adds a handler to the timer each time.
    const EnvConfig& config = link_.Record();
    for (int digit = 0; digit < 10; ++digit) _TenkeyButton[digit].HoldKeyCode(static_cast<int>(config.Tenkey(digit)));

    // The record's unsigned options become signed for the button. A stored 4294967295 comes back
    // as -1, the value that the joypad defaults use for buttons 6 and 8.
    for (int index = 0; index < kAssignButtons; ++index)
        _KeyboardButton[index].Assign(
            static_cast<int>(config.KeyboardAssignOption1(ControllerOf(index), ButtonOf(index))),
            static_cast<int>(config.KeyboardAssignOption2(ControllerOf(index), ButtonOf(index))));
    ShowControllerPages(KeyboardTab, KeyboardControllerPage);
    for (int index = 0; index < kAssignButtons; ++index)
        KeyboardSuccCheckBox[index].Checked(config.KeyboardSucc(ControllerOf(index), ButtonOf(index)));
    HideUnplaced(_KeyboardButton);

    EnableJoypadCheckBox.Checked(config.Joypad());
    for (int index = 0; index < kAssignButtons; ++index)
        _JoypadButton[index].Assign(static_cast<int>(config.JoypadAssignOption1(ControllerOf(index), ButtonOf(index))),
                                    static_cast<int>(config.JoypadAssignOption2(ControllerOf(index), ButtonOf(index))));
    ShowControllerPages(JoypadTab, JoypadControllerPage);
    // The timer starts after the joypad buttons have taken their options from the record, so
    // CheckJoypad works on loaded buttons.
    JoypadTimer.Interval(16);
    JoypadTimer.Tick += [this] { CheckJoypad(); };
    JoypadTimer.Start();
    for (int index = 0; index < kAssignButtons; ++index)
        JoypadSuccCheckBox[index].Checked(config.JoypadSucc(ControllerOf(index), ButtonOf(index)));
    HideUnplaced(_JoypadButton);
}

// Takes the pages out of the tab control and puts back as many as the record's joypad number asks
// for; the keyboard tab uses that number too. Buttons on a page left out remain in the arrays, and
// Apply still compares them.
void EnvConfigForm::ShowControllerPages(forms::TabControl& tabs, std::array<forms::TabPage, kControllers>& pages) {
    // All pages go first, so that none is added twice and the order stays 1 to 4.
    for (forms::TabPage& page : pages) tabs.Controls().Remove(page);
    // The clamp keeps the loop inside the array: a number of 7 shows four pages, a negative one
    // shows none.
    const int shown = std::clamp(link_.Record().JoypadNum(), 0, kControllers);
    for (int controller = 0; controller < shown; ++controller) tabs.Controls().Add(pages[controller]);
}

// Adds the rows in the order in which Apply stores and announces them: 10 digits, 48 keyboard
// buttons, 48 keyboard boxes, the joypad switch, 48 joypad buttons and 48 joypad boxes, 203 in
// all.
void EnvConfigForm::AddInputRows() {
    for (int digit = 0; digit < 10; ++digit) {
        // The rows hold references to the controls and read them at Apply, so the button arrays
        // must outlive the row list's use.
        const TenkeyButton& button = _TenkeyButton[digit];
        applyRows_.push_back(
            {[&button, digit](const EnvConfig& config) {
                 return config.Tenkey(digit) != static_cast<uint32_t>(button.KeyCode());
             },
             [&button, digit](EnvConfig& config) { config.Tenkey(digit, static_cast<uint32_t>(button.KeyCode())); },
             [this, &button, digit] { link_.Announce(KAPLIB_UI_CONFIG_TENKEY, digit, button.KeyCode()); }});
    }
    // Getter and setter share one name in EnvConfig; the parameter types OptionGetter and
    // OptionSetter pick the overload, which is why each name is passed twice, getter first.
    AddAssignRows(_KeyboardButton, KAPLIB_UI_CONFIG_KEYBOARD, KAPLIB_UI_KEYBOARD_ASSIGN_OPTION1,
                  KAPLIB_UI_KEYBOARD_ASSIGN_OPTION2, &EnvConfig::KeyboardAssignOption1,
                  &EnvConfig::KeyboardAssignOption1, &EnvConfig::KeyboardAssignOption2,
                  &EnvConfig::KeyboardAssignOption2);
    AddSuccRows(KeyboardSuccCheckBox, KAPLIB_UI_CONFIG_KEYBOARD, KAPLIB_UI_KEYBOARD_SUCC, &EnvConfig::KeyboardSucc,
                &EnvConfig::KeyboardSucc);
    applyRows_.push_back(CheckRow(EnableJoypadCheckBox, &EnvConfig::Joypad, &EnvConfig::Joypad,
                                  [this](bool on) { link_.Announce(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_ENABLE, on); }));
    AddAssignRows(_JoypadButton, KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_ASSIGN_OPTION1,
                  KAPLIB_UI_JOYPAD_ASSIGN_OPTION2, &EnvConfig::JoypadAssignOption1, &EnvConfig::JoypadAssignOption1,
                  &EnvConfig::JoypadAssignOption2, &EnvConfig::JoypadAssignOption2);
    AddSuccRows(JoypadSuccCheckBox, KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_SUCC, &EnvConfig::JoypadSucc,
                &EnvConfig::JoypadSucc);
}

// Both options of a button share one row, so a change in either stores and announces both. The
// item numbers and member pointers are what tells the keyboard's rows from the joypad's.
template <class Button>
void EnvConfigForm::AddAssignRows(const std::array<Button, kAssignButtons>& buttons, KAPLIB_UI_CONFIG item,
                                  intptr_t option1Item, intptr_t option2Item, OptionGetter get1, OptionSetter set1,
                                  OptionGetter get2, OptionSetter set2) {
    for (int index = 0; index < kAssignButtons; ++index) {
        const Button& button = buttons[index];
        const int controller = ControllerOf(index);
        const KAPLIB_UI_JOYPAD_BUTTON b = ButtonOf(index);
        // The record keeps the options as unsigned 32-bit values.
        auto option1 = [&button] { return static_cast<uint32_t>(button.AssignOption1()); };
        // Like option1, this reads the button anew at each call. The rows copy these two small
        // functions, and the copies still refer to the same button in the array.
        auto option2 = [&button] { return static_cast<uint32_t>(button.AssignOption2()); };
        applyRows_.push_back({[=](const EnvConfig& config) {
                                  // Both sides are unsigned here. A button holding -1 compares as
                                  // 4294967295 and so equals a record that stored the same -1
                                  // before; no needless announcement follows.
                                  return (config.*get1)(controller, b) != option1() ||
                                         (config.*get2)(controller, b) != option2();
                              },
                              [=](EnvConfig& config) {
                                  (config.*set1)(controller, b, option1());
                                  (config.*set2)(controller, b, option2());
                              },
                              [this, &button, item, option1Item, option2Item, index] {
                                  // Two announcements go out per changed button, option 1 before
                                  // option 2, with the same packed controller and button. For
                                  // index 21 that is controller 1, button 9.
                                  link_.Announce(item, option1Item, Packed(index), button.AssignOption1());
                                  link_.Announce(item, option2Item, Packed(index), button.AssignOption2());
                              }});
    }
}

// A row per rapid-fire box, independent of the row for the assignment button with the same index:
// ticking a box announces that box and leaves the button's options alone.
void EnvConfigForm::AddSuccRows(const std::array<forms::CheckBox, kAssignButtons>& boxes, KAPLIB_UI_CONFIG item,
                                intptr_t succItem, SuccGetter get, SuccSetter set) {
    for (int index = 0; index < kAssignButtons; ++index) {
        const forms::CheckBox& box = boxes[index];
        const int controller = ControllerOf(index);
        const KAPLIB_UI_JOYPAD_BUTTON b = ButtonOf(index);
        applyRows_.push_back(
            {[&box, get, controller, b](const EnvConfig& config) {
                 return (config.*get)(controller, b) != box.Checked();
             },
             [&box, set, controller, b](EnvConfig& config) { (config.*set)(controller, b, box.Checked()); },
             [this, &box, item, succItem, index] { link_.Announce(item, succItem, Packed(index), box.Checked()); }});
    }
}

// Buttons are told apart by address, so the sender has to be the array element itself and not a
// copy; a copy would match none and the clicked button would be pulled as well.
void EnvConfigForm::TenkeyButton_MouseClick(const TenkeyButton& sender) {
    for (TenkeyButton& button : _TenkeyButton)
        if (&button != &sender) button.Pull();
}

// The arrows reach the armed button's key handler instead of moving the focus.
void EnvConfigForm::TenkeyButton_PreviewKeyDown(forms::PreviewKeyDownEventArgs& e) {
    // Left, Up, Right and Down have consecutive virtual-key codes, 37 to 40, so one range test
    // covers the four.
    if (Keys::InRun(e.KeyCode(), Keys::Left, Keys::Down)) e.IsInputKey = true;
}

void EnvConfigForm::KeyboardButton_MouseClick(const KeyboardButton& sender) {
    for (KeyboardButton& button : _KeyboardButton)
        if (&button != &sender) button.Pull();
}

// Unlike the click handler this spares no button, for use when none has just been clicked.
void EnvConfigForm::PullAllTenkeyButton() {
    for (TenkeyButton& button : _TenkeyButton) button.Pull();
}

void EnvConfigForm::PullAllKeyboardButton() {
    for (KeyboardButton& button : _KeyboardButton) button.Pull();
}

// Puts the defaults into the controls and then pulls every digit button, including one the user
// had armed. The record keeps its keys until Apply.
void EnvConfigForm::ResetTenkeyButton_Click() {
    ResetAllTenkeyButton();
    PullAllTenkeyButton();
}

void EnvConfigForm::ResetAllTenkeyButton() {
    // The number pad's key codes run on from NumPad0 in digit order, so digit 7 gets NumPad0 + 7,
    // which is NumPad7.
    for (int digit = 0; digit < 10; ++digit) _TenkeyButton[digit].KeyCode(static_cast<int>(Keys::NumPad0) + digit);
}

void EnvConfigForm::ResetKeyboardButton_Click() {
    ResetAllKeyboardButton();
    PullAllKeyboardButton();
    ResetAllKeyboardSuccCheckBox();
}

// A keyboard button's default lies in option 1, with option 2 set to 0. Index 16 is controller 1,
// button 4, and gets Keys::Oemcomma; the buttons of controllers 3 and 4 get 0.
void EnvConfigForm::ResetAllKeyboardButton() {
    for (int index = 0; index < kAssignButtons; ++index)
        _KeyboardButton[index].Assign(assign_kdef[ControllerOf(index)][ButtonOf(index)], 0);
}

// Hidden boxes are cleared too, so a rapid-fire setting the record holds for one of them also goes
// off at the next Apply.
void EnvConfigForm::ResetAllKeyboardSuccCheckBox() {
    for (forms::CheckBox& box : KeyboardSuccCheckBox) box.Checked(false);
}

void EnvConfigForm::JoypadButton_MouseClick(const JoypadButton& sender) {
    for (JoypadButton& button : _JoypadButton)
        if (&button != &sender) button.Pull();
}

void EnvConfigForm::PullAllJoypadButton() {
    for (JoypadButton& button : _JoypadButton) button.Pull();
}

// The defaults include the joypad being switched off, so the enabling box is cleared along with
// the buttons and the rapid-fire boxes.
void EnvConfigForm::ResetJoypadButton_Click() {
    EnableJoypadCheckBox.Checked(false);
    ResetAllJoypadButton();
    PullAllJoypadButton();
    ResetAllJoypadSuccCheckBox();
}

// Here option 1 is the joystick's index and option 2 the input code, unlike the keyboard, where
// option 1 holds the key. Index 16 gets joystick 1 and assign_jdef[4] = 16; index 21, a button
// without a place, gets joystick 1 and -1.
void EnvConfigForm::ResetAllJoypadButton() {
    for (int index = 0; index < kAssignButtons; ++index)
        _JoypadButton[index].Assign(ControllerOf(index), assign_jdef[ButtonOf(index)]);
}

void EnvConfigForm::ResetAllJoypadSuccCheckBox() {
    for (forms::CheckBox& box : JoypadSuccCheckBox) box.Checked(false);
}
