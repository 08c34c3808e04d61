#pragma once

#include <cstdint>

#include "EnvConfigPage.h"
#include "forms/Button.h"
#include "forms/CheckBox.h"
#include "forms/ComboBox.h"
#include "forms/GroupBox.h"
#include "forms/Label.h"
#include "forms/RadioButton.h"
#include "forms/TrackBar.h"
#include "kapui.h"

// The sound tab: quality, volume, the (hidden) sources and FM mixer, the
// floppy seek sound. Its quality and MIDI rows raise the flags of the sound
// re-initialisation notice, which the dialog sends after the page's rows.
class EnvConfigSoundPage : public EnvConfigPage {
public:
    EnvConfigSoundPage(forms::Form& dialog, HostLink& link);

    // The volume slider, drawn over its group's background.
    class _SoundVolumeTrackBar : public forms::TrackBar {
    public:
        _SoundVolumeTrackBar();
    };

    void ResetSoundButton_Click();
    void SoundVolumeTrackBar_Scroll();

    forms::GroupBox SoundQualityGroup;
    forms::Label SoundQualityCommentLabel;
    forms::RadioButton SoundQualityHighRadioButton;
    forms::RadioButton SoundQualityMiddleRadioButton;
    forms::RadioButton SoundQualityLowRadioButton;
    forms::RadioButton SoundQualityNoneRadioButton;
    forms::GroupBox SoundVolumeGroup;
    forms::Label SoundVolumeCommentLabel;
    _SoundVolumeTrackBar SoundVolumeTrackBar;
    forms::Label SoundVolumeLabel;
    forms::GroupBox SoundSourceGroup;
    // The sound source group's comment (the name keeps its misspelling).
    forms::Label SoundSourceCommnetLabel;
    forms::CheckBox SoundSourceBeepCheckBox;
    forms::CheckBox SoundSourceFMCheckBox;
    forms::CheckBox SoundSourceMidiCheckBox;
    forms::ComboBox SoundSourceMidiDeviceComboBox;
    forms::GroupBox SoundFMMixerGroup;
    forms::Label SoundFMMixerCommentLabel;
    forms::Button SoundFMMixerButton;
    forms::CheckBox FDDSeekSoundCheckBox;
    forms::Button ResetSoundButton;

private:
    void BindValues(HostLink& link);
    void InitShown(const EnvConfig& config) override;
    KAPLIB_UI_SOUND_QUALITY_VALUE SelectedSoundQuality() const;
    void SelectSoundQuality(KAPLIB_UI_SOUND_QUALITY_VALUE quality);
    void ShowSoundVolume(int volume);
};
