/*
 * A strip item that adds nothing but its own kind.
 */
#pragma once

#include "ToolStripItem.h"

namespace forms {

class ToolStripSeparator : public ToolStripItem {
public:
    forms::Kind Kind() const override { return Kind::StripSeparator; }
};

}  // namespace forms
