#include "EnvConfigKeyboardPage.h"

#include "forms/ControlTable.h"
#include "settings/SettingRows.h"

namespace {

using namespace ControllerPads;

const Side kKeyboard = {Setting::KeyboardAssignOption1, Setting::KeyboardAssignOption2, Setting::KeyboardSucc};

}  // namespace

EnvConfigKeyboardPage::EnvConfigKeyboardPage(forms::Form& dialog, HostLink& link)
    : EnvConfigPage(dialog, link, "KeyboardPage", "キーボード設定") {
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
    ControllerPads::BuildPages(
        false, KeyboardControllerPage, [this](int index) -> AssignButton& { return _KeyboardButton[index]; },
        KeyboardSuccCheckBox);
    for (KeyboardButton& button : _KeyboardButton)
        button.MouseClick += [this, &button](const forms::MouseEventArgs&) { KeyboardButton_MouseClick(button); };
    for (forms::TabPage& page : KeyboardControllerPage) KeyboardTab.Controls().Add(page);
    BindPads([this](SettingBinding binding) { Bind(std::move(binding)); }, link, kKeyboard,
             [this](int index) -> OptionAssignButton& { return _KeyboardButton[index]; }, KeyboardSuccCheckBox);
    ResetKeyboardButton.Click += [this](forms::Control&) { ResetKeyboardButton_Click(); };
}

void EnvConfigKeyboardPage::InitShown(const EnvConfig& config) {
    ShowPages(KeyboardTab, KeyboardControllerPage, config.JoypadNum());
    HideUnplaced([this](int index) -> AssignButton& { return _KeyboardButton[index]; });
}

void EnvConfigKeyboardPage::KeyboardButton_MouseClick(const KeyboardButton& sender) {
    // Passing the sender exempts it, so the button just clicked keeps its state while the others
    // are pulled.
    PullOthers(_KeyboardButton, &sender);
}

void EnvConfigKeyboardPage::PullAllKeyboardButton() { PullOthers(_KeyboardButton); }

void EnvConfigKeyboardPage::ResetKeyboardButton_Click() {
    ResetBound();
    PullAllKeyboardButton();
}
