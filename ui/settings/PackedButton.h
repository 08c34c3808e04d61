#pragma once

#include <cstdint>

#include "kapui.h"

// A controller button as it travels in the channel and in settings events:
// the controller index in the high 16 bits, the button index in the low.
struct PackedButton {
    int Controller = 0;
    KAPLIB_UI_JOYPAD_BUTTON Button = KAPLIB_UI_JOYPAD_BUTTON_UP;

    static PackedButton Unpack(uint32_t packed) {
        return {static_cast<int>(KAPLIB_PACKED_CONTROLLER(packed)),
                static_cast<KAPLIB_UI_JOYPAD_BUTTON>(KAPLIB_PACKED_BUTTON_INDEX(packed))};
    }
    uint32_t Pack() const { return KAPLIB_PACKED_BUTTON(Controller, Button); }
};
