/*
 * Lets the user bind joystick inputs to controller buttons, using the ControllerPads helpers with
 * kJoypad as the description of the joypad's side of the record. A click arms one button, and the
 * timer started in Init calls CheckJoypad until an input arrives for it. The buttons and check
 * boxes hold the pending values, which the rows from AddApplyRows compare and store; resetting
 * touches only the controls.
 */
#include "EnvConfigJoypadPage.h"

#include "JoypadInput.h"
#include "forms/ControlTable.h"

namespace {

using namespace ControllerPads;

// The joypad's defaults: input codes per button, the same for every
// controller, which takes the joystick of its own index.
constexpr int assign_jdef[kControllerButtons] = {2, 3, 0, 1, 16, 17, 18, 19, 21, -1, 20, -1};

// Each accessor is listed twice, once as getter and once as setter; the types of the Side members
// pick the overload. The order of the entries must follow the order of those members.
constexpr Side kJoypad = {
    &EnvConfig::JoypadAssignOption1, &EnvConfig::JoypadAssignOption1, &EnvConfig::JoypadAssignOption2,
    &EnvConfig::JoypadAssignOption2, &EnvConfig::JoypadSucc,          &EnvConfig::JoypadSucc,
    KAPLIB_UI_CONFIG_JOYPAD,         KAPLIB_UI_JOYPAD_ASSIGN_OPTION1, KAPLIB_UI_JOYPAD_ASSIGN_OPTION2,
    KAPLIB_UI_JOYPAD_SUCC,
};

}  // namespace

EnvConfigJoypadPage::EnvConfigJoypadPage(EnvConfigForm& dialog)
    : EnvConfigPage(dialog, "JoypadPage", "ゲームパッド設定") {
    forms::AddControls({
        {&JoypadGroup, this, "JoypadGroup", "全般", {6, 6, 440, 50}},
        {&EnableJoypadCheckBox, &JoypadGroup, "EnableJoypadCheckBox", "ゲームパッドを使用します。", {15, 22, 280, 18}},
        {&ResetJoypadButton, &JoypadGroup, "ResetJoypadButton", "初期状態に戻す", {311, 18, 120, 23}},
        {&JoypadButtonGroup, this, "JoypadButtonGroup", "ゲームパッドのボタン設定", {6, 60, 440, 324}},
        {&JoypadButtonCommentLabel,
         &JoypadButtonGroup,
         "JoypadButtonCommentLabel",
         "ゲームパッドでのコントローラボタン割り当てを変更します。\r\n変更したい項目をマウスでクリックし、そこに割り"
         "当てたいゲームパッドのボタンを押してください。各ボタンの連射機能を有効にしたい場合は、ボタン上部のチェック"
         "ボックスをONにしてください。",
         {15, 18, 410, 72}},
        {&JoypadTab, &JoypadButtonGroup, "JoypadTab", "", {6, 92, 428, 225}},
    });
    // The shared code knows only the AssignButton base, so it gets a function from index to
    // button; stepping a base pointer through an array of JoypadButton would use the wrong element
    // size.
    ControllerPads::BuildPages(
        true, JoypadControllerPage, [this](int index) -> AssignButton& { return _JoypadButton[index]; },
        JoypadSuccCheckBox);
    // Capturing the button by reference is sound because it is an element of a member array, which
    // does not move while the page exists.
    for (JoypadButton& button : _JoypadButton)
        button.MouseClick += [this, &button](const forms::MouseEventArgs&) { JoypadButton_MouseClick(button); };
    for (forms::TabPage& page : JoypadControllerPage) JoypadTab.Controls().Add(page);
    ResetJoypadButton.Click += [this](forms::Control&) { ResetJoypadButton_Click(); };
}

void EnvConfigJoypadPage::Init(const EnvConfig& config) {
    EnableJoypadCheckBox.Checked(config.Joypad());
    LoadOptions(config, kJoypad, [this](int index) -> OptionAssignButton& { return _JoypadButton[index]; });
    ShowPages(JoypadTab, JoypadControllerPage, config.JoypadNum());
    JoypadTimer.Interval(16);
    // The handler is added on every call, so a second Init would make each tick poll twice.
    JoypadTimer.Tick += [this] { CheckJoypad(); };
    JoypadTimer.Start();
    LoadSucc(config, kJoypad, JoypadSuccCheckBox);
    HideUnplaced([this](int index) -> AssignButton& { return _JoypadButton[index]; });
}

void EnvConfigJoypadPage::AddApplyRows(ApplyRows& rows) {
    rows.push_back(ApplyRow::Check(EnableJoypadCheckBox, &EnvConfig::Joypad, &EnvConfig::Joypad, [this](bool on) {
        Link().Announce(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_ENABLE, on);
    }));
    AddOptionRows(rows, Link(), kJoypad,
                  [this](int index) -> const OptionAssignButton& { return _JoypadButton[index]; });
    AddSuccRows(rows, Link(), kJoypad, JoypadSuccCheckBox);
}

void EnvConfigJoypadPage::JoypadButton_MouseClick(const JoypadButton& sender) { PullOthers(_JoypadButton, &sender); }

void EnvConfigJoypadPage::PullAllJoypadButton() { PullOthers(_JoypadButton); }

void EnvConfigJoypadPage::ResetJoypadButton_Click() {
    // Gamepads are off by default. The record itself is not touched here.
    EnableJoypadCheckBox.Checked(false);
    ResetAllJoypadButton();
    // Disarming matters after a reset: a button left armed would take the next joystick input and
    // overwrite its default.
    PullAllJoypadButton();
    ResetAllJoypadSuccCheckBox();
}

void EnvConfigJoypadPage::ResetAllJoypadButton() {
    // The flat index is split into controller and button. Button 4 of controller 1, both counted
    // from zero, gets Assign(1, 16): joystick 1 and assign_jdef[4].
    for (int index = 0; index < kAssignButtons; ++index)
        _JoypadButton[index].Assign(ControllerOf(index), assign_jdef[ButtonOf(index)]);
}

void EnvConfigJoypadPage::ResetAllJoypadSuccCheckBox() {
    for (forms::CheckBox& box : JoypadSuccCheckBox) box.Checked(false);
}

// The first armed joypad button takes the first active joystick input;
// while none is armed, no joystick is looked at.
void EnvConfigJoypadPage::CheckJoypad() {
    for (JoypadButton& button : _JoypadButton) {
        if (!button.Pushed()) continue;
        const auto input = JoypadInput::First();
        // With no input the button stays armed, and the next tick tries again.
        if (!input) return;
        button.Assign(input->Id, input->Code);
        // Disarming ends the wait; otherwise the next tick could replace the input just assigned.
        // Returning afterwards keeps one input from serving two armed buttons in the same poll.
        button.Pull();
        return;
    }
}
