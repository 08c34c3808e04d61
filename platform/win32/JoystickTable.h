#pragma once

namespace win32 {

// Serves the joystick calls to the host through its message library
// (KapJoyGetNumDevs, KapJoyGetDevCaps, KapJoyGetPosEx) on the calling
// thread, or takes them back: the host reads the very ids the settings
// dialog polls.
void ServeJoysticksToHost(bool serve);

}  // namespace win32
