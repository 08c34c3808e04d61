/*
 * Simulates a desktop without a display, so that code built on the forms library can run with no
 * user present. The peers it creates pass each property change on to the change record, the timer
 * schedule and form activation. Message boxes, file dialogs and modal forms take their outcome
 * from queues, which have to be filled before the call that opens them; folder choosers stay open
 * until they are answered by index. Time stands still except in Advance, which runs the due timers
 * on the calling thread.
 */
#include "HeadlessBackend.h"

#include <algorithm>

#include "forms/Dispatch.h"
#include "forms/FolderBrowserDialog.h"
#include "forms/Form.h"
#include "forms/SaveFileDialog.h"
#include "forms/Timer.h"
#include "win32/JoystickSource.h"

namespace headless {
namespace {

// Records every notification; a form's peer also activates it when shown and
// a timer's schedules it on the virtual clock.
class RecordingPeer : public forms::Peer {
public:
    RecordingPeer(HeadlessBackend& backend, forms::Component& source, uintptr_t handle)
        : backend_(backend),
          source_(source),
          kind_(source.Kind()),
          timer_(kind_ == forms::Kind::Timer ? static_cast<forms::Timer*>(&source) : nullptr),
          handle_(handle) {}
    // The source is being destroyed: what it is was read while it was whole.
    ~RecordingPeer() override {
        // Without this, Advance would later tick a destroyed timer. The pointer serves only as a
        // map key here, so the dying object is not touched.
        if (timer_ != nullptr) backend_.TimerGone(timer_);
    }

    void Changed(forms::Prop prop) override {
        backend_.Record(source_, prop);
        switch (kind_) {
        // Called whatever the property was, so any notification from an enabled timer begins its
        // interval anew.
        case forms::Kind::Timer: backend_.TimerChanged(timer_); break;
        case forms::Kind::Form:
            if (prop == forms::Prop::Visible) backend_.FormShown(static_cast<forms::Form&>(source_));
            break;
        default: break;
        }
    }

    uintptr_t Handle() const { return handle_; }

private:
    // Used in the destructor too, so the backend has to outlive its peers.
    HeadlessBackend& backend_;
    forms::Component& source_;
    // Must stay declared before timer_, whose initialiser reads it: members are initialised in
    // declaration order.
    forms::Kind kind_;
    forms::Timer* timer_;
    uintptr_t handle_;
};

}  // namespace

HeadlessBackend::HeadlessBackend() {
    stripHeights_[forms::StripKind::Menu] = 24;
    stripHeights_[forms::StripKind::Status] = 22;
    stripHeights_[forms::StripKind::Tool] = 25;
    frames_[forms::FormBorderStyle::None] = {0, 0, 0, 0};
    frames_[forms::FormBorderStyle::FixedSingle] = {3, 26, 3, 3};
    frames_[forms::FormBorderStyle::FixedDialog] = {3, 26, 3, 3};
    frames_[forms::FormBorderStyle::Sizable] = {8, 31, 8, 8};
}

HeadlessBackend::~HeadlessBackend() = default;

HeadlessBackend& HeadlessBackend::Install() {
    auto backend = std::make_unique<HeadlessBackend>();
    // Taken before the move; it stays valid because moving the pointer hands over ownership and
    // leaves the object in place.
    HeadlessBackend& ref = *backend;
    forms::Backend::Install(std::move(backend));
    return ref;
}

// A kind without an entry gets one with height 0 from operator[].
int HeadlessBackend::DefaultStripHeight(forms::StripKind kind) { return stripHeights_[kind]; }

forms::Padding HeadlessBackend::FrameInsets(forms::FormBorderStyle style) { return frames_[style]; }

std::unique_ptr<forms::Peer> HeadlessBackend::CreatePeer(forms::Component& component) {
    // Only forms use up a number: the first gets 0x10000, the next 0x10001. Other components
    // report 0.
    const uintptr_t handle = component.Kind() == forms::Kind::Form ? nextHandle_++ : 0;
    return std::make_unique<RecordingPeer>(*this, component, handle);
}

uintptr_t HeadlessBackend::NativeHandle(forms::Form& form) {
    // The cast holds only for peers made by CreatePeer above, and the form must already have one.
    return static_cast<RecordingPeer*>(form.GetPeer())->Handle();
}

void HeadlessBackend::FormShown(forms::Form& form) {
    if (!activateOnShow_) return;
    if (form.Visible())
        form.PerformActivated();
    else
        form.PerformDeactivate();
}

void HeadlessBackend::Record(const forms::Component& source, forms::Prop prop) {
    // Only the address is kept, so an entry may outlive its component; WasNotified compares
    // addresses and never follows them.
    if (recording_) changes_.push_back({&source, prop});
}

bool HeadlessBackend::WasNotified(const forms::Component& source, forms::Prop prop) const {
    return std::any_of(changes_.begin(), changes_.end(),
                       [&](const ChangeRecord& c) { return c.Source == &source && c.Prop == prop; });
}

void HeadlessBackend::RunModal(forms::Form& form) {
    modal_.push_back(&form);
    if (!dialogs_.empty()) {
        // Taken off the queue before it runs, so that a modal form opened by the script finds the
        // next script and not this one again.
        auto script = std::move(dialogs_.front());
        dialogs_.pop_front();
        script(form);
    }
    if (form.Visible()) form.PerformClose();
    // Reached when a handler refused the close; hiding ensures that the modal call does not return
    // with the form still shown.
    if (form.Visible()) form.Hide();
    modal_.pop_back();
}

void HeadlessBackend::TimerChanged(forms::Timer* timer) {
    // The minimum of 1 keeps Advance finite: with an interval of 0 the timer would be due again at
    // the same instant for ever.
    if (timer->Enabled()) {
        // Starting a timer, or changing its interval, begins a new interval.
        timers_[timer] = {now_ + std::max(timer->Interval(), 1), timerOrder_++};
    } else {
        timers_.erase(timer);
    }
}

void HeadlessBackend::TimerGone(forms::Timer* timer) { timers_.erase(timer); }

// Jumps from one due time to the next, up to and including the end. Timers due together fire in
// the order they were scheduled: with A at 10 and B at 15, both started at 0, Advance(30) ticks A
// at 10, B at 15, A at 20, then B before A at 30, as B was rescheduled earlier.
void HeadlessBackend::Advance(int milliseconds) {
    const int64_t end = now_ + milliseconds;
    for (;;) {
        auto next = std::min_element(timers_.begin(), timers_.end(), [](const auto& a, const auto& b) {
            return a.second.due != b.second.due ? a.second.due < b.second.due : a.second.order < b.second.order;
        });
        if (next == timers_.end() || next->second.due > end) break;
        forms::Timer* timer = next->first;
        now_ = next->second.due;
        // Rescheduled before the tick, because the handler may stop, change or destroy the timer;
        // the iterator is not used afterwards.
        next->second = {now_ + std::max(timer->Interval(), 1), timerOrder_++};
        timer->PerformTick();
    }
    now_ = end;
}

forms::DialogResult HeadlessBackend::ShowMessageBox(const std::string& text, const std::string& caption,
                                                    forms::MessageBoxButtons buttons, forms::MessageBoxIcon icon) {
    boxes_.push_back({text, caption, buttons, icon});
    // A copy, since the handler may open further boxes or clear the list, which would invalidate a
    // reference into it.
    MessageBoxRecord record = boxes_.back();
    if (!answers_.empty()) {
        forms::DialogResult answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    if (onBox_) return onBox_(record);
    return buttons == forms::MessageBoxButtons::OK ? forms::DialogResult::OK : forms::DialogResult::No;
}

forms::DialogResult HeadlessBackend::ShowFileDialog(forms::FileDialog& dialog) {
    const auto* save = dynamic_cast<const forms::SaveFileDialog*>(&dialog);
    // Recorded before the script runs, so the entry shows the dialog as it was opened, not as the
    // script left it.
    fileDialogs_.push_back({save != nullptr, dialog.Title(), dialog.Filter(), dialog.FilterIndex(), dialog.Owner(),
                            dialog.CheckFileExists(), save != nullptr && save->OverwritePrompt()});
    if (fileScripts_.empty()) return forms::DialogResult::Cancel;
    auto script = std::move(fileScripts_.front());
    fileScripts_.pop_front();
    return script(dialog);
}

void HeadlessBackend::ShowFolderBrowser(const forms::FolderBrowserDialog& dialog, const forms::Form* owner,
                                        std::function<void(const std::string& path)> confirmed) {
    folderBrowsers_.push_back({dialog.Description(), dialog.ShowNewFolderButton(), dialog.SelectedPath(), owner});
    // Runs parallel to folderBrowsers_: both grow together and nothing is erased, so an index
    // stays valid.
    folderAnswers_.push_back(std::move(confirmed));
}

void HeadlessBackend::ConfirmFolderBrowser(size_t index, const std::string& path) {
    if (index >= folderBrowsers_.size() || !folderBrowsers_[index].Open) return;
    folderBrowsers_[index].Open = false;
    // Moved out first, because the callback may open another chooser and so reallocate the vector
    // that held it.
    const auto confirmed = std::move(folderAnswers_[index]);
    forms::Dispatch::Scope scope;
    confirmed(path);
}

void HeadlessBackend::CancelFolderBrowser(size_t index) {
    if (index >= folderBrowsers_.size()) return;
    folderBrowsers_[index].Open = false;
    // Releases whatever the callback captured; a later confirmation stops at the Open test.
    folderAnswers_[index] = nullptr;
}

int16_t HeadlessBackend::KeyState(int virtualKey) {
    auto it = keysDown_.find(virtualKey);
    // The top bit marks a key as down, as in the Win32 key state, so the result is negative
    // (-32768). The toggle bit is not simulated.
    return it != keysDown_.end() && it->second ? static_cast<int16_t>(0x8000) : 0;
}


}  // namespace headless

// Unlike Install, this hands the backend to the caller without installing it.
std::unique_ptr<forms::Backend> forms::CreateDefaultBackend() { return std::make_unique<headless::HeadlessBackend>(); }

// The backend's defaults live in the one object every program of the backend
// links. Tests install a joystick source when they want joysticks.
std::unique_ptr<win32::JoystickSource> win32::CreateDefaultJoystickSource() { return nullptr; }
