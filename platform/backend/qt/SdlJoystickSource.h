#pragma once

#include <array>
#include <optional>

#include "win32/JoystickSource.h"

struct _SDL_Joystick;

namespace qtbackend {

// The system's joysticks through SDL's joystick subsystem alone (no SDL
// video), read also while another program has the focus. An id stays with
// its device while pads come and go; a new pad takes the lowest free id.
class SdlJoystickSource : public win32::JoystickSource {
public:
    SdlJoystickSource();
    ~SdlJoystickSource() override;
    SdlJoystickSource(const SdlJoystickSource&) = delete;
    SdlJoystickSource& operator=(const SdlJoystickSource&) = delete;

    std::optional<win32::JoystickInfo> Info(int id) override;
    std::optional<win32::JoystickReading> Read(int id) override;

private:
    // The open device on the id after bringing states and devices up to date.
    _SDL_Joystick* Device(int id);
    void Update();
    void AssignNewDevices();
    bool Holds(int instance) const;

    bool ready_ = false;
    std::array<_SDL_Joystick*, win32::kJoystickIds> slots_{};
    int devices_ = -1;  // SDL's device count when ids were last handed out
};

}  // namespace qtbackend
