#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "HotkeyButton.h"
#include "JoypadButton.h"
#include "KeyboardButton.h"
#include "SSConfigForm.h"
#include "TenkeyButton.h"
#include "forms/Button.h"
#include "forms/CheckBox.h"
#include "forms/ComboBox.h"
#include "forms/ControlTable.h"
#include "forms/Form.h"
#include "forms/GroupBox.h"
#include "forms/Label.h"
#include "forms/LifeToken.h"
#include "forms/RadioButton.h"
#include "forms/TabControl.h"
#include "forms/TextBox.h"
#include "forms/Timer.h"
#include "forms/TrackBar.h"
#include "kapui.h"
#include "settings/EnvConfig.h"
#include "settings/HostLink.h"

// The environment settings dialog. It fills its controls from the settings
// record when it is made; OK and Apply store every control that differs
// from the record and announce it to the host, one value at a time. The
// main window makes a new one for every opening.
class EnvConfigForm : public forms::Form {
public:
    // The link comes from the main window that opens the dialog.
    explicit EnvConfigForm(HostLink& link);
    ~EnvConfigForm() override;

    // ---- Frame: form, tabs, OK, Cancel, Apply, closing ----
    void Init();
    void Apply();
    // The host reported a Print Screen press while the dialog is open.
    void PressPrintScreenKey();

    void OKButton_Click();
    void CancelButton_Click();
    void ApplyButton_Click();
    void Tab_SelectedIndex();
    void EnvConfigForm_FormClosed();

    forms::TabControl Tab;
    forms::TabPage SystemPage, GraphicsPage, SoundPage, KeyboardPage, JoypadPage, MiscPage;
    // Built with its controls, never added to Tab.
    forms::TabPage TenkeyPage;
    forms::Button OKButton, CancelButton, ApplyButton;

    // ---- System tab ----
    void ResetSystemButton_Click();

    forms::GroupBox SystemRunGroup;
    forms::CheckBox BackgroundRunCheckBox;
    forms::CheckBox ResetFDSelectCheckBox;
    forms::Button ResetSystemButton;

    // ---- Graphics tab ----
    void ResetGraphicsButton_Click();

    forms::GroupBox GraphicsFullscreenModeGroup;
    forms::Label GraphicsFullscreenModeCommentLabel;
    forms::ComboBox GraphicsFullscreenModeComboBox;
    forms::GroupBox GraphicsDirectDrawModeGroup;
    forms::CheckBox UseDirectDrawSystemMemoryCheckBox;
    forms::Label UseDirectDrawSystemMemoryCommentLabel;
    forms::Button ResetGraphicsButton;

    // ---- Sound tab ----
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
    // Made by Init.
    std::unique_ptr<_SoundVolumeTrackBar> SoundVolumeTrackBar;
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

    // ---- Ten-key page, keyboard and joypad tabs ----
    static constexpr int kControllers = 4;
    static constexpr int kControllerButtons = 12;
    // Index of a controller's button in the arrays: controller x 12 + button.
    static constexpr int kAssignButtons = kControllers * kControllerButtons;

    void TenkeyButton_MouseClick(const TenkeyButton& sender);
    void TenkeyButton_PreviewKeyDown(forms::PreviewKeyDownEventArgs& e);
    void KeyboardButton_MouseClick(const KeyboardButton& sender);
    void JoypadButton_MouseClick(const JoypadButton& sender);
    void ResetTenkeyButton_Click();
    void ResetKeyboardButton_Click();
    void ResetJoypadButton_Click();
    void PullAllTenkeyButton();
    void PullAllKeyboardButton();
    void PullAllJoypadButton();
    // One poll of the joysticks for the armed joypad button.
    void CheckJoypad();

    forms::Button ResetTenkeyButton;
    forms::GroupBox TenkeyGroup;
    forms::Label TenkeyCommentLabel;
    std::array<TenkeyButton, 10> _TenkeyButton;

    forms::Button ResetKeyboardButton;
    forms::GroupBox KeyboardGroup;
    forms::Label KeyboardCommentLabel;
    forms::TabControl KeyboardTab;
    // Keyboard1Page to Keyboard4Page.
    std::array<forms::TabPage, kControllers> KeyboardControllerPage;
    std::array<KeyboardButton, kAssignButtons> _KeyboardButton;
    std::array<forms::CheckBox, kAssignButtons> KeyboardSuccCheckBox;

    forms::GroupBox JoypadGroup;
    forms::CheckBox EnableJoypadCheckBox;
    forms::Button ResetJoypadButton;
    forms::GroupBox JoypadButtonGroup;
    forms::Label JoypadButtonCommentLabel;
    forms::TabControl JoypadTab;
    // Joypad1Page to Joypad4Page.
    std::array<forms::TabPage, kControllers> JoypadControllerPage;
    std::array<JoypadButton, kAssignButtons> _JoypadButton;
    std::array<forms::CheckBox, kAssignButtons> JoypadSuccCheckBox;
    forms::Timer JoypadTimer;

    // ---- Misc tab ----
    void EnableQuickSaveCheckBox_Click();
    void ResetQuickSaveButton_Click();
    void ScreenCaptureConfigButton_Click();
    void ScreenCapturePathButton_Click();
    void MovieCaptureVideoConfigButton_Click();
    void MovieCaptureSoundConfigButton_Click();
    void MovieCapturePathButton_Click();
    void ResetMiscButton_Click();

    forms::Button ResetMiscButton;
    forms::GroupBox QuickSaveGroup;
    forms::CheckBox EnableQuickSaveCheckBox;
    forms::Button ResetQuickSaveButton;
    forms::GroupBox ScreenCaptureGroup;
    forms::Label ScreenCaptureCommentLabel;
    forms::Label ScreenCaptureShortcutLabel;
    // Made by Init.
    std::unique_ptr<HotkeyButton> ScreenCaptureHotkey;
    forms::Button ScreenCaptureConfigButton;
    forms::Label ScreenCapturePathLabel;
    forms::TextBox ScreenCapturePathTextBox;
    forms::Button ScreenCapturePathButton;
    forms::GroupBox MovieCaptureGroup;
    forms::Label MovieCaptureCommentLabel;
    forms::CheckBox MovieCaptureResizeCheckBox;
    forms::TextBox MovieCaptureResizeWidthTextBox;
    forms::Label MovieCaptureResizeLabel;
    forms::TextBox MovieCaptureResizeHeightTextBox;
    forms::Label MovieCaptureShortcutLabel;
    // Made by Init.
    std::unique_ptr<HotkeyButton> MovieCaptureHotkey;
    forms::Button MovieCaptureVideoConfigButton;
    forms::Button MovieCaptureSoundConfigButton;
    forms::Label MovieCapturePathLabel;
    forms::TextBox MovieCapturePathTextBox;
    forms::Button MovieCapturePathButton;
    // The still-image settings, made by Init and kept for the dialog's life.
    std::unique_ptr<SSConfigForm> ScreenCaptureOptCfg;

private:

    // One row of Apply: whether the control differs from the record, how
    // its value is stored (nothing for a row that only announces) and how it
    // is announced (nothing for a value that is stored only), and the flag
    // the sound re-initialisation notice carries when the row differed.
    struct ApplyRow {
        std::function<bool(const EnvConfig&)> Differs;
        std::function<void(EnvConfig&)> Store;
        std::function<void()> Announce;
        uint32_t SoundReinit = 0;
    };
    // A row for a control whose value the record keeps under one accessor pair.
    template <class T>
    static ApplyRow ValueRow(std::function<T()> control, T (EnvConfig::*get)() const, void (EnvConfig::*set)(T),
                             std::function<void(T)> announce, uint32_t soundReinit = 0) {
        return {[control, get](const EnvConfig& config) { return (config.*get)() != control(); },
                [control, set](EnvConfig& config) { (config.*set)(control()); },
                [control, announce] { announce(control()); }, soundReinit};
    }
    static ApplyRow CheckRow(const forms::CheckBox& box, bool (EnvConfig::*get)() const, void (EnvConfig::*set)(bool),
                             std::function<void(bool)> announce, uint32_t soundReinit = 0);

    void BuildFrame();
    void SwitchCaptureKeysOff();

    void BuildTenkeyPage();
    void BuildKeyboardPage();
    void BuildJoypadPage();
    // The controller pages of the keyboard or the joypad tab: a framed
    // diagram each, with the assignment buttons, their labels and rapid-fire
    // boxes.
    void BuildControllerPages(bool joypad, std::array<forms::TabPage, kControllers>& pages,
                              const std::function<AssignButton&(int)>& button,
                              std::array<forms::CheckBox, kAssignButtons>& succ);
    void InitInputPages();
    // Pages 1 to JoypadNum of an inner tab control.
    void ShowControllerPages(forms::TabControl& tabs, std::array<forms::TabPage, kControllers>& pages);

    // The record's accessors of one side (keyboard or joypad) of a controller button.
    using OptionGetter = unsigned long (EnvConfig::*)(int, KAPLIB_UI_JOYPAD_BUTTON) const;
    using OptionSetter = void (EnvConfig::*)(int, KAPLIB_UI_JOYPAD_BUTTON, unsigned long);
    using SuccGetter = bool (EnvConfig::*)(int, KAPLIB_UI_JOYPAD_BUTTON) const;
    using SuccSetter = void (EnvConfig::*)(int, KAPLIB_UI_JOYPAD_BUTTON, bool);
    void AddInputRows();
    // A row per controller button that compares both options of its
    // assignment button with the record's, and one per rapid-fire box.
    template <class Button>
    void AddAssignRows(const std::array<Button, kAssignButtons>& buttons, KAPLIB_UI_CONFIG item,
                       intptr_t option1Item, intptr_t option2Item, OptionGetter get1, OptionSetter set1,
                       OptionGetter get2, OptionSetter set2);
    void AddSuccRows(const std::array<forms::CheckBox, kAssignButtons>& boxes, KAPLIB_UI_CONFIG item,
                     intptr_t succItem, SuccGetter get, SuccSetter set);

    void ResetAllTenkeyButton();
    void ResetAllKeyboardButton();
    void ResetAllKeyboardSuccCheckBox();
    void ResetAllJoypadButton();
    void ResetAllJoypadSuccCheckBox();

    void BuildSystemPage();
    void InitSystemPage();
    void AddSystemRows();

    void BuildGraphicsPage();
    void InitGraphicsPage();
    void AddGraphicsRows();

    void BuildSoundPage();
    void InitSoundPage();
    void AddSoundRows();
    KAPLIB_UI_SOUND_QUALITY_VALUE SelectedSoundQuality() const;
    void SelectSoundQuality(KAPLIB_UI_SOUND_QUALITY_VALUE quality);
    void ShowSoundVolume(int volume);

    void BuildMiscPage();
    void InitMiscPage();
    void AddMiscRows();
    // Starts a folder chooser for a path box; the box takes the folder the
    // user confirms while this dialog is still open.
    void ChooseFolder(forms::TextBox& box);
    // The documents folder, then folder ("KAP/SCREEN/" or "KAP/MOVIE/"), then
    // the window title; empty without a documents folder.
    std::string DefaultCapturePath(const char* folder) const;

    // The dialog speaks to the host, and reads the record, only while the
    // link is alive.
    HostLink& link_;
    std::vector<ApplyRow> applyRows_;
    // The flags of the sound re-initialisation notice, gathered by Apply.
    uint32_t soundReinit_ = 0;
    // What a folder chooser hands back later finds out whether the dialog is
    // still there.
    forms::LifeToken life_;
};
