#include "GroupBox.h"

#include <algorithm>

namespace forms {

Rectangle GroupBox::DisplayRectangle() const {
    // The toolkit's frame: the caption line on top, three pixels elsewhere.
    constexpr int kCaption = 16;
    constexpr int kEdge = 3;
    return {kEdge, kCaption, std::max(Width() - 2 * kEdge, 0), std::max(Height() - kCaption - kEdge, 0)};
}

}  // namespace forms
