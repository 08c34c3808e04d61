#pragma once

#include <array>

#include "EnvConfigPage.h"
#include "TenkeyButton.h"
#include "forms/Button.h"
#include "forms/GroupBox.h"
#include "forms/Label.h"

// The virtual ten-key's page: the key each digit stands for. It is built
// with its controls but never added to the tabs.
class EnvConfigTenkeyPage : public EnvConfigPage {
public:
    EnvConfigTenkeyPage(forms::Form& dialog, HostLink& link);
    void PullOnApply() override { PullAllTenkeyButton(); }

    void TenkeyButton_MouseClick(const TenkeyButton& sender);
    void TenkeyButton_PreviewKeyDown(forms::PreviewKeyDownEventArgs& e);
    void ResetTenkeyButton_Click();
    void PullAllTenkeyButton();

    forms::Button ResetTenkeyButton;
    forms::GroupBox TenkeyGroup;
    forms::Label TenkeyCommentLabel;
    std::array<TenkeyButton, 10> _TenkeyButton;
};
