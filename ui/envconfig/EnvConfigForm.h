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

    forms::TabControl Tab;
    forms::Button OKButton, CancelButton, ApplyButton;

    // The pages, each with its controls, bindings and handlers.
    EnvConfigSystemPage SystemPage;
    EnvConfigGraphicsPage GraphicsPage;
    EnvConfigSoundPage SoundPage;
    // Built with its controls, never added to Tab.
    EnvConfigTenkeyPage TenkeyPage;
    EnvConfigKeyboardPage KeyboardPage;
    EnvConfigJoypadPage JoypadPage;
    EnvConfigMiscPage MiscPage;

private:
    void BuildFrame();
    // Gives the pages room for all their controls under a row of tabs of
    // whatever height the toolkit draws.
    void FitTabToPages();
    // Whether Tab, Space and Enter reach the assignment buttons, as the
    // host asked.
    void KeyboardReach(bool reach);
    void SwitchCaptureKeysOff();

    // Sends the sound re-initialisation notice for the flags a page's rows raised.
    void SendSoundReinit(uint32_t flags);

    HostLink& link_;
    // The page list, in the order of the tabs, of Init and of Apply.
    std::vector<EnvConfigPage*> pages_;
};
