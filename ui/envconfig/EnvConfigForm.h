#pragma once

#include <cstdint>
#include <vector>

#include "ApplyRow.h"
#include "EnvConfigGraphicsPage.h"
#include "EnvConfigJoypadPage.h"
#include "EnvConfigKeyboardPage.h"
#include "EnvConfigMiscPage.h"
#include "EnvConfigSoundPage.h"
#include "EnvConfigSystemPage.h"
#include "EnvConfigTenkeyPage.h"
#include "forms/Button.h"
#include "forms/Form.h"
#include "forms/TabControl.h"
#include "settings/HostLink.h"

// The environment settings dialog. It fills its pages from the settings
// record when it is made; OK and Apply store every control that differs
// from the record and announce it to the host, one value at a time. The
// main window makes a new one for every opening.
class EnvConfigForm : public forms::Form {
public:
    // The link comes from the main window that opens the dialog.
    explicit EnvConfigForm(HostLink& link);
    ~EnvConfigForm() override;

    void Init();
    void Apply();
    // The host reported a Print Screen press while the dialog is open.
    void PressPrintScreenKey() { MiscPage.PressPrintScreenKey(); }

    void OKButton_Click();
    void CancelButton_Click();
    void ApplyButton_Click();
    void Tab_SelectedIndex();
    void EnvConfigForm_FormClosed();

    HostLink& Link() const { return link_; }
    // The flags of the sound re-initialisation notice, gathered by Apply so far.
    uint32_t SoundReinit() const { return soundReinit_; }

    forms::TabControl Tab;
    forms::Button OKButton, CancelButton, ApplyButton;

private:
    // Before the pages, which join it as they are made.
    std::vector<EnvConfigPage*> pages_;
    friend class EnvConfigPage;

public:
    // The page list: each page with its controls and handlers, in the order
    // in which Init loads and Apply stores them.
    EnvConfigSystemPage SystemPage{*this};
    EnvConfigGraphicsPage GraphicsPage{*this};
    EnvConfigSoundPage SoundPage{*this};
    // Built with its controls, never added to Tab.
    EnvConfigTenkeyPage TenkeyPage{*this};
    EnvConfigKeyboardPage KeyboardPage{*this};
    EnvConfigJoypadPage JoypadPage{*this};
    EnvConfigMiscPage MiscPage{*this};

private:
    void BuildFrame();
    // Gives the pages room for all their controls under a row of tabs of
    // whatever height the toolkit draws.
    void FitTabToPages();
    // Whether Tab, Space and Enter reach the assignment buttons, as the
    // host asked.
    void KeyboardReach(bool reach);
    void SwitchCaptureKeysOff();

    HostLink& link_;
    ApplyRows applyRows_;
    uint32_t soundReinit_ = 0;
};
