/*
 * Builds the joypad tab with one diagram page per controller, binds its assignment buttons and
 * rapid-fire boxes, and polls the joysticks by timer. A click arms one button and disarms the
 * rest; a later timer tick gives the armed button the first active input and disarms it.
 */
#include "EnvConfigJoypadPage.h"

#include "JoypadInput.h"
#include "forms/ControlTable.h"
#include "settings/SettingRows.h"

namespace {

using namespace ControllerPads;

const Side kJoypad = {Setting::JoypadAssignOption1, Setting::JoypadAssignOption2, Setting::JoypadSucc};

}  // namespace

EnvConfigJoypadPage::EnvConfigJoypadPage(forms::Form& dialog, HostLink& link)
    : EnvConfigPage(dialog, link, "JoypadPage", "ゲームパッド設定") {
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
    // Buttons and boxes share one index, controller x 12 + button: 28 is button 4 of controller
    // index 2, the "A" on the third page.
    ControllerPads::BuildPages(
        true, JoypadControllerPage, [this](int index) -> AssignButton& { return _JoypadButton[index]; },
        JoypadSuccCheckBox);
    // AssignButton's own click handler toggles the clicked button, so this one only disarms the
    // others.
    for (JoypadButton& button : _JoypadButton)
        button.MouseClick += [this, &button](const forms::MouseEventArgs&) { JoypadButton_MouseClick(button); };
    // All pages go in here; InitShown then cuts them down to the record's count.
    for (forms::TabPage& page : JoypadControllerPage) JoypadTab.Controls().Add(page);
    Bind(Bind::Check(Setting::Joypad, link, EnableJoypadCheckBox));
    BindPads([this](SettingBinding binding) { Bind(std::move(binding)); }, link, kJoypad,
             [this](int index) -> OptionAssignButton& { return _JoypadButton[index]; }, JoypadSuccCheckBox);
    ResetJoypadButton.Click += [this](forms::Control&) { ResetJoypadButton_Click(); };
    // Polls the joysticks for the armed button from the start.
    JoypadTimer.Interval(16);
    JoypadTimer.Tick += [this] { CheckJoypad(); };
    JoypadTimer.Start();
}

void EnvConfigJoypadPage::InitShown(const EnvConfig& config) {
    ShowPages(JoypadTab, JoypadControllerPage, config.JoypadNum());
    // These buttons are placed at 0,0 and would show in the corner of the board. They stay bound
    // like the others.
    HideUnplaced([this](int index) -> AssignButton& { return _JoypadButton[index]; });
}

// The sender is told apart by address, so it must be the array's own element, not a copy.
void EnvConfigJoypadPage::JoypadButton_MouseClick(const JoypadButton& sender) { PullOthers(_JoypadButton, &sender); }

void EnvConfigJoypadPage::PullAllJoypadButton() { PullOthers(_JoypadButton); }

void EnvConfigJoypadPage::ResetJoypadButton_Click() {
    ResetBound();
    // A button left armed would let the next joystick input overwrite the assignment just reset.
    PullAllJoypadButton();
}

// The first armed joypad button takes the first active joystick input;
// while none is armed, no joystick is looked at.
void EnvConfigJoypadPage::CheckJoypad() {
    for (JoypadButton& button : _JoypadButton) {
        if (!button.Pushed()) continue;
        const auto input = JoypadInput::First();
        // With no input yet the button stays armed and the next tick tries again.
        if (!input) return;
        button.Assign(input->Id, input->Code);
        // Without this, an input still held at the next tick would be assigned again.
        button.Pull();
        return;
    }
}
