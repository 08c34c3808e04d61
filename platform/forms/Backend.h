#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Drawing.h"
#include "ToolStrip.h"

namespace forms {

class Form;
class Timer;
enum class FormBorderStyle;
enum class MessageBoxButtons;
enum class MessageBoxIcon;
enum class DialogResult;

// The toolkit under the widget model: real windows (Qt) or none (headless).
// One backend serves the process; it is chosen before the first window.
class Backend {
public:
    virtual ~Backend() = default;

    // The installed backend, or the default one of the linked backend.
    static Backend& Current();
    static void Install(std::unique_ptr<Backend> backend);

    virtual int DefaultStripHeight(StripKind kind) = 0;
    virtual Size PrimaryDisplaySize() = 0;
    // The frame that the border style adds around the client area.
    virtual Padding FrameInsets(FormBorderStyle style) = 0;

    // Creates the form's native window and the peers of its controls;
    // returns the native handle, never 0.
    virtual uintptr_t CreateHandle(Form& form) = 0;
    // The form was shown or hidden.
    virtual void VisibleChanged(Form& form) = 0;
    // Gives the timer its peer.
    virtual void AttachTimer(Timer& timer) = 0;

    virtual DialogResult ShowMessageBox(const std::string& text, const std::string& caption,
                                        MessageBoxButtons buttons, MessageBoxIcon icon) = 0;
    // Counted show and hide of the mouse pointer.
    virtual void ShowCursor(bool show) = 0;
    // Win32-style key state of a virtual key: the top bit of the 16-bit
    // value means down.
    virtual int16_t KeyState(int virtualKey) = 0;
};

// Defined by the backend linked into the program.
std::unique_ptr<Backend> CreateDefaultBackend();

}  // namespace forms
