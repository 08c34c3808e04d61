#include "JoypadButton.h"

#include <iterator>

#include "kapui.h"

namespace {

// Indexed by the input code.
constexpr const char* assign_jbtns[] = {
    "X-", "X+", "Y-", "Y+", "Z-", "Z+", "R-", "R+", "U-", "U+", "V-", "V+",
    "Pov\u2191", "Pov\u2192", "Pov\u2193", "Pov\u2190",
};
static_assert(std::size(assign_jbtns) == KAPLIB_JOYINPUT_BUTTON_FIRST);

}  // namespace

std::string JoypadButton::KeyName([[maybe_unused]] int Opt1, int Opt2) {
    if (Opt2 < 0) return "";
    if (Opt2 < KAPLIB_JOYINPUT_BUTTON_FIRST) return assign_jbtns[Opt2];
    return "ボタン" + std::to_string(Opt2 - KAPLIB_JOYINPUT_BUTTON_FIRST + 1);
}
