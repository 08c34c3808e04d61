#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "FuzzInput.h"
#include "kapui.h"

namespace forms {
class Control;
class FileDialog;
class Form;
enum class DialogResult;
}  // namespace forms
namespace headless {
class HeadlessBackend;
class HeadlessJoystickSource;
}  // namespace headless
class MainForm;

// A host program and its user, both played by one fuzz input on the headless
// desktop: the host calls the seven exports with codes and arguments across
// and beyond their ranges and answers every event as the input says, also
// calling back into the library from inside the callback; the user works the
// main window and every dialog it opens through the controls' entry points.
// Every buffer handed to the library is exactly as large as what it may write
// there, and every input is what a host or a window system could deliver, so
// that whatever the sanitizers or the checks here report is the library's.
class FuzzHost {
public:
    explicit FuzzHost(FuzzInput& input);
    ~FuzzHost();
    FuzzHost(const FuzzHost&) = delete;
    FuzzHost& operator=(const FuzzHost&) = delete;

    // Plays the input to its end.
    void Run();

    static FuzzHost& Current() { return *current_; }
    KAPLIB_RESULT Receive(int slot, KAPLIB_UI_EVENT event, void* arg1, void* arg2, void* arg3, void* arg4);

private:
    // The host's side.
    void HostCall(size_t call);
    void Init();
    void Term();
    void Attach();
    void Detach();
    void SetConfig();
    void GetConfig();
    void ReadEventTexts(KAPLIB_UI_EVENT event, void* arg1, void* arg2, void* arg3, void* arg4);
    void ReadText(const void* text);

    // The user's side: the main window, the dialogs, the devices.
    MainForm* Window();
    void UserAction(size_t action);
    void ClickMenu(MainForm& window);
    void ClickStripItem(MainForm& window);
    void Dialog(forms::Form& dialog);
    void Operate(forms::Control& control);
    void PressKey(forms::Control& target, bool down);
    void TypeKey(forms::Control& target);
    // While a box or file dialog of the system is open, the host's own
    // windows and the timers run.
    void Meanwhile(uint8_t what);
    void Advance();
    void MoveJoystick();
    void AnswerFolderBrowser();
    std::function<void(forms::Form&)> DialogScript();
    std::function<forms::DialogResult(forms::FileDialog&)> FileDialogScript();
    // Runs one piece of input as the window system delivers it: a dispatch
    // of the model, after which what the handlers released is gone. Tells
    // whether the windows seen before are still there.
    bool Feed(const std::function<void()>& input);

    static FuzzHost* current_;

    FuzzInput& in_;
    headless::HeadlessBackend* backend_ = nullptr;
    headless::HeadlessJoystickSource* joysticks_ = nullptr;
    // Bumped by every KAPUI_Init and KAPUI_Term: a window seen before may be
    // gone since.
    uint64_t generation_ = 0;
    MainForm* seen_ = nullptr;
    uint64_t seenGeneration_ = 0;
    int depth_ = 0;
    size_t steps_ = 0;
    volatile size_t textBytes_ = 0;
};
