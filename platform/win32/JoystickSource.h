#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace win32 {

// Joystick ids run from 0 to this less 1, as the multimedia joystick
// interface counts them whatever is plugged in.
constexpr int kJoystickIds = 16;

// The axes in the interface's order: X, Y, Z, R, U, V.
constexpr int kJoystickAxes = 6;

struct JoystickAxisRange {
    uint32_t Min = 0;
    uint32_t Max = 0;
};

// A device as it describes itself.
struct JoystickInfo {
    std::string Name;  // UTF-8
    uint16_t Manufacturer = 0;
    uint16_t Product = 0;
    // How many of X, Y, Z, R, U, V it has, in that order; the ranges of
    // the axes it lacks are not looked at.
    int Axes = 0;
    std::array<JoystickAxisRange, kJoystickAxes> Range{};
    int Buttons = 0;  // all of them, also those past the 32 a reading reports
    bool HasPov = false;
    int32_t Instance = -1;  // the device's id in the system's source (SDL's instance id), -1 none
};

constexpr uint32_t kPovCentred = 0xFFFF;

// One reading of a device.
struct JoystickReading {
    std::array<uint32_t, kJoystickAxes> Axis{};  // 0 for an axis the device lacks
    uint32_t Pov = kPovCentred;                  // hundredths of a degree clockwise from up
    uint32_t Buttons = 0;                        // bit n: button n + 1 is down, first 32 buttons
    uint32_t Pressed = 0;                        // how many buttons are down, all of them
};

// Where the joystick calls get their devices: the system's in the product,
// a scripted one in tests. One source serves the process.
class JoystickSource {
public:
    virtual ~JoystickSource() = default;

    // The installed source, the linked backend's default one until a
    // source is installed; null means no joysticks.
    static JoystickSource* Current();
    // Replaces the source; null leaves the process without joysticks.
    static void Install(std::unique_ptr<JoystickSource> source);

    // The device on this id (0 to kJoystickIds - 1), nothing when there is
    // none or it cannot be read.
    virtual std::optional<JoystickInfo> Info(int id) = 0;
    virtual std::optional<JoystickReading> Read(int id) = 0;
};

// Defined by the backend linked into the program; may be null.
std::unique_ptr<JoystickSource> CreateDefaultJoystickSource();

}  // namespace win32
