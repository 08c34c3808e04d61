/*
 * Builds the system tab and carries its two check boxes between the configuration record and the
 * host. Init loads both boxes, the reset button checks both, and Apply's rows compare, store and
 * announce them. The hidden box takes every one of these steps too.
 */
#include "EnvConfigSystemPage.h"

#include "forms/ControlTable.h"

EnvConfigSystemPage::EnvConfigSystemPage(EnvConfigForm& dialog)
    : EnvConfigPage(dialog, "SystemPage", "システム設定") {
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
    ResetSystemButton.Click += [this](forms::Control&) { ResetSystemButton_Click(); };
}

// The hidden box must be loaded as well: its row would otherwise compare a box that never held the
// record's value.
void EnvConfigSystemPage::Init(const EnvConfig& config) {
    BackgroundRunCheckBox.Checked(config.BackgroundRun());
    ResetFDSelectCheckBox.Checked(config.ResetFDSelect());
}

void EnvConfigSystemPage::AddApplyRows(ApplyRows& rows) {
    rows.push_back(ApplyRow::Check(
        BackgroundRunCheckBox, &EnvConfig::BackgroundRun, &EnvConfig::BackgroundRun,
        [this](bool on) { Link().Announce(KAPLIB_UI_CONFIG_SYSTEM, KAPLIB_UI_SYSTEM_BACKGROUND_RUN, on); }));
    rows.push_back(ApplyRow::Check(
        ResetFDSelectCheckBox, &EnvConfig::ResetFDSelect, &EnvConfig::ResetFDSelect,
        [this](bool on) { Link().Announce(KAPLIB_UI_CONFIG_SYSTEM, KAPLIB_UI_SYSTEM_RESET_FD_SELECT, on); }));
}

// Also checks the hidden box, which gives the user's only way to alter it from this page.
void EnvConfigSystemPage::ResetSystemButton_Click() {
    BackgroundRunCheckBox.Checked(true);
    ResetFDSelectCheckBox.Checked(true);
}
