/*
 * Answers the system's joystick calls from the current JoystickSource. Each query checks its
 * arguments, asks the source about the id, and writes to the caller's record only once the source
 * has answered, so a failed call leaves it untouched. Capabilities are built in a zeroed record
 * and copied whole; a position is written field by field as dwFlags asks. The axis tables, the
 * source's axis arrays and the JOY_RETURN bits share one order, X Y Z R U V, and must stay in
 * step.
 */
#include "Joystick.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>

#include "Cp932.h"

namespace win32 {
namespace {

// Member pointers rather than an offset from wXmin, because the R, U and V limits lie apart from
// the others, after the button count and periods.
constexpr std::array<uint32_t JOYCAPSA::*, kJoystickAxes> kAxisMin = {
    &JOYCAPSA::wXmin, &JOYCAPSA::wYmin, &JOYCAPSA::wZmin, &JOYCAPSA::wRmin, &JOYCAPSA::wUmin, &JOYCAPSA::wVmin};
constexpr std::array<uint32_t JOYCAPSA::*, kJoystickAxes> kAxisMax = {
    &JOYCAPSA::wXmax, &JOYCAPSA::wYmax, &JOYCAPSA::wZmax, &JOYCAPSA::wRmax, &JOYCAPSA::wUmax, &JOYCAPSA::wVmax};
constexpr std::array<uint32_t JOYINFOEX::*, kJoystickAxes> kAxisPos = {&JOYINFOEX::dwXpos, &JOYINFOEX::dwYpos,
                                                                       &JOYINFOEX::dwZpos, &JOYINFOEX::dwRpos,
                                                                       &JOYINFOEX::dwUpos, &JOYINFOEX::dwVpos};
// The flag of each axis after X and Y.
constexpr std::array<uint32_t, kJoystickAxes> kAxisCaps = {0,           0, JOYCAPS_HASZ, JOYCAPS_HASR, JOYCAPS_HASU,
                                                           JOYCAPS_HASV};

// What the system reports of its polling period, in milliseconds.
constexpr uint32_t kPeriodMin = 10;
constexpr uint32_t kPeriodMax = 1000;
constexpr uint32_t kMaxButtons = 32;

// Bytes 0xA1 to 0xDF are single-byte katakana, hence the gap between the two ranges.
bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// The name in the code page, cut to the field without splitting a character.
void CopyName(const std::string& name, char (&field)[MAXPNAMELEN]) {
    const std::string ansi = EncodeAnsi(name);
    size_t length = 0;
    while (length < ansi.size()) {
        const size_t next = length + (IsLeadByte(static_cast<unsigned char>(ansi[length])) ? 2 : 1);
        // The field holds 31 bytes and the NUL. With 30 taken, a two-byte character would reach 32
        // and is dropped whole, while a single byte still fits.
        if (next > MAXPNAMELEN - 1 || next > ansi.size()) break;
        length = next;
    }
    std::memcpy(field, ansi.data(), length);
    field[length] = '\0';
}

JOYCAPSA CapsOf(const JoystickInfo& info) {
    JOYCAPSA caps{};
    caps.wMid = info.Manufacturer;
    caps.wPid = info.Product;
    CopyName(info.Name, caps.szPname);
    // The clamp keeps i inside the tables. Axes count from X up, so 4 means X, Y, Z and R, giving
    // wCaps 0x03; the limits of absent axes stay 0.
    const int axes = std::clamp(info.Axes, 0, kJoystickAxes);
    for (int i = 0; i < axes; ++i) {
        caps.*kAxisMin[i] = info.Range[i].Min;
        caps.*kAxisMax[i] = info.Range[i].Max;
        caps.wCaps |= kAxisCaps[i];
    }
    if (info.HasPov) caps.wCaps |= JOYCAPS_HASPOV;
    caps.wNumButtons = static_cast<uint32_t>(std::max(info.Buttons, 0));
    caps.wPeriodMin = kPeriodMin;
    caps.wPeriodMax = kPeriodMax;
    caps.wMaxAxes = kJoystickAxes;
    caps.wNumAxes = static_cast<uint32_t>(axes);
    caps.wMaxButtons = kMaxButtons;
    return caps;
}

void FillPosition(const JoystickReading& reading, JOYINFOEX& info) {
    // Shifting JOY_RETURNX by the axis index gives that axis's flag: i = 2 gives 0x04,
    // JOY_RETURNZ.
    for (int i = 0; i < kJoystickAxes; ++i)
        if (info.dwFlags & (JOY_RETURNX << i)) info.*kAxisPos[i] = reading.Axis[i];
    if (info.dwFlags & JOY_RETURNPOV) info.dwPOV = reading.Pov;
    if (info.dwFlags & JOY_RETURNBUTTONS) {
        info.dwButtons = reading.Buttons;
        info.dwButtonNumber = reading.Pressed;
    }
}

}  // namespace

uint32_t joyGetNumDevs() { return kJoystickIds; }

uint32_t joyGetDevCapsA(uintptr_t id, JOYCAPSA* caps, uint32_t size) {
    if (caps == nullptr) return MMSYSERR_INVALPARAM;
    if (size != sizeof(JOYCAPSA)) return JOYERR_PARMS;
    int32_t instance = -1;
    return JoyGetDevCapsAndInstance(id, caps, &instance);
}

uint32_t JoyGetDevCapsAndInstance(uintptr_t id, JOYCAPSA* caps, int32_t* instance) {
    if (caps == nullptr) return MMSYSERR_INVALPARAM;
    // Compared at full width before the cast to int, so a huge id cannot wrap onto a valid one.
    if (id >= static_cast<uintptr_t>(kJoystickIds)) return JOYERR_PARMS;
    JoystickSource* source = JoystickSource::Current();
    const std::optional<JoystickInfo> info = source ? source->Info(static_cast<int>(id)) : std::nullopt;
    if (!info) return JOYERR_PARMS;
    *caps = CapsOf(*info);
    *instance = info->Instance;
    return JOYERR_NOERROR;
}

uint32_t joyGetPosEx(uint32_t id, JOYINFOEX* info) {
    if (info == nullptr) return MMSYSERR_INVALPARAM;
    if (info->dwSize != sizeof(JOYINFOEX) || id >= static_cast<uint32_t>(kJoystickIds)) return JOYERR_PARMS;
    JoystickSource* source = JoystickSource::Current();
    // Having no source at all counts the same as an empty id.
    const std::optional<JoystickReading> reading = source ? source->Read(static_cast<int>(id)) : std::nullopt;
    if (!reading) return JOYERR_UNPLUGGED;
    FillPosition(*reading, *info);
    return JOYERR_NOERROR;
}

}  // namespace win32
