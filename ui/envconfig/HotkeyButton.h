#pragma once

#include <string>

// The box in which the user records a capture key combination.
class HotkeyButton {
public:
    // The name of a key code without modifier flags, never with the "&"
    // marker: the capture key table's name, else the key enumeration's.
    static std::string Key(int key);
};
