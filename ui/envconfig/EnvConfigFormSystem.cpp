/*
 * Lays out, fills and resets the system page of the settings dialog. The check boxes hold the
 * pending values: InitSystemPage copies the record behind link_ into them, and the reset button
 * changes only the boxes. AddSystemRows ties each box to its getter, setter and announcement in
 * applyRows_.
 */
#include "EnvConfigForm.h"

void EnvConfigForm::BuildSystemPage() {
    constexpr bool kHidden = false;
    forms::AddControls({
        {&ResetSystemButton, &SystemPage, "ResetSystemButton", "初期状態に戻す", {323, 8, 120, 23}},
        {&SystemRunGroup, &SystemPage, "SystemRunGroup", "動作", {6, 37, 440, 98}},
        {&BackgroundRunCheckBox, &SystemRunGroup, "BackgroundRunCheckBox", "バックグラウンド時も動作します。",
         {15, 22, 410, 18}},
        {&ResetFDSelectCheckBox, &SystemRunGroup, "ResetFDSelectCheckBox",
         "リセット時にフロッピーディスクの選択を初期設定に戻します。", {15, 52, 410, 18}, kHidden},
    });
    ResetSystemButton.Click += [this](forms::Control&) { ResetSystemButton_Click(); };
}

void EnvConfigForm::InitSystemPage() {
    BackgroundRunCheckBox.Checked(link_.Record().BackgroundRun());
    ResetFDSelectCheckBox.Checked(link_.Record().ResetFDSelect());
}

void EnvConfigForm::AddSystemRows() {
    // BackgroundRun is named twice because getter and setter are overloads; the parameter types of
    // CheckRow pick the one meant.
    applyRows_.push_back(CheckRow(BackgroundRunCheckBox, &EnvConfig::BackgroundRun, &EnvConfig::BackgroundRun,
                                  [this](bool on) {
                                      link_.Announce(KAPLIB_UI_CONFIG_SYSTEM, KAPLIB_UI_SYSTEM_BACKGROUND_RUN, on);
                                  }));
    applyRows_.push_back(CheckRow(ResetFDSelectCheckBox, &EnvConfig::ResetFDSelect, &EnvConfig::ResetFDSelect,
                                  [this](bool on) {
                                      link_.Announce(KAPLIB_UI_CONFIG_SYSTEM, KAPLIB_UI_SYSTEM_RESET_FD_SELECT, on);
                                  }));
}

// The hidden box is set as well, so its row also sees true after a reset.
void EnvConfigForm::ResetSystemButton_Click() {
    BackgroundRunCheckBox.Checked(true);
    ResetFDSelectCheckBox.Checked(true);
}
