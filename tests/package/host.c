/* A host built out of the tree against the installed library: it starts
   the library, loads a setting, sizes, titles and shows the window, reads
   the window handle and the game rectangle, runs its loop for a moment and
   ends. Prints what it saw; exits 0 when the window was there and the game
   rectangle holds the game size. */
#include <stdint.h>
#include <stdio.h>

#include "kapmsg.h"
#include "kapui.h"

static void* Arg(intptr_t value) { return (void*)value; }

int main(void) {
    if (KAPUI_GetVersion() != 1 || KAPUI_Init() != KAPLIB_RESULT_SUCCESS) return 1;
    char title[] = "KAP";
    KAPUI_SetConfig(KAPLIB_UI_CONFIG_SOUND, Arg(KAPLIB_UI_SOUND_VOLUME), Arg(80), NULL);
    KAPUI_SetConfig(KAPLIB_UI_CONFIG_WINDOW, Arg(KAPLIB_UI_WINDOW_TITLE), title, NULL);
    KAPUI_SetConfig(KAPLIB_UI_CONFIG_WINDOW, Arg(KAPLIB_UI_WINDOW_GAME_SIZE), Arg(320), Arg(200));
    KAPUI_SetConfig(KAPLIB_UI_CONFIG_WINDOW, Arg(KAPLIB_UI_WINDOW_SHOW), NULL, NULL);

    uintptr_t window = 0;
    int32_t rect[4] = {0, 0, 0, 0};
    KAPUI_GetConfig(KAPLIB_UI_CONFIG_WINDOW, Arg(KAPLIB_UI_WINDOW_HANDLE), &window, NULL);
    KAPUI_GetConfig(KAPLIB_UI_CONFIG_WINDOW, Arg(KAPLIB_UI_WINDOW_GAME_RECT), rect, NULL);
    KAPMSG msg;
    for (int frame = 0; frame < 10; ++frame) {
        KapWaitMessage(10);
        while (KapPeekMessage(&msg, 1)) {
        }
    }
    KAPUI_Term();

    const int width = rect[2] - rect[0], height = rect[3] - rect[1];
    printf("window %s, game view %dx%d\n", window != 0 ? "shown" : "missing", width, height);
    return window != 0 && width == 320 && height == 200 ? 0 : 1;
}
