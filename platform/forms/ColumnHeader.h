#pragma once

#include <string>

namespace forms {

// A column of a list in details view: its caption and its width in pixels.
struct ColumnHeader {
    std::string Text;
    int Width = 60;
    bool operator==(const ColumnHeader&) const = default;
};

}  // namespace forms
