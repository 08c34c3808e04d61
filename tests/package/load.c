/* A host that loads the installed library as the README shows: with the
   installed kapui_load.h, by the path it was built with (KAPUI_LIBRARY,
   from the CMake package or pkg-config), linking only the message queue.
   Exits 0 when the library loaded, said interface version 1 and started
   and ended. */
#include <stdio.h>

#include "kapmsg.h"
#include "kapui_load.h"

int main(void) {
    KAPUI_LOADER ui;
    if (!KapUiLoad(&ui, KAPUI_LIBRARY)) {
        fprintf(stderr, "load: %s\n", ui.Error);
        return 1;
    }
    const int ok = ui.GetVersion() == 1 && ui.Init() == KAPLIB_RESULT_SUCCESS;
    KAPMSG msg;
    if (ok) {
        KapWaitMessage(10);
        while (KapPeekMessage(&msg, 1)) {
        }
        ui.Term();
    }
    printf("loaded %s: %s\n", KAPUI_LIBRARY, ok ? "started" : "failed");
    KapUiUnload(&ui);
    return ok ? 0 : 1;
}
