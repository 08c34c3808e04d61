#pragma once

#include <string>

// An assignment button of a controller's keyboard page.
class KeyboardButton {
public:
    // The caption for an assignment: named from the key code Opt1 alone;
    // "なし" for a code without a name, 0 (nothing assigned) included.
    // Numeric-pad keys carry the "&" marker ("&5", "&/").
    static std::string KeyName(int Opt1, int Opt2);
};
