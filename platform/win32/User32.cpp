/*
 * Forwards message posts to the kapmsg queue and key state queries to the current forms backend.
 */
#include "User32.h"

#include "forms/Backend.h"
#include "kapmsg.h"

namespace win32 {

bool PostMessage(uintptr_t window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    return KapPostMessage(window, message, wParam, lParam) != 0;
}

int16_t GetKeyState(int virtualKey) { return forms::Backend::Current().KeyState(virtualKey); }

}  // namespace win32
