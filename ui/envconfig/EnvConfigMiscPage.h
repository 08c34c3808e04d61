#pragma once

#include <memory>
#include <string>

#include "EnvConfigPage.h"
#include "HotkeyButton.h"
#include "SSConfigForm.h"
#include "forms/Button.h"
#include "forms/CheckBox.h"
#include "forms/GroupBox.h"
#include "forms/Label.h"
#include "forms/LifeToken.h"
#include "forms/TextBox.h"

// The misc tab: quick saving, and the still and movie capture settings
// with their hotkeys and folders.
class EnvConfigMiscPage : public EnvConfigPage {
public:
    EnvConfigMiscPage(forms::Form& dialog, HostLink& link);
    // The host reported a Print Screen press while the dialog is open.
    void PressPrintScreenKey();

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
    HotkeyButton ScreenCaptureHotkey;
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
    HotkeyButton MovieCaptureHotkey;
    forms::Button MovieCaptureVideoConfigButton;
    forms::Button MovieCaptureSoundConfigButton;
    forms::Label MovieCapturePathLabel;
    forms::TextBox MovieCapturePathTextBox;
    forms::Button MovieCapturePathButton;
    // The still-image settings, made with the page and kept for the dialog's life.
    std::unique_ptr<SSConfigForm> ScreenCaptureOptCfg;

private:
    void BindValues(HostLink& link);
    // A path box to its row; reset puts the default capture folder in.
    void BindPath(const SettingRow& row, HostLink& link, forms::TextBox& box, const char* folder);
    void InitShown(const EnvConfig& config) override;
    // Starts a folder chooser for a path box; the box takes the folder the
    // user confirms while the dialog is still open.
    void ChooseFolder(forms::TextBox& box);
    // The documents folder, then folder ("KAP/SCREEN/" or "KAP/MOVIE/"), then
    // the window title; empty without a documents folder.
    std::string DefaultCapturePath(const char* folder) const;

    // What a folder chooser hands back later finds out whether the dialog is
    // still there.
    forms::LifeToken life_;
};
