#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "forms/Backend.h"
#include "forms/FileDialog.h"
#include "forms/MessageBox.h"
#include "forms/Timer.h"
#include "forms/ToolStrip.h"

namespace headless {

// One notification a peer received: which object, what changed.
struct ChangeRecord {
    const forms::Component* Source;
    forms::Prop Prop;
};

// One message box as the user saw it.
struct MessageBoxRecord {
    std::string Text;
    std::string Caption;
    forms::MessageBoxButtons Buttons;
    forms::MessageBoxIcon Icon;
};

// One folder chooser as the user saw it; open until it is answered.
struct FolderBrowserRecord {
    std::string Description;
    bool ShowNewFolderButton;
    std::string SelectedPath;
    const forms::Form* Owner;
    bool Open = true;
};

// One file dialog as the user saw it.
struct FileDialogRecord {
    bool Save;
    std::string Title;
    std::string Filter;
    int FilterIndex;
    const forms::Form* Owner;
    bool CheckFileExists;
    bool OverwritePrompt;
};

// A backend without a display: deterministic geometry, a virtual clock for
// timers, scripted answers for modal boxes and a record of them.
class HeadlessBackend : public forms::Backend {
public:
    HeadlessBackend();
    ~HeadlessBackend() override;

    // The installed headless backend; installs one when another or none is.
    static HeadlessBackend& Install();

    // Settings of the simulated desktop.
    void SetPrimaryDisplaySize(forms::Size size) { display_ = size; }
    void SetStripHeight(forms::StripKind kind, int height) { stripHeights_[kind] = height; }
    void SetFrameInsets(forms::FormBorderStyle style, forms::Padding insets) { frames_[style] = insets; }
    // The desktop's scale, for every window.
    void SetDevicePixelRatio(double ratio) { devicePixelRatio_ = ratio; }
    void SetTabPageInsets(forms::Padding insets) { tabPages_ = insets; }
    // A shown form becomes the active window, as on a desktop.
    void SetActivateOnShow(bool activate) { activateOnShow_ = activate; }

    // The virtual clock: fires every due tick of the enabled timers in order.
    void Advance(int milliseconds);
    int64_t Now() const { return now_; }

    // Answers for the next message boxes, in order; without one a box is
    // answered with a function if set, else with No (or OK for an OK box).
    void QueueAnswer(forms::DialogResult answer) { answers_.push_back(answer); }
    // Acts like the user while a box is open: it may call back into the
    // library and returns the answer.
    void OnMessageBox(std::function<forms::DialogResult(const MessageBoxRecord&)> handler) {
        onBox_ = std::move(handler);
    }
    const std::vector<MessageBoxRecord>& MessageBoxes() const { return boxes_; }
    void ClearMessageBoxes() { boxes_.clear(); }

    // Folder choosers do not block: every one shown stays open until the
    // test answers it, in any order and at any time, also after the window
    // that opened it has gone. Confirming runs as the desktop's input does.
    const std::vector<FolderBrowserRecord>& FolderBrowsers() const { return folderBrowsers_; }
    void ConfirmFolderBrowser(size_t index, const std::string& path);
    void CancelFolderBrowser(size_t index);

    // What the user does in the next file dialogs, in order: the script
    // picks a file (FileName) and answers OK, or answers Cancel. A dialog
    // without a script is cancelled.
    void QueueFileDialog(std::function<forms::DialogResult(forms::FileDialog&)> script) {
        fileScripts_.push_back(std::move(script));
    }
    const std::vector<FileDialogRecord>& FileDialogs() const { return fileDialogs_; }

    // What the user does while a modal form is open: the next script in the
    // queue acts on the form that opens (it may open nested dialogs, which
    // take the scripts after it). A form still open after its script, or
    // without one, is closed by its close box, and hidden when that is
    // cancelled.
    void QueueDialog(std::function<void(forms::Form&)> script) { dialogs_.push_back(std::move(script)); }
    size_t PendingDialogs() const { return dialogs_.size(); }
    // The forms open modally now, innermost last.
    const std::vector<forms::Form*>& ModalForms() const { return modal_; }

    // Every notification the peers received, in order, while recording
    // (off at first).
    void RecordChanges(bool record) { recording_ = record; }
    const std::vector<ChangeRecord>& Changes() const { return changes_; }
    void ClearChanges() { changes_.clear(); }
    // Whether the object's peer was told of prop since the last clear.
    bool WasNotified(const forms::Component& source, forms::Prop prop) const;

    // Counted pointer: visible while the count is not negative.
    int CursorCount() const { return cursorCount_; }
    bool CursorVisible() const { return cursorCount_ >= 0; }

    void SetKeyDown(int virtualKey, bool down) { keysDown_[virtualKey] = down; }

    // Backend
    int DefaultStripHeight(forms::StripKind kind) override;
    forms::Size PrimaryDisplaySize() override { return display_; }
    forms::Padding FrameInsets(forms::FormBorderStyle style) override;
    double DevicePixelRatio(const forms::Form&) override { return devicePixelRatio_; }
    forms::Padding TabPageInsets(const forms::Font&) override { return tabPages_; }
    std::unique_ptr<forms::Peer> CreatePeer(forms::Component& component) override;
    uintptr_t NativeHandle(forms::Form& form) override;
    void RunModal(forms::Form& form) override;
    forms::DialogResult ShowMessageBox(const std::string& text, const std::string& caption,
                                       forms::MessageBoxButtons buttons, forms::MessageBoxIcon icon) override;
    void ShowFolderBrowser(const forms::FolderBrowserDialog& dialog, const forms::Form* owner,
                           std::function<void(const std::string& path)> confirmed) override;
    forms::DialogResult ShowFileDialog(forms::FileDialog& dialog) override;
    void ShowCursor(bool show) override { cursorCount_ += show ? 1 : -1; }
    int16_t KeyState(int virtualKey) override;

    // Used by the peers.
    void TimerChanged(forms::Timer* timer);
    void TimerGone(forms::Timer* timer);
    void FormShown(forms::Form& form);
    void Record(const forms::Component& source, forms::Prop prop);

private:
    struct Schedule {
        int64_t due;
        uint64_t order;
    };

    forms::Size display_{1920, 1080};
    double devicePixelRatio_ = 1;
    std::map<forms::StripKind, int> stripHeights_;
    std::map<forms::FormBorderStyle, forms::Padding> frames_;
    // The desktop's tab control with one row of tabs in its dialog font.
    forms::Padding tabPages_{4, 22, 4, 4};
    bool activateOnShow_ = true;
    uintptr_t nextHandle_ = 0x10000;
    int64_t now_ = 0;
    uint64_t timerOrder_ = 0;
    std::map<forms::Timer*, Schedule> timers_;
    std::deque<forms::DialogResult> answers_;
    std::function<forms::DialogResult(const MessageBoxRecord&)> onBox_;
    std::vector<MessageBoxRecord> boxes_;
    std::deque<std::function<forms::DialogResult(forms::FileDialog&)>> fileScripts_;
    std::vector<FileDialogRecord> fileDialogs_;
    std::vector<FolderBrowserRecord> folderBrowsers_;
    std::vector<std::function<void(const std::string&)>> folderAnswers_;
    int cursorCount_ = 0;
    std::map<int, bool> keysDown_;
    std::deque<std::function<void(forms::Form&)>> dialogs_;
    std::vector<forms::Form*> modal_;
    bool recording_ = false;
    std::vector<ChangeRecord> changes_;
};

}  // namespace headless
