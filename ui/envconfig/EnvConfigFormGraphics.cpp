/*
 * Makes the graphics page, fills its controls from the settings record and adds its two rows to
 * the list that Apply walks. The user's choices stay in the full-screen list and the check box
 * until then; each row compares its control with the record, stores a difference and afterwards
 * announces it to the host. The reset button alters the controls alone, so its effect also waits
 * for Apply.
 */
#include "EnvConfigForm.h"

void EnvConfigForm::BuildGraphicsPage() {
    // The DirectDraw group and its two children are made with this flag, yet the check box is
    // still loaded, reset and compared, so its value reaches the record even though the user
    // doesn't see it.
    constexpr bool kHidden = false;
    forms::AddControls({
        {&ResetGraphicsButton, &GraphicsPage, "ResetGraphicsButton", "初期状態に戻す", {323, 8, 120, 23}},
        {&GraphicsFullscreenModeGroup, &GraphicsPage, "GraphicsFullscreenModeGroup", "フルスクリーン",
         {6, 37, 440, 78}},
        {&GraphicsFullscreenModeCommentLabel, &GraphicsFullscreenModeGroup, "GraphicsFullscreenModeCommentLabel",
         "フルスクリーン時の画面設定を行います。", {15, 22, 410, 15}},
        {&GraphicsFullscreenModeComboBox, &GraphicsFullscreenModeGroup, "GraphicsFullscreenModeComboBox", "",
         {15, 44, 260, 22}},
        {&GraphicsDirectDrawModeGroup, &GraphicsPage, "GraphicsDirectDrawModeGroup", "DirectDraw",
         {6, 121, 440, 68}, kHidden},
        {&UseDirectDrawSystemMemoryCheckBox, &GraphicsDirectDrawModeGroup, "UseDirectDrawSystemMemoryCheckBox",
         "システムメモリを使用します。", {15, 22, 410, 18}, kHidden},
        {&UseDirectDrawSystemMemoryCommentLabel, &GraphicsDirectDrawModeGroup,
         "UseDirectDrawSystemMemoryCommentLabel", "再起動後に有効になります。", {33, 44, 392, 15}, kHidden},
    });
    GraphicsFullscreenModeComboBox.DropDownStyle(forms::ComboBoxStyle::DropDownList);
    ResetGraphicsButton.Click += [this](forms::Control&) { ResetGraphicsButton_Click(); };
}

void EnvConfigForm::InitGraphicsPage() {
    const EnvConfig& config = link_.Record();
    // The record may hold no mode list at all. The box then gets no entries and is disabled, and
    // the mode in the record is not looked at.
    if (const auto& modes = config.FullScreenModeList()) {
        for (const std::string& mode : *modes) GraphicsFullscreenModeComboBox.AddItem(mode);
        // A mode number outside the list selects nothing.
        GraphicsFullscreenModeComboBox.SelectedIndex(config.FullScreenMode());
    } else {
        GraphicsFullscreenModeComboBox.Enabled(false);
    }
    UseDirectDrawSystemMemoryCheckBox.Checked(config.DirectDrawSystemMemory());
}

void EnvConfigForm::AddGraphicsRows() {
    // Nothing selected: the record keeps its mode.
    applyRows_.push_back({[this](const EnvConfig& config) {
                              const int mode = GraphicsFullscreenModeComboBox.SelectedIndex();
                              // With mode 2 in the record and entry 0 selected, the row differs
                              // and 0 is stored; a negative index fails the first test, whatever
                              // the record holds.
                              return mode >= 0 && mode != config.FullScreenMode();
                          },
                          [this](EnvConfig& config) {
                              config.FullScreenMode(GraphicsFullscreenModeComboBox.SelectedIndex());
                          },
                          [this] {
                              link_.Announce(KAPLIB_UI_CONFIG_GRAPHICS, KAPLIB_UI_GRAPHICS_FULLSCREEN_MODE,
                                       GraphicsFullscreenModeComboBox.SelectedIndex());
                          }});
    applyRows_.push_back(CheckRow(UseDirectDrawSystemMemoryCheckBox, &EnvConfig::DirectDrawSystemMemory,
                                  &EnvConfig::DirectDrawSystemMemory, [this](bool on) {
                                      link_.Announce(KAPLIB_UI_CONFIG_GRAPHICS,
                                               KAPLIB_UI_GRAPHICS_DIRECTDRAW_SYSTEM_MEMORY, on);
                                  }));
}

void EnvConfigForm::ResetGraphicsButton_Click() {
    // An empty list has no entry 0 to select, so the box is left as it is.
    if (!GraphicsFullscreenModeComboBox.Items().empty()) GraphicsFullscreenModeComboBox.SelectedIndex(0);
    UseDirectDrawSystemMemoryCheckBox.Checked(false);
}
