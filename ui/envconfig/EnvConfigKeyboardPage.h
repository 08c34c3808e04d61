#pragma once

#include "ControllerPads.h"
#include "EnvConfigPage.h"
#include "KeyboardButton.h"
#include "forms/Button.h"
#include "forms/GroupBox.h"
#include "forms/Label.h"

// The keyboard tab: the key of every controller button, and its rapid fire.
class EnvConfigKeyboardPage : public EnvConfigPage {
public:
    EnvConfigKeyboardPage(forms::Form& dialog, HostLink& link);

    void KeyboardButton_MouseClick(const KeyboardButton& sender);
    void ResetKeyboardButton_Click();
    void PullAllKeyboardButton();

    forms::Button ResetKeyboardButton;
    forms::GroupBox KeyboardGroup;
    forms::Label KeyboardCommentLabel;
    forms::TabControl KeyboardTab;
    // Keyboard1Page to Keyboard4Page.
    ControllerPads::Pages KeyboardControllerPage;
    // One flat array for all controllers; ControllerOf and ButtonOf split an index into its two
    // parts.
    ControllerPads::Buttons<KeyboardButton> _KeyboardButton;
    ControllerPads::SuccBoxes KeyboardSuccCheckBox;

private:
    void InitShown(const EnvConfig& config) override;
};
