#pragma once

#include "Control.h"

namespace forms {

// A push button; a click raises Click.
class Button : public Control {
public:
    forms::Kind Kind() const override { return Kind::Button; }
    bool Selectable() const override { return true; }
};

}  // namespace forms
