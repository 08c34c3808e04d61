/* A host that uses the message library's additions: waits to a deadline
   that keep the windows alive, timer procedures, the library's joystick
   table. It prints one fact a line.
     queue_host LIBRARY waits      (on the X display that DISPLAY names)
     queue_host LIBRARY timers     (the same)
     queue_host LIBRARY joysticks  (any platform; SDL virtual pads)      */
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <pthread.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "../common/VirtualPad.h"
#include "kapmsg.h"
#include "kapui_load.h"

static KAPUI_LOADER ui;

#define V(n) ((void*)(intptr_t)(n))

/* Ten seconds, in steps of ten milliseconds, for what the window system does. */
enum { kPatience = 1000 };

static Display* display;
static Window window;
static int requests;

/* Every request succeeds; those of full screen and of the window's size
   (Alt+Enter's way back) are counted. */
static KAPLIB_RESULT Accept(KAPLIB_UI_EVENT event, void* a1, void* a2, void* a3, void* a4) {
    (void)a3, (void)a4;
    (void)a2;
    if (event == KAPLIB_UI_EVENT_MENU && ((intptr_t)a1 == KAPLIB_UI_MENU_FULLSCREEN || (intptr_t)a1 == KAPLIB_UI_MENU_WINDOW))
        ++requests;
    return KAPLIB_RESULT_SUCCESS;
}

static int Viewable(Window w) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, w, &attributes) && attributes.map_state == IsViewable;
}

static int Width(Window w) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, w, &attributes) ? attributes.width : 0;
}

/* A shown top-level window other than the main window, 0 while none. */
static Window OtherWindow(void) {
    Window root, parent, *children = NULL, found = 0;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && found == 0; ++i) {
        XWindowAttributes attributes;
        if (children[i] != window && XGetWindowAttributes(display, children[i], &attributes) &&
            attributes.map_state == IsViewable && attributes.width > 50 && attributes.height > 30)
            found = children[i];
    }
    if (children != NULL) XFree(children);
    return found;
}

/* The keyboard goes where the pointer is on a desktop without a window manager. */
static void PointAt(Window w) {
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(display, w, DefaultRootWindow(display), 20, 20, &x, &y, &child);
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
}

static void Tap(KeySym key, int withAlt) {
    const KeyCode alt = XKeysymToKeycode(display, XK_Alt_L), code = XKeysymToKeycode(display, key);
    if (withAlt) XTestFakeKeyEvent(display, alt, True, CurrentTime);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    if (withAlt) XTestFakeKeyEvent(display, alt, False, CurrentTime);
    XSync(display, False);
}

static void Drain(void) {
    KAPMSG msg;
    while (KapPeekMessage(&msg, 1)) {
    }
}

/* Shows the main window and waits until the X server shows it. */
static int ShowWindow(void) {
    ui.AttachEventFunc(KAPLIB_UI_EVENT_MENU, Accept);
    ui.SetConfig(KAPLIB_UI_CONFIG_WINDOW, V(KAPLIB_UI_WINDOW_GAME_SIZE), V(320), V(240));
    ui.SetConfig(KAPLIB_UI_CONFIG_WINDOW, V(KAPLIB_UI_WINDOW_SHOW), NULL, NULL);
    uintptr_t handle = 0;
    ui.GetConfig(KAPLIB_UI_CONFIG_WINDOW, V(KAPLIB_UI_WINDOW_HANDLE), &handle, NULL);
    window = (Window)handle;
    for (int wait = 0; wait < kPatience; ++wait) {
        if (Viewable(window)) {
            KapWaitMessage(100); /* the first paint */
            return 1;
        }
        KapWaitMessage(10);
    }
    return 0;
}

static void* PostLater(void* unused) {
    (void)unused;
    usleep(20000);
    KapPostMessage(1, KAPMSG_WM_APP + 1, 0, 0);
    return NULL;
}

/* Alt+Enter asks for full screen and back to the window; a loop that only ever waits
   0, or to a deadline that has passed, still gets the key to the window. */
static void Waits(void) {
    PointAt(window);
    Tap(XK_Return, 1);
    int tries = 0;
    while (requests == 0 && ++tries < kPatience) {
        Drain();
        KapWaitMessage(0);
        usleep(10000);
    }
    printf("full screen with waits of 0: %d\n", requests);
    for (tries = 0; Width(window) != DisplayWidth(display, DefaultScreen(display)) && ++tries < kPatience;) {
        KapWaitMessage(0);
        usleep(10000);
    }
    PointAt(window);
    Tap(XK_Return, 1);
    for (tries = 0; requests == 1 && ++tries < kPatience;) {
        Drain();
        KapWaitMessageUntil(KapGetMonotonicNs() - 1000000);
        usleep(10000);
    }
    printf("back with waits to a past deadline: %d\n", requests);

    /* The deadline ends the wait, never before it. */
    Drain();
    const uint64_t deadline = KapGetMonotonicNs() + 30000000;
    const int result = KapWaitMessageUntil(deadline);
    printf("wait to a deadline: %d, ended before it: %s\n", result, KapGetMonotonicNs() < deadline ? "yes" : "no");
    /* A message ends it first. */
    pthread_t poster;
    pthread_create(&poster, NULL, PostLater, NULL);
    const int posted = KapWaitMessageUntil(KapGetMonotonicNs() + 60000000000ull);
    pthread_join(poster, NULL);
    KAPMSG msg;
    printf("wait ended by a message: %d, 0x%x\n", posted, KapPeekMessage(&msg, 1) ? (unsigned)msg.message : 0u);
}

static int ticks, ticksInBox, answered, innerSet, innerKilled;

static void Inner(void* ctx, uintptr_t id) {
    (void)ctx;
    innerKilled = KapKillTimer(id);
}

/* While the exit question is open the host's loop stands still: the
   timer answers it with はい (the focused button) once it has ticked there. */
static void Tick(void* ctx, uintptr_t id) {
    (void)ctx, (void)id;
    if (++ticks == 1) innerSet = KapSetTimer(8, 10, Inner, NULL);
    const Window box = OtherWindow();
    if (box == 0 || answered) return;
    if (++ticksInBox < 3) return;
    PointAt(box);
    Tap(XK_space, 0);
    answered = 1;
}

static void* SetElsewhere(void* result) {
    *(int*)result = KapSetTimer(9, 10, Tick, NULL);
    return NULL;
}

static void Timers(void) {
    int elsewhere = -1;
    pthread_t other;
    pthread_create(&other, NULL, SetElsewhere, &elsewhere);
    pthread_join(other, NULL);
    printf("set on another thread: %d, without a procedure: %d, kill of none: %d\n", elsewhere,
           KapSetTimer(9, 10, NULL, NULL), KapKillTimer(9));
    printf("set: %d\n", KapSetTimer(7, 10, Tick, NULL));
    for (int tries = 0; ticks < 3 && tries < kPatience; ++tries) KapWaitMessage(10);
    printf("ticks in the host's waits: %s\n", ticks >= 3 ? "yes" : "no");
    printf("set and killed inside a procedure: %d %d\n", innerSet, innerKilled);
    PointAt(window);
    Tap(XK_e, 1);
    /* One wait: the question opens in it and its loop runs until the
       timer has answered it. */
    KAPMSG msg = {0};
    for (int tries = 0; tries < 20 && !KapPeekMessage(&msg, 1); ++tries) KapWaitMessage(1000);
    printf("ticks with the question open: %s, then 0x%x\n", ticksInBox >= 3 ? "3 or more" : "fewer",
           (unsigned)msg.message);
    const int killed = KapKillTimer(7);
    printf("kill: %d, again: %d\n", killed, KapKillTimer(7));
    const int before = ticks;
    KapWaitMessage(100);
    printf("ticks after the kill: %d\n", ticks - before);
}

static SDL_JoystickID InstanceOf(int index) { return SDL_JoystickGetDeviceInstanceID(index); }

static void PrintPad(uintptr_t id, SDL_JoystickID expected) {
    KAPMSG_JOYCAPS caps;
    memset(&caps, 0, sizeof caps);
    const uint32_t result = KapJoyGetDevCaps(id, &caps, sizeof caps);
    if (result != KAPMSG_JOYERR_NOERROR) {
        printf("id %u: %u\n", (unsigned)id, result);
        return;
    }
    printf("id %u: %s, %s instance, axes %u, buttons %u, pov %d\n", (unsigned)id, caps.szPname,
           caps.instance == expected ? "the expected" : "another", caps.wNumAxes, caps.wNumButtons,
           (caps.wCaps & KAPMSG_JOYCAPS_HASPOV) != 0);
}

static void* ReadElsewhere(void* unused) {
    (void)unused;
    KAPMSG_JOYCAPS caps;
    printf("another thread: %u, %u\n", KapJoyGetNumDevs(), KapJoyGetDevCaps(0, &caps, sizeof caps));
    return NULL;
}

static void Joysticks(void) {
    KAPMSG_JOYCAPS caps;
    KAPMSG_JOYINFOEX position;
    memset(&position, 0, sizeof position);
    position.dwSize = sizeof position;
    printf("before init: %u, %u\n", KapJoyGetNumDevs(), KapJoyGetDevCaps(0, &caps, sizeof caps));
    if (ui.Init() != KAPLIB_RESULT_SUCCESS) return;
    printf("no pads: %u, %u, %u\n", KapJoyGetNumDevs(), KapJoyGetDevCaps(0, &caps, sizeof caps),
           KapJoyGetPosEx(0, &position));
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_InitSubSystem(SDL_INIT_JOYSTICK);
    const int a = AttachVirtualPad("Pad A", 6, 16, 1);
    const SDL_JoystickID aInstance = InstanceOf(a);
    const int b = AttachVirtualPad("Pad B", 2, 4, 0);
    const SDL_JoystickID bInstance = InstanceOf(b);
    PrintPad(0, aInstance);
    PrintPad(1, bInstance);
    PrintPad(2, -1);

    SDL_Joystick* padA = SDL_JoystickOpen(a);
    SDL_JoystickSetVirtualAxis(padA, 0, 32767);
    SDL_JoystickSetVirtualAxis(padA, 1, -32768);
    SDL_JoystickSetVirtualButton(padA, 2, 1);
    SDL_JoystickSetVirtualHat(padA, 0, SDL_HAT_RIGHT);
    position.dwFlags = KAPMSG_JOY_RETURNALL;
    uint32_t read = KapJoyGetPosEx(0, &position);
    printf("pad A: %u, x %u, y %u, buttons 0x%x (%u down), pov %u\n", read, position.dwXpos, position.dwYpos,
           position.dwButtons, position.dwButtonNumber, position.dwPOV);
    memset(&position, 0xAB, sizeof position);
    position.dwSize = sizeof position;
    position.dwFlags = KAPMSG_JOY_RETURNX;
    KapJoyGetPosEx(0, &position);
    printf("x alone: x %u, buttons 0x%x\n", position.dwXpos, position.dwButtons);
    position.dwSize = 40;
    read = KapJoyGetPosEx(0, &position);
    printf("bad record size: %u, null: %u\n", read, KapJoyGetPosEx(0, NULL));

    /* The system's record without the instance id after it. */
    memset(&caps, 0, sizeof caps);
    caps.instance = -7;
    const uint32_t system = KapJoyGetDevCaps(0, &caps, 404);
    printf("system's record: %u, %s, instance left %d\n", system, caps.szPname, caps.instance);
    printf("bad size: %u, null: %u\n", KapJoyGetDevCaps(0, &caps, 100), KapJoyGetDevCaps(0, NULL, sizeof caps));

    /* A pad plugged in after one went takes the lowest free id. */
    SDL_JoystickClose(padA);
    DetachVirtualPad(aInstance);
    printf("after A went: ");
    PrintPad(0, aInstance);
    const int c = AttachVirtualPad("Pad C", 6, 16, 1);
    const SDL_JoystickID cInstance = InstanceOf(c);
    PrintPad(0, cInstance);
    PrintPad(1, bInstance);

    pthread_t other;
    pthread_create(&other, NULL, ReadElsewhere, NULL);
    pthread_join(other, NULL);
    ui.Term();
    printf("after term: %u, %u\n", KapJoyGetNumDevs(), KapJoyGetDevCaps(1, &caps, sizeof caps));
    DetachVirtualPad(bInstance);
    DetachVirtualPad(cInstance);
}

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    if (!KapUiLoad(&ui, argv[1])) {
        fprintf(stderr, "%s\n", ui.Error);
        return 2;
    }
    setvbuf(stdout, NULL, _IONBF, 0);
    if (strcmp(argv[2], "joysticks") == 0) {
        Joysticks();
        return 0;
    }
    display = XOpenDisplay(NULL);
    if (display == NULL) return 2;
    if (ui.Init() != KAPLIB_RESULT_SUCCESS) return 3;
    const int shown = ShowWindow();
    if (shown && strcmp(argv[2], "waits") == 0) Waits();
    if (shown && strcmp(argv[2], "timers") == 0) Timers();
    ui.Term();
    XCloseDisplay(display);
    return shown ? 0 : 4;
}
