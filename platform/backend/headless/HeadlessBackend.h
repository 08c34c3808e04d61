#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "forms/Backend.h"
#include "forms/MessageBox.h"

namespace headless {

// One message box as the user saw it.
struct MessageBoxRecord {
    std::string Text;
    std::string Caption;
    forms::MessageBoxButtons Buttons;
    forms::MessageBoxIcon Icon;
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

    // Counted pointer: visible while the count is not negative.
    int CursorCount() const { return cursorCount_; }
    bool CursorVisible() const { return cursorCount_ >= 0; }

    void SetKeyDown(int virtualKey, bool down) { keysDown_[virtualKey] = down; }

    // Backend
    int DefaultStripHeight(forms::StripKind kind) override;
    forms::Size PrimaryDisplaySize() override { return display_; }
    forms::Padding FrameInsets(forms::FormBorderStyle style) override;
    uintptr_t CreateHandle(forms::Form& form) override;
    void VisibleChanged(forms::Form& form) override;
    void AttachTimer(forms::Timer& timer) override;
    forms::DialogResult ShowMessageBox(const std::string& text, const std::string& caption,
                                       forms::MessageBoxButtons buttons, forms::MessageBoxIcon icon) override;
    void ShowCursor(bool show) override { cursorCount_ += show ? 1 : -1; }
    int16_t KeyState(int virtualKey) override;

    // Used by the timers' peers.
    void TimerChanged(forms::Timer* timer);
    void TimerGone(forms::Timer* timer);

private:
    struct Schedule {
        int64_t due;
        uint64_t order;
    };

    forms::Size display_{1920, 1080};
    std::map<forms::StripKind, int> stripHeights_;
    std::map<forms::FormBorderStyle, forms::Padding> frames_;
    bool activateOnShow_ = true;
    uintptr_t nextHandle_ = 0x10000;
    int64_t now_ = 0;
    uint64_t timerOrder_ = 0;
    std::map<forms::Timer*, Schedule> timers_;
    std::deque<forms::DialogResult> answers_;
    std::function<forms::DialogResult(const MessageBoxRecord&)> onBox_;
    std::vector<MessageBoxRecord> boxes_;
    int cursorCount_ = 0;
    std::map<int, bool> keysDown_;
};

}  // namespace headless
