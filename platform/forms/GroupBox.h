#pragma once

#include "Control.h"

namespace forms {

// A frame with a caption around a group of controls.
class GroupBox : public Control {
public:
    forms::Kind Kind() const override { return Kind::GroupBox; }
    // Inside the frame, under the caption.
    Rectangle DisplayRectangle() const override;
};

}  // namespace forms
