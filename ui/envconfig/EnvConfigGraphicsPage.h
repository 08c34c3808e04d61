/*
 * Holds the graphics tab's controls as public members; the constructor places them and binds the
 * two that carry settings.
 */
#pragma once

#include "EnvConfigPage.h"
#include "forms/Button.h"
#include "forms/CheckBox.h"
#include "forms/ComboBox.h"
#include "forms/GroupBox.h"
#include "forms/Label.h"

// The graphics tab: the full-screen mode, the (hidden) DirectDraw memory box.
class EnvConfigGraphicsPage : public EnvConfigPage {
public:
    EnvConfigGraphicsPage(forms::Form& dialog, HostLink& link);

    void ResetGraphicsButton_Click();

    forms::GroupBox GraphicsFullscreenModeGroup;
    forms::Label GraphicsFullscreenModeCommentLabel;
    // Its selected index is the mode number; loading disables it when the record has no mode list.
    forms::ComboBox GraphicsFullscreenModeComboBox;
    forms::GroupBox GraphicsDirectDrawModeGroup;
    forms::CheckBox UseDirectDrawSystemMemoryCheckBox;
    forms::Label UseDirectDrawSystemMemoryCommentLabel;
    forms::Button ResetGraphicsButton;
};
