#pragma once

#include "EnvConfigPage.h"
#include "forms/Button.h"
#include "forms/CheckBox.h"
#include "forms/GroupBox.h"

// The system tab: running in the background, the floppy choice on reset.
class EnvConfigSystemPage : public EnvConfigPage {
public:
    explicit EnvConfigSystemPage(EnvConfigForm& dialog);
    void Init(const EnvConfig& config) override;
    void AddApplyRows(ApplyRows& rows) override;

    void ResetSystemButton_Click();

    forms::GroupBox SystemRunGroup;
    forms::CheckBox BackgroundRunCheckBox;
    forms::CheckBox ResetFDSelectCheckBox;
    forms::Button ResetSystemButton;
};
