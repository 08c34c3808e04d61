#pragma once

#include <optional>
#include <string>

#include "AssignButton.h"

// An assignment button of the virtual ten-key: while armed, the key pressed
// on it becomes the digit's key, if a ten-key button can show it.
class TenkeyButton : public AssignButton {
public:
    TenkeyButton();

    // The caption for a key code, or no value for a key a ten-key button
    // cannot take. Numeric-pad digits carry the "&" marker ("&5").
    static std::optional<std::string> KeyName(int KeyCode);

    int KeyCode() const { return _KeyCode; }
    // Takes a key that has a ten-key name and shows it; refuses (false,
    // nothing changes) any other.
    bool KeyCode(int KeyCode);
    // Holds a code as the settings record has it, also one without a name,
    // which leaves the caption empty.
    void HoldKeyCode(int KeyCode);

private:
    void KeyDownEvent(const forms::KeyEventArgs& e);

    int _KeyCode = 0;
};
