/* A host as a new user writes one: it loads the library and starts it in
   the environment it was given, then, if NAME=VALUE arguments follow, takes
   them into its environment and starts the library again. For each start it
   prints the result, and after a success "/x11" when the main window's
   handle is a window of the X display that DISPLAY names, "/other" if not.
     init_host LIBRARY [NAME=VALUE...]                                      */
#include <X11/Xlib.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include "kapui_load.h"

static KAPUI_LOADER ui;

static int xFailed;

static int NoteXError(Display* display, XErrorEvent* error) {
    (void)display;
    (void)error;
    xFailed = 1;
    return 0;
}

static int IsXWindow(uintptr_t handle) {
    if (getenv("DISPLAY") == NULL) return 0;
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) return 0;
    XErrorHandler previous = XSetErrorHandler(NoteXError);
    XWindowAttributes attributes;
    xFailed = 0;
    const Status found = XGetWindowAttributes(display, (Window)handle, &attributes);
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return found != 0 && !xFailed;
}

static void Start(void) {
    const KAPLIB_RESULT result = ui.Init();
    printf("%d", (int)result);
    if (result != KAPLIB_RESULT_SUCCESS) return;
    uintptr_t handle = 0;
    ui.GetConfig(KAPLIB_UI_CONFIG_WINDOW, (void*)(intptr_t)KAPLIB_UI_WINDOW_HANDLE, &handle, NULL);
    printf("/%s", IsXWindow(handle) ? "x11" : "other");
    ui.Term();
}

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    if (!KapUiLoad(&ui, argv[1])) return 2;
    Start();
    if (argc > 2) {
        for (int i = 2; i < argc; ++i) putenv(argv[i]);
        printf(" ");
        Start();
    }
    printf("\n");
    return 0;
}
