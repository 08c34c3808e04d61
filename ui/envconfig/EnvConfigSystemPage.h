#pragma once

#include "EnvConfigPage.h"
#include "forms/Button.h"
#include "forms/CheckBox.h"
#include "forms/GroupBox.h"

// The system tab: running in the background, the floppy choice on reset.
class EnvConfigSystemPage : public EnvConfigPage {
public:
    EnvConfigSystemPage(forms::Form& dialog, HostLink& link);

    void ResetSystemButton_Click();

    forms::GroupBox SystemRunGroup;
    forms::CheckBox BackgroundRunCheckBox;
    forms::CheckBox ResetFDSelectCheckBox;
    forms::Button ResetSystemButton;
};
