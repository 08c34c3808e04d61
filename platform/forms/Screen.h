#pragma once

#include "Drawing.h"

namespace forms {

class Screen {
public:
    // The bounds of the primary display, at (0, 0).
    static Rectangle PrimaryBounds();
};

}  // namespace forms
