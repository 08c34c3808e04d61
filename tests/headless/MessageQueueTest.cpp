#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "kapmsg.h"

namespace {

class MessageQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        KAPMSG msg;
        while (KapPeekMessage(&msg, 1)) {
        }
    }
};

TEST_F(MessageQueueTest, MessagesComeInOrderAndQuitEndsTheLoop) {
    KapPostMessage(7, 0x8064, 0, 0);
    KapPostMessage(7, KAPMSG_WM_QUIT, 0, 0);
    KAPMSG msg{};
    EXPECT_EQ(KapPeekMessage(&msg, 0), 1);  // looking leaves it queued
    EXPECT_EQ(msg.message, 0x8064u);
    EXPECT_EQ(KapGetMessage(&msg), 1);
    EXPECT_EQ(msg.message, 0x8064u);
    EXPECT_EQ(msg.hwnd, 7u);
    EXPECT_EQ(KapGetMessage(&msg), 0);
    EXPECT_EQ(msg.message, KAPMSG_WM_QUIT);
    EXPECT_EQ(KapPeekMessage(&msg, 1), 0);
    EXPECT_EQ(KapGetMessage(nullptr), -1);
}

TEST_F(MessageQueueTest, WaitEndsWithAMessageFromAnotherThreadOrTheTimeout) {
    EXPECT_EQ(KapWaitMessage(1), 0);
    std::thread poster([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        KapPostMessage(1, KAPMSG_WM_QUIT, 0, 0);
    });
    KAPMSG msg{};
    EXPECT_EQ(KapGetMessage(&msg), 0);
    poster.join();
    KapPostMessage(1, 0x8064, 0, 0);
    EXPECT_EQ(KapWaitMessage(10000), 1);
    EXPECT_EQ(KapPeekMessage(&msg, 1), 1);
}

// Timer procedures of the windows' thread, here without a toolkit: the
// waits run them. One that is running is not run again from a wait inside
// it (others are), and one that fell far behind fires once, not once per
// missed period.
struct Ticks {
    int slow = 0;
    int inner = 0;
    bool reentered = false;
    int depth = 0;

    static void Slow(void* ctx, uintptr_t) {
        auto* self = static_cast<Ticks*>(ctx);
        if (self->depth > 0) self->reentered = true;
        ++self->depth;
        if (++self->slow == 1) {
            EXPECT_EQ(KapSetTimer(2, 10, &Ticks::Inner, self), 1);
            // Three and a half periods in here, waiting meanwhile.
            const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(350);
            while (std::chrono::steady_clock::now() < end) KapWaitMessage(20);
        }
        --self->depth;
    }
    static void Inner(void* ctx, uintptr_t id) {
        ++static_cast<Ticks*>(ctx)->inner;
        KapKillTimer(id);
    }
};

TEST_F(MessageQueueTest, TimerProceduresRunInWaitsOnceWhenDueAndNeverInsideThemselves) {
    Ticks ticks;
    ASSERT_EQ(KapSetTimer(1, 100, &Ticks::Slow, &ticks), 1);
    while (ticks.slow == 0) KapWaitMessage(50);
    EXPECT_FALSE(ticks.reentered);
    EXPECT_EQ(ticks.inner, 1) << "the other timer ran in the wait inside the first, and killed itself";
    // The first call returned long after its next period: one call more.
    KapWaitMessage(0);
    EXPECT_EQ(ticks.slow, 2);
    EXPECT_EQ(KapKillTimer(1), 1);
    EXPECT_EQ(KapKillTimer(2), 0);
    int fromElsewhere = -1;
    std::thread([&] { fromElsewhere = KapSetTimer(3, 10, &Ticks::Inner, &ticks); }).join();
    EXPECT_EQ(fromElsewhere, 0) << "timers belong to the windows' thread";
    EXPECT_EQ(KapSetTimer(3, 10, nullptr, nullptr), 0);
    KapWaitMessage(30);
    EXPECT_EQ(ticks.slow, 2);
    EXPECT_EQ(ticks.inner, 1);
}

// The toolkit's timer as the library's backend plugs it in: the instants it
// was asked for.
struct ScheduleLog {
    std::vector<uint64_t> asked;
    static void Schedule(void* ctx, uint64_t dueNs) { static_cast<ScheduleLog*>(ctx)->asked.push_back(dueNs); }
};

// The toolkit is asked again when the next timer's instant changes or its
// request was used up (it ran KapRunTimers, here early, with nothing due),
// not on every wait: a frame loop waits sixty times a second.
TEST_F(MessageQueueTest, TheToolkitsTimerIsAskedForEachNewInstantOnly) {
    ScheduleLog log;
    KapSetTimerPump(&ScheduleLog::Schedule, &log);
    ASSERT_EQ(log.asked, std::vector<uint64_t>{0});
    ASSERT_EQ(KapSetTimer(4, 10000, &Ticks::Inner, nullptr), 1);
    ASSERT_EQ(log.asked.size(), 2u);
    const uint64_t due = log.asked[1];
    EXPECT_GT(due, KapGetMonotonicNs());
    for (int wait = 0; wait < 3; ++wait) {
        KapWaitMessage(0);
        KapWaitMessageUntil(KapGetMonotonicNs() + 1000000);
    }
    EXPECT_EQ(log.asked.size(), 2u) << "the waits left the standing request alone";
    KapRunTimers();
    EXPECT_EQ(log.asked, (std::vector<uint64_t>{0, due, due}));
    EXPECT_EQ(KapKillTimer(4), 1);
    KapWaitMessage(0);
    EXPECT_EQ(log.asked, (std::vector<uint64_t>{0, due, due, 0}));
    KapSetTimerPump(nullptr, nullptr);
}

// The toolkit's loop as the library plugs it in: it counts the threads that
// ran it.
struct CountingPump {
    std::atomic<int> pumpedElsewhere{0};
    std::thread::id owner = std::this_thread::get_id();

    static void Pump(void* ctx, int timeoutMs) {
        auto* self = static_cast<CountingPump*>(ctx);
        if (std::this_thread::get_id() != self->owner) ++self->pumpedElsewhere;
        std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs < 0 || timeoutMs > 5 ? 5 : timeoutMs));
    }
    static void Wake(void*) {}
};

class PluggedQueueTest : public MessageQueueTest {
protected:
    void SetUp() override {
        MessageQueueTest::SetUp();
        KapSetMessagePump(&CountingPump::Pump, &CountingPump::Wake, &pump);
    }
    void TearDown() override { KapSetMessagePump(nullptr, nullptr, nullptr); }

    CountingPump pump;
};

// Another thread's loop runs on that thread's own queue: what is posted to
// it arrives there and nowhere else, a quit ends it, and it never runs the
// toolkit's loop, which belongs to the thread that plugged it in.
TEST_F(PluggedQueueTest, AnotherThreadRunsItsOwnQueue) {
    std::atomic<uint32_t> worker{0};
    std::vector<uint32_t> seen;
    std::thread loop([&] {
        KAPMSG msg{};
        EXPECT_EQ(KapWaitMessage(20), 0);
        worker = KapGetCurrentThreadId();
        while (KapGetMessage(&msg) != 0) seen.push_back(msg.message);
        KapPostMessage(0, KAPMSG_WM_APP + 9, 0, 0);  // to itself
        EXPECT_EQ(KapPeekMessage(&msg, 1), 1);
        EXPECT_EQ(msg.message, KAPMSG_WM_APP + 9);
    });
    while (worker == 0) std::this_thread::yield();
    EXPECT_EQ(KapPostThreadMessage(worker, KAPMSG_WM_APP + 1, 0, 0), 1);
    EXPECT_EQ(KapPostThreadMessage(worker, KAPMSG_WM_APP + 2, 0, 0), 1);
    EXPECT_EQ(KapPostThreadMessage(worker, KAPMSG_WM_QUIT, 0, 0), 1);
    loop.join();
    EXPECT_EQ(seen, (std::vector<uint32_t>{KAPMSG_WM_APP + 1, KAPMSG_WM_APP + 2}));
    EXPECT_EQ(pump.pumpedElsewhere, 0);
    KAPMSG msg{};
    EXPECT_EQ(KapPeekMessage(&msg, 1), 0);  // nothing of it reached this thread
    // The thread has ended, and its queue with it.
    EXPECT_EQ(KapPostThreadMessage(worker, KAPMSG_WM_QUIT, 0, 0), 0);
}

TEST_F(PluggedQueueTest, WindowMessagesGoToTheThreadOfTheWindowsFromAnyThread) {
    std::thread poster([] {
        KapPostMessage(5, KAPMSG_WM_APP + 3, 0, 0);
        KAPMSG msg{};
        EXPECT_EQ(KapPeekMessage(&msg, 1), 0);
    });
    poster.join();
    KAPMSG msg{};
    ASSERT_EQ(KapPeekMessage(&msg, 1), 1);
    EXPECT_EQ(msg.message, KAPMSG_WM_APP + 3);
    EXPECT_EQ(msg.hwnd, 5u);
    EXPECT_EQ(KapPostThreadMessage(KapGetCurrentThreadId(), KAPMSG_WM_APP + 4, 0, 0), 1);
    EXPECT_EQ(KapPeekMessage(&msg, 1), 1);
    EXPECT_EQ(msg.message, KAPMSG_WM_APP + 4);
}

// A thread that posted to itself and then plugs the toolkit in keeps what it
// posted.
TEST_F(MessageQueueTest, AThreadThatTakesTheWindowsKeepsItsMessages) {
    CountingPump pump;
    std::thread library([&] {
        KapPostMessage(0, KAPMSG_WM_APP + 6, 0, 0);
        pump.owner = std::this_thread::get_id();
        KapSetMessagePump(&CountingPump::Pump, &CountingPump::Wake, &pump);
        KAPMSG msg{};
        EXPECT_EQ(KapPeekMessage(&msg, 1), 1);
        EXPECT_EQ(msg.message, KAPMSG_WM_APP + 6);
        KapSetMessagePump(nullptr, nullptr, nullptr);
    });
    library.join();
    EXPECT_EQ(pump.pumpedElsewhere, 0);
}

}  // namespace
