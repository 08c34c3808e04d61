#pragma once

#include "ControllerPads.h"
#include "EnvConfigPage.h"
#include "JoypadButton.h"
#include "forms/Button.h"
#include "forms/CheckBox.h"
#include "forms/GroupBox.h"
#include "forms/Label.h"
#include "forms/Timer.h"

// The joypad tab: whether gamepads are used, the joystick input of every
// controller button and its rapid fire; a timer polls the joysticks for the
// armed button.
class EnvConfigJoypadPage : public EnvConfigPage {
public:
    EnvConfigJoypadPage(forms::Form& dialog, HostLink& link);
    void PullOnApply() override { PullAllJoypadButton(); }

    void JoypadButton_MouseClick(const JoypadButton& sender);
    void ResetJoypadButton_Click();
    void PullAllJoypadButton();
    // One poll of the joysticks for the armed joypad button.
    void CheckJoypad();

    forms::GroupBox JoypadGroup;
    forms::CheckBox EnableJoypadCheckBox;
    forms::Button ResetJoypadButton;
    forms::GroupBox JoypadButtonGroup;
    forms::Label JoypadButtonCommentLabel;
    forms::TabControl JoypadTab;
    // Joypad1Page to Joypad4Page.
    ControllerPads::Pages JoypadControllerPage;
    ControllerPads::Buttons<JoypadButton> _JoypadButton;
    ControllerPads::SuccBoxes JoypadSuccCheckBox;
    forms::Timer JoypadTimer;

private:
    void InitShown(const EnvConfig& config) override;
};
