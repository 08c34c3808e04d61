#pragma once

#include <string>

#include "ToolStripItem.h"

namespace forms {

// A text or picture label of a tool strip.
class ToolStripLabel : public ToolStripItem {
public:
    explicit ToolStripLabel(const std::string& text = {}) { Text(text); }
    forms::Kind Kind() const override { return Kind::StripLabel; }
};

}  // namespace forms
