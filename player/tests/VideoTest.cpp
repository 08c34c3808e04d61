// The player's drawing on its own: a picture of known pixels into a window
// of a virtual X server, read back pixel by pixel, at the sizes that take
// each of its paths (1:1, widened in runs, widened further, narrowed), and
// again after the rectangle changed with the same picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "PlayerProcess.h"
#include "Video.h"

namespace kapplay::test {
namespace {

// A picture whose every pixel differs from its neighbours.
Frame Pattern(int width, int height, uint64_t serial) {
    Frame frame;
    frame.width = width;
    frame.height = height;
    frame.serial = serial;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            frame.pixels.push_back(static_cast<uint32_t>((x * 7 & 0xFF) << 16 | (y * 5 & 0xFF) << 8 | ((x + y) * 3 & 0xFF)));
    return frame;
}

// The first pixel of the rectangle that is not the picture's nearest
// pixel, as "(x,y) 0xRRGGBB instead of 0xRRGGBB"; empty when all are.
std::string Mismatch(Display* display, Window window, const Rect& rect, const Frame& frame) {
    XImage* image = XGetImage(display, window, rect.left, rect.top, static_cast<unsigned>(rect.Width()),
                              static_cast<unsigned>(rect.Height()), AllPlanes, ZPixmap);
    if (image == nullptr) return "no image";
    std::string found;
    for (int y = 0; y < rect.Height() && found.empty(); ++y) {
        for (int x = 0; x < rect.Width() && found.empty(); ++x) {
            const int64_t column = int64_t{x} * frame.width / rect.Width(), line = int64_t{y} * frame.height / rect.Height();
            const uint32_t want = frame.pixels[static_cast<size_t>(line * frame.width + column)];
            const auto got = static_cast<uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF);
            if (got != want) {
                char text[96];
                std::snprintf(text, sizeof text, "(%d,%d) 0x%06x instead of 0x%06x", x, y, got, want);
                found = text;
            }
        }
    }
    XDestroyImage(image);
    return found;
}

TEST(VideoTest, EveryPixelOfTheRectangleIsThePicturesNearestAtEverySize) {
    XServer x;
    Display* display = XOpenDisplay(x.Name().c_str());
    ASSERT_NE(display, nullptr);
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 800, 700, 0, 0, 0);
    XMapWindow(display, window);
    XSync(display, False);
    {
        Video video(display);
        const Frame picture = Pattern(256, 240, 1);
        struct Case {
            const char* name;
            Rect rect;
        };
        const Case cases[] = {
            {"1:1", {10, 20, 266, 260}},
            {"8:7 pixels at twice the height", {0, 30, 585, 510}},
            {"four times, in runs of four", {0, 0, 1024 - 224, 700}},
            {"narrower than the picture", {5, 5, 205, 155}},
            {"1:1 again, at another place", {100, 0, 356, 240}},
        };
        for (const Case& c : cases) {
            // The same picture each time: a new rectangle scales it again.
            video.Target(window, c.rect);
            ASSERT_EQ(video.Draw(picture), Video::Result::Drawn) << c.name;
            EXPECT_EQ(Mismatch(display, window, c.rect, picture), "") << c.name;
        }
        // A new picture of another size in the same rectangle.
        const Frame next = Pattern(160, 144, 2);
        ASSERT_EQ(video.Draw(next), Video::Result::Drawn);
        EXPECT_EQ(Mismatch(display, window, cases[4].rect, next), "") << "a new picture";
    }
    XCloseDisplay(display);
}

}  // namespace
}  // namespace kapplay::test
