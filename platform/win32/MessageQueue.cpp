#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "kapmsg.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Queue {
    std::mutex mutex;
    std::condition_variable posted;
    std::deque<KAPMSG> messages;
    KAPMSG_PUMP pump = nullptr;
    KAPMSG_WAKE wake = nullptr;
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

// Waits until a message is queued or the deadline (none when unset) passes,
// letting the toolkit process its events meanwhile.
bool WaitForMessage(Queue& q, const Clock::time_point* deadline) {
    for (;;) {
        if (TakeFront(q, nullptr, false)) return true;
        int timeoutMs = -1;
        if (deadline != nullptr) {
            auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now()).count();
            if (left <= 0) return false;
            timeoutMs = static_cast<int>(left);
        }
        std::unique_lock lock(q.mutex);
        if (q.pump == nullptr) {
            auto ready = [&] { return !q.messages.empty() || q.pump != nullptr; };
            if (deadline == nullptr)
                q.posted.wait(lock, ready);
            else if (!q.posted.wait_until(lock, *deadline, ready))
                return false;
            continue;
        }
        KAPMSG_PUMP pump = q.pump;
        void* ctx = q.ctx;
        lock.unlock();
        pump(ctx, timeoutMs);
    }
}

}  // namespace

extern "C" {

int KapPostMessage(uintptr_t hwnd, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    Queue& q = TheQueue();
    KAPMSG_WAKE wake;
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
    while (!TakeFront(q, msg, true)) WaitForMessage(q, nullptr);
    return msg->message == KAPMSG_WM_QUIT ? 0 : 1;
}

int KapPeekMessage(KAPMSG* msg, int remove) { return TakeFront(TheQueue(), msg, remove != 0) ? 1 : 0; }

int KapWaitMessage(unsigned timeoutMs) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    return WaitForMessage(TheQueue(), &deadline) ? 1 : 0;
}

void KapSetMessagePump(KAPMSG_PUMP pump, KAPMSG_WAKE wake, void* ctx) {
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
