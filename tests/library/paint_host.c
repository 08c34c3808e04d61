/* A host that runs one scripted session on the X display that DISPLAY names
   and prints every event it receives. A second thread plays the user
   through XTest on a connection of its own: it opens and closes the first
   menu with clicks, opens the settings dialog, moves it aside and cancels it, and ends
   the game with Alt+E and Yes.
     paint_host LIBRARY notice|plain
   With "notice" the host switches the paint notice on and draws green into
   the game rectangle on each notice, and only then; the user's thread
   checks that the green is there again after the menu closed and beside
   the moved dialog. With "plain" it uses none of the library's additions.
   Output, one line each:
     event E A1 A2    every event but the paint notices, in order
     painted          a paint notice (notice only)
     check WHAT 0|1   the green after the menu and beside the dialog (notice only)
     user 0|STEP      where the user's thread stopped, 0 when it went through */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <pthread.h>
#include <stdatomic.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "kapmsg.h"
#include "kapui_load.h"

static KAPUI_LOADER ui;

#define V(n) ((void*)(intptr_t)(n))

static int notice;
static Display* drawing; /* the host's own connection, as a renderer has */
static atomic_ulong window;
static int32_t rect[4]; /* the game rectangle, read before the user's thread starts */
/* Written as it comes, so that a session cut short still tells how far it came. */
static void Say(const char* line) {
    fputs(line, stdout);
    fflush(stdout);
}

static void DrawGreen(void) {
    GC gc = XCreateGC(drawing, (Window)atomic_load(&window), 0, NULL);
    XSetForeground(drawing, gc, 0x00FF00);
    XFillRectangle(drawing, (Window)atomic_load(&window), gc, rect[0], rect[1], (unsigned)(rect[2] - rect[0]),
                   (unsigned)(rect[3] - rect[1]));
    XFreeGC(drawing, gc);
    XSync(drawing, False);
}

static KAPLIB_RESULT Receive(KAPLIB_UI_EVENT event, void* a1, void* a2, void* a3, void* a4) {
    (void)a3, (void)a4;
    char line[64];
    if (event == KAPLIB_UI_EVENT_WINDOW && (intptr_t)a1 == KAPLIB_UI_WINDOW_EVENT_PAINTED) {
        Say("painted\n");
        if (notice && atomic_load(&window) != 0) DrawGreen();
        return KAPLIB_RESULT_SUCCESS;
    }
    snprintf(line, sizeof line, "event %d %ld %ld\n", (int)event, (long)(intptr_t)a1, (long)(intptr_t)a2);
    Say(line);
    return KAPLIB_RESULT_SUCCESS;
}

/* The user's side, on a connection of its own. */
static Display* user;
static atomic_int checks[2]; /* after the menu, beside the dialog: -1 not yet, 0 or 1 */

enum { kPatience = 1000 }; /* ten seconds for each thing the window system does */

static void Rest(void) { usleep(10000); }

static int Viewable(Window w) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(user, w, &attributes) && attributes.map_state == IsViewable;
}

/* A mapped top-level window other than the main one, at least this wide. */
static Window Other(int minimumWidth) {
    Window root, parent, *children = NULL, found = 0;
    unsigned count = 0;
    if (!XQueryTree(user, DefaultRootWindow(user), &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && found == 0; ++i) {
        XWindowAttributes a;
        if (children[i] != (Window)atomic_load(&window) && XGetWindowAttributes(user, children[i], &a) &&
            a.map_state == IsViewable && a.width >= minimumWidth)
            found = children[i];
    }
    if (children != NULL) XFree(children);
    return found;
}

static int IsGreen(Window w, int x, int y) {
    XImage* image = XGetImage(user, w, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == NULL) return 0;
    const int green = (XGetPixel(image, 0, 0) & 0xFFFFFFu) == 0x00FF00u;
    XDestroyImage(image);
    return green;
}

static int WaitGreen(Window w, int x, int y) {
    for (int i = 0; i < kPatience; ++i, Rest())
        if (IsGreen(w, x, y)) return 1;
    return 0;
}

static void PointAt(Window w, int x, int y) {
    int rx = 0, ry = 0;
    Window child;
    XTranslateCoordinates(user, w, DefaultRootWindow(user), x, y, &rx, &ry, &child);
    XTestFakeMotionEvent(user, -1, rx, ry, CurrentTime);
    XSync(user, False);
}

static void Click(Window w, int x, int y) {
    PointAt(w, x, y);
    XTestFakeButtonEvent(user, 1, True, CurrentTime);
    XTestFakeButtonEvent(user, 1, False, CurrentTime);
    XSync(user, False);
}

static void Tap(KeySym key, KeySym modifier) {
    if (modifier != 0) XTestFakeKeyEvent(user, XKeysymToKeycode(user, modifier), True, CurrentTime);
    XTestFakeKeyEvent(user, XKeysymToKeycode(user, key), True, CurrentTime);
    XTestFakeKeyEvent(user, XKeysymToKeycode(user, key), False, CurrentTime);
    if (modifier != 0) XTestFakeKeyEvent(user, XKeysymToKeycode(user, modifier), False, CurrentTime);
    XSync(user, False);
}

/* A window the library opened, once it shows; 0 if none came. */
static Window WaitOther(int minimumWidth) {
    for (int i = 0; i < kPatience; ++i, Rest()) {
        const Window w = Other(minimumWidth);
        if (w != 0) return w;
    }
    return 0;
}

static int WaitGone(Window w) {
    for (int i = 0; i < kPatience; ++i, Rest())
        if (!Viewable(w)) return 1;
    return 0;
}

/* Where the settings dialog's キャンセル button is. */
enum { kCancelX = 353, kButtonY = 440 };

/* 0 when the whole session went through, else the step that failed. */
static int Play(void) {
    Window main = 0;
    for (int i = 0; i < kPatience && (main = (Window)atomic_load(&window)) == 0; ++i) Rest();
    for (int i = 0; i < kPatience && !Viewable(main); ++i) Rest();
    if (!Viewable(main)) return 1;
    const int centreX = (rect[0] + rect[2]) / 2, centreY = (rect[1] + rect[3]) / 2;
    if (notice && !WaitGreen(main, centreX, centreY)) return 2;

    /* The first menu, opened with a click on its caption and closed with a click beside it. */
    Click(main, 25, rect[1] / 2);
    const Window menu = WaitOther(20);
    if (menu == 0) return 3;
    int menuX = 0, menuY = 0;
    Window child;
    XWindowAttributes a;
    XGetWindowAttributes(user, menu, &a);
    XTranslateCoordinates(user, menu, main, a.width / 2, a.height / 2, &menuX, &menuY, &child);
    usleep(200000);
    Click(main, centreX, centreY);
    if (!WaitGone(menu)) return 4;
    if (notice) atomic_store(&checks[0], WaitGreen(main, menuX, menuY));

    /* The settings dialog with Alt+S, moved off the game. */
    PointAt(main, centreX, centreY);
    Tap(XK_s, XK_Alt_L);
    const Window dialog = WaitOther(300);
    if (dialog == 0) return 5;
    /* Left of the main window, clear of it. */
    int mainX = 0, mainY = 0;
    XTranslateCoordinates(user, main, DefaultRootWindow(user), 0, 0, &mainX, &mainY, &child);
    XGetWindowAttributes(user, dialog, &a);
    XMoveWindow(user, dialog, mainX - a.width - 6, 0);
    XSync(user, False);
    if (notice) atomic_store(&checks[1], WaitGreen(main, centreX, centreY));
    usleep(200000);
    Click(dialog, kCancelX, kButtonY);
    if (!WaitGone(dialog)) return 6;

    /* The end: Alt+E, then はい in the question. */
    PointAt(main, centreX, centreY);
    Tap(XK_e, XK_Alt_L);
    const Window question = WaitOther(100);
    if (question == 0) return 7;
    /* はい has the focus. */
    usleep(300000);
    PointAt(question, 10, 10);
    Tap(XK_space, 0);
    return WaitGone(question) ? 0 : 8;
}

static void* User(void* result) {
    *(int*)result = Play();
    return NULL;
}

static int Run(void) {
    for (int slot = 0; slot < KAPLIB_UI_EVENT_SLOT_COUNT; ++slot) ui.AttachEventFunc((KAPLIB_UI_EVENT)slot, Receive);
    if (ui.Init() != KAPLIB_RESULT_SUCCESS) return 3;
    if (notice && ui.SetConfig(KAPLIB_UI_CONFIG_WINDOW, V(KAPLIB_UI_WINDOW_PAINT_NOTICE), V(1), NULL) != KAPLIB_RESULT_SUCCESS)
        return 4;
    ui.SetConfig(KAPLIB_UI_CONFIG_WINDOW, V(KAPLIB_UI_WINDOW_GAME_SIZE), V(640), V(400));
    ui.SetConfig(KAPLIB_UI_CONFIG_WINDOW, V(KAPLIB_UI_WINDOW_SHOW), NULL, NULL);
    uintptr_t handle = 0;
    ui.GetConfig(KAPLIB_UI_CONFIG_WINDOW, V(KAPLIB_UI_WINDOW_HANDLE), &handle, NULL);
    ui.GetConfig(KAPLIB_UI_CONFIG_WINDOW, V(KAPLIB_UI_WINDOW_GAME_RECT), rect, NULL);
    atomic_store(&window, handle);

    int stopped = -1;
    pthread_t thread;
    if (pthread_create(&thread, NULL, User, &stopped) != 0) return 5;
    KAPMSG msg;
    while (KapGetMessage(&msg)) {
    }
    pthread_join(thread, NULL);
    ui.Term();
    char line[64];
    if (notice) {
        snprintf(line, sizeof line, "check menu %d\ncheck dialog %d\n", atomic_load(&checks[0]),
                 atomic_load(&checks[1]));
        Say(line);
    }
    snprintf(line, sizeof line, "user %d\n", stopped);
    Say(line);
    return 0;
}

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    notice = strcmp(argv[2], "notice") == 0;
    /* A session that hangs ends here rather than holding the test. */
    alarm(90);
    XInitThreads();
    drawing = XOpenDisplay(NULL);
    user = XOpenDisplay(NULL);
    if (drawing == NULL || user == NULL) return 2;
    if (!KapUiLoad(&ui, argv[1])) {
        fprintf(stderr, "%s\n", ui.Error);
        return 2;
    }
    atomic_init(&checks[0], -1);
    atomic_init(&checks[1], -1);
    const int result = Run();
    XCloseDisplay(user);
    XCloseDisplay(drawing);
    KapUiUnload(&ui);
    return result;
}
