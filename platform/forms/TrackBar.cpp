/*
 * Keeps a slider's value inside its range when either of them changes.
 */
#include "TrackBar.h"

#include <algorithm>

namespace forms {

void TrackBar::SetRange(int minimum, int maximum) {
    maximum = std::max(maximum, minimum);
    if (minimum_ == minimum && maximum_ == maximum) return;
    minimum_ = minimum;
    maximum_ = maximum;
    Notify(Prop::Range);
    // Clamped again to the new limits: a value of 8 becomes 5 when the range shrinks to 0..5.
    Value(value_);
}

void TrackBar::Value(int value) {
    Assign(value_, std::clamp(value, minimum_, maximum_), Prop::Value);
}

void TrackBar::PerformScroll(int value) {
    if (!EnabledInTree()) return;
    Value(value);
    // Raised even if the value stayed the same.
    Scroll.Raise();
}

}  // namespace forms
