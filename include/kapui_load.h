/*
 * kapui_load.h - loads the ui library at run time, as a host does: opens it
 * with dlopen and resolves its seven exports. Header only, plain C, usable
 * from C and C++; the host links the C library's dl functions (-ldl, in
 * CMake ${CMAKE_DL_LIBS}).
 *
 *     KAPUI_LOADER ui;
 *     if (!KapUiLoad(&ui, KAPUI_LIBRARY)) {
 *         fprintf(stderr, "myhost: %s\n", ui.Error);
 *         return 1;
 *     }
 *     ui.AttachEventFunc(KAPLIB_UI_EVENT_MENU, OnMenu);
 *     ui.Init();
 *     ...
 *     ui.Term();
 *     KapUiUnload(&ui);
 *
 * Everything a load has is in its KAPUI_LOADER (the handle, the seven
 * functions, the reason of a failure): two of them never share a thing, and
 * nothing is kept elsewhere. The file to load is the one the CMake package
 * (`$<TARGET_FILE:kapui::ui>`) or pkg-config (`--variable=library kapui`)
 * names.
 */
#ifndef KAPUI_LOAD_H
#define KAPUI_LOAD_H

#include <dlfcn.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "kapui.h"

#ifdef __cplusplus
extern "C" {
#endif

#define KAPUI_LOAD_ERROR_SIZE 1024

typedef struct KAPUI_LOADER {
    void* Handle; /* dlopen's handle; null while nothing is loaded */
    unsigned long (*GetVersion)(void);
    KAPLIB_RESULT (*Init)(void);
    KAPLIB_RESULT (*Term)(void);
    KAPLIB_RESULT (*AttachEventFunc)(KAPLIB_UI_EVENT Event, KAPUI_EVENTFUNC Func);
    KAPLIB_RESULT (*DetachEventFunc)(KAPLIB_UI_EVENT Event);
    KAPLIB_RESULT (*GetConfig)(KAPLIB_UI_CONFIG Config, void* Arg1, void* Arg2, void* Arg3);
    KAPLIB_RESULT (*SetConfig)(KAPLIB_UI_CONFIG Config, void* Arg1, void* Arg2, void* Arg3);
    /* Why the last KapUiLoad failed; empty after a success. */
    char Error[KAPUI_LOAD_ERROR_SIZE];
} KAPUI_LOADER;

/* Not part of the interface: the helpers of the two functions below. */
#if defined(__GLIBC__) && defined(__USE_GNU)
/* A name without a slash is first looked for along the program's own search
 * path (its run path, as the dynamic linker would search for the program):
 * a sanitizer's runtime that intercepts dlopen searches from its own place
 * and would miss a library beside the program. */
static inline void* kapui_load_along_search_path(const char* name) {
    void* found = NULL;
    void* self = dlopen(NULL, RTLD_NOW);
    Dl_serinfo size;
    if (self == NULL) return NULL;
    if (dlinfo(self, RTLD_DI_SERINFOSIZE, &size) == 0) {
        Dl_serinfo* paths = (Dl_serinfo*)malloc(size.dls_size);
        if (paths != NULL) {
            memcpy(paths, &size, sizeof size);
            if (dlinfo(self, RTLD_DI_SERINFO, paths) == 0) {
                unsigned i;
                for (i = 0; i < paths->dls_cnt && found == NULL; ++i) {
                    char path[4096];
                    const int length = snprintf(path, sizeof path, "%s/%s", paths->dls_serpath[i].dls_name, name);
                    if (length > 0 && (size_t)length < sizeof path) found = dlopen(path, RTLD_NOW | RTLD_LOCAL);
                }
            }
            free(paths);
        }
    }
    dlclose(self);
    return found;
}
#endif

static inline void* kapui_load_open(const char* path) {
#if defined(__GLIBC__) && defined(__USE_GNU)
    if (strchr(path, '/') == NULL) {
        void* found = kapui_load_along_search_path(path);
        if (found != NULL) return found;
    }
#endif
    return dlopen(path, RTLD_NOW | RTLD_LOCAL);
}

/* Opens the library at path (a name without a slash is searched for as
 * dlopen searches) and resolves all seven exports. Returns 1 with every
 * function set and Error empty; 0 with nothing loaded, every function null
 * and Error saying why: dlopen's reason, or the exports the file lacks
 * ("PATH: KAPUI_Init, KAPUI_Term not found"). A null library returns 0.
 * The structure is overwritten: give a library loaded into it back with
 * KapUiUnload first. */
static inline int KapUiLoad(KAPUI_LOADER* library, const char* path) {
    static const struct {
        const char* name;
        size_t offset;
    } exports[] = {
        {"KAPUI_GetVersion", offsetof(KAPUI_LOADER, GetVersion)},
        {"KAPUI_Init", offsetof(KAPUI_LOADER, Init)},
        {"KAPUI_Term", offsetof(KAPUI_LOADER, Term)},
        {"KAPUI_AttachEventFunc", offsetof(KAPUI_LOADER, AttachEventFunc)},
        {"KAPUI_DetachEventFunc", offsetof(KAPUI_LOADER, DetachEventFunc)},
        {"KAPUI_GetConfig", offsetof(KAPUI_LOADER, GetConfig)},
        {"KAPUI_SetConfig", offsetof(KAPUI_LOADER, SetConfig)},
    };
    size_t i, missing = 0, used = 0;
    if (library == NULL) return 0;
    memset(library, 0, sizeof *library);
    if (path == NULL) {
        snprintf(library->Error, sizeof library->Error, "no library given");
        return 0;
    }
    library->Handle = kapui_load_open(path);
    if (library->Handle == NULL) {
        const char* reason = dlerror();
        snprintf(library->Error, sizeof library->Error, "%s", reason != NULL ? reason : "cannot be loaded");
        return 0;
    }
    for (i = 0; i < sizeof exports / sizeof exports[0]; ++i) {
        /* A function pointer has the size and representation of void* here,
         * as POSIX requires for dlsym. */
        void* symbol = dlsym(library->Handle, exports[i].name);
        if (symbol != NULL) {
            memcpy((char*)library + exports[i].offset, &symbol, sizeof symbol);
            continue;
        }
        if (missing++ == 0) used = (size_t)snprintf(library->Error, sizeof library->Error, "%s: ", path);
        if (used < sizeof library->Error)
            used += (size_t)snprintf(library->Error + used, sizeof library->Error - used, "%s%s",
                                     missing > 1 ? ", " : "", exports[i].name);
    }
    if (missing == 0) return 1;
    if (used < sizeof library->Error)
        snprintf(library->Error + used, sizeof library->Error - used, " not found");
    dlclose(library->Handle);
    library->Handle = NULL;
    for (i = 0; i < sizeof exports / sizeof exports[0]; ++i) memset((char*)library + exports[i].offset, 0, sizeof(void*));
    return 0;
}

/* Closes what KapUiLoad loaded and clears everything, Error too; after a
 * failed load, or a second time, it only clears. */
static inline void KapUiUnload(KAPUI_LOADER* library) {
    if (library == NULL) return;
    if (library->Handle != NULL) dlclose(library->Handle);
    memset(library, 0, sizeof *library);
}

#ifdef __cplusplus
}
#endif

#endif
