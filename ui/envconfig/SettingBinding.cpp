#include "SettingBinding.h"

#include <utility>

#include "settings/NarrowArg.h"
#include "win32/Cp932.h"

namespace Bind {
namespace {

void AnnounceAt(HostLink& link, const SettingRow& row, int32_t address, intptr_t value) {
    const auto args = row.Arguments(address, value);
    link.Announce(row.Item, args[0], args[1], args[2]);
}

}  // namespace

SettingBinding Value(const SettingRow& row, HostLink& link, Read read, Show show, int32_t address,
                     Announce announce) {
    SettingBinding binding;
    binding.Load = [&row, show, address](const EnvConfig& config) { show(row.Get(config, address)); };
    binding.Reset = [&row, show, address] { show(row.ResetValue(address)); };
    binding.Apply.Differs = [&row, read, address](const EnvConfig& config) {
        const std::optional<int32_t> value = read();
        return value && *value != row.Get(config, address);
    };
    // The main window shows or hides its quick menus before the value is kept.
    binding.Apply.Store = [&row, &link, read, address](EnvConfig& config) {
        const int32_t value = *read();
        if (row.AfterSet == SettingRow::Window::QuickMenu) link.QuickSaveSwitched(value != 0);
        row.Set(config, address, value);
    };
    if (announce == Announce::OnApply)
        binding.Apply.Announce = [&row, &link, read, address] { AnnounceAt(link, row, address, *read()); };
    binding.Apply.SoundReinit = row.SoundReinit;
    return binding;
}

SettingBinding Check(const SettingRow& row, HostLink& link, forms::CheckBox& box, int32_t address) {
    return Value(
        row, link, [&box] { return std::optional<int32_t>(box.Checked() ? 1 : 0); },
        [&box](int32_t on) { box.Checked(on != 0); }, address);
}

SettingBinding Options(const SettingRow& option1, const SettingRow& option2, HostLink& link,
                       OptionAssignButton& button, int32_t address) {
    SettingBinding binding;
    binding.Load = [&, address](const EnvConfig& config) {
        button.Assign(option1.Get(config, address), option2.Get(config, address));
    };
    binding.Reset = [&, address] { button.Assign(option1.ResetValue(address), option2.ResetValue(address)); };
    binding.Apply.Differs = [&, address](const EnvConfig& config) {
        return option1.Get(config, address) != button.AssignOption1() ||
               option2.Get(config, address) != button.AssignOption2();
    };
    binding.Apply.Store = [&, address](EnvConfig& config) {
        option1.Set(config, address, button.AssignOption1());
        option2.Set(config, address, button.AssignOption2());
    };
    binding.Apply.Announce = [&, address] {
        AnnounceAt(link, option1, address, button.AssignOption1());
        AnnounceAt(link, option2, address, button.AssignOption2());
    };
    return binding;
}

// The text travels as the host's narrow text.
SettingBinding Text(const SettingRow& row, HostLink& link, ReadText read, TextDiffers differs) {
    SettingBinding binding;
    binding.Apply.Differs = [&row, read, differs](const EnvConfig& config) {
        const std::optional<std::string> text = read();
        return text && differs(row.GetText(config), *text);
    };
    binding.Apply.Store = [&row, read](EnvConfig& config) { row.SetText(config, win32::EncodeAnsi(*read()).c_str()); };
    binding.Apply.Announce = [&row, &link, read] {
        const NarrowArg text(*read());
        AnnounceAt(link, row, 0, text.Value());
    };
    binding.Apply.SoundReinit = row.SoundReinit;
    return binding;
}

}  // namespace Bind
