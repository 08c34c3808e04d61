/*
 * Builds the sound tab, fills it from the configuration record and turns the controls' state into
 * rows for Apply. The controls are the only working copy: Init and the reset button write to them,
 * and the row lambdas read them when the dialog runs the rows, not when the rows are made. A
 * typical row tests its control against the record, stores the value and announces it to the host.
 * Some rows also carry a re-initialisation flag; the closing row sends one notice for those flags,
 * so it must stay behind them. Hidden controls take part like the visible ones.
 */
#include "EnvConfigSoundPage.h"

#include <string>

#include "EnvConfigForm.h"
#include "forms/ControlTable.h"
#include "settings/NarrowArg.h"
#include "win32/Cp932.h"

EnvConfigSoundPage::_SoundVolumeTrackBar::_SoundVolumeTrackBar() { BackColor(forms::SystemColor::Transparent); }

EnvConfigSoundPage::EnvConfigSoundPage(EnvConfigForm& dialog)
    : EnvConfigPage(dialog, "SoundPage", "サウンド設定") {
    // The last column of the table is the control's visibility, so this false is named to make the
    // hidden rows readable.
    constexpr bool kHidden = false;
    // Bounds are relative to the parent in the second column. The hidden controls lie below the
    // visible groups (the volume group ends at 113 + 70 = 183, the sources begin at 189), so
    // leaving them out opens no gap in the tab.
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
    // Set after the range, so that 100 is a valid position; it matches the label's starting text.
    SoundVolumeTrackBar.Value(100);
    SoundVolumeTrackBar.Scroll += [this] { SoundVolumeTrackBar_Scroll(); };
    SoundSourceMidiDeviceComboBox.DropDownStyle(forms::ComboBoxStyle::DropDownList);
    ResetSoundButton.Click += [this](forms::Control&) { ResetSoundButton_Click(); };
}

// Loads every control that AddApplyRows later compares, the hidden ones included. A control left
// out here would look like a change made by the user.
void EnvConfigSoundPage::Init(const EnvConfig& config) {
    SelectSoundQuality(config.SoundQuality());
    // A volume outside the slider's range shows as the nearest end.
    ShowSoundVolume(config.SoundVolume());

    // The box is still loaded below, so its row compares the record's own value and not an unset
    // box.
    if (config.DisableSoundSourceBeep()) SoundSourceBeepCheckBox.Hide();
    SoundSourceBeepCheckBox.Checked(config.SoundSourceBeep());
    SoundSourceFMCheckBox.Checked(config.SoundSourceFM());
    SoundSourceMidiCheckBox.Checked(config.SoundSourceMidi());
    if (const auto& devices = config.SoundSourceMidiDeviceNameList()) {
        for (const std::string& device : *devices) SoundSourceMidiDeviceComboBox.AddItem(device);
        // With devices {A, B}, a recorded B selects 1, a recorded C that is not in the list gives
        // -1, and no recorded name gives 0. The -1 matters: the device row skips an empty
        // selection, so the name of a device that is absent for now survives Apply. If two devices
        // share the name, the last one is selected, since the loop runs on.
        int selected = 0;
        if (const auto& name = config.SoundSourceMidiDeviceName()) {
            selected = -1;
            for (size_t i = 0; i < devices->size(); ++i)
                if ((*devices)[i] == *name) selected = static_cast<int>(i);
        }
        SoundSourceMidiDeviceComboBox.SelectedIndex(selected);
    } else {
        // Without a device list the combo box stays empty, so there is nothing to select and the
        // device row leaves the recorded name alone.
        SoundSourceMidiCheckBox.Hide();
        SoundSourceMidiDeviceComboBox.Hide();
    }
    FDDSeekSoundCheckBox.Checked(config.SoundFddSeek());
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

// The order of the rows is the order in which the host hears of the changes. The lambdas outlive
// this call, so they may hold on to the page and its members but not to locals by reference.
void EnvConfigSoundPage::AddApplyRows(ApplyRows& rows) {
    // Makes the announcer for one sound source. The inner lambda copies the selector, because the
    // parameter is gone by the time the row runs.
    auto source = [this](KAPLIB_UI_SOUND_SOURCE_TYPE selector) {
        return [this, selector](bool on) {
            Link().Announce(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_SOURCE, selector, on);
        };
    };
    // An alias for the member, not a local copy; the device row's lambdas capture it by reference
    // and stay valid as long as the page does.
    const forms::ComboBox& devices = SoundSourceMidiDeviceComboBox;

    // Changing the quality needs the sound re-initialised, hence the flag; the volume row below
    // has none, as the announcement alone is enough.
    rows.push_back(ApplyRow::Value<KAPLIB_UI_SOUND_QUALITY_VALUE>(
        [this] { return SelectedSoundQuality(); }, &EnvConfig::SoundQuality, &EnvConfig::SoundQuality,
        [this](KAPLIB_UI_SOUND_QUALITY_VALUE quality) {
            Link().Announce(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_QUALITY, quality);
        },
        KAPLIB_UI_SOUND_REINIT_QUALITY));
    rows.push_back(ApplyRow::Value<int>(
        [this] { return SoundVolumeTrackBar.Value(); }, &EnvConfig::SoundVolume, &EnvConfig::SoundVolume,
        [this](int volume) { Link().Announce(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_VOLUME, volume); }));
    rows.push_back(ApplyRow::Check(SoundSourceBeepCheckBox, &EnvConfig::SoundSourceBeep, &EnvConfig::SoundSourceBeep,
                                   source(KAPLIB_UI_SOUND_SOURCE_BEEP)));
    rows.push_back(ApplyRow::Check(SoundSourceFMCheckBox, &EnvConfig::SoundSourceFM, &EnvConfig::SoundSourceFM,
                                   source(KAPLIB_UI_SOUND_SOURCE_FM)));
    // Shares its flag with the device row, so switching MIDI on and picking another device ask for
    // the same re-initialisation.
    rows.push_back(ApplyRow::Check(SoundSourceMidiCheckBox, &EnvConfig::SoundSourceMidi, &EnvConfig::SoundSourceMidi,
                                   source(KAPLIB_UI_SOUND_SOURCE_MIDI), KAPLIB_UI_SOUND_REINIT_MIDI));
    // The device travels as the host's narrow text; a record without a name
    // differs from every device, and nothing selected keeps the record's.
    rows.push_back({[&devices](const EnvConfig& config) {
                        const auto& name = config.SoundSourceMidiDeviceName();
                        // The index is tested first, so the text of an empty selection is never
                        // compared or stored.
                        return devices.SelectedIndex() >= 0 && (!name || *name != devices.SelectedText());
                    },
                    [&devices](EnvConfig& config) {
                        config.SoundSourceMidiDeviceName(win32::EncodeAnsi(devices.SelectedText()).c_str());
                    },
                    [this, &devices] {
                        // A named local keeps the converted text alive until Announce has
                        // returned.
                        const NarrowArg name(devices.SelectedText());
                        Link().Announce(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_SOURCE,
                                        KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE, name.Value());
                    },
                    KAPLIB_UI_SOUND_REINIT_MIDI});
    rows.push_back(
        ApplyRow::Check(FDDSeekSoundCheckBox, &EnvConfig::SoundFddSeek, &EnvConfig::SoundFddSeek,
                        [this](bool on) { Link().Announce(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_FDDSEEK, on); }));
    // After every sound value and before the input assignments: the host
    // re-initialises its sound once for all that needs it.
    rows.push_back({[this](const EnvConfig&) { return dialog_.SoundReinit() != 0; }, nullptr,
                    [this] {
                        // The flags are asked for again at this moment, after the rows above have
                        // run, and go out together with the dialog's window handle. The row has no
                        // store step, as there is nothing here to record.
                        Link().Send(KAPLIB_UI_EVENT_SOUND_REINIT, dialog_.SoundReinit(),
                                    static_cast<intptr_t>(dialog_.Handle()));
                    }});
}

// Changes the controls only; the record and the host see the defaults when Apply runs.
void EnvConfigSoundPage::ResetSoundButton_Click() {
    SoundQualityHighRadioButton.Checked(true);
    ShowSoundVolume(100);
    SoundSourceBeepCheckBox.Checked(true);
    SoundSourceFMCheckBox.Checked(true);
    SoundSourceMidiCheckBox.Checked(true);
    // Index 0 exists only when Init found devices to list.
    if (!SoundSourceMidiDeviceComboBox.Items().empty()) SoundSourceMidiDeviceComboBox.SelectedIndex(0);
    FDDSeekSoundCheckBox.Checked(false);
}
