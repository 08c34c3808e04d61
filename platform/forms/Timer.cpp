#include "Timer.h"

#include "Backend.h"

namespace forms {

Timer::Timer() { Backend::Current().AttachTimer(*this); }

void Timer::Interval(int milliseconds) {
    if (interval_ == milliseconds) return;
    interval_ = milliseconds;
    Notify(Prop::Style);
}

void Timer::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Notify(Prop::Enabled);
}

}  // namespace forms
