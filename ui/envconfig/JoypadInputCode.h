#pragma once

// The second option of a joypad assignment: 0 to 11 the axis directions
// X-, X+, Y-, Y+, Z-, Z+, R-, R+, U-, U+, V-, V+; 12 to 15 the hat's up,
// right, down and left; 16 + n the device's button n + 1.
constexpr int JOYPAD_INPUT_POV_FIRST = 12;
constexpr int JOYPAD_INPUT_BUTTON_FIRST = 16;
