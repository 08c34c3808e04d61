#include "EnvConfigTenkeyPage.h"

#include <string>

#include "ControllerPads.h"
#include "forms/ControlTable.h"
#include "forms/Keys.h"
#include "settings/SettingRows.h"

namespace Keys = forms::Keys;

EnvConfigTenkeyPage::EnvConfigTenkeyPage(forms::Form& dialog, HostLink& link)
    : EnvConfigPage(dialog, link, "TenkeyPage", "仮想テンキー設定", EnvConfigPage::kOutsideTabs) {
    forms::AddControls({
        {&ResetTenkeyButton, this, "ResetTenkeyButton", "初期状態に戻す", {323, 8, 120, 23}},
        {&TenkeyGroup, this, "TenkeyGroup", "仮想テンキーの割り当て", {6, 37, 440, 310}},
        {&TenkeyCommentLabel,
         &TenkeyGroup,
         "TenkeyCommentLabel",
         "仮想テンキー機能は、ノートパソコンなどテンキーを持たないパソコン向けの機能です。下のテンキーをマウスでク"
         "リックし、割り当てたいキーを押してください。",
         {15, 18, 410, 45}},
    });
    for (int digit = 0; digit < 10; ++digit) {
        TenkeyButton& button = _TenkeyButton[digit];
        // 7 8 9 on top, 0 under 1.
        const int column = digit == 0 ? 0 : (digit - 1) % 3;
        const int row = digit == 0 ? 3 : 2 - (digit - 1) / 3;
        button.Name("Tenkey" + std::to_string(digit) + "Button");
        button.Bounds({145 + 50 * column, 96 + 50 * row, 50, 50});
        button.Font({forms::Font::UiFamily, 12.0f});
        button.LabelText(std::to_string(digit));
        TenkeyGroup.Controls().Add(button);
        button.MouseClick += [this, &button](const forms::MouseEventArgs&) { TenkeyButton_MouseClick(button); };
        button.PreviewKeyDown += [this](forms::PreviewKeyDownEventArgs& e) { TenkeyButton_PreviewKeyDown(e); };
        // The record may hold a code without a ten-key name; reset takes named keys only.
        SettingBinding key = Bind::Value(
            Setting::Tenkey, link, [&button] { return std::optional<int32_t>(button.KeyCode()); },
            [&button](int32_t code) { button.HoldKeyCode(code); }, digit);
        key.Reset = [&button, digit] { button.KeyCode(Setting::Tenkey.ResetValue(digit)); };
        Bind(std::move(key));
    }
    ResetTenkeyButton.Click += [this](forms::Control&) { ResetTenkeyButton_Click(); };
}

void EnvConfigTenkeyPage::TenkeyButton_MouseClick(const TenkeyButton& sender) {
    ControllerPads::PullOthers(_TenkeyButton, &sender);
}

// The arrows reach the armed button's key handler instead of moving the focus.
void EnvConfigTenkeyPage::TenkeyButton_PreviewKeyDown(forms::PreviewKeyDownEventArgs& e) {
    // The arrow codes are consecutive (Left, Up, Right, Down), so one range test covers the four.
    if (Keys::InRun(e.KeyCode(), Keys::Left, Keys::Down)) e.IsInputKey = true;
}

void EnvConfigTenkeyPage::PullAllTenkeyButton() { ControllerPads::PullOthers(_TenkeyButton); }

void EnvConfigTenkeyPage::ResetTenkeyButton_Click() {
    ResetBound();
    PullAllTenkeyButton();
}
