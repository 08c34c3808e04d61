#include "EnvConfigSoundPage.h"

#include <string>

#include "forms/ControlTable.h"
#include "settings/SettingRows.h"

EnvConfigSoundPage::_SoundVolumeTrackBar::_SoundVolumeTrackBar() { BackColor(forms::SystemColor::Transparent); }

EnvConfigSoundPage::EnvConfigSoundPage(forms::Form& dialog, HostLink& link)
    : EnvConfigPage(dialog, link, "SoundPage", "サウンド設定") {
    constexpr bool kHidden = false;
    forms::AddControls({
        {&ResetSoundButton, this, "ResetSoundButton", "初期状態に戻す", {323, 8, 120, 23}},
        {&SoundQualityGroup, this, "SoundQualityGroup", "音質", {6, 37, 440, 70}},
        {&SoundQualityCommentLabel, &SoundQualityGroup, "SoundQualityCommentLabel", "BGMや効果音の音質を変更します。",
         {15, 22, 410, 15}},
        {&SoundQualityHighRadioButton, &SoundQualityGroup, "SoundQualityHighRadioButton", "高", {15, 44, 60, 18}},
        {&SoundQualityMiddleRadioButton, &SoundQualityGroup, "SoundQualityMiddleRadioButton", "中", {81, 44, 60, 18}},
        {&SoundQualityLowRadioButton, &SoundQualityGroup, "SoundQualityLowRadioButton", "低", {147, 44, 60, 18}},
        {&SoundQualityNoneRadioButton, &SoundQualityGroup, "SoundQualityNoneRadioButton", "なし", {213, 44, 60, 18}},
        {&SoundVolumeGroup, this, "SoundVolumeGroup", "音量", {6, 113, 440, 70}},
        {&SoundVolumeCommentLabel, &SoundVolumeGroup, "SoundVolumeCommentLabel", "ゲーム全体の音量を変更します。",
         {15, 22, 245, 15}},
        {&SoundVolumeTrackBar, &SoundVolumeGroup, "SoundVolumeTrackBar", "", {268, 12, 120, 45}},
        {&SoundVolumeLabel, &SoundVolumeGroup, "SoundVolumeLabel", "100%", {394, 26, 40, 15}},
        {&SoundSourceGroup, this, "SoundSourceGroup", "音源", {6, 189, 440, 70}, kHidden},
        {&SoundSourceCommnetLabel, &SoundSourceGroup, "SoundSourceCommnetLabel", "BGMを再生する音源の設定を行います。",
         {15, 22, 410, 15}, kHidden},
        {&SoundSourceBeepCheckBox, &SoundSourceGroup, "SoundSourceBeepCheckBox", "BEEP", {15, 44, 60, 18}, kHidden},
        {&SoundSourceFMCheckBox, &SoundSourceGroup, "SoundSourceFMCheckBox", "FM音源", {81, 44, 80, 18}, kHidden},
        {&SoundSourceMidiCheckBox, &SoundSourceGroup, "SoundSourceMidiCheckBox", "MIDI音源", {167, 44, 80, 18},
         kHidden},
        {&SoundSourceMidiDeviceComboBox, &SoundSourceGroup, "SoundSourceMidiDeviceComboBox", "", {253, 42, 180, 22},
         kHidden},
        {&SoundFMMixerGroup, this, "SoundFMMixerGroup", "FMミキサー", {6, 265, 440, 52}, kHidden},
        {&SoundFMMixerCommentLabel, &SoundFMMixerGroup, "SoundFMMixerCommentLabel",
         "FM音源、PSGなどのバランスを変更します。", {15, 24, 290, 15}, kHidden},
        {&SoundFMMixerButton, &SoundFMMixerGroup, "SoundFMMixerButton", "バランスの変更", {323, 19, 105, 23},
         kHidden},
        {&FDDSeekSoundCheckBox, this, "FDDSeekSoundCheckBox", "フロッピーディスクのシーク音を再生します。",
         {15, 325, 410, 18}, kHidden},
    });
    SoundVolumeTrackBar.SetRange(0, 100);
    SoundVolumeTrackBar.TickFrequency(10);
    SoundVolumeTrackBar.TickStyle(forms::TickStyle::TopLeft);
    SoundVolumeTrackBar.Value(100);
    SoundVolumeTrackBar.Scroll += [this] { SoundVolumeTrackBar_Scroll(); };
    SoundSourceMidiDeviceComboBox.DropDownStyle(forms::ComboBoxStyle::DropDownList);
    BindValues(link);
    ResetSoundButton.Click += [this](forms::Control&) { ResetSoundButton_Click(); };
}

void EnvConfigSoundPage::BindValues(HostLink& link) {
    Bind(Bind::Value(
        Setting::SoundQuality, link, [this] { return std::optional<int32_t>(SelectedSoundQuality()); },
        [this](int32_t quality) { SelectSoundQuality(static_cast<KAPLIB_UI_SOUND_QUALITY_VALUE>(quality)); }));
    // A volume outside the slider's range shows as the nearest end.
    Bind(Bind::Value(
        Setting::SoundVolume, link, [this] { return std::optional<int32_t>(SoundVolumeTrackBar.Value()); },
        [this](int32_t volume) { ShowSoundVolume(volume); }));
    Bind(Bind::Check(Setting::SoundSourceBeep, link, SoundSourceBeepCheckBox));
    Bind(Bind::Check(Setting::SoundSourceFM, link, SoundSourceFMCheckBox));
    Bind(Bind::Check(Setting::SoundSourceMidi, link, SoundSourceMidiCheckBox));
    // A record without a name differs from every device, and nothing
    // selected keeps the record's.
    forms::ComboBox& devices = SoundSourceMidiDeviceComboBox;
    SettingBinding device = Bind::Text(
        Setting::SoundSourceMidiDeviceName, link,
        [&devices]() -> std::optional<std::string> {
            if (devices.SelectedIndex() < 0) return std::nullopt;
            return devices.SelectedText();
        },
        [](const std::optional<std::string>& recorded, const std::string& shown) {
            return !recorded || *recorded != shown;
        });
    // Without a name, the first device.
    device.Load = [&devices](const EnvConfig& config) {
        const auto& list = config.SoundSourceMidiDeviceNameList();
        if (!list) return;
        for (const std::string& name : *list) devices.AddItem(name);
        int selected = 0;
        if (const auto& name = config.SoundSourceMidiDeviceName()) {
            selected = -1;
            for (size_t i = 0; i < list->size(); ++i)
                if ((*list)[i] == *name) selected = static_cast<int>(i);
        }
        devices.SelectedIndex(selected);
    };
    device.Reset = [&devices] {
        if (!devices.Items().empty()) devices.SelectedIndex(0);
    };
    Bind(std::move(device));
    Bind(Bind::Check(Setting::SoundFddSeek, link, FDDSeekSoundCheckBox));
}

// The beep box goes when the host hid it; without a device list, the MIDI
// box and its device list go.
void EnvConfigSoundPage::InitShown(const EnvConfig& config) {
    if (config.DisableSoundSourceBeep()) SoundSourceBeepCheckBox.Hide();
    if (config.SoundSourceMidiDeviceNameList()) return;
    SoundSourceMidiCheckBox.Hide();
    SoundSourceMidiDeviceComboBox.Hide();
}

// "None" is the fallback and not a test of its own button, so a group with no button checked also
// reads as no sound.
KAPLIB_UI_SOUND_QUALITY_VALUE EnvConfigSoundPage::SelectedSoundQuality() const {
    if (SoundQualityLowRadioButton.Checked()) return KAPLIB_UI_SOUND_QUALITY_LOW;
    if (SoundQualityMiddleRadioButton.Checked()) return KAPLIB_UI_SOUND_QUALITY_MIDDLE;
    if (SoundQualityHighRadioButton.Checked()) return KAPLIB_UI_SOUND_QUALITY_HIGH;
    return KAPLIB_UI_SOUND_QUALITY_NONE;
}

// The inverse of SelectedSoundQuality. A value outside the four cases checks nothing and leaves
// the buttons as they were.
void EnvConfigSoundPage::SelectSoundQuality(KAPLIB_UI_SOUND_QUALITY_VALUE quality) {
    switch (quality) {
    case KAPLIB_UI_SOUND_QUALITY_NONE: SoundQualityNoneRadioButton.Checked(true); break;
    case KAPLIB_UI_SOUND_QUALITY_LOW: SoundQualityLowRadioButton.Checked(true); break;
    case KAPLIB_UI_SOUND_QUALITY_MIDDLE: SoundQualityMiddleRadioButton.Checked(true); break;
    case KAPLIB_UI_SOUND_QUALITY_HIGH: SoundQualityHighRadioButton.Checked(true); break;
    }
}

// Calls the scroll handler itself, so the label follows a change made by code as well as one made
// by dragging.
void EnvConfigSoundPage::ShowSoundVolume(int volume) {
    SoundVolumeTrackBar.Value(volume);
    SoundVolumeTrackBar_Scroll();
}

// Reads the slider back instead of taking the requested number, so the label shows the position
// the slider really has: a request for 150 reads "100%".
void EnvConfigSoundPage::SoundVolumeTrackBar_Scroll() {
    SoundVolumeLabel.Text(std::to_string(SoundVolumeTrackBar.Value()) + "%");
}

void EnvConfigSoundPage::ResetSoundButton_Click() { ResetBound(); }
