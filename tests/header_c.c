/* Compiled as C: the public headers must be usable from plain C hosts. */
#include "kapui.h"
#include "kapui_load.h"
#include "kapui_text.h"

int kapui_header_compiles_as_c(void) { return KAPLIB_UI_EVENT_SAVEFILE + KAPLIB_UI_SAVEFILE_DISABLE; }

/* Summing the macros into the result makes a C compiler expand and type-check each one; a macro
   left unused would hide a construct that only C++ accepts. The loader calls are paired on one
   structure, whatever loading returned. */
int kapui_load_compiles_as_c(const char* path) {
    KAPUI_LOADER ui;
    const int loaded = KapUiLoad(&ui, path);
    KapUiUnload(&ui);
    return loaded + KAPLIB_JOYINPUT_BUTTON(KAPLIB_JOYINPUT_BUTTON_COUNT - 1) + (int)KAPLIB_PACKED_BUTTON(1, 2) +
           (int)KAPLIB_HOTKEY_ALT + KAPLIB_MIDI_DEVICE_NAME_SIZE;
}

int kapui_text_compiles_as_c(char* out, size_t size) {
    return (int)KapUiUtf8ToCp932("a", 1, out, size) + (int)KapUiCp932ToUtf8("a", 1, out, size) +
           (int)KAPUI_CP932_TO_UTF8_SIZE(1) + (int)KAPUI_UTF8_TO_CP932_SIZE(1);
}
