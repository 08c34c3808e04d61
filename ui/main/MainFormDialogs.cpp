/*
 * Runs the main window's modal dialogs through one shared routine. OpenDialog builds a dialog,
 * publishes it in the member slot it was given, fits it to the display, pauses the game, shows the
 * dialog and then undoes those steps. The slot doubles as the guard against opening the same
 * dialog twice.
 */
#include <algorithm>

#include "MainForm.h"
#include "envconfig/EnvConfigForm.h"
#include "forms/Screen.h"
#include "savefile/SFManagerForm.h"

template <class Dialog>
void MainForm::OpenDialog(Dialog* MainForm::*slot, const std::function<void(Dialog&)>& closed) {
    // A window the host no longer holds opens nothing.
    if (this->*slot != nullptr || !Live()) return;
    auto dialog = std::make_unique<Dialog>(link_);
    this->*slot = dialog.get();
    FitToPrimaryDisplay(*dialog);
    AutomaticPause();
    // The host may have ended the library inside the pause request.
    if (Live()) {
        openDialogs_.push_back(dialog.get());
        dialog->ShowDialog(this);
        openDialogs_.erase(std::find(openDialogs_.begin(), openDialogs_.end(), dialog.get()));
    }
    // Called while the dialog still exists, because the callback reads its results, and also when
    // the dialog was built but never shown.
    if (closed) closed(*dialog);
    dialog->DestroyHandle();
    this->*slot = nullptr;
    AutomaticResume();
}

void MainForm::FitToPrimaryDisplay(forms::Form& dialog) {
    const forms::Rectangle display = forms::Screen::PrimaryBounds();
    auto center = [&] {
        dialog.StartPosition(forms::FormStartPosition::Manual);
        const forms::Size outer = dialog.OuterSize();
        dialog.Location({(display.Width - outer.Width) / 2, (display.Height - outer.Height) / 2});
    };
    if (dialog.OuterSize().Width > display.Width) {
        dialog.OuterSize({display.Width, dialog.OuterSize().Height});
        // Centred after the resize because the new outer size is measured: a width of 1000 on an
        // 800 display becomes 800, giving x = 0.
        center();
    }
    if (dialog.OuterSize().Height > display.Height) {
        dialog.OuterSize({dialog.OuterSize().Width, display.Height});
        center();
    }
}

void MainForm::CloseDialogs() {
    for (forms::Form* dialog : openDialogs_) dialog->Hide();
}

void MainForm::EnvConfigMenuItem_Click() { OpenDialog(&MainForm::Config); }

void MainForm::SaveFileManagerMenuItem_Click() {
    bool reset = false;
    OpenDialog<SFManagerForm>(&MainForm::Manager, [&](SFManagerForm& manager) { reset = manager.RequestReset(); });
    // Sent only after OpenDialog has returned, so the dialog is gone before the host resets.
    if (reset && Request(KAPLIB_UI_EVENT_MENU, KAPLIB_UI_MENU_RESET, 0)) DropPauseAndResume();
}

void MainForm::PressPrintScreenKey() {
    if (Config != nullptr) Config->PressPrintScreenKey();
}
