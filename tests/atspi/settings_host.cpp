// A host for the screen reader test: starts the library on the desktop it
// is given, with two keyboard assignments of its own, and opens the
// settings dialog as the user does from the menu. It ends when the dialog
// is closed (the test presses キャンセル through the accessibility bus).
#include <cstdint>
#include <cstdio>

#include "envconfig/EnvConfigForm.h"
#include "kapui.h"
#include "main/MainForm.h"
#include "main/UI.h"

namespace {

void* P(intptr_t value) { return reinterpret_cast<void*>(value); }

// Every request is granted.
KAPLIB_RESULT Grant(KAPLIB_UI_EVENT, void*, void*, void*, void*) { return KAPLIB_RESULT_SUCCESS; }

// Controller 1: button 1 (PAD A) on Z, button 5 (START) on Q.
constexpr intptr_t kPadA = 4, kStart = 8;
constexpr intptr_t kKeyZ = 90, kKeyQ = 81;

}  // namespace

int main() {
    if (KAPUI_Init() != KAPLIB_RESULT_SUCCESS) {
        std::fprintf(stderr, "settings_host: KAPUI_Init failed\n");
        return 1;
    }
    for (int slot = 0; slot < 9; ++slot) KAPUI_AttachEventFunc(static_cast<KAPLIB_UI_EVENT>(slot), &Grant);
    KAPUI_SetConfig(KAPLIB_UI_CONFIG_KEYBOARD, P(KAPLIB_UI_KEYBOARD_ASSIGN_OPTION1), P(kPadA), P(kKeyZ));
    KAPUI_SetConfig(KAPLIB_UI_CONFIG_KEYBOARD, P(KAPLIB_UI_KEYBOARD_ASSIGN_OPTION1), P(kStart), P(kKeyQ));
    KAPUI_SetConfig(KAPLIB_UI_CONFIG_WINDOW, P(KAPLIB_UI_WINDOW_SHOW), nullptr, nullptr);
    UI::Main->EnvConfigMenuItem->PerformClick();
    const bool closed = UI::Main->Config == nullptr;
    std::printf("settings_host: the settings dialog %s\n", closed ? "closed" : "is still open");
    KAPUI_Term();
    return closed ? 0 : 1;
}
