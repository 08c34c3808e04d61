/*
 * Ties a timer to the backend: the constructor creates its peer, and later changes go through
 * Assign.
 */
#include "Timer.h"

#include "Backend.h"

namespace forms {

Timer::Timer() { SetPeer(Backend::Current().CreatePeer(*this)); }

void Timer::Interval(int milliseconds) { Assign(interval_, milliseconds, Prop::Interval); }

void Timer::SetEnabled(bool enabled) { Assign(enabled_, enabled, Prop::Enabled); }

}  // namespace forms
