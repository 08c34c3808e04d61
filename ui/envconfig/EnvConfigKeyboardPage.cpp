/*
 * Lets the user bind keys to controller buttons through the ControllerPads helpers, with kKeyboard
 * naming the accessors and announcements for the keyboard's side of the record. Init loads the
 * bindings and rapid-fire boxes, clicks and resets change only these controls, and the rows from
 * AddApplyRows compare and store them. No timer is involved: this page only arms and disarms its
 * buttons and leaves taking the key to KeyboardButton.
 */
#include "EnvConfigKeyboardPage.h"

#include "forms/ControlTable.h"
#include "forms/Keys.h"

namespace {

namespace Keys = forms::Keys;
using namespace ControllerPads;

// The keyboard's defaults: virtual-key codes per controller and button.
constexpr int assign_kdef[kControllers][kControllerButtons] = {
    {Keys::Y, Keys::H, Keys::G, Keys::J, Keys::Z, Keys::X, Keys::C, Keys::V, Keys::W, 0, Keys::Q, 0},
    {Keys::Up, Keys::Down, Keys::Left, Keys::Right, Keys::Oemcomma, Keys::OemPeriod, Keys::OemQuestion,
     Keys::OemBackslash, Keys::OemOpenBrackets, 0, Keys::Oemtilde, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// The repeated accessor names are overloads: one entry resolves to the getter, the other to the
// setter. Entries are positional, so swapping two of the same type would compile and mix up the
// options.
constexpr Side kKeyboard = {
    &EnvConfig::KeyboardAssignOption1, &EnvConfig::KeyboardAssignOption1, &EnvConfig::KeyboardAssignOption2,
    &EnvConfig::KeyboardAssignOption2, &EnvConfig::KeyboardSucc,          &EnvConfig::KeyboardSucc,
    KAPLIB_UI_CONFIG_KEYBOARD,         KAPLIB_UI_KEYBOARD_ASSIGN_OPTION1, KAPLIB_UI_KEYBOARD_ASSIGN_OPTION2,
    KAPLIB_UI_KEYBOARD_SUCC,
};

}  // namespace

EnvConfigKeyboardPage::EnvConfigKeyboardPage(EnvConfigForm& dialog)
    : EnvConfigPage(dialog, "KeyboardPage", "キーボード設定") {
    forms::AddControls({
        {&ResetKeyboardButton, this, "ResetKeyboardButton", "初期状態に戻す", {323, 8, 120, 23}},
        {&KeyboardGroup, this, "KeyboardGroup", "キーボードのボタン設定", {6, 37, 440, 324}},
        {&KeyboardCommentLabel,
         &KeyboardGroup,
         "KeyboardCommentLabel",
         "キーボードでのコントローラボタン割り当てを変更します。\r\n変更したい項目をマウスでクリックし、そこに割り当"
         "てたいキーボードのキーを押してください。各ボタンの連射機能を有効にしたい場合は、ボタン上部のチェックボック"
         "スをONにしてください。",
         {15, 18, 410, 72}},
        {&KeyboardTab, &KeyboardGroup, "KeyboardTab", "", {6, 92, 428, 225}},
    });
    // BuildPages sets up the controls on the controller pages but is not given KeyboardTab, so the
    // pages are added to it further down.
    ControllerPads::BuildPages(
        false, KeyboardControllerPage, [this](int index) -> AssignButton& { return _KeyboardButton[index]; },
        KeyboardSuccCheckBox);
    for (KeyboardButton& button : _KeyboardButton)
        button.MouseClick += [this, &button](const forms::MouseEventArgs&) { KeyboardButton_MouseClick(button); };
    for (forms::TabPage& page : KeyboardControllerPage) KeyboardTab.Controls().Add(page);
    ResetKeyboardButton.Click += [this](forms::Control&) { ResetKeyboardButton_Click(); };
}

void EnvConfigKeyboardPage::Init(const EnvConfig& config) {
    LoadOptions(config, kKeyboard, [this](int index) -> OptionAssignButton& { return _KeyboardButton[index]; });
    // The number of joypads in the record governs the keyboard's controller pages too.
    ShowPages(KeyboardTab, KeyboardControllerPage, config.JoypadNum());
    LoadSucc(config, kKeyboard, KeyboardSuccCheckBox);
    HideUnplaced([this](int index) -> AssignButton& { return _KeyboardButton[index]; });
}

void EnvConfigKeyboardPage::AddApplyRows(ApplyRows& rows) {
    AddOptionRows(rows, Link(), kKeyboard,
                  [this](int index) -> const OptionAssignButton& { return _KeyboardButton[index]; });
    AddSuccRows(rows, Link(), kKeyboard, KeyboardSuccCheckBox);
}

void EnvConfigKeyboardPage::KeyboardButton_MouseClick(const KeyboardButton& sender) {
    // Passing the sender exempts it, so the button just clicked keeps its state while the others
    // are pulled.
    PullOthers(_KeyboardButton, &sender);
}

void EnvConfigKeyboardPage::PullAllKeyboardButton() { PullOthers(_KeyboardButton); }

void EnvConfigKeyboardPage::ResetKeyboardButton_Click() {
    ResetAllKeyboardButton();
    // Pulled after the defaults are in, so no button is left waiting for a key that would replace
    // its default.
    PullAllKeyboardButton();
    ResetAllKeyboardSuccCheckBox();
}

void EnvConfigKeyboardPage::ResetAllKeyboardButton() {
    // The key goes first here and the second value is 0, whereas the joypad page passes the
    // joystick first and the input code second. Controller 0, button 0 gets Assign(Keys::Y, 0);
    // controllers 2 and 3 get Assign(0, 0) throughout, as their rows in assign_kdef are all zero.
    for (int index = 0; index < kAssignButtons; ++index)
        _KeyboardButton[index].Assign(assign_kdef[ControllerOf(index)][ButtonOf(index)], 0);
}

void EnvConfigKeyboardPage::ResetAllKeyboardSuccCheckBox() {
    for (forms::CheckBox& box : KeyboardSuccCheckBox) box.Checked(false);
}
