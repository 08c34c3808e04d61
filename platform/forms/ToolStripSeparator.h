#pragma once

#include "ToolStripItem.h"

namespace forms {

class ToolStripSeparator : public ToolStripItem {};

}  // namespace forms
