#pragma once

#include "Control.h"

namespace forms {

enum class TickStyle { None, TopLeft, BottomRight, Both };

// A slider over a range of integers.
class TrackBar : public Control {
public:
    forms::Kind Kind() const override { return Kind::TrackBar; }
    bool Selectable() const override { return true; }

    int Minimum() const { return minimum_; }
    int Maximum() const { return maximum_; }
    // The range; a maximum below the minimum is raised to it, and the value
    // is kept inside.
    void SetRange(int minimum, int maximum);
    int TickFrequency() const { return tickFrequency_; }
    void TickFrequency(int frequency) { Assign(tickFrequency_, frequency, Prop::Range); }
    forms::TickStyle TickStyle() const { return tickStyle_; }
    void TickStyle(forms::TickStyle style) { Assign(tickStyle_, style, Prop::Range); }

    int Value() const { return value_; }
    // Taken into the range; raises no event (Scroll is the user's).
    void Value(int value);

    // The user moved the slider.
    Event<> Scroll;

    // User input: the user moves the slider to value.
    void PerformScroll(int value);

private:
    int minimum_ = 0;
    int maximum_ = 10;
    int tickFrequency_ = 1;
    forms::TickStyle tickStyle_ = TickStyle::BottomRight;
    int value_ = 0;
};

}  // namespace forms
