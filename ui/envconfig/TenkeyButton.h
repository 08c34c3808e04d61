#pragma once

#include <optional>
#include <string>

// An assignment button of the virtual ten-key.
class TenkeyButton {
public:
    // The caption for a key code, or no value for a key a ten-key button
    // cannot take. Numeric-pad digits carry the "&" marker ("&5").
    static std::optional<std::string> KeyName(int KeyCode);
};
