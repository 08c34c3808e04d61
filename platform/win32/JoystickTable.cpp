/*
 * Hands the host's message library a table of three functions that pass its joystick calls on to
 * the system-style ones. Records cross between the two sides as plain byte copies, which hold only
 * while the asserted sizes and offsets agree. The library keeps a copy of the table with the id of
 * the thread that set it, so calls from other threads get no joysticks.
 */
#include "JoystickTable.h"

#include <cstddef>
#include <cstring>

#include "Joystick.h"
#include "kapmsg.h"

namespace win32 {
namespace {

// The host's records are the system's, the caps record with the instance id
// after it.
static_assert(sizeof(KAPMSG_JOYINFOEX) == sizeof(JOYINFOEX));
static_assert(offsetof(KAPMSG_JOYINFOEX, dwPOV) == offsetof(JOYINFOEX, dwPOV));
static_assert(offsetof(KAPMSG_JOYCAPS, instance) == sizeof(JOYCAPSA));
static_assert(offsetof(KAPMSG_JOYCAPS, wCaps) == offsetof(JOYCAPSA, wCaps));
static_assert(offsetof(KAPMSG_JOYCAPS, szOEMVxD) == offsetof(JOYCAPSA, szOEMVxD));
static_assert(sizeof(KAPMSG_JOYCAPS) == sizeof(JOYCAPSA) + sizeof(int32_t));

uint32_t Count() { return joyGetNumDevs(); }

uint32_t Caps(uintptr_t id, KAPMSG_JOYCAPS* caps, uint32_t size) {
    if (caps == nullptr) return MMSYSERR_INVALPARAM;
    // The size tells which record the caller holds; the shorter one ends before the instance id,
    // which is then left out.
    if (size != sizeof(JOYCAPSA) && size != sizeof(KAPMSG_JOYCAPS)) return JOYERR_PARMS;
    JOYCAPSA system{};
    int32_t instance = -1;
    const uint32_t result = JoyGetDevCapsAndInstance(id, &system, &instance);
    if (result != JOYERR_NOERROR) return result;
    std::memcpy(caps, &system, sizeof system);
    if (size == sizeof(KAPMSG_JOYCAPS)) caps->instance = instance;
    return JOYERR_NOERROR;
}

uint32_t Position(uint32_t id, KAPMSG_JOYINFOEX* info) {
    if (info == nullptr) return MMSYSERR_INVALPARAM;
    JOYINFOEX system;
    // Copied in first because dwSize and dwFlags are input to the call.
    std::memcpy(&system, info, sizeof system);
    const uint32_t result = joyGetPosEx(id, &system);
    if (result == JOYERR_NOERROR) std::memcpy(info, &system, sizeof system);
    return result;
}

}  // namespace

void ServeJoysticksToHost(bool serve) {
    static const KAPMSG_JOYSTICKS joysticks = {&Count, &Caps, &Position};
    KapSetJoysticks(serve ? &joysticks : nullptr);
}

}  // namespace win32
