/* A host in plain C that loads the library with kapui_load.h and speaks to
   it in the names of kapui.h's host kit:
     kit_host LIBRARY MISSING LACKING
   MISSING names no file, LACKING a library without one of the exports. It
   loads all three, each into a loader of its own, then uses the library.
   Output, one fact a line:
     missing RESULT ERROR | lacking RESULT ERROR | cleared 0/1 |
     library RESULT [ERROR] | kept 0/1 | version N | midi LENGTH GUARD |
     joypad CODE | hotkey VALUE | rect L T R B | unloaded 0/1          */
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "kapui_load.h"

#define V(n) ((void*)(intptr_t)(n))

/* Every function of a loader is null. */
static int Cleared(const KAPUI_LOADER* ui) {
    return ui->Handle == NULL && ui->GetVersion == NULL && ui->Init == NULL && ui->Term == NULL &&
           ui->AttachEventFunc == NULL && ui->DetachEventFunc == NULL && ui->GetConfig == NULL &&
           ui->SetConfig == NULL;
}

/* A MIDI name longer than the getter's buffer, read into the buffer the
   header gives with a guard byte after it. */
static void Midi(const KAPUI_LOADER* ui) {
    char name[400];
    char buffer[KAPLIB_MIDI_DEVICE_NAME_SIZE + 1];
    memset(name, 'M', sizeof name - 1);
    name[sizeof name - 1] = '\0';
    memset(buffer, '#', sizeof buffer);
    ui->SetConfig(KAPLIB_UI_CONFIG_SOUND, V(KAPLIB_UI_SOUND_SOURCE), V(KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE), name);
    ui->GetConfig(KAPLIB_UI_CONFIG_SOUND, V(KAPLIB_UI_SOUND_SOURCE), V(KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE), buffer);
    printf("midi %u %c\n", (unsigned)strnlen(buffer, sizeof buffer), buffer[KAPLIB_MIDI_DEVICE_NAME_SIZE]);
}

static void Use(const KAPUI_LOADER* ui) {
    const uint32_t packed = KAPLIB_PACKED_BUTTON(KAPLIB_CONTROLLER_COUNT - 1, KAPLIB_UI_JOYPAD_BUTTON_8);
    const uint32_t hotkey = KAPLIB_HOTKEY_CONTROL | KAPLIB_HOTKEY_ALT | 0x7B;
    int32_t code = 0;
    uint32_t key = 0;
    KAPLIB_RECT rect = {0, 0, 0, 0};
    printf("version %lu\n", ui->GetVersion());
    if (ui->Init() != KAPLIB_RESULT_SUCCESS) return;
    Midi(ui);
    ui->SetConfig(KAPLIB_UI_CONFIG_JOYPAD, V(KAPLIB_UI_JOYPAD_ASSIGN_OPTION2), V(packed), V(KAPLIB_JOYINPUT_HAT_DOWN));
    ui->GetConfig(KAPLIB_UI_CONFIG_JOYPAD, V(KAPLIB_UI_JOYPAD_ASSIGN_OPTION2), V(packed), &code);
    printf("joypad %d\n", (int)code);
    ui->SetConfig(KAPLIB_UI_CONFIG_MISC, V(KAPLIB_UI_MISC_SCREENCAPTURE_KEY), V(hotkey), NULL);
    ui->GetConfig(KAPLIB_UI_CONFIG_MISC, V(KAPLIB_UI_MISC_SCREENCAPTURE_KEY), &key, NULL);
    printf("hotkey %u\n", (unsigned)key);
    ui->SetConfig(KAPLIB_UI_CONFIG_WINDOW, V(KAPLIB_UI_WINDOW_GAME_SIZE), V(320), V(200));
    ui->GetConfig(KAPLIB_UI_CONFIG_WINDOW, V(KAPLIB_UI_WINDOW_GAME_RECT), &rect, NULL);
    printf("rect %d %d %d %d\n", (int)rect.left, (int)rect.top, (int)rect.right, (int)rect.bottom);
    ui->Term();
}

int main(int argc, char** argv) {
    KAPUI_LOADER missing, lacking, library;
    char missingError[KAPUI_LOAD_ERROR_SIZE];
    if (argc < 4) return 2;
    printf("missing %d %s\n", KapUiLoad(&missing, argv[2]), missing.Error);
    printf("lacking %d %s\n", KapUiLoad(&lacking, argv[3]), lacking.Error);
    printf("cleared %d\n", Cleared(&missing) && Cleared(&lacking));
    memcpy(missingError, missing.Error, sizeof missingError);
    printf("library %d %s\n", KapUiLoad(&library, argv[1]), library.Error);
    /* A later load, failed or not, leaves an earlier loader's state alone. */
    printf("kept %d\n", strcmp(missing.Error, missingError) == 0 && missing.Error[0] != '\0');
    if (library.Handle == NULL) return 1;
    Use(&library);
    KapUiUnload(&library);
    printf("unloaded %d\n", Cleared(&library) && library.Error[0] == '\0');
    KapUiUnload(&missing);
    KapUiUnload(&lacking);
    return 0;
}
