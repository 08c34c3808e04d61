/*
 * Decides when the game pauses, when the pointer hides, and what keys and the closing commands do.
 * Two flags carry the pause: _Window.Pause is the user's own wish, Status.Pause the state in
 * force. Menus, dialogs and a lost activation pause automatically and touch just the second, so
 * AutomaticResume can undo them without ending a pause the user wanted. In full screen
 * HideMouseCursor arms a countdown, MouseTimer runs it down, and mouse movement rearms it.
 */
#include "MainForm.h"

#include "forms/Cursor.h"
#include "forms/MessageBox.h"
#include "settings/EnvConfig.h"
#include "settings/Library.h"
#include "win32/User32.h"

namespace {

// Counts calls of MouseTimer, not a time: from 5, the fifth call reaches 0 and hides the pointer.
constexpr int32_t kHideTicks = 5;
constexpr uint32_t kDebugMessage = KAPLIB_DEBUG_MESSAGE;

}  // namespace

// Without a settings record the answer is false, so the game pauses when the window loses
// activation.
bool MainForm::BackgroundRun() const { return library_.Record() != nullptr && library_.Record()->BackgroundRun(); }

void MainForm::RequestPause(bool pause) {
    // The state changes only once the host agrees. After a refused pause Status.Pause stays false
    // and AutomaticResume has nothing to undo.
    if (Request(KAPLIB_UI_EVENT_MENU, KAPLIB_UI_MENU_PAUSE, pause ? 1 : 0))
        SetStatus(KAPLIB_UI_STATUS_TYPE_PAUSE, pause ? KAPLIB_UI_STATUS_ACTIVE : KAPLIB_UI_STATUS_INACTIVE);
}

void MainForm::AutomaticPause() {
    if (!Status.Pause) RequestPause(true);
}

void MainForm::AutomaticResume() {
    if (!_Window.Pause && Status.Pause) RequestPause(false);
}

void MainForm::DropPauseAndResume() {
    // The wish must be cleared first, because AutomaticResume does nothing while it is set.
    _Window.Pause = false;
    AutomaticResume();
}

void MainForm::MainMenu_Active() {
    Send(KAPLIB_UI_EVENT_MENU, KAPLIB_UI_MENU_MOUSE, 0);
    _Window.Menu = true;
    AutomaticPause();
}

void MainForm::MainMenu_Deactive() {
    _Window.Menu = false;
    AutomaticResume();
}

void MainForm::MainForm_Activated() {
    _Window.Active = true;
    if (!BackgroundRun()) AutomaticResume();
    HideMouseCursor();
}

void MainForm::MainForm_Deactivate() {
    ShowMouseCursor();
    _Window.Active = false;
    if (!BackgroundRun() && !_Window.Pause) AutomaticPause();
}

void MainForm::PauseMenuItem_Click() {
    // The host is asked only while wish and state agree. With a menu open the game is already
    // paused automatically, so state is true and wish false: the click then just sets the wish,
    // and AutomaticResume leaves the game paused when the menu closes.
    if ((BackgroundRun() || _Window.Active) && _Window.Pause == Status.Pause) {
        const bool pause = !_Window.Pause;
        RequestPause(pause);
    }
    _Window.Pause = !_Window.Pause;
}

void MainForm::PauseLabel_Click() { PauseMenuItem_Click(); }

void MainForm::PauseStatus_Click() { PauseMenuItem_Click(); }

void MainForm::EnableMouseMenu(bool enable) {
    MouseMenuItem->Visible(enable);
    MouseMenuItem->Enabled(enable);
}

void MainForm::InitMouseMenu() { EnableMouseMenu(false); }

void MainForm::MouseMenuItem_Click() {
    // The enabled test is needed here because Alt+Backspace, the right Ctrl key and
    // ShowMouseCursor call this directly, without going through the menu.
    if (!MouseMenuItem->Enabled() || !Registered(KAPLIB_UI_EVENT_MENU)) return;
    MouseCursor.Capture = !MouseCursor.Capture;
    Send(KAPLIB_UI_EVENT_MENU, KAPLIB_UI_MENU_MOUSE, MouseCursor.Capture ? 1 : 0);
}

void MainForm::ShowPointer() {
    forms::Cursor::Show();
    // Callers test Hiding before they call ShowPointer or HidePointer, which keeps each Hide
    // matched by one Show.
    MouseCursor.Hiding = false;
}

void MainForm::HidePointer() {
    forms::Cursor::Hide();
    MouseCursor.Hiding = true;
}

void MainForm::HideMouseCursor() {
    MouseCursor.HideCnt = kHideTicks;
    if (!MouseCursor.Timer->Enabled()) MouseCursor.Timer->Start();
}

void MainForm::ShowMouseCursor() {
    // The click is a toggle, so it may be called only while capture is on; otherwise it would
    // start one.
    if (MouseCursor.Capture) MouseMenuItem_Click();
    if (MouseCursor.Timer->Enabled()) MouseCursor.Timer->Stop();
    MouseCursor.HideCnt = kHideTicks;
    if (MouseCursor.Hiding) ShowPointer();
}

void MainForm::MouseTimer() {
    // Activation starts the timer for a normal window too; there its ticks have no effect.
    if (!IsFullScreen() || MouseCursor.Hiding) return;
    // Testing for zero first keeps a finished countdown from running below it.
    if (MouseCursor.HideCnt != 0 && --MouseCursor.HideCnt == 0) HidePointer();
}

void MainForm::MainForm_MouseMove(const forms::MouseEventArgs& e) {
    const bool moved = e.X != MouseCursor.Position.X || e.Y != MouseCursor.Position.Y;
    if (MouseCursor.Capture && moved) {
        const int32_t state = win32::GetKeyState(forms::Keys::RControlKey);
        // The top bit of the key state means the key is down: moving the mouse with right Ctrl
        // held releases the capture.
        if ((static_cast<uint32_t>(state) & 0x80000000u) != 0) MouseMenuItem_Click();
    }
    if (IsFullScreen()) {
        MouseCursor.HideCnt = kHideTicks;
        if (MouseCursor.Hiding) ShowPointer();
        // The menu bar comes down while the pointer is in the band at the top.
        if (e.Y < MainMenu.Height()) {
            // Stopped so that the pointer does not vanish while the user is at the menu. Leaving
            // the band starts the timer again.
            if (MouseCursor.Timer->Enabled()) MouseCursor.Timer->Stop();
            if (!MainMenu.Visible()) MainMenu.Visible(true);
        } else {
            if (MainMenu.Visible()) MainMenu.Visible(false);
            if (!MouseCursor.Timer->Enabled()) MouseCursor.Timer->Start();
        }
    }
    // Stored last, as the test for movement above needs the previous position.
    MouseCursor.Position.X = e.X;
    MouseCursor.Position.Y = e.Y;
}

void MainForm::FocusDriveTool() {
    if (!DriveTool.Focused()) DriveTool.Focus();
}

void MainForm::MainForm_MouseClick(const forms::MouseEventArgs&) { FocusDriveTool(); }

void MainForm::MainForm_KeyDown(forms::KeyEventArgs& e) {
    if (e.Alt()) {
        switch (e.KeyCode()) {
        case forms::Keys::Back: MouseMenuItem_Click(); break;
        case forms::Keys::Return:
            // Alt+Enter leaves full screen for the VGA size whatever the zoom was before, unlike
            // ApplyFullScreen, which returns to the kept ratio.
            if (IsFullScreen())
                WindowVGAMenuItem_Click();
            else
                FullScreenMenuItem_Click();
            break;
        case forms::Keys::E: ExitMenuItem_Click(); break;
        case forms::Keys::P: PauseMenuItem_Click(); break;
        case forms::Keys::R: RestartMenuItem_Click(); break;
        case forms::Keys::S: EnvConfigMenuItem_Click(); break;
        default: break;
        }
    }
    // Every key stops here: the game owns the keyboard.
    e.SuppressKeyPress(true);
}

void MainForm::_KeyDown(forms::KeyEventArgs& e) {
    FocusDriveTool();
    MainForm_KeyDown(e);
}

void MainForm::_KeyUp(forms::KeyEventArgs&) {}

void MainForm::RestartMenuItem_Click() {
    // Pauses before the dialog, which holds up this method until it is answered.
    AutomaticPause();
    const auto answer = forms::MessageBox::Show("タイトルに戻ります", "リセット", forms::MessageBoxButtons::YesNo,
                                                forms::MessageBoxIcon::Question);
    if (answer == forms::DialogResult::Yes && Request(KAPLIB_UI_EVENT_MENU, KAPLIB_UI_MENU_RESET, 0))
        DropPauseAndResume();
    // Undoes the automatic pause after a No or a refusal. After an accepted reset the pause has
    // normally been lifted already.
    AutomaticResume();
}

void MainForm::ExitMenuItem_Click() { Close(); }

void MainForm::MainForm_Closing(forms::FormClosingEventArgs& e) {
    // The toolkit's own closing is cancelled whatever the answer; after a Yes the window ends
    // through MainForm_Closed.
    e.Cancel = true;
    AutomaticPause();
    const auto answer = forms::MessageBox::Show("ゲームを終了します", "終了", forms::MessageBoxButtons::YesNo,
                                                forms::MessageBoxIcon::Question);
    if (answer == forms::DialogResult::Yes) {
        Send(KAPLIB_UI_EVENT_MENU, KAPLIB_UI_MENU_EXIT, 0);
        MainForm_Closed();
    } else {
        AutomaticResume();
    }
}

void MainForm::MainForm_Closed() {
    library_.WindowClosed(this);
    // WM_QUIT ends the message loop. The form object itself lives on, as UI holds it until the
    // next Init or Term.
    win32::PostMessage(Handle(), win32::WM_QUIT, 0, 0);
}

void MainForm::DebugToolStripMenuItem_Click() { win32::PostMessage(Handle(), kDebugMessage, 0, 0); }

void MainForm::DisableSaveFileManager() { SaveFileManagerMenuItem->Visible(false); }
