// The part of the player that a host author copies, used as such a host
// uses it: without the rest of the player, the library loaded by its path,
// the events in a handler of the host's own.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "UiConnection.h"

namespace kapplay::test {
namespace {

// Every event as (code, first argument).
struct Events : UiEvents {
    std::vector<std::pair<intptr_t, intptr_t>> received;
    KAPLIB_RESULT OnEvent(KAPLIB_UI_EVENT event, void* a1, void*, void*, void*) override {
        received.emplace_back(event, reinterpret_cast<intptr_t>(a1));
        return KAPLIB_RESULT_SUCCESS;
    }
};

const std::pair<intptr_t, intptr_t> kResized{KAPLIB_UI_EVENT_WINDOW, KAPLIB_UI_WINDOW_EVENT_RESIZED};

TEST(UiConnectionTest, CarriesTheChannelAndHandsEveryEventToTheHostBetweenStartAndStop) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::string error;
    {
        UiConnection missing;
        EXPECT_FALSE(missing.Load("/nonexistent/libui.so", error));
        EXPECT_THAT(error, ::testing::HasSubstr("No such file"));
    }
    UiConnection ui;
    ASSERT_TRUE(ui.Load(KAPPLAY_UI_LIBRARY_PATH, error)) << error;
    EXPECT_TRUE(error.empty());

    Events first;
    ASSERT_TRUE(ui.Start(first));
    // The resize notice comes inside the call, to the host's handler.
    EXPECT_TRUE(ui.Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_GAME_SIZE, 320, 200));
    EXPECT_THAT(first.received, ::testing::Contains(kResized));
    EXPECT_TRUE(ui.Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_SHOW));
    KAPLIB_RECT rect{};
    ASSERT_TRUE(ui.Get(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_GAME_RECT, &rect));
    EXPECT_EQ(rect.right - rect.left, 320);
    EXPECT_EQ(rect.bottom - rect.top, 200);
    // A packed entry set and read back: X (0x58) on controller 1's button 5.
    const intptr_t packed = KAPLIB_PACKED_BUTTON(0, 4);
    EXPECT_TRUE(ui.Set(KAPLIB_UI_CONFIG_KEYBOARD, KAPLIB_UI_KEYBOARD_ASSIGN_OPTION1, packed, 0x58));
    int32_t key = 0;
    ASSERT_TRUE(ui.Get(KAPLIB_UI_CONFIG_KEYBOARD, KAPLIB_UI_KEYBOARD_ASSIGN_OPTION1, packed, &key));
    EXPECT_EQ(key, 0x58);
    // A text goes by pointer, in the library's code page: "ゲーム".
    EXPECT_TRUE(ui.SetPointer(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_TITLE, "\x83\x51\x81\x5B\x83\x80"));
    // Codes past the last fail.
    EXPECT_FALSE(ui.Set(KAPLIB_UI_CONFIG_WINDOW, 0x1000, 1));
    ui.Stop();
    ui.Stop();

    // Ended, the library takes nothing and sends nothing.
    first.received.clear();
    EXPECT_FALSE(ui.Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_GAME_SIZE, 320, 200));
    EXPECT_TRUE(first.received.empty());

    // Started again for another handler, the events go there only.
    Events second;
    ASSERT_TRUE(ui.Start(second));
    EXPECT_TRUE(ui.Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_GAME_SIZE, 320, 200));
    EXPECT_THAT(second.received, ::testing::Contains(kResized));
    EXPECT_TRUE(first.received.empty());
    ui.Stop();
}

}  // namespace
}  // namespace kapplay::test
