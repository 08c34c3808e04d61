// A host for the screen reader test: starts the library on the desktop it
// is given, with two keyboard assignments of its own and quick save on,
// and opens the settings dialog as the user does from the menu. Once the
// dialog is closed (the test presses キャンセル through the accessibility
// bus) it reports a quick save in slot 1 and pauses, as after a quick save
// key, and runs its loop until it is ended.
#include <cstdint>
#include <cstdio>

#include "envconfig/EnvConfigForm.h"
#include "kapmsg.h"
#include "kapui.h"
#include "main/MainForm.h"
#include "main/UI.h"
#include "settings/Library.h"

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
    KAPUI_SetConfig(KAPLIB_UI_CONFIG_MISC, P(KAPLIB_UI_MISC_QUICKSAVE), P(1), nullptr);
    KAPUI_SetConfig(KAPLIB_UI_CONFIG_WINDOW, P(KAPLIB_UI_WINDOW_SHOW), nullptr, nullptr);
    UI::Owner().Window()->EnvConfigMenuItem->PerformClick();
    if (UI::Owner().Window()->Config != nullptr) {
        std::fprintf(stderr, "settings_host: the settings dialog is still open\n");
        return 1;
    }
    const int64_t saved = 1767225600;  // 2026-01-01 00:00 UTC
    KAPUI_SetConfig(KAPLIB_UI_CONFIG_MENU, P(KAPLIB_UI_MENU_QUICKSAVE), P(0), const_cast<int64_t*>(&saved));
    KAPUI_SetConfig(KAPLIB_UI_CONFIG_STATUS, P(KAPLIB_UI_STATUS_TYPE_PAUSE), P(KAPLIB_UI_STATUS_ACTIVE), nullptr);
    KAPMSG msg;
    while (KapGetMessage(&msg) > 0) {
    }
    KAPUI_Term();
    return 0;
}
