#pragma once

#include "Control.h"

namespace forms {

// A line of text.
class Label : public Control {
public:
    forms::Kind Kind() const override { return Kind::Label; }
};

}  // namespace forms
