#pragma once

#include <cstdint>

#include "kapui.h"

// A controller button as it travels in the channel and in settings events:
// the controller index in the high 16 bits, the button index in the low.
struct PackedButton {
    int Controller = 0;
    KAPLIB_UI_JOYPAD_BUTTON Button = KAPLIB_UI_JOYPAD_BUTTON_UP;

    static PackedButton Unpack(uint32_t packed) {
        return {static_cast<int>((packed >> 16) & 0xFFFF), static_cast<KAPLIB_UI_JOYPAD_BUTTON>(packed & 0xFFFF)};
    }
    uint32_t Pack() const {
        return (static_cast<uint32_t>(Controller) << 16) | (static_cast<uint32_t>(Button) & 0xFFFF);
    }
};
