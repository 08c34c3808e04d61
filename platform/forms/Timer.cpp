#include "Timer.h"

#include "Backend.h"

namespace forms {

Timer::Timer() { Backend::Current().AttachTimer(*this); }

void Timer::Interval(int milliseconds) { Assign(interval_, milliseconds, Prop::Style); }

void Timer::SetEnabled(bool enabled) { Assign(enabled_, enabled, Prop::Enabled); }

}  // namespace forms
