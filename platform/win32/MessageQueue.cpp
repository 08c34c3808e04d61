#include <sys/prctl.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "kapmsg.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Queue {
    std::condition_variable posted;
    std::deque<KAPMSG> messages;
};

// A timer procedure of the windows' thread.
struct Timer {
    uintptr_t id = 0;
    Clock::duration period{};
    Clock::time_point due;
    KAPMSG_TIMERPROC proc = nullptr;
    void* ctx = nullptr;
    bool running = false;  // its procedure is on the stack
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
    KAPMSG_PUMP_NS precisePump = nullptr;  // instead of pump, for a toolkit that waits to the nanosecond
    KAPMSG_WAKE wake = nullptr;
    void* ctx = nullptr;
    std::vector<Timer> timers;
    KAPMSG_SCHEDULE schedule = nullptr;
    void* scheduleCtx = nullptr;
    // The instant the toolkit was last asked for, while that request stands.
    std::optional<uint64_t> scheduled;
    // The library's joysticks and the thread they are served on.
    KAPMSG_JOYSTICKS joysticks{};
    uint32_t joystickThread = 0;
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

// What a pump that counts milliseconds would overshoot: a wait with a
// deadline gives it the time left less this, and sleeps the rest on the
// clock. A precise pump is given the whole time left.
constexpr auto kPreciseTail = std::chrono::milliseconds(1);

bool OnWindowsThread(const Process& p) { return ThisThread() == WindowsThread(p); }

bool HasPump(const Process& p) { return p.pump != nullptr || p.precisePump != nullptr; }

// Runs the toolkit's pump without the lock, for at most `left` (none when
// it is the longest duration there is); a pump that counts milliseconds
// gets them rounded down.
void RunPump(Process& p, std::unique_lock<std::mutex>& lock, Clock::duration left) {
    const bool endless = left == Clock::duration::max();
    KAPMSG_PUMP pump = p.pump;
    KAPMSG_PUMP_NS precisePump = p.precisePump;
    void* ctx = p.ctx;
    lock.unlock();
    if (precisePump != nullptr) {
        precisePump(ctx, endless ? -1 : std::chrono::duration_cast<std::chrono::nanoseconds>(left).count());
    } else {
        const auto ms = std::chrono::floor<std::chrono::milliseconds>(left).count();
        pump(ctx, endless ? -1 : static_cast<int>(std::min<long long>(ms, INT_MAX)));
    }
    lock.lock();
}

Clock::time_point NextTimer(const Process& p) {
    Clock::time_point next = Clock::time_point::max();
    for (const Timer& timer : p.timers)
        if (!timer.running) next = std::min(next, timer.due);
    return next;
}

uint64_t Nanoseconds(Clock::time_point at) {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(at.time_since_epoch()).count());
}

// Tells the toolkit when the next timer is due, unless its standing
// request is already for that instant: a frame loop's every wait would
// otherwise restart the toolkit's timer. `fired`: the toolkit's request was
// used up. p.mutex is held, and is released for the call.
void Reschedule(Process& p, std::unique_lock<std::mutex>& lock, bool fired = false) {
    if (p.schedule == nullptr) return;
    const Clock::time_point next = NextTimer(p);
    const uint64_t due = next == Clock::time_point::max() ? 0 : std::max<uint64_t>(Nanoseconds(next), 1);
    if (!fired && p.scheduled == due) return;
    p.scheduled = due;
    KAPMSG_SCHEDULE schedule = p.schedule;
    void* ctx = p.scheduleCtx;
    lock.unlock();
    schedule(ctx, due);
    lock.lock();
}

Timer* FindTimer(Process& p, uintptr_t id) {
    auto found = std::find_if(p.timers.begin(), p.timers.end(), [id](const Timer& timer) { return timer.id == id; });
    return found != p.timers.end() ? &*found : nullptr;
}

// Runs the procedures of the due timers, earliest first, each once; a
// timer whose procedure is on the stack waits until it returns. p.mutex is
// held, and is released around each procedure, which may set and kill
// timers and run loops of its own. `fired`: as for Reschedule.
void RunDueTimers(Process& p, std::unique_lock<std::mutex>& lock, bool fired = false) {
    for (;;) {
        const Clock::time_point now = Clock::now();
        Timer* due = nullptr;
        for (Timer& timer : p.timers)
            if (!timer.running && timer.due <= now && (due == nullptr || timer.due < due->due)) due = &timer;
        if (due == nullptr) break;
        // A timer that fell behind fires once and keeps its phase.
        due->due += due->period;
        if (due->due <= now) due->due = now + due->period;
        due->running = true;
        const Timer done = *due;
        lock.unlock();
        done.proc(done.ctx, done.id);
        lock.lock();
        if (Timer* still = FindTimer(p, done.id)) still->running = false;
    }
    Reschedule(p, lock, fired);
}

// Sleeps on the queue until something is posted or the clock reaches
// `until` (none when it is the end of time), with the timer slack of the
// thread taken off meanwhile so that the wake-up comes on time.
void SleepOnQueue(Queue& q, std::unique_lock<std::mutex>& lock, Clock::time_point until) {
    if (until == Clock::time_point::max()) {
        q.posted.wait(lock);
        return;
    }
    const int slack = prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0);
    if (slack > 1) prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0);
    q.posted.wait_until(lock, until);
    if (slack > 1) prctl(PR_SET_TIMERSLACK, static_cast<unsigned long>(slack), 0, 0, 0);
}

// Waits until a message is queued for the calling thread or the deadline
// (none when unset) passes. The thread of the windows runs its due timers
// and lets the toolkit process its events meanwhile, at least once, also
// when a message is already waiting or the deadline has passed; the last
// part before a deadline is slept on the clock, which ends it on time. Any
// other thread sleeps on its own queue and never touches the toolkit.
bool WaitForMessage(const Clock::time_point* deadline) {
    Process& p = TheProcess();
    std::unique_lock lock(p.mutex);
    bool pumped = false;
    for (;;) {
        Queue& q = Own(p);
        const bool windows = &q == &p.windows;
        if (windows) RunDueTimers(p, lock);
        const bool pumps = windows && HasPump(p);
        const Clock::time_point now = Clock::now();
        const bool waiting = !q.messages.empty();
        const bool over = deadline != nullptr && now >= *deadline;
        if (pumps && !pumped && (waiting || over)) {
            RunPump(p, lock, Clock::duration::zero());
            pumped = true;
            continue;
        }
        if (waiting) return true;
        if (over) return false;
        Clock::time_point until = deadline != nullptr ? *deadline : Clock::time_point::max();
        if (windows) until = std::min(until, NextTimer(p));
        if (!pumps) {
            SleepOnQueue(q, lock, until);
            continue;
        }
        const bool endless = until == Clock::time_point::max();
        if (endless || p.precisePump != nullptr) {
            RunPump(p, lock, endless ? Clock::duration::max() : until - now);
            pumped = true;
            continue;
        }
        if (until - now >= kPreciseTail + std::chrono::milliseconds(1)) {
            RunPump(p, lock, until - now - kPreciseTail);
            pumped = true;
            continue;
        }
        if (!pumped) {
            RunPump(p, lock, Clock::duration::zero());
            pumped = true;
            continue;
        }
        SleepOnQueue(q, lock, until);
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

// The toolkit's pump of either kind, or none.
void PlugPump(KAPMSG_PUMP pump, KAPMSG_PUMP_NS precisePump, KAPMSG_WAKE wake, void* ctx) {
    Process& p = TheProcess();
    std::lock_guard lock(p.mutex);
    p.pump = pump;
    p.precisePump = precisePump;
    p.wake = wake;
    p.ctx = ctx;
    p.pumpThread = HasPump(p) ? ThisThread() : 0;
    // The thread that takes the windows keeps what was posted to it before.
    if (HasPump(p) && ownQueue.queue) {
        auto& held = ownQueue.queue->messages;
        p.windows.messages.insert(p.windows.messages.end(), held.begin(), held.end());
        p.threads.erase(ownQueue.thread);
        ownQueue.queue.reset();
    }
    // A thread waiting on the windows' queue may no longer be theirs, or
    // may now have to pump.
    p.windows.posted.notify_all();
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

uint64_t KapGetMonotonicNs(void) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000000000u + static_cast<uint64_t>(now.tv_nsec);
}

int KapWaitMessageUntil(uint64_t deadlineNs) {
    // The steady clock is CLOCK_MONOTONIC; a deadline past its range is none.
    const Clock::time_point deadline{std::chrono::nanoseconds(std::min<uint64_t>(deadlineNs, INT64_MAX))};
    return WaitForMessage(&deadline) ? 1 : 0;
}

int KapSetTimer(uintptr_t id, unsigned ms, KAPMSG_TIMERPROC proc, void* ctx) {
    Process& p = TheProcess();
    std::unique_lock lock(p.mutex);
    if (proc == nullptr || !OnWindowsThread(p)) return 0;
    // The shortest period the system's timers take.
    const auto period = std::chrono::milliseconds(std::max(ms, 10u));
    Timer* timer = FindTimer(p, id);
    if (timer == nullptr) {
        p.timers.push_back(Timer{});
        timer = &p.timers.back();
        timer->id = id;
    }
    timer->period = period;
    timer->due = Clock::now() + period;
    timer->proc = proc;
    timer->ctx = ctx;
    Reschedule(p, lock);
    // A thread waiting without the toolkit bounds its sleep by the timers.
    p.windows.posted.notify_all();
    return 1;
}

int KapKillTimer(uintptr_t id) {
    Process& p = TheProcess();
    std::unique_lock lock(p.mutex);
    if (!OnWindowsThread(p)) return 0;
    const auto gone = std::remove_if(p.timers.begin(), p.timers.end(), [id](const Timer& timer) { return timer.id == id; });
    if (gone == p.timers.end()) return 0;
    p.timers.erase(gone, p.timers.end());
    Reschedule(p, lock);
    return 1;
}

void KapSetTimerPump(KAPMSG_SCHEDULE schedule, void* ctx) {
    Process& p = TheProcess();
    std::unique_lock lock(p.mutex);
    p.schedule = schedule;
    p.scheduleCtx = ctx;
    p.scheduled.reset();
    Reschedule(p, lock);
}

void KapRunTimers(void) {
    Process& p = TheProcess();
    std::unique_lock lock(p.mutex);
    if (OnWindowsThread(p)) RunDueTimers(p, lock, true);
}

void KapSetJoysticks(const KAPMSG_JOYSTICKS* joysticks) {
    Process& p = TheProcess();
    std::lock_guard lock(p.mutex);
    p.joysticks = joysticks != nullptr ? *joysticks : KAPMSG_JOYSTICKS{};
    p.joystickThread = joysticks != nullptr ? ThisThread() : 0;
}

void KapSetMessagePump(KAPMSG_PUMP pump, KAPMSG_WAKE wake, void* ctx) { PlugPump(pump, nullptr, wake, ctx); }

void KapSetPreciseMessagePump(KAPMSG_PUMP_NS pump, KAPMSG_WAKE wake, void* ctx) { PlugPump(nullptr, pump, wake, ctx); }

}  // extern "C"

namespace {

// The library's joystick functions when it serves them to the calling
// thread, none otherwise. They are called without the lock: they run on
// the library's thread alone, which also sets them.
KAPMSG_JOYSTICKS Joysticks() {
    Process& p = TheProcess();
    std::lock_guard lock(p.mutex);
    return p.joystickThread != 0 && p.joystickThread == ThisThread() ? p.joysticks : KAPMSG_JOYSTICKS{};
}

}  // namespace

extern "C" {

uint32_t KapJoyGetNumDevs(void) {
    const KAPMSG_JOYSTICKS joysticks = Joysticks();
    return joysticks.count != nullptr ? joysticks.count() : 0;
}

uint32_t KapJoyGetDevCaps(uintptr_t id, KAPMSG_JOYCAPS* caps, uint32_t size) {
    const KAPMSG_JOYSTICKS joysticks = Joysticks();
    return joysticks.caps != nullptr ? joysticks.caps(id, caps, size) : KAPMSG_MMSYSERR_NODRIVER;
}

uint32_t KapJoyGetPosEx(uint32_t id, KAPMSG_JOYINFOEX* info) {
    const KAPMSG_JOYSTICKS joysticks = Joysticks();
    return joysticks.position != nullptr ? joysticks.position(id, info) : KAPMSG_MMSYSERR_NODRIVER;
}

}  // extern "C"
