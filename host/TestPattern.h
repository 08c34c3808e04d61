#pragma once

#include <X11/Xlib.h>

#include <array>
#include <cstdint>

#include "DemoHost.h"
#include "XConnection.h"

namespace kapdemo {

// What the emulator would render: scrolling colour bars over a grey ramp, a
// bouncing box, a frame counter, a pause mark and a one-pixel border that
// shows the exact game rectangle. Drawn off screen and copied into the game
// view of the library's window in one go.
class TestPattern {
public:
    enum class Result { Drawn, NoDisplay, NoWindow, Hidden };

    explicit TestPattern(const XConnection& x) : x_(x) {}
    ~TestPattern();
    TestPattern(const TestPattern&) = delete;
    TestPattern& operator=(const TestPattern&) = delete;

    Result Draw(uintptr_t window, const GameRect& rect, uint64_t frame, bool paused);

private:
    // The palette; Grey0 starts a ramp of 16 greys.
    enum Colour { White, Yellow, Cyan, Green, Magenta, Red, Blue, Black, Orange, Bright, Mark, Grey0 };
    static constexpr int kColours = Grey0 + 16;

    void Prepare(const XWindowAttributes& window, int width, int height);
    void Release();
    void Fill(Colour colour, int x, int y, int width, int height);
    void DrawBars(int width, int height, uint64_t frame);
    void DrawRamp(int top, int width, int height);
    void DrawCounter(uint64_t frame, int x, int y, int digitHeight);

    const XConnection& x_;
    Pixmap pixmap_ = 0;
    GC gc_ = nullptr;
    int width_ = 0, height_ = 0, depth_ = 0;
    Colormap colormap_ = 0;
    std::array<unsigned long, kColours> pixels_{};
};

}  // namespace kapdemo
