#include "SdlJoystickSource.h"

#include <SDL.h>

#include <algorithm>
#include <memory>

namespace qtbackend {
namespace {

// SDL's axes run from -32768 to 32767, the joystick interface's from 0.
constexpr uint32_t kAxisMax = 0xFFFF;

// The hat's direction in hundredths of a degree clockwise from up.
uint32_t PovOf(Uint8 hat) {
    switch (hat) {
    case SDL_HAT_UP: return 0;
    case SDL_HAT_RIGHTUP: return 4500;
    case SDL_HAT_RIGHT: return 9000;
    case SDL_HAT_RIGHTDOWN: return 13500;
    case SDL_HAT_DOWN: return 18000;
    case SDL_HAT_LEFTDOWN: return 22500;
    case SDL_HAT_LEFT: return 27000;
    case SDL_HAT_LEFTUP: return 31500;
    default: return win32::kPovCentred;
    }
}

struct Layout {
    int axes;
    int buttons;
    int hats;
};

// What the device has; nothing when it cannot tell.
std::optional<Layout> LayoutOf(SDL_Joystick* joystick) {
    const Layout layout{SDL_JoystickNumAxes(joystick), SDL_JoystickNumButtons(joystick), SDL_JoystickNumHats(joystick)};
    if (layout.axes < 0 || layout.buttons < 0 || layout.hats < 0) return std::nullopt;
    return layout;
}

}  // namespace

SdlJoystickSource::SdlJoystickSource() {
    // SDL's events come along with its joysticks: its signal handlers would
    // take Ctrl+C from the host.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The settings dialog polls while the host's window may hold the focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    const bool shared = SDL_WasInit(SDL_INIT_JOYSTICK) != 0;
    ready_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
    // States are read directly; queued joystick events would pile up unread,
    // unless a host running SDL itself reads them.
    if (ready_ && !shared) SDL_JoystickEventState(SDL_IGNORE);
}

SdlJoystickSource::~SdlJoystickSource() {
    for (SDL_Joystick* joystick : slots_)
        if (joystick != nullptr) SDL_JoystickClose(joystick);
    if (ready_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

bool SdlJoystickSource::Holds(int instance) const {
    return std::any_of(slots_.begin(), slots_.end(), [instance](SDL_Joystick* joystick) {
        return joystick != nullptr && SDL_JoystickInstanceID(joystick) == instance;
    });
}

void SdlJoystickSource::AssignNewDevices() {
    devices_ = SDL_NumJoysticks();
    for (int index = 0; index < devices_; ++index) {
        if (Holds(SDL_JoystickGetDeviceInstanceID(index))) continue;
        auto free = std::find(slots_.begin(), slots_.end(), nullptr);
        if (free == slots_.end()) return;
        // A device that cannot be opened leaves the id free.
        *free = SDL_JoystickOpen(index);
    }
}

void SdlJoystickSource::Update() {
    // Reads the devices and notices pads plugged in or out.
    SDL_JoystickUpdate();
    bool freed = false;
    for (SDL_Joystick*& joystick : slots_) {
        if (joystick == nullptr || SDL_JoystickGetAttached(joystick)) continue;
        SDL_JoystickClose(joystick);
        joystick = nullptr;
        freed = true;
    }
    if (freed || SDL_NumJoysticks() != devices_) AssignNewDevices();
}

SDL_Joystick* SdlJoystickSource::Device(int id) {
    if (!ready_ || id < 0 || id >= win32::kJoystickIds) return nullptr;
    Update();
    return slots_[id];
}

std::optional<win32::JoystickInfo> SdlJoystickSource::Info(int id) {
    SDL_Joystick* joystick = Device(id);
    const std::optional<Layout> layout = joystick != nullptr ? LayoutOf(joystick) : std::nullopt;
    if (!layout) return std::nullopt;
    win32::JoystickInfo info;
    const char* name = SDL_JoystickName(joystick);
    info.Name = name != nullptr ? name : "";
    info.Manufacturer = SDL_JoystickGetVendor(joystick);
    info.Product = SDL_JoystickGetProduct(joystick);
    info.Axes = std::min(layout->axes, win32::kJoystickAxes);
    info.Range.fill({0, kAxisMax});
    info.Buttons = layout->buttons;
    info.HasPov = layout->hats > 0;
    info.Instance = SDL_JoystickInstanceID(joystick);
    return info;
}

std::optional<win32::JoystickReading> SdlJoystickSource::Read(int id) {
    SDL_Joystick* joystick = Device(id);
    const std::optional<Layout> layout = joystick != nullptr ? LayoutOf(joystick) : std::nullopt;
    if (!layout) return std::nullopt;
    win32::JoystickReading reading;
    for (int axis = 0; axis < std::min(layout->axes, win32::kJoystickAxes); ++axis)
        reading.Axis[axis] = static_cast<uint32_t>(SDL_JoystickGetAxis(joystick, axis) + 32768);
    if (layout->hats > 0) reading.Pov = PovOf(SDL_JoystickGetHat(joystick, 0));
    for (int button = 0; button < layout->buttons; ++button) {
        if (SDL_JoystickGetButton(joystick, button) == 0) continue;
        ++reading.Pressed;
        if (button < 32) reading.Buttons |= 1u << button;
    }
    return reading;
}

}  // namespace qtbackend
