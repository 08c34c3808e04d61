#pragma once

#include "kapui.h"
#include "libretro.h"

namespace kapplay {

// The library's controller buttons and the core's joypad buttons they
// press, by the diagram the settings dialog draws for each controller:
// controllers 1 and 2 show layout A, controllers 3 and 4 layout B.
//
// Layout A captions button 1 to 4 "PAD A" to "PAD D", button 5 "START" and
// button 7 "SELECT", and hides buttons 6 and 8; those two press L and R,
// which a settings file can still assign. On the NES pad PAD A and PAD B
// are A and B.
constexpr unsigned kLayoutA[12] = {
    RETRO_DEVICE_ID_JOYPAD_UP,      // KAPLIB_UI_JOYPAD_BUTTON_UP
    RETRO_DEVICE_ID_JOYPAD_DOWN,    // KAPLIB_UI_JOYPAD_BUTTON_DOWN
    RETRO_DEVICE_ID_JOYPAD_LEFT,    // KAPLIB_UI_JOYPAD_BUTTON_LEFT
    RETRO_DEVICE_ID_JOYPAD_RIGHT,   // KAPLIB_UI_JOYPAD_BUTTON_RIGHT
    RETRO_DEVICE_ID_JOYPAD_A,       // button 1, "PAD A"
    RETRO_DEVICE_ID_JOYPAD_B,       // button 2, "PAD B"
    RETRO_DEVICE_ID_JOYPAD_X,       // button 3, "PAD C"
    RETRO_DEVICE_ID_JOYPAD_Y,       // button 4, "PAD D"
    RETRO_DEVICE_ID_JOYPAD_START,   // button 5, "START"
    RETRO_DEVICE_ID_JOYPAD_L,       // button 6, hidden
    RETRO_DEVICE_ID_JOYPAD_SELECT,  // button 7, "SELECT"
    RETRO_DEVICE_ID_JOYPAD_R,       // button 8, hidden
};

// Layout B captions buttons 1 to 4 "A", "B", "X", "Y" in the diamond of
// the Super NES pad, button 7 "SELECT" and button 8 "START"; buttons 5 and
// 6 stand uncaptioned along the top edge, 6 left of 5: the shoulder
// buttons L and R.
constexpr unsigned kLayoutB[12] = {
    RETRO_DEVICE_ID_JOYPAD_UP,      // KAPLIB_UI_JOYPAD_BUTTON_UP
    RETRO_DEVICE_ID_JOYPAD_DOWN,    // KAPLIB_UI_JOYPAD_BUTTON_DOWN
    RETRO_DEVICE_ID_JOYPAD_LEFT,    // KAPLIB_UI_JOYPAD_BUTTON_LEFT
    RETRO_DEVICE_ID_JOYPAD_RIGHT,   // KAPLIB_UI_JOYPAD_BUTTON_RIGHT
    RETRO_DEVICE_ID_JOYPAD_A,       // button 1, "A"
    RETRO_DEVICE_ID_JOYPAD_B,       // button 2, "B"
    RETRO_DEVICE_ID_JOYPAD_X,       // button 3, "X"
    RETRO_DEVICE_ID_JOYPAD_Y,       // button 4, "Y"
    RETRO_DEVICE_ID_JOYPAD_R,       // button 5, top right
    RETRO_DEVICE_ID_JOYPAD_L,       // button 6, top left
    RETRO_DEVICE_ID_JOYPAD_SELECT,  // button 7, "SELECT"
    RETRO_DEVICE_ID_JOYPAD_START,   // button 8, "START"
};

// The table of a controller (0 to 3).
constexpr const unsigned (&LayoutOf(int controller))[12] { return controller < 2 ? kLayoutA : kLayoutB; }

// The core's button that a controller's button presses.
constexpr unsigned CoreButton(int controller, int button) { return LayoutOf(controller)[button]; }

// Settings files written before the layouts held one table for every
// controller: buttons 5 to 8 were L, R, Select and Start. The button of the
// layout that presses what `button` pressed in that table.
constexpr int ButtonOfOldTable(int controller, int button) {
    constexpr unsigned kOld[12] = {
        RETRO_DEVICE_ID_JOYPAD_UP,    RETRO_DEVICE_ID_JOYPAD_DOWN,   RETRO_DEVICE_ID_JOYPAD_LEFT,
        RETRO_DEVICE_ID_JOYPAD_RIGHT, RETRO_DEVICE_ID_JOYPAD_A,      RETRO_DEVICE_ID_JOYPAD_B,
        RETRO_DEVICE_ID_JOYPAD_X,     RETRO_DEVICE_ID_JOYPAD_Y,      RETRO_DEVICE_ID_JOYPAD_L,
        RETRO_DEVICE_ID_JOYPAD_R,     RETRO_DEVICE_ID_JOYPAD_SELECT, RETRO_DEVICE_ID_JOYPAD_START};
    for (int moved = 0; moved < 12; ++moved)
        if (CoreButton(controller, moved) == kOld[button]) return moved;
    return button;
}

}  // namespace kapplay
