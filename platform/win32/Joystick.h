#pragma once

#include <cstdint>

#include "JoystickSource.h"

namespace win32 {

// Results of the joystick calls.
constexpr uint32_t JOYERR_NOERROR = 0;
constexpr uint32_t MMSYSERR_INVALPARAM = 11;  // a null record
constexpr uint32_t JOYERR_PARMS = 165;        // a bad id or record size, or no device on the id
constexpr uint32_t JOYERR_UNPLUGGED = 167;    // no device to read on the id

// Capability flags (JOYCAPSA::wCaps).
constexpr uint32_t JOYCAPS_HASZ = 0x01;
constexpr uint32_t JOYCAPS_HASR = 0x02;
constexpr uint32_t JOYCAPS_HASU = 0x04;
constexpr uint32_t JOYCAPS_HASV = 0x08;
constexpr uint32_t JOYCAPS_HASPOV = 0x10;

// What a position request asks for (JOYINFOEX::dwFlags).
constexpr uint32_t JOY_RETURNX = 0x01;
constexpr uint32_t JOY_RETURNY = 0x02;
constexpr uint32_t JOY_RETURNZ = 0x04;
constexpr uint32_t JOY_RETURNR = 0x08;
constexpr uint32_t JOY_RETURNU = 0x10;
constexpr uint32_t JOY_RETURNV = 0x20;
constexpr uint32_t JOY_RETURNPOV = 0x40;
constexpr uint32_t JOY_RETURNBUTTONS = 0x80;
constexpr uint32_t JOY_RETURNALL = 0xFF;

constexpr uint32_t JOY_POVCENTERED = kPovCentred;
constexpr uint32_t JOY_POVFORWARD = 0;
constexpr uint32_t JOY_POVRIGHT = 9000;
constexpr uint32_t JOY_POVBACKWARD = 18000;
constexpr uint32_t JOY_POVLEFT = 27000;

constexpr int MAXPNAMELEN = 32;
constexpr int MAX_JOYSTICKOEMVXDNAME = 260;

// The capabilities record, laid out as the system's.
struct JOYCAPSA {
    uint16_t wMid;
    uint16_t wPid;
    char szPname[MAXPNAMELEN];  // code page 932, NUL-terminated
    uint32_t wXmin;
    uint32_t wXmax;
    uint32_t wYmin;
    uint32_t wYmax;
    uint32_t wZmin;
    uint32_t wZmax;
    uint32_t wNumButtons;
    uint32_t wPeriodMin;
    uint32_t wPeriodMax;
    uint32_t wRmin;
    uint32_t wRmax;
    uint32_t wUmin;
    uint32_t wUmax;
    uint32_t wVmin;
    uint32_t wVmax;
    uint32_t wCaps;
    uint32_t wMaxAxes;
    uint32_t wNumAxes;
    uint32_t wMaxButtons;
    char szRegKey[MAXPNAMELEN];
    char szOEMVxD[MAX_JOYSTICKOEMVXDNAME];
};
static_assert(sizeof(JOYCAPSA) == 404);

// The extended position record, laid out as the system's.
struct JOYINFOEX {
    uint32_t dwSize;  // must be 52
    uint32_t dwFlags;
    uint32_t dwXpos;
    uint32_t dwYpos;
    uint32_t dwZpos;
    uint32_t dwRpos;
    uint32_t dwUpos;
    uint32_t dwVpos;
    uint32_t dwButtons;       // bit n: button n + 1 is down
    uint32_t dwButtonNumber;  // how many buttons are down
    uint32_t dwPOV;           // hundredths of a degree, JOY_POVCENTERED when centred
    uint32_t dwReserved1;
    uint32_t dwReserved2;
};
static_assert(sizeof(JOYINFOEX) == 52);

// The count of joystick ids; fixed, whether or not devices are plugged in.
uint32_t joyGetNumDevs();

// Fills the whole record for the device on the id; size must be 404. On
// failure the record is left alone.
uint32_t joyGetDevCapsA(uintptr_t id, JOYCAPSA* caps, uint32_t size);

// joyGetDevCapsA with the record's size checked by the caller; `instance`
// (not null) gets the device's id in the source.
uint32_t JoyGetDevCapsAndInstance(uintptr_t id, JOYCAPSA* caps, int32_t* instance);

// Fills the values that dwFlags asks for; dwSize must be 52. On failure the
// record is left alone.
uint32_t joyGetPosEx(uint32_t id, JOYINFOEX* info);

}  // namespace win32
