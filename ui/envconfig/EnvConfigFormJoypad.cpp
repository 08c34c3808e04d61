#include "EnvConfigForm.h"
#include "JoypadInput.h"

// The first armed joypad button takes the first active joystick input;
// while none is armed, no joystick is looked at.
void EnvConfigForm::CheckJoypad() {
    for (JoypadButton& button : _JoypadButton) {
        if (!button.Pushed()) continue;
        const auto input = JoypadInput::First();
        if (!input) return;
        button.Assign(input->Id, input->Code);
        button.Pull();
        return;
    }
}
