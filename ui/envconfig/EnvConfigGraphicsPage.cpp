/*
 * Lays out the graphics tab from a control table and ties two controls to their settings through
 * bindings, so no handler here touches the record itself. The mode binding works in list indexes,
 * and its load step is replaced because the list's entries come from the record as well.
 */
#include "EnvConfigGraphicsPage.h"

#include "forms/ControlTable.h"
#include "settings/SettingRows.h"

EnvConfigGraphicsPage::EnvConfigGraphicsPage(forms::Form& dialog, HostLink& link)
    : EnvConfigPage(dialog, link, "GraphicsPage", "グラフィック設定") {
    // The DirectDraw group and its children are built but not shown; the check box is still bound
    // below like a visible one.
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
    GraphicsFullscreenModeComboBox.DropDownStyle(forms::ComboBoxStyle::DropDownList);
    forms::ComboBox& modes = GraphicsFullscreenModeComboBox;
    // Nothing selected: the record keeps its mode; reset selects the first there is.
    SettingBinding mode = Bind::Value(
        Setting::FullScreenMode, link,
        [&modes]() -> std::optional<int32_t> {
            // An index below 0 means no selection and must not reach the record as a mode.
            // Otherwise the zero-based index is the mode: the third entry gives 2.
            if (modes.SelectedIndex() < 0) return std::nullopt;
            return modes.SelectedIndex();
        },
        [&modes](int32_t index) {
            if (!modes.Items().empty()) modes.SelectedIndex(index);
        });
    // Set before the binding is moved into Bind. It appends names without clearing the list, so it
    // counts on running once per page.
    mode.Load = [&modes](const EnvConfig& config) {
        if (const auto& list = config.FullScreenModeList()) {
            for (const std::string& name : *list) modes.AddItem(name);
            // A mode number outside the list selects nothing.
            modes.SelectedIndex(config.FullScreenMode());
        } else {
            modes.Enabled(false);
        }
    };
    Bind(std::move(mode));
    Bind(Bind::Check(Setting::DirectDrawSystemMemory, link, UseDirectDrawSystemMemoryCheckBox));
    ResetGraphicsButton.Click += [this](forms::Control&) { ResetGraphicsButton_Click(); };
}

void EnvConfigGraphicsPage::ResetGraphicsButton_Click() { ResetBound(); }
