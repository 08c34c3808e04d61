#include "JoypadInput.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "kapui.h"
#include "win32/Joystick.h"

namespace {

using win32::JOYCAPSA;
using win32::JOYINFOEX;

struct Axis {
    uint32_t JOYCAPSA::*Min;
    uint32_t JOYCAPSA::*Max;
    uint32_t JOYINFOEX::*Pos;
    uint32_t Caps;  // the capability the axis needs; 0: always there
};

// In the order they are examined; axis i has the codes 2i (low end) and 2i + 1.
constexpr std::array<Axis, 6> kAxes = {{
    {&JOYCAPSA::wXmin, &JOYCAPSA::wXmax, &JOYINFOEX::dwXpos, 0},
    {&JOYCAPSA::wYmin, &JOYCAPSA::wYmax, &JOYINFOEX::dwYpos, 0},
    {&JOYCAPSA::wZmin, &JOYCAPSA::wZmax, &JOYINFOEX::dwZpos, win32::JOYCAPS_HASZ},
    {&JOYCAPSA::wRmin, &JOYCAPSA::wRmax, &JOYINFOEX::dwRpos, win32::JOYCAPS_HASR},
    {&JOYCAPSA::wUmin, &JOYCAPSA::wUmax, &JOYINFOEX::dwUpos, win32::JOYCAPS_HASU},
    {&JOYCAPSA::wVmin, &JOYCAPSA::wVmax, &JOYINFOEX::dwVpos, win32::JOYCAPS_HASV},
}};

// The mask has a bit for the first 32 buttons only.
constexpr uint32_t kMaskButtons = KAPLIB_JOYINPUT_BUTTON_COUNT;

// An axis is active in the outer quarter of its range at either end. The
// arithmetic is unsigned 32-bit throughout, as the readings are.
std::optional<int> AxisInput(uint32_t min, uint32_t max, uint32_t pos, int lowCode) {
    if (max == min) return std::nullopt;
    const uint32_t quarter = (max - min) >> 2;
    if (pos < min + quarter) return lowCode;
    if (pos > max - quarter) return lowCode + 1;
    return std::nullopt;
}

// Eight sectors of 45 degrees, two to each direction; up takes the two
// around 0, whose angles wrap when 4500 is taken off.
std::optional<int> PovInput(uint32_t angle) {
    if ((angle & 0xFFFF) == 0xFFFF) return std::nullopt;
    if (angle - 4500 > 27000) return KAPLIB_JOYINPUT_HAT_UP;
    if (angle < 13500) return KAPLIB_JOYINPUT_HAT_RIGHT;
    if (angle < 22500) return KAPLIB_JOYINPUT_HAT_DOWN;
    return KAPLIB_JOYINPUT_HAT_LEFT;
}

std::optional<int> ButtonInput(const JOYCAPSA& caps, const JOYINFOEX& pos) {
    if (pos.dwButtonNumber == 0) return std::nullopt;
    const uint32_t buttons = std::min(caps.wNumButtons, kMaskButtons);
    for (uint32_t i = 0; i < buttons; ++i)
        if (pos.dwButtons & (1u << i)) return KAPLIB_JOYINPUT_BUTTON_FIRST + static_cast<int>(i);
    return std::nullopt;
}

std::optional<int> ActiveInput(const JOYCAPSA& caps, const JOYINFOEX& pos) {
    for (size_t i = 0; i < kAxes.size(); ++i) {
        const Axis& axis = kAxes[i];
        if (axis.Caps != 0 && (caps.wCaps & axis.Caps) == 0) continue;
        if (auto code = AxisInput(caps.*axis.Min, caps.*axis.Max, pos.*axis.Pos, static_cast<int>(2 * i))) return code;
    }
    if (caps.wCaps & win32::JOYCAPS_HASPOV)
        if (auto code = PovInput(pos.dwPOV)) return code;
    return ButtonInput(caps, pos);
}

}  // namespace

std::optional<JoypadInput> JoypadInput::First() {
    const uint32_t count = win32::joyGetNumDevs();
    for (uint32_t id = 0; id < count; ++id) {
        JOYCAPSA caps{};
        if (win32::joyGetDevCapsA(id, &caps, sizeof caps) != win32::JOYERR_NOERROR) continue;
        JOYINFOEX pos{};
        pos.dwSize = sizeof pos;
        pos.dwFlags = win32::JOY_RETURNALL;
        if (win32::joyGetPosEx(id, &pos) != win32::JOYERR_NOERROR) continue;
        if (auto code = ActiveInput(caps, pos)) return JoypadInput{static_cast<int>(id), *code};
    }
    return std::nullopt;
}
