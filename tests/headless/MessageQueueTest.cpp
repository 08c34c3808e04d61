#include <gtest/gtest.h>

#include <chrono>
#include <thread>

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

}  // namespace
