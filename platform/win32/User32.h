#pragma once

#include <cstdint>

namespace win32 {

constexpr uint32_t WM_QUIT = 0x0012;
constexpr uint32_t WM_APP = 0x8000;

// Posts to the thread message queue that the host's loop reads.
bool PostMessage(uintptr_t window, uint32_t message, uintptr_t wParam, intptr_t lParam);

// The state of a virtual key: the top bit of the 16-bit value means down.
int16_t GetKeyState(int virtualKey);

}  // namespace win32
