/* A host that loads the installed library as the README shows: with the
   installed kapui_load.h, by the path it was built with (KAPUI_LIBRARY,
   from the CMake package or pkg-config), linking only the message queue.
   Exits 0 when the library loaded, said interface version 1, started,
   kept a folder converted with the installed kapui_text.h and ended. */
#include <stdio.h>
#include <string.h>

#include "kapmsg.h"
#include "kapui_load.h"
#include "kapui_text.h"

/* A folder named in UTF-8 reaches the library and comes back as it went. */
static int FolderComesBack(const KAPUI_LOADER* ui) {
    const char* folder = "/tmp/\xE7\x94\xBB\xE9\x9D\xA2"; /* "/tmp/画面" */
    char narrow[64], back[64];
    KapUiUtf8ToCp932(folder, strlen(folder), narrow, sizeof narrow);
    ui->SetConfig(KAPLIB_UI_CONFIG_MISC, (void*)KAPLIB_UI_MISC_SCREENCAPTURE_PATH, narrow, NULL);
    ui->GetConfig(KAPLIB_UI_CONFIG_MISC, (void*)KAPLIB_UI_MISC_SCREENCAPTURE_PATH, back, (void*)sizeof back);
    return strcmp(narrow, "/tmp/\x89\xE6\x96\xCA") == 0 && strcmp(back, narrow) == 0;
}

int main(void) {
    KAPUI_LOADER ui;
    if (!KapUiLoad(&ui, KAPUI_LIBRARY)) {
        fprintf(stderr, "load: %s\n", ui.Error);
        return 1;
    }
    const int started = ui.GetVersion() == 1 && ui.Init() == KAPLIB_RESULT_SUCCESS;
    const int ok = started && FolderComesBack(&ui);
    KAPMSG msg;
    if (started) {
        KapWaitMessage(10);
        while (KapPeekMessage(&msg, 1)) {
        }
        ui.Term();
    }
    printf("loaded %s: %s\n", KAPUI_LIBRARY, ok ? "started" : "failed");
    KapUiUnload(&ui);
    return ok ? 0 : 1;
}
