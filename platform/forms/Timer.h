#pragma once

#include "Component.h"
#include "Event.h"

namespace forms {

// A timer whose ticks arrive on the window thread while it is enabled.
class Timer : public Component {
public:
    Timer();
    forms::Kind Kind() const override { return Kind::Timer; }

    int Interval() const { return interval_; }
    void Interval(int milliseconds);
    bool Enabled() const { return enabled_; }
    void Start() { SetEnabled(true); }
    void Stop() { SetEnabled(false); }

    Event<> Tick;

    // The backend's clock reports an elapsed interval.
    void PerformTick() {
        if (enabled_) Tick.Raise();
    }

private:
    void SetEnabled(bool enabled);

    int interval_ = 100;
    bool enabled_ = false;
};

}  // namespace forms
