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
 * between messages. */
KAPMSG_API int KapWaitMessage(unsigned timeoutMs);

/* The toolkit's event processing, plugged in by the library's backend:
 * pump(ctx, timeoutMs) processes window events, waiting until at least one
 * event has arrived, wake(ctx) was called or timeoutMs passed (-1: no
 * limit). wake may be called from any thread. */
typedef void (*KAPMSG_PUMP)(void* ctx, int timeoutMs);
typedef void (*KAPMSG_WAKE)(void* ctx);
KAPMSG_API void KapSetMessagePump(KAPMSG_PUMP pump, KAPMSG_WAKE wake, void* ctx);

#ifdef __cplusplus
}
#endif

#endif
