#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "kapmsg.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Queue {
    std::condition_variable posted;
    std::deque<KAPMSG> messages;
};

// Every queue of the process under one lock: posting and taking are rare
// and short.
struct Process {
    std::mutex mutex;
    // The queue of the thread that runs the windows.
    Queue windows;
    // The queues of the other threads that asked for one, by thread id.
    std::unordered_map<uint32_t, std::shared_ptr<Queue>> threads;
    // The thread whose loop processes the toolkit's events, 0 while none
    // is plugged in.
    uint32_t pumpThread = 0;
    KAPMSG_PUMP pump = nullptr;
    KAPMSG_WAKE wake = nullptr;
    void* ctx = nullptr;
};

// Never destroyed: threads may still post and take while the process ends.
Process& TheProcess() {
    static auto* process = new Process;
    return *process;
}

uint32_t ThisThread() {
    thread_local const auto id = static_cast<uint32_t>(gettid());
    return id;
}

// The windows belong to the thread of the toolkit's loop; before the library
// has plugged one in, to the main thread.
uint32_t WindowsThread(const Process& p) { return p.pumpThread != 0 ? p.pumpThread : static_cast<uint32_t>(getpid()); }

// A thread's own queue lives until the thread ends.
struct OwnQueue {
    std::shared_ptr<Queue> queue;
    uint32_t thread = 0;
    ~OwnQueue() {
        if (!queue) return;
        Process& p = TheProcess();
        std::lock_guard lock(p.mutex);
        p.threads.erase(thread);
    }
};

thread_local OwnQueue ownQueue;

// The queue the calling thread reads; p.mutex is held.
Queue& Own(Process& p) {
    if (ThisThread() == WindowsThread(p)) return p.windows;
    if (!ownQueue.queue) {
        ownQueue.queue = std::make_shared<Queue>();
        ownQueue.thread = ThisThread();
        p.threads[ownQueue.thread] = ownQueue.queue;
    }
    return *ownQueue.queue;
}

bool TakeFront(Queue& q, KAPMSG* msg, bool remove) {
    if (q.messages.empty()) return false;
    if (msg != nullptr) *msg = q.messages.front();
    if (remove) q.messages.pop_front();
    return true;
}

// Waits until a message is queued for the calling thread or the deadline
// (none when unset) passes. The thread of the windows lets the toolkit
// process its events meanwhile; any other thread sleeps on its own queue and
// never touches the toolkit.
bool WaitForMessage(const Clock::time_point* deadline) {
    Process& p = TheProcess();
    std::unique_lock lock(p.mutex);
    for (;;) {
        Queue& q = Own(p);
        if (!q.messages.empty()) return true;
        int timeoutMs = -1;
        if (deadline != nullptr) {
            auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now()).count();
            if (left <= 0) return false;
            timeoutMs = static_cast<int>(left);
        }
        if (&q != &p.windows || p.pump == nullptr) {
            if (deadline == nullptr)
                q.posted.wait(lock);
            else
                q.posted.wait_until(lock, *deadline);
            continue;
        }
        KAPMSG_PUMP pump = p.pump;
        void* ctx = p.ctx;
        lock.unlock();
        pump(ctx, timeoutMs);
        lock.lock();
    }
}

// Queues a message and wakes the thread that reads the queue.
void Post(Process& p, std::unique_lock<std::mutex>& lock, Queue& q, const KAPMSG& msg) {
    q.messages.push_back(msg);
    q.posted.notify_all();
    if (&q != &p.windows || p.wake == nullptr) return;
    KAPMSG_WAKE wake = p.wake;
    void* ctx = p.ctx;
    lock.unlock();
    wake(ctx);
}

}  // namespace

extern "C" {

int KapPostMessage(uintptr_t hwnd, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    Process& p = TheProcess();
    std::unique_lock lock(p.mutex);
    Post(p, lock, hwnd != 0 ? p.windows : Own(p), KAPMSG{hwnd, message, wParam, lParam});
    return 1;
}

int KapPostThreadMessage(uint32_t threadId, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    Process& p = TheProcess();
    std::unique_lock lock(p.mutex);
    Queue* q = &p.windows;
    if (threadId != WindowsThread(p)) {
        auto found = p.threads.find(threadId);
        if (found == p.threads.end()) return 0;
        q = found->second.get();
    }
    Post(p, lock, *q, KAPMSG{0, message, wParam, lParam});
    return 1;
}

uint32_t KapGetCurrentThreadId(void) {
    Process& p = TheProcess();
    std::lock_guard lock(p.mutex);
    Own(p);
    return ThisThread();
}

int KapGetMessage(KAPMSG* msg) {
    if (msg == nullptr) return -1;
    Process& p = TheProcess();
    for (;;) {
        {
            std::lock_guard lock(p.mutex);
            if (TakeFront(Own(p), msg, true)) break;
        }
        WaitForMessage(nullptr);
    }
    return msg->message == KAPMSG_WM_QUIT ? 0 : 1;
}

int KapPeekMessage(KAPMSG* msg, int remove) {
    Process& p = TheProcess();
    std::lock_guard lock(p.mutex);
    return TakeFront(Own(p), msg, remove != 0) ? 1 : 0;
}

int KapWaitMessage(unsigned timeoutMs) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    return WaitForMessage(&deadline) ? 1 : 0;
}

void KapSetMessagePump(KAPMSG_PUMP pump, KAPMSG_WAKE wake, void* ctx) {
    Process& p = TheProcess();
    std::lock_guard lock(p.mutex);
    p.pump = pump;
    p.wake = wake;
    p.ctx = ctx;
    p.pumpThread = pump != nullptr ? ThisThread() : 0;
    // The thread that takes the windows keeps what was posted to it before.
    if (pump != nullptr && ownQueue.queue) {
        auto& held = ownQueue.queue->messages;
        p.windows.messages.insert(p.windows.messages.end(), held.begin(), held.end());
        p.threads.erase(ownQueue.thread);
        ownQueue.queue.reset();
    }
    // A thread waiting on the windows' queue may no longer be theirs, or
    // may now have to pump.
    p.windows.posted.notify_all();
}

}  // extern "C"
