#pragma once

#include <SDL.h>

// SDL's virtual game controllers, which the joystick source reads as it
// reads real pads: for the tests and the benchmarks, in C and C++.

// Attaches a pad; its device index, or -1 with SDL_GetError telling why.
static inline int AttachVirtualPad(const char* name, int axes, int buttons, int hats) {
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = (Uint16)axes;
    desc.nbuttons = (Uint16)buttons;
    desc.nhats = (Uint16)hats;
    desc.name = name;
    return SDL_JoystickAttachVirtualEx(&desc);
}

// Detaches the virtual pad with this instance id, if it is still attached.
static inline void DetachVirtualPad(SDL_JoystickID instance) {
    for (int index = 0; index < SDL_NumJoysticks(); ++index)
        if (SDL_JoystickGetDeviceInstanceID(index) == instance) SDL_JoystickDetachVirtual(index);
}
