#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "win32/JoystickSource.h"

namespace headless {

// Joysticks for tests: devices that a test plugs into ids and moves, reads
// that fail on request, and a count of the calls made.
class HeadlessJoystickSource : public win32::JoystickSource {
public:
    // Installs a new source without devices.
    static HeadlessJoystickSource& Install();

    // A device with axes on 0 to 65535.
    static win32::JoystickInfo Gamepad(int axes, int buttons, bool pov);

    // Puts a device on the id (0 to 15; others are ignored), replacing what
    // was there, at rest: each axis in the middle of its range, the hat
    // centred, no button down.
    void Plug(int id, const win32::JoystickInfo& info);
    void Unplug(int id);

    // Changes the reading of the device on the id; ignored for an id
    // without one. Set replaces the whole reading as it is; Press keeps the
    // button mask and count in step (button 0 is button 1; buttons the
    // device lacks are ignored).
    void Set(int id, const win32::JoystickReading& reading);
    void Move(int id, int axis, uint32_t value);
    void Hat(int id, uint32_t angle);
    void Press(int id, int button, bool down);

    // Makes reading the device's capabilities or its position fail, or work again.
    void FailInfo(int id, bool fail);
    void FailRead(int id, bool fail);

    // How many Info and Read calls have been made, for any id.
    int Calls() const { return calls_; }

    std::optional<win32::JoystickInfo> Info(int id) override;
    std::optional<win32::JoystickReading> Read(int id) override;

private:
    struct Device {
        win32::JoystickInfo info;
        win32::JoystickReading reading;
        std::vector<bool> down;
        bool failInfo = false;
        bool failRead = false;
    };

    Device* At(int id);

    std::array<std::optional<Device>, win32::kJoystickIds> devices_;
    int calls_ = 0;
};

}  // namespace headless
