/*
 * kapmsg.h - the thread message queues shared by the ui library and its host.
 *
 * It stands in for the Win32 message functions: the library posts WM_QUIT
 * after the user confirmed the exit and 0x8064 from its debug item; the host
 * runs its loop on KapGetMessage, which keeps the windows alive while it
 * waits and returns 0 once it has retrieved WM_QUIT.
 *
 * Each thread reads a queue of its own. The windows belong to the thread
 * that runs the library (the thread of KAPUI_Init; before it, the main
 * thread): on that thread the functions that wait process window events
 * meanwhile, on any other thread they sleep on that thread's queue and never
 * touch the windows.
 */
#ifndef KAPMSG_H
#define KAPMSG_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(__GNUC__)
#define KAPMSG_API __attribute__((visibility("default")))
#else
#define KAPMSG_API
#endif

#define KAPMSG_WM_QUIT 0x0012u
#define KAPMSG_WM_APP 0x8000u

typedef struct KAPMSG {
    uintptr_t hwnd;
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
} KAPMSG;

/* Appends a message to the queue of the windows' thread, or, with hwnd 0,
 * to the calling thread's own queue; any thread may post. Returns 1. */
KAPMSG_API int KapPostMessage(uintptr_t hwnd, uint32_t message, uintptr_t wParam, intptr_t lParam);

/* Appends a message (hwnd 0) to the queue of the thread with this id.
 * Returns 1, or 0 when that thread has no queue: it has not called one of
 * these functions yet, or it has ended. */
KAPMSG_API int KapPostThreadMessage(uint32_t threadId, uint32_t message, uintptr_t wParam, intptr_t lParam);

/* The calling thread's id for KapPostThreadMessage; the thread's queue
 * exists from this call on. */
KAPMSG_API uint32_t KapGetCurrentThreadId(void);

/* Waits for the next message, processing window events meanwhile. Returns 0
 * for WM_QUIT, 1 for any other message, -1 when msg is null. */
KAPMSG_API int KapGetMessage(KAPMSG* msg);

/* Takes the next message without waiting when remove is non-zero, or only
 * looks at it. Returns 1 when there was one, 0 otherwise. */
KAPMSG_API int KapPeekMessage(KAPMSG* msg, int remove);

/* Waits until a message is queued or timeoutMs milliseconds have passed,
 * processing window events meanwhile; takes nothing from the queue. Returns
 * 1 when a message is waiting, 0 on timeout. For hosts that draw frames
 * between messages. The pending window events are processed at least once,
 * also with 0 (which waits for nothing) and when a message is waiting. */
KAPMSG_API int KapWaitMessage(unsigned timeoutMs);

/* The toolkit's event processing, plugged in by the library's backend:
 * pump(ctx, timeoutMs) processes window events, waiting until at least one
 * event has arrived, wake(ctx) was called or timeoutMs passed (-1: no
 * limit). wake may be called from any thread. */
typedef void (*KAPMSG_PUMP)(void* ctx, int timeoutMs);
typedef void (*KAPMSG_WAKE)(void* ctx);
KAPMSG_API void KapSetMessagePump(KAPMSG_PUMP pump, KAPMSG_WAKE wake, void* ctx);

/* ---- Additions for hosts that pace frames, run code inside the library's
 * modal loops or read the library's joysticks. A host that never calls them
 * sees the queue as above. ---- */

/* The monotonic clock (CLOCK_MONOTONIC, which std::chrono::steady_clock
 * reads on Linux) in nanoseconds: the clock of KapWaitMessageUntil. */
KAPMSG_API uint64_t KapGetMonotonicNs(void);

/* Waits until a message is queued or the monotonic clock reaches deadlineNs,
 * processing window events meanwhile; takes nothing from the queue. Returns
 * 1 when a message is waiting, 0 at the deadline. The pending window events
 * are processed at least once, also when the deadline has already passed, so
 * a host that falls behind keeps its windows alive. It ends within a few
 * tens of microseconds of the deadline where the system allows: the
 * library's toolkit is told the time left and ends its wait on a
 * high-resolution timer (a pump that counts milliseconds is given the time
 * left less about one, and that last part is slept on the clock). For frame
 * loops. */
KAPMSG_API int KapWaitMessageUntil(uint64_t deadlineNs);

/* A pump that waits to the nanosecond (timeoutNs, -1: no limit), plugged
 * in instead of a KAPMSG_PUMP by a toolkit that can: the waits then give it
 * the whole time left. */
typedef void (*KAPMSG_PUMP_NS)(void* ctx, int64_t timeoutNs);
KAPMSG_API void KapSetPreciseMessagePump(KAPMSG_PUMP_NS pump, KAPMSG_WAKE wake, void* ctx);

/* Timer procedures, as SetTimer(NULL, ...) with a TIMERPROC gives a Windows
 * host in a foreign modal loop: proc(ctx, id) runs every ms milliseconds
 * (10 at least) on the windows' thread, from every loop that processes
 * window events there: the waits above and every loop of the library,
 * its modal dialogs and message boxes included. A timer that fell behind
 * fires once, not once per missed period. A procedure may set and kill
 * timers, its own too, and call the library; it is not run again while it
 * is still running (from a loop it opened itself).
 * KapSetTimer sets or replaces the timer of this id (any value the host
 * chooses; replacing restarts the period) and returns 1; 0, changing
 * nothing, when proc is null or when called on another thread than the
 * windows'. KapKillTimer returns 1 when there was such a timer, else 0
 * (also on another thread, where it changes nothing). */
typedef void (*KAPMSG_TIMERPROC)(void* ctx, uintptr_t id);
KAPMSG_API int KapSetTimer(uintptr_t id, unsigned ms, KAPMSG_TIMERPROC proc, void* ctx);
KAPMSG_API int KapKillTimer(uintptr_t id);

/* The toolkit's side of the timers, plugged in by the library's backend:
 * schedule(ctx, dueNs) asks that KapRunTimers be called from the toolkit's
 * loops once the monotonic clock reaches dueNs (0: no timer is set). It is
 * called on the windows' thread, when that instant changes and after each
 * KapRunTimers; a request stands until the next call replaces it. */
typedef void (*KAPMSG_SCHEDULE)(void* ctx, uint64_t dueNs);
KAPMSG_API void KapSetTimerPump(KAPMSG_SCHEDULE schedule, void* ctx);
/* Runs the procedures of the timers that are due; on the windows' thread
 * only (elsewhere it does nothing). */
KAPMSG_API void KapRunTimers(void);

/* The joysticks of the library, in the shape of the system's multimedia
 * joystick functions (joyGetNumDevs, joyGetDevCapsA, joyGetPosEx) and with
 * their ids: the ids the settings dialog polls and the joypad assignments
 * carry (a new pad takes the lowest free id and keeps it while it stays
 * plugged in). The library serves them on its thread from KAPUI_Init to
 * KAPUI_Term; before, after and on other threads there is no driver
 * (KapJoyGetNumDevs returns 0, the others KAPMSG_MMSYSERR_NODRIVER). */
#define KAPMSG_JOYERR_NOERROR 0u
#define KAPMSG_MMSYSERR_NODRIVER 6u
#define KAPMSG_MMSYSERR_INVALPARAM 11u /* a null record */
#define KAPMSG_JOYERR_PARMS 165u       /* a bad id or size, or no device on the id */
#define KAPMSG_JOYERR_UNPLUGGED 167u   /* no device to read on the id */

#define KAPMSG_JOYCAPS_HASZ 0x01u
#define KAPMSG_JOYCAPS_HASR 0x02u
#define KAPMSG_JOYCAPS_HASU 0x04u
#define KAPMSG_JOYCAPS_HASV 0x08u
#define KAPMSG_JOYCAPS_HASPOV 0x10u

#define KAPMSG_JOY_RETURNX 0x01u
#define KAPMSG_JOY_RETURNY 0x02u
#define KAPMSG_JOY_RETURNZ 0x04u
#define KAPMSG_JOY_RETURNR 0x08u
#define KAPMSG_JOY_RETURNU 0x10u
#define KAPMSG_JOY_RETURNV 0x20u
#define KAPMSG_JOY_RETURNPOV 0x40u
#define KAPMSG_JOY_RETURNBUTTONS 0x80u
#define KAPMSG_JOY_RETURNALL 0xFFu
#define KAPMSG_JOY_POVCENTERED 0xFFFFu

/* JOYCAPSA as the system lays it out (404 bytes), then the device's SDL
 * joystick instance id. Axes run from wXmin to wXmax (0 to 65535). */
typedef struct KAPMSG_JOYCAPS {
    uint16_t wMid; /* USB vendor */
    uint16_t wPid; /* USB product */
    char szPname[32]; /* the device's name, code page 932, cut to 31 bytes */
    uint32_t wXmin, wXmax, wYmin, wYmax, wZmin, wZmax;
    uint32_t wNumButtons;
    uint32_t wPeriodMin, wPeriodMax;
    uint32_t wRmin, wRmax, wUmin, wUmax, wVmin, wVmax;
    uint32_t wCaps; /* KAPMSG_JOYCAPS_* */
    uint32_t wMaxAxes, wNumAxes, wMaxButtons;
    char szRegKey[32];
    char szOEMVxD[260];
    int32_t instance; /* SDL_JoystickID of the device */
} KAPMSG_JOYCAPS;

/* JOYINFOEX as the system lays it out (52 bytes). */
typedef struct KAPMSG_JOYINFOEX {
    uint32_t dwSize;  /* sizeof(KAPMSG_JOYINFOEX) */
    uint32_t dwFlags; /* KAPMSG_JOY_RETURN*: what to fill */
    uint32_t dwXpos, dwYpos, dwZpos, dwRpos, dwUpos, dwVpos;
    uint32_t dwButtons;      /* bit n: button n + 1 is down (first 32) */
    uint32_t dwButtonNumber; /* how many buttons are down */
    uint32_t dwPOV;          /* the first hat, hundredths of a degree clockwise from up, or KAPMSG_JOY_POVCENTERED */
    uint32_t dwReserved1, dwReserved2;
} KAPMSG_JOYINFOEX;

/* The count of joystick ids (16 while the library serves them), whether or
 * not pads are plugged in. */
KAPMSG_API uint32_t KapJoyGetNumDevs(void);
/* Fills the record of the device on the id. size is
 * sizeof(KAPMSG_JOYCAPS), or 404 for the system's record without the
 * instance id. On failure the record is left alone. */
KAPMSG_API uint32_t KapJoyGetDevCaps(uintptr_t id, KAPMSG_JOYCAPS* caps, uint32_t size);
/* Reads the device on the id: the values dwFlags asks for. On failure the
 * record is left alone. */
KAPMSG_API uint32_t KapJoyGetPosEx(uint32_t id, KAPMSG_JOYINFOEX* info);

/* The library's side of the joysticks: it plugs its three functions in on
 * its thread (null unplugs them). */
typedef struct KAPMSG_JOYSTICKS {
    uint32_t (*count)(void);
    uint32_t (*caps)(uintptr_t id, KAPMSG_JOYCAPS* caps, uint32_t size);
    uint32_t (*position)(uint32_t id, KAPMSG_JOYINFOEX* info);
} KAPMSG_JOYSTICKS;
KAPMSG_API void KapSetJoysticks(const KAPMSG_JOYSTICKS* joysticks);

#ifdef __cplusplus
}
#endif

#endif
