#pragma once

#include "kapui.h"
#include "libretro.h"

namespace kapplay {

// The library's controller buttons and the core's joypad buttons they
// press: the cross, then buttons 1 to 8 as A, B, X, Y, L, R, Select, Start.
// On the NES pad that is A, B, (none), (none), ..., Select, Start.
constexpr unsigned kButtonMap[12] = {
    RETRO_DEVICE_ID_JOYPAD_UP,     // KAPLIB_UI_JOYPAD_BUTTON_UP
    RETRO_DEVICE_ID_JOYPAD_DOWN,   // KAPLIB_UI_JOYPAD_BUTTON_DOWN
    RETRO_DEVICE_ID_JOYPAD_LEFT,   // KAPLIB_UI_JOYPAD_BUTTON_LEFT
    RETRO_DEVICE_ID_JOYPAD_RIGHT,  // KAPLIB_UI_JOYPAD_BUTTON_RIGHT
    RETRO_DEVICE_ID_JOYPAD_A,      // KAPLIB_UI_JOYPAD_BUTTON_1
    RETRO_DEVICE_ID_JOYPAD_B,      // KAPLIB_UI_JOYPAD_BUTTON_2
    RETRO_DEVICE_ID_JOYPAD_X,      // KAPLIB_UI_JOYPAD_BUTTON_3
    RETRO_DEVICE_ID_JOYPAD_Y,      // KAPLIB_UI_JOYPAD_BUTTON_4
    RETRO_DEVICE_ID_JOYPAD_L,      // KAPLIB_UI_JOYPAD_BUTTON_5
    RETRO_DEVICE_ID_JOYPAD_R,      // KAPLIB_UI_JOYPAD_BUTTON_6
    RETRO_DEVICE_ID_JOYPAD_SELECT, // KAPLIB_UI_JOYPAD_BUTTON_7
    RETRO_DEVICE_ID_JOYPAD_START,  // KAPLIB_UI_JOYPAD_BUTTON_8
};

}  // namespace kapplay
