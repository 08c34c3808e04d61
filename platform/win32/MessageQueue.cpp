#include "kapmsg.h"

#include <condition_variable>
#include <deque>
#include <mutex>

namespace {

struct Queue {
    std::mutex mutex;
    std::condition_variable posted;
    std::deque<KAPMSG> messages;
    KAPMSG_PUMP pump = nullptr;
    KAPMSG_PUMP wake = nullptr;
    void* ctx = nullptr;
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

bool TakeFront(Queue& q, KAPMSG* msg, bool remove) {
    std::lock_guard lock(q.mutex);
    if (q.messages.empty()) return false;
    if (msg != nullptr) *msg = q.messages.front();
    if (remove) q.messages.pop_front();
    return true;
}

}  // namespace

extern "C" {

int KapPostMessage(uintptr_t hwnd, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    Queue& q = TheQueue();
    KAPMSG_PUMP wake;
    void* ctx;
    {
        std::lock_guard lock(q.mutex);
        q.messages.push_back(KAPMSG{hwnd, message, wParam, lParam});
        wake = q.wake;
        ctx = q.ctx;
    }
    q.posted.notify_all();
    if (wake != nullptr) wake(ctx);
    return 1;
}

int KapGetMessage(KAPMSG* msg) {
    if (msg == nullptr) return -1;
    Queue& q = TheQueue();
    while (!TakeFront(q, msg, true)) {
        KAPMSG_PUMP pump;
        void* ctx;
        {
            std::unique_lock lock(q.mutex);
            pump = q.pump;
            ctx = q.ctx;
            if (pump == nullptr) {
                q.posted.wait(lock, [&] { return !q.messages.empty() || q.pump != nullptr; });
                continue;
            }
        }
        pump(ctx);
    }
    return msg->message == KAPMSG_WM_QUIT ? 0 : 1;
}

int KapPeekMessage(KAPMSG* msg, int remove) { return TakeFront(TheQueue(), msg, remove != 0) ? 1 : 0; }

void KapSetMessagePump(KAPMSG_PUMP pump, KAPMSG_PUMP wake, void* ctx) {
    Queue& q = TheQueue();
    {
        std::lock_guard lock(q.mutex);
        q.pump = pump;
        q.wake = wake;
        q.ctx = ctx;
    }
    q.posted.notify_all();
}

}  // extern "C"
