#include "TimerPeer.h"

#include <algorithm>

#include <QTimer>

namespace qtbackend {

TimerPeer::TimerPeer(forms::Timer& timer) : timer_(timer), clock_(new QTimer) {
    connect(clock_, &QTimer::timeout, this, [this] { gate_.Feed([this] { timer_.PerformTick(); }); });
    Changed(forms::Prop::Interval);
}

TimerPeer::~TimerPeer() { Release(clock_); }

void TimerPeer::Changed(forms::Prop) {
    // A new interval restarts a running QTimer, as it does the model's.
    const int interval = std::max(timer_.Interval(), 1);
    if (clock_->interval() != interval) clock_->setInterval(interval);
    if (timer_.Enabled() && !clock_->isActive()) clock_->start();
    if (!timer_.Enabled() && clock_->isActive()) clock_->stop();
}

}  // namespace qtbackend
