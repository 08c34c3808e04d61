#include <algorithm>

#include "EnvConfigForm.h"
#include "JoypadInput.h"

// The first armed joypad button takes the first active joystick input;
// while none is armed, no joystick is looked at.
void EnvConfigForm::CheckJoypad() {
    const auto armed = std::ranges::find_if(_JoypadButton, &JoypadButton::Pushed);
    if (armed == _JoypadButton.end()) return;
    const auto input = JoypadInput::First();
    if (!input) return;
    armed->Assign(input->Id, input->Code);
    armed->Pull();
}
