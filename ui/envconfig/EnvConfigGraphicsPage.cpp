/*
 * Shows the full-screen mode and the DirectDraw memory choice as controls and turns them into
 * apply rows. Init copies the record into the controls, which then hold the pending values; clicks
 * and the reset button change only the controls. The rows read the controls when they are run, not
 * when AddApplyRows builds them, so they must not outlive the page.
 */
#include "EnvConfigGraphicsPage.h"

#include "forms/ControlTable.h"

EnvConfigGraphicsPage::EnvConfigGraphicsPage(EnvConfigForm& dialog)
    : EnvConfigPage(dialog, "GraphicsPage", "グラフィック設定") {
    constexpr bool kHidden = false;
    forms::AddControls({
        {&ResetGraphicsButton, this, "ResetGraphicsButton", "初期状態に戻す", {323, 8, 120, 23}},
        {&GraphicsFullscreenModeGroup, this, "GraphicsFullscreenModeGroup", "フルスクリーン",
         {6, 37, 440, 78}},
        {&GraphicsFullscreenModeCommentLabel, &GraphicsFullscreenModeGroup, "GraphicsFullscreenModeCommentLabel",
         "フルスクリーン時の画面設定を行います。", {15, 22, 410, 15}},
        {&GraphicsFullscreenModeComboBox, &GraphicsFullscreenModeGroup, "GraphicsFullscreenModeComboBox", "",
         {15, 44, 260, 22}},
        {&GraphicsDirectDrawModeGroup, this, "GraphicsDirectDrawModeGroup", "DirectDraw",
         {6, 121, 440, 68}, kHidden},
        {&UseDirectDrawSystemMemoryCheckBox, &GraphicsDirectDrawModeGroup, "UseDirectDrawSystemMemoryCheckBox",
         "システムメモリを使用します。", {15, 22, 410, 18}, kHidden},
        {&UseDirectDrawSystemMemoryCommentLabel, &GraphicsDirectDrawModeGroup,
         "UseDirectDrawSystemMemoryCommentLabel", "再起動後に有効になります。", {33, 44, 392, 15}, kHidden},
    });
    // DropDownList allows no typed text, so the selected index alone identifies the mode.
    GraphicsFullscreenModeComboBox.DropDownStyle(forms::ComboBoxStyle::DropDownList);
    ResetGraphicsButton.Click += [this](forms::Control&) { ResetGraphicsButton_Click(); };
}

void EnvConfigGraphicsPage::Init(const EnvConfig& config) {
    // The list is optional. Its entries are appended without clearing the box, so Init is meant to
    // run once per page; a second run would list the modes twice.
    if (const auto& modes = config.FullScreenModeList()) {
        for (const std::string& mode : *modes) GraphicsFullscreenModeComboBox.AddItem(mode);
        // A mode number outside the list selects nothing.
        GraphicsFullscreenModeComboBox.SelectedIndex(config.FullScreenMode());
    } else {
        // With no list the box stays empty and has no index to select, so the recorded mode is
        // left alone.
        GraphicsFullscreenModeComboBox.Enabled(false);
    }
    UseDirectDrawSystemMemoryCheckBox.Checked(config.DirectDrawSystemMemory());
}

void EnvConfigGraphicsPage::AddApplyRows(ApplyRows& rows) {
    // Nothing selected: the record keeps its mode.
    rows.push_back(
        {[this](const EnvConfig& config) {
             // With mode 2 recorded, selecting entry 0 gives 0 >= 0 and 0 != 2, so the row
             // applies; an index of -1 fails the first test whatever is recorded.
             const int mode = GraphicsFullscreenModeComboBox.SelectedIndex();
             return mode >= 0 && mode != config.FullScreenMode();
         },
         [this](EnvConfig& config) { config.FullScreenMode(GraphicsFullscreenModeComboBox.SelectedIndex()); },
         [this] {
             Link().Announce(KAPLIB_UI_CONFIG_GRAPHICS, KAPLIB_UI_GRAPHICS_FULLSCREEN_MODE,
                             GraphicsFullscreenModeComboBox.SelectedIndex());
         }});
    rows.push_back(ApplyRow::Check(UseDirectDrawSystemMemoryCheckBox, &EnvConfig::DirectDrawSystemMemory,
                                   &EnvConfig::DirectDrawSystemMemory, [this](bool on) {
                                       Link().Announce(KAPLIB_UI_CONFIG_GRAPHICS,
                                                       KAPLIB_UI_GRAPHICS_DIRECTDRAW_SYSTEM_MEMORY, on);
                                   }));
}

void EnvConfigGraphicsPage::ResetGraphicsButton_Click() {
    // Index 0 exists only if Init found modes to list, hence the test.
    if (!GraphicsFullscreenModeComboBox.Items().empty()) GraphicsFullscreenModeComboBox.SelectedIndex(0);
    UseDirectDrawSystemMemoryCheckBox.Checked(false);
}
