/*
 * Simulates joysticks in memory, so that input code can run without hardware. Plug fills a slot,
 * the setters alter its stored reading or make its queries fail, and Info and Read return that
 * state. A setter given an empty slot or an id out of range does nothing, so Plug has to come
 * first; plugging again discards the earlier state.
 */
#include "HeadlessJoystickSource.h"

#include <algorithm>
#include <numeric>

namespace headless {

HeadlessJoystickSource& HeadlessJoystickSource::Install() {
    auto source = std::make_unique<HeadlessJoystickSource>();
    HeadlessJoystickSource& ref = *source;
    win32::JoystickSource::Install(std::move(source));
    return ref;
}

win32::JoystickInfo HeadlessJoystickSource::Gamepad(int axes, int buttons, bool pov) {
    win32::JoystickInfo info;
    info.Name = "Headless Gamepad";
    info.Axes = axes;
    info.Range.fill({0, 0xFFFF});
    info.Buttons = buttons;
    info.HasPov = pov;
    return info;
}

// The pointer leads into the slot itself and is good only until the slot is plugged or unplugged.
HeadlessJoystickSource::Device* HeadlessJoystickSource::At(int id) {
    if (id < 0 || id >= win32::kJoystickIds || !devices_[id]) return nullptr;
    return &*devices_[id];
}

void HeadlessJoystickSource::Plug(int id, const win32::JoystickInfo& info) {
    if (id < 0 || id >= win32::kJoystickIds) return;
    Device device;
    device.info = info;
    const int axes = std::clamp(info.Axes, 0, win32::kJoystickAxes);
    // Axes start centred, as a resting stick does; left at 0 they would read as pushed to one end.
    // For 0 to 65535 the centre is 32767.
    for (int i = 0; i < axes; ++i) device.reading.Axis[i] = std::midpoint(info.Range[i].Min, info.Range[i].Max);
    device.down.assign(static_cast<size_t>(std::max(info.Buttons, 0)), false);
    devices_[id] = std::move(device);
}

void HeadlessJoystickSource::Unplug(int id) {
    if (id >= 0 && id < win32::kJoystickIds) devices_[id].reset();
}

// Leaves the button list alone, so the next Press rebuilds Buttons and Pressed from that list and
// drops the values given here.
void HeadlessJoystickSource::Set(int id, const win32::JoystickReading& reading) {
    if (Device* device = At(id)) device->reading = reading;
}

void HeadlessJoystickSource::Move(int id, int axis, uint32_t value) {
    Device* device = At(id);
    if (device != nullptr && axis >= 0 && axis < win32::kJoystickAxes) device->reading.Axis[axis] = value;
}

void HeadlessJoystickSource::Hat(int id, uint32_t angle) {
    if (Device* device = At(id)) device->reading.Pov = angle;
}

void HeadlessJoystickSource::Press(int id, int button, bool down) {
    Device* device = At(id);
    if (device == nullptr || button < 0 || button >= static_cast<int>(device->down.size())) return;
    device->down[button] = down;
    win32::JoystickReading& reading = device->reading;
    reading.Buttons = 0;
    reading.Pressed = 0;
    for (size_t i = 0; i < device->down.size(); ++i) {
        if (!device->down[i]) continue;
        ++reading.Pressed;
        // The mask has 32 bits and a longer shift would be undefined, so higher buttons are only
        // counted: with 0 and 33 down, Pressed is 2 and Buttons is 1.
        if (i < 32) reading.Buttons |= 1u << i;
    }
}

void HeadlessJoystickSource::FailInfo(int id, bool fail) {
    if (Device* device = At(id)) device->failInfo = fail;
}

void HeadlessJoystickSource::FailRead(int id, bool fail) {
    if (Device* device = At(id)) device->failRead = fail;
}

std::optional<win32::JoystickInfo> HeadlessJoystickSource::Info(int id) {
    // Counted before the checks, so failed queries count as well.
    ++calls_;
    const Device* device = At(id);
    if (device == nullptr || device->failInfo) return std::nullopt;
    return device->info;
}

std::optional<win32::JoystickReading> HeadlessJoystickSource::Read(int id) {
    ++calls_;
    const Device* device = At(id);
    if (device == nullptr || device->failRead) return std::nullopt;
    return device->reading;
}

}  // namespace headless
