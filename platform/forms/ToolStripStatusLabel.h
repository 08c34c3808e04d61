#pragma once

#include <string>

#include "ToolStripLabel.h"

namespace forms {

// A label of a status strip; a spring label takes the width the others leave.
class ToolStripStatusLabel : public ToolStripLabel {
public:
    explicit ToolStripStatusLabel(const std::string& text = {}) : ToolStripLabel(text) {}

    forms::Kind Kind() const override { return Kind::StatusLabel; }
    bool Spring() const { return spring_; }
    void Spring(bool spring) { Assign(spring_, spring, Prop::Appearance); }

private:
    bool spring_ = false;
};

}  // namespace forms
