#pragma once

#include "Button.h"
#include "Graphics.h"

namespace forms {

// A push button that paints itself: the backend draws nothing of it and
// raises Paint whenever the button is to be drawn.
class OwnerDrawButton : public Button {
public:
    forms::Kind Kind() const override { return Kind::OwnerDrawButton; }

    Event<PaintEventArgs&> Paint;

    // The backend paints the button on a surface of its client area.
    void PerformPaint(Graphics& graphics) {
        PaintEventArgs e{graphics, {0, 0, Width(), Height()}};
        Paint.Raise(e);
    }
};

}  // namespace forms
