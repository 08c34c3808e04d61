#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Component.h"
#include "Drawing.h"

namespace forms {

class Control;
class FileDialog;
class FolderBrowserDialog;
class Form;
struct Font;
enum class FormBorderStyle;
enum class MessageBoxButtons;
enum class MessageBoxIcon;
enum class DialogResult;
enum class StripKind;

// The toolkit under the widget model: real windows (Qt) or none (headless).
// One backend serves the process; it is chosen before the first window.
class Backend {
public:
    virtual ~Backend() = default;

    // The installed backend, or the default one of the linked backend.
    static Backend& Current();
    // The installed backend, null while none is.
    static Backend* Existing();
    static void Install(std::unique_ptr<Backend> backend);

    // The one seam to the toolkit: makes the peer of a model object by its
    // kind. Controls get theirs when their form's native window is made,
    // or when they join a tree that has one; timers when they are made.
    virtual std::unique_ptr<Peer> CreatePeer(Component& component) = 0;
    // Gives a control and its descendants their peers, and takes them away
    // again, parents first.
    void CreatePeers(Control& root);
    void DestroyPeers(Control& root);
    // The peers of a control and its descendants were made, in a form that
    // has its native window: the toolkit takes in the form's tab order.
    virtual void PeersCreated(Control& root) { (void)root; }
    // The native handle of a form whose peer exists; never 0.
    virtual uintptr_t NativeHandle(Form& form) = 0;
    // Runs a nested loop while a modal form is shown.
    virtual void RunModal(Form& form) = 0;
    // Called once windows were released outside every handler: the toolkit
    // takes in, without waiting, what the window system still queued for
    // them, so that nothing piles up for a host that does not run its loop
    // again. Timers and input wait for the host's loop.
    virtual void Settle() {}

    // The height a strip of this kind has before its peer measures it.
    virtual int DefaultStripHeight(StripKind kind) = 0;
    virtual Size PrimaryDisplaySize() = 0;
    // The frame that the border style adds around the client area.
    virtual Padding FrameInsets(FormBorderStyle style) = 0;
    // How many of the desktop's device pixels one unit of the model takes in
    // the form's native window (2 on a desktop scaled by 2, 1.5 at 150 %);
    // for a form without one, on the screen where it will be shown.
    virtual double DevicePixelRatio(const Form& form) = 0;
    // Where a tab control's pages lie within its bounds: under the row of
    // tabs in this font, and inside the border.
    virtual Padding TabPageInsets(const Font& font) = 0;

    virtual DialogResult ShowMessageBox(const std::string& text, const std::string& caption,
                                        MessageBoxButtons buttons, MessageBoxIcon icon) = 0;
    // Shows a file dialog modally over its owner: OK with the chosen file in
    // its FileName, or Cancel.
    virtual DialogResult ShowFileDialog(FileDialog& dialog) = 0;
    // Shows a folder chooser that belongs to its owner (none when null),
    // without blocking anything, and returns at once; confirmed runs on this
    // thread once the user has confirmed a folder.
    virtual void ShowFolderBrowser(const FolderBrowserDialog& dialog, const Form* owner,
                                   std::function<void(const std::string& path)> confirmed) = 0;
    // Counted show and hide of the mouse pointer.
    virtual void ShowCursor(bool show) = 0;
    // Win32-style key state of a virtual key: the top bit of the 16-bit
    // value means down.
    virtual int16_t KeyState(int virtualKey) = 0;

private:
    void CreatePeersOf(Control& root);
};

// Defined by the backend linked into the program.
std::unique_ptr<Backend> CreateDefaultBackend();

}  // namespace forms
