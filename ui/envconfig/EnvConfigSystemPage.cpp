#include "EnvConfigSystemPage.h"

#include "forms/ControlTable.h"
#include "settings/SettingRows.h"

EnvConfigSystemPage::EnvConfigSystemPage(forms::Form& dialog, HostLink& link)
    : EnvConfigPage(dialog, link, "SystemPage", "システム設定") {
    constexpr bool kHidden = false;
    forms::AddControls({
        {&ResetSystemButton, this, "ResetSystemButton", "初期状態に戻す", {323, 8, 120, 23}},
        // Room for one box: the second is hidden.
        {&SystemRunGroup, this, "SystemRunGroup", "動作", {6, 37, 440, 68}},
        {&BackgroundRunCheckBox, &SystemRunGroup, "BackgroundRunCheckBox", "バックグラウンド時も動作します。",
         {15, 22, 410, 18}},
        {&ResetFDSelectCheckBox, &SystemRunGroup, "ResetFDSelectCheckBox",
         "リセット時にフロッピーディスクの選択を初期設定に戻します。", {15, 52, 410, 18}, kHidden},
    });
    Bind(Bind::Check(Setting::BackgroundRun, link, BackgroundRunCheckBox));
    Bind(Bind::Check(Setting::ResetFDSelect, link, ResetFDSelectCheckBox));
    ResetSystemButton.Click += [this](forms::Control&) { ResetSystemButton_Click(); };
}

void EnvConfigSystemPage::ResetSystemButton_Click() { ResetBound(); }
