#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "ApplyRow.h"
#include "OptionAssignButton.h"
#include "forms/CheckBox.h"
#include "settings/EnvConfig.h"
#include "settings/HostLink.h"
#include "settings/SettingRow.h"

// A control of a page bound to a settings row: the page's Init loads it from
// the record, its reset button puts the row's reset value in, and Apply
// stores it when it differs and announces it as the row travels.
// A binding without Load or Reset leaves the control as it is there.
struct SettingBinding {
    std::function<void(const EnvConfig&)> Load;
    std::function<void()> Reset;
    ApplyRow Apply;
};

namespace Bind {

// The control's value: nothing while it holds none (the record keeps its own).
using Read = std::function<std::optional<int32_t>()>;
using Show = std::function<void(int32_t)>;
// Hotkeys are announced when the dialog closes, not by Apply.
enum class Announce { OnApply, OnClose };

// A scalar at an address of the row (see SettingRow::Arguments).
SettingBinding Value(const SettingRow& row, HostLink& link, Read read, Show show, int32_t address = 0,
                     Announce announce = Announce::OnApply);
SettingBinding Check(const SettingRow& row, HostLink& link, forms::CheckBox& box, int32_t address = 0);
// Both options of a controller button's assignment button, one row of Apply.
SettingBinding Options(const SettingRow& option1, const SettingRow& option2, HostLink& link,
                       OptionAssignButton& button, int32_t address);

// A text row's Apply: the control's text (nothing: the record keeps its
// own) and whether it differs from the record's. The page gives its Load
// and Reset, which the text's list or folder decide.
using ReadText = std::function<std::optional<std::string>()>;
using TextDiffers = std::function<bool(const std::optional<std::string>& recorded, const std::string& shown)>;
SettingBinding Text(const SettingRow& row, HostLink& link, ReadText read, TextDiffers differs);

}  // namespace Bind
