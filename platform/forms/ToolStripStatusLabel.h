#pragma once

#include <string>

#include "ToolStripLabel.h"

namespace forms {

// A label of a status strip; a spring label takes the width the others leave.
class ToolStripStatusLabel : public ToolStripLabel {
public:
    explicit ToolStripStatusLabel(const std::string& text = {}) : ToolStripLabel(text) {}

    bool Spring() const { return spring_; }
    void Spring(bool spring) { spring_ = spring; }

private:
    bool spring_ = false;
};

}  // namespace forms
