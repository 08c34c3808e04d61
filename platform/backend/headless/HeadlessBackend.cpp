#include "HeadlessBackend.h"

#include <algorithm>

#include "forms/Form.h"
#include "forms/Timer.h"

namespace headless {
namespace {

class TimerPeer : public forms::Peer {
public:
    TimerPeer(HeadlessBackend& backend, forms::Timer& timer) : backend_(backend), timer_(timer) {}
    ~TimerPeer() override { backend_.TimerGone(&timer_); }
    void Changed(forms::Prop) override { backend_.TimerChanged(&timer_); }

private:
    HeadlessBackend& backend_;
    forms::Timer& timer_;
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
    HeadlessBackend& ref = *backend;
    forms::Backend::Install(std::move(backend));
    return ref;
}

int HeadlessBackend::DefaultStripHeight(forms::StripKind kind) { return stripHeights_[kind]; }

forms::Padding HeadlessBackend::FrameInsets(forms::FormBorderStyle style) { return frames_[style]; }

uintptr_t HeadlessBackend::CreateHandle(forms::Form&) { return nextHandle_++; }

void HeadlessBackend::VisibleChanged(forms::Form& form) {
    if (!activateOnShow_) return;
    if (form.Visible())
        form.PerformActivated();
    else
        form.PerformDeactivate();
}

void HeadlessBackend::AttachTimer(forms::Timer& timer) { timer.SetPeer(std::make_unique<TimerPeer>(*this, timer)); }

void HeadlessBackend::TimerChanged(forms::Timer* timer) {
    if (timer->Enabled()) {
        // Starting a timer, or changing its interval, begins a new interval.
        timers_[timer] = {now_ + std::max(timer->Interval(), 1), timerOrder_++};
    } else {
        timers_.erase(timer);
    }
}

void HeadlessBackend::TimerGone(forms::Timer* timer) { timers_.erase(timer); }

void HeadlessBackend::Advance(int milliseconds) {
    const int64_t end = now_ + milliseconds;
    for (;;) {
        auto next = std::min_element(timers_.begin(), timers_.end(), [](const auto& a, const auto& b) {
            return a.second.due != b.second.due ? a.second.due < b.second.due : a.second.order < b.second.order;
        });
        if (next == timers_.end() || next->second.due > end) break;
        forms::Timer* timer = next->first;
        now_ = next->second.due;
        next->second = {now_ + std::max(timer->Interval(), 1), timerOrder_++};
        timer->PerformTick();
    }
    now_ = end;
}

forms::DialogResult HeadlessBackend::ShowMessageBox(const std::string& text, const std::string& caption,
                                                    forms::MessageBoxButtons buttons, forms::MessageBoxIcon icon) {
    boxes_.push_back({text, caption, buttons, icon});
    MessageBoxRecord record = boxes_.back();
    if (!answers_.empty()) {
        forms::DialogResult answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    if (onBox_) return onBox_(record);
    return buttons == forms::MessageBoxButtons::OK ? forms::DialogResult::OK : forms::DialogResult::No;
}

int16_t HeadlessBackend::KeyState(int virtualKey) {
    auto it = keysDown_.find(virtualKey);
    return it != keysDown_.end() && it->second ? static_cast<int16_t>(0x8000) : 0;
}


}  // namespace headless

std::unique_ptr<forms::Backend> forms::CreateDefaultBackend() { return std::make_unique<headless::HeadlessBackend>(); }
