/* A host that draws into the main window and checks where: it shows the
   window of a 640 x 400 game on the X display that DISPLAY names and
   prints, in the native window's pixels as the X server has them, the
   window's size, the game rectangle the library gives, and the rows that
   Qt left black (the game area, which paints nothing) in a column of the
   window. Then it asks for full screen with Alt+Enter, as a user does, and
   prints the same once the window covers the screen.
     scale_host LIBRARY [XFT_DPI]
   With XFT_DPI the display's resources first say Xft.dpi: XFT_DPI, as a
   desktop's settings do. Output, one fact a line:
     window W H | rect L T R B | black FIRST END | screen W H | fullscreen W H | rect L T R B */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "kapmsg.h"
#include "kapui_load.h"

static KAPUI_LOADER ui;
static Display* display;

#define V(n) ((void*)(intptr_t)(n))

/* Every request succeeds. */
static KAPLIB_RESULT Accept(KAPLIB_UI_EVENT event, void* a1, void* a2, void* a3, void* a4) {
    (void)event, (void)a1, (void)a2, (void)a3, (void)a4;
    return KAPLIB_RESULT_SUCCESS;
}

/* Lets the library's windows work for about ten milliseconds. */
static void Pump(void) {
    KAPMSG msg;
    while (KapPeekMessage(&msg, 1)) {
    }
    KapWaitMessage(10);
}

static int Viewable(Window window, unsigned* width, unsigned* height) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) return 0;
    *width = (unsigned)attributes.width;
    *height = (unsigned)attributes.height;
    return 1;
}

static int IsBlack(XImage* image, int y) { return (XGetPixel(image, 0, y) & 0xFFFFFFu) == 0; }

/* The first black row of the column at x and the row after the black run,
   once the rows above and below it are painted; 0 if not yet. */
static int BlackRun(Window window, int x, unsigned height, int* first, int* end) {
    XImage* column = XGetImage(display, window, x, 0, 1, height, AllPlanes, ZPixmap);
    if (column == NULL) return 0;
    int y = 0;
    while (y < (int)height && !IsBlack(column, y)) ++y;
    *first = y;
    while (y < (int)height && IsBlack(column, y)) ++y;
    *end = y;
    int painted = *first > 0 && *end > *first && *end < (int)height;
    for (; y < (int)height; ++y)
        if (IsBlack(column, y)) painted = 0; /* a second black run: not the strips yet */
    XDestroyImage(column);
    return painted;
}

static void PrintRect(void) {
    KAPLIB_RECT rect = {0, 0, 0, 0};
    ui.GetConfig(KAPLIB_UI_CONFIG_WINDOW, V(KAPLIB_UI_WINDOW_GAME_RECT), &rect, NULL);
    printf("rect %d %d %d %d\n", rect.left, rect.top, rect.right, rect.bottom);
}

static void SetXftDpi(const char* dpi) {
    char resources[64];
    snprintf(resources, sizeof resources, "Xft.dpi:\t%s\n", dpi);
    XChangeProperty(display, DefaultRootWindow(display), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                    (const unsigned char*)resources, (int)strlen(resources));
    XSync(display, False);
}

static void AltEnter(Window window, unsigned width, unsigned height) {
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), (int)width / 2, (int)height / 2, &x, &y, &child);
    /* The keyboard goes where the pointer is on a desktop without a window manager. */
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, XK_Alt_L), True, CurrentTime);
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, XK_Return), True, CurrentTime);
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, XK_Return), False, CurrentTime);
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, XK_Alt_L), False, CurrentTime);
    XSync(display, False);
}

/* Two seconds for each thing the window system does. */
enum { kPatience = 200 };

/* Exit status 0, or where it stopped. */
static int Walk(void) {
    ui.AttachEventFunc(KAPLIB_UI_EVENT_MENU, Accept);
    ui.SetConfig(KAPLIB_UI_CONFIG_WINDOW, V(KAPLIB_UI_WINDOW_GAME_SIZE), V(640), V(400));
    ui.SetConfig(KAPLIB_UI_CONFIG_WINDOW, V(KAPLIB_UI_WINDOW_SHOW), NULL, NULL);
    uintptr_t handle = 0;
    ui.GetConfig(KAPLIB_UI_CONFIG_WINDOW, V(KAPLIB_UI_WINDOW_HANDLE), &handle, NULL);
    const Window window = (Window)handle;

    unsigned width = 0, height = 0;
    int first = 0, end = 0, wait = 0;
    /* Right of the menu captions and the status indicators. */
    while (wait++ < kPatience &&
           !(Viewable(window, &width, &height) && BlackRun(window, (int)width * 3 / 4, height, &first, &end)))
        Pump();
    if (wait > kPatience) return 4;
    printf("window %u %u\n", width, height);
    PrintRect();
    printf("black %d %d\n", first, end);

    const unsigned screenWidth = (unsigned)DisplayWidth(display, DefaultScreen(display));
    const unsigned screenHeight = (unsigned)DisplayHeight(display, DefaultScreen(display));
    printf("screen %u %u\n", screenWidth, screenHeight);
    AltEnter(window, width, height);
    for (wait = 0;
         wait < kPatience && !(Viewable(window, &width, &height) && width == screenWidth && height == screenHeight);
         ++wait)
        Pump();
    if (wait == kPatience) return 5;
    Pump();
    printf("fullscreen %u %u\n", width, height);
    PrintRect();
    return 0;
}

static int Run(void) {
    if (ui.Init() != KAPLIB_RESULT_SUCCESS) return 3;
    const int result = Walk();
    ui.Term();
    return result;
}

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    display = XOpenDisplay(NULL);
    if (display == NULL) return 2;
    if (argc > 2) SetXftDpi(argv[2]);
    if (!KapUiLoad(&ui, argv[1])) return 2;
    const int result = Run();
    XCloseDisplay(display);
    return result;
}
