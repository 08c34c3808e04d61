#include "EnvConfigForm.h"

#include <algorithm>

#include "forms/ControlTable.h"

namespace {

constexpr float kFontPoints = 9.0f;

}  // namespace

EnvConfigForm::EnvConfigForm(HostLink& link)
    : SystemPage(*this, link),
      GraphicsPage(*this, link),
      SoundPage(*this, link),
      TenkeyPage(*this, link),
      KeyboardPage(*this, link),
      JoypadPage(*this, link),
      MiscPage(*this, link),
      link_(link) {
    pages_ = {&SystemPage, &GraphicsPage, &SoundPage, &TenkeyPage, &KeyboardPage, &JoypadPage, &MiscPage};
    BuildFrame();
    KeyboardReach(link.KeyboardReach());
    FitTabToPages();
    Tab.SelectedIndexChanged += [this] { Tab_SelectedIndex(); };
    FormClosed += [this] { EnvConfigForm_FormClosed(); };
    Init();
}

EnvConfigForm::~EnvConfigForm() = default;

void EnvConfigForm::BuildFrame() {
    Name("EnvConfigForm");
    Text("環境設定");
    Font({forms::Font::UiFamily, kFontPoints});
    ClientSize({484, 464});
    DialogFrame(forms::FormBorderStyle::FixedDialog);
    // Shrunk to a small display, the dialog scrolls instead of cutting off its buttons.
    AutoScroll(true);

    forms::AddControls({
        {&Tab, this, "Tab", "", {12, 12, 460, 411}},
        {&OKButton, this, "OKButton", "OK", {235, 429, 75, 23}},
        {&CancelButton, this, "CancelButton", "キャンセル", {316, 429, 75, 23}},
        {&ApplyButton, this, "ApplyButton", "適用", {397, 429, 75, 23}},
    });
    for (EnvConfigPage* page : pages_) {
        if (!page->InTabs()) continue;
        page->TabIndex(static_cast<int>(Tab.Controls().Count()));
        Tab.Controls().Add(*page);
    }

    OKButton.Click += [this](forms::Control&) { OKButton_Click(); };
    CancelButton.Click += [this](forms::Control&) { CancelButton_Click(); };
    ApplyButton.Click += [this](forms::Control&) { ApplyButton_Click(); };
}

void EnvConfigForm::KeyboardReach(bool reach) {
    for (TenkeyButton& button : TenkeyPage._TenkeyButton) button.KeyboardReach(reach);
    for (KeyboardButton& button : KeyboardPage._KeyboardButton) button.KeyboardReach(reach);
    for (JoypadButton& button : JoypadPage._JoypadButton) button.KeyboardReach(reach);
}

// The pages are laid out for the desktop's row of 18 pixels; where the
// toolkit's row of tabs or its border is larger, the tab control grows until
// its page area holds every page's controls (those of a page outside the
// tabs too), and the dialog grows with it, the buttons under the tabs
// keeping their places at its bottom right.
void EnvConfigForm::FitTabToPages() {
    forms::Size needed;
    auto hold = [&needed](const forms::Control& page) {
        for (const forms::Control* control : page.Controls()) {
            needed.Width = std::max(needed.Width, control->Bounds().Right());
            needed.Height = std::max(needed.Height, control->Bounds().Bottom());
        }
    };
    for (const EnvConfigPage* page : pages_) hold(*page);
    const forms::Rectangle pages = Tab.DisplayRectangle();
    const int wider = std::max(needed.Width - pages.Width, 0);
    const int taller = std::max(needed.Height - pages.Height, 0);
    Tab.Size({Tab.Width() + wider, Tab.Height() + taller});
    for (forms::Control* button : {&OKButton, &CancelButton, &ApplyButton})
        button->Location({button->Location().X + wider, button->Location().Y + taller});
    ClientSize({ClientSize().Width + wider, ClientSize().Height + taller});
    for (EnvConfigPage* page : pages_)
        if (!page->InTabs()) page->Bounds(Tab.DisplayRectangle());
}

void EnvConfigForm::Init() {
    // A dialog made while the library is not running has nothing to show.
    if (!link_.Alive()) return;
    for (EnvConfigPage* page : pages_) page->Init(link_.Record());
    SwitchCaptureKeysOff();
}

// The host's capture hotkeys stay off while the dialog is open; it sees 0 in
// the record while it is told so. The record then takes the keys back as the
// hotkey boxes hold them.
void EnvConfigForm::SwitchCaptureKeysOff() {
    EnvConfig& config = link_.Record();
    config.ScreenCaptureKeyCode(0);
    config.MovieCaptureKeyCode(0);
    link_.Announce(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_SCREENCAPTURE_KEY, 0);
    link_.Announce(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_MOVIECAPTURE_KEY, 0);
    if (!link_.Alive()) return;
    link_.Record().ScreenCaptureKeyCode(MiscPage.ScreenCaptureHotkey.Hotkey());
    link_.Record().MovieCaptureKeyCode(MiscPage.MovieCaptureHotkey.Hotkey());
}

void EnvConfigForm::Apply() {
    for (const EnvConfigPage* page : pages_) {
        uint32_t soundReinit = 0;
        for (const SettingBinding& binding : page->Bindings()) {
            // A host that ended the library inside an announcement gets no more.
            if (!link_.Alive()) return;
            const ApplyRow& row = binding.Apply;
            EnvConfig& config = link_.Record();
            if (!row.Differs(config)) continue;
            if (row.Store) row.Store(config);
            soundReinit |= row.SoundReinit;
            if (row.Announce) row.Announce();
        }
        if (soundReinit != 0) SendSoundReinit(soundReinit);
    }
}

// Once after the page whose values need it, before the pages after it: the
// host re-initialises its sound once for all that changed.
void EnvConfigForm::SendSoundReinit(uint32_t flags) {
    if (!link_.Alive()) return;
    link_.Send(KAPLIB_UI_EVENT_SOUND_REINIT, flags, static_cast<intptr_t>(Handle()));
}

void EnvConfigForm::OKButton_Click() {
    Apply();
    Close();
}

void EnvConfigForm::CancelButton_Click() { Close(); }

void EnvConfigForm::ApplyButton_Click() {
    Apply();
    for (EnvConfigPage* page : pages_) page->PullOnApply();
}

void EnvConfigForm::Tab_SelectedIndex() {
    for (EnvConfigPage* page : pages_) page->PullOnApply();
}

// Every way of closing ends here: the host gets its capture hotkeys back.
void EnvConfigForm::EnvConfigForm_FormClosed() {
    if (!link_.Alive()) return;
    link_.Announce(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_SCREENCAPTURE_KEY,
                   static_cast<intptr_t>(link_.Record().ScreenCaptureKeyCode()));
    if (!link_.Alive()) return;
    link_.Announce(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_MOVIECAPTURE_KEY,
                   static_cast<intptr_t>(link_.Record().MovieCaptureKeyCode()));
}
