#pragma once

#include "Control.h"

namespace forms {

// Where a label puts its text in its bounds.
enum class ContentAlignment { TopLeft, TopRight };

// A line of text.
class Label : public Control {
public:
    forms::Kind Kind() const override { return Kind::Label; }

    ContentAlignment TextAlign() const { return align_; }
    void TextAlign(ContentAlignment align) { Assign(align_, align, Prop::Alignment); }

private:
    ContentAlignment align_ = ContentAlignment::TopLeft;
};

}  // namespace forms
