#pragma once

#include "Control.h"

namespace forms {

enum class BorderStyle { None, FixedSingle, Fixed3D };

// A plain area that holds controls, with an optional border.
class Panel : public Control {
public:
    forms::Kind Kind() const override { return Kind::Panel; }
    forms::BorderStyle BorderStyle() const { return border_; }
    void BorderStyle(forms::BorderStyle border) { Assign(border_, border, Prop::Appearance); }

private:
    forms::BorderStyle border_ = BorderStyle::None;
};

}  // namespace forms
