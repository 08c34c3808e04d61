/* A host that loads the installed library as the README shows: by the path
   it was built with (KAPUI_LIBRARY, from the CMake package or pkg-config),
   linking only the message queue. Exits 0 when the library loaded, said
   interface version 1 and started and ended. */
#include <dlfcn.h>
#include <stdio.h>

#include "kapmsg.h"
#include "kapui.h"

int main(void) {
    void* lib = dlopen(KAPUI_LIBRARY, RTLD_NOW);
    if (lib == NULL) {
        fprintf(stderr, "load: %s\n", dlerror());
        return 1;
    }
    unsigned long (*GetVersion)(void) = (unsigned long (*)(void))dlsym(lib, "KAPUI_GetVersion");
    KAPLIB_RESULT (*Init)(void) = (KAPLIB_RESULT(*)(void))dlsym(lib, "KAPUI_Init");
    KAPLIB_RESULT (*Term)(void) = (KAPLIB_RESULT(*)(void))dlsym(lib, "KAPUI_Term");
    const int ok =
        GetVersion != NULL && Init != NULL && Term != NULL && GetVersion() == 1 && Init() == KAPLIB_RESULT_SUCCESS;
    KAPMSG msg;
    if (ok) {
        KapWaitMessage(10);
        while (KapPeekMessage(&msg, 1)) {
        }
        Term();
    }
    printf("loaded %s: %s\n", KAPUI_LIBRARY, ok ? "started" : "failed");
    dlclose(lib);
    return ok ? 0 : 1;
}
