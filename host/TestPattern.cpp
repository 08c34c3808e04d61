/*
 * Paints one frame of an animated picture into a pixmap and copies it to a rectangle of an X
 * window. Draw checks the display and the window, then has Prepare bring the pixmap, the graphics
 * context and the palette up to date; Fill relies on all three, so Prepare must run before any
 * shape. The shapes go on back to front, later ones covering earlier ones. Positions are computed
 * from the frame number alone, so the same number at the same size gives the same picture.
 */
#include "TestPattern.h"

#include <algorithm>

namespace kapdemo {
namespace {

// Indexed by Colour up to Mark, so the order and length must match the enumerators before Grey0.
constexpr unsigned kRgb[] = {
    0xC0C0C0, 0xC0C000, 0x00C0C0, 0x00C000, 0xC000C0, 0xC00000, 0x0000C0, 0x101010, 0xFF8000, 0xFFFFFF, 0xFF2020,
};

// Seven segments a to g in bits 0 to 6.
constexpr unsigned char kDigits[] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// 0, 1, ... range, range - 1, ... 0, 1, ...
int Bounce(uint64_t t, int range) {
    // A box as large as the view leaves no room to move; this also keeps the modulo below from
    // dividing by zero.
    if (range <= 0) return 0;
    // One full cycle is 2 * range steps: with range 3 the results run 0, 1, 2, 3, 2, 1, 0.
    const int phase = static_cast<int>(t % static_cast<uint64_t>(2 * range));
    return phase < range ? phase : 2 * range - phase;
}

}  // namespace

TestPattern::~TestPattern() { Release(); }

// Can run repeatedly or before anything was created. The palette is kept, since it depends on the
// colour map and not on the size.
void TestPattern::Release() {
    Display* d = x_.Get();
    if (gc_ != nullptr) XFreeGC(d, gc_);
    if (pixmap_ != 0) XFreePixmap(d, pixmap_);
    gc_ = nullptr;
    pixmap_ = 0;
    width_ = height_ = depth_ = 0;
}

// An off-screen buffer of the game view's size and the window's depth, and
// the palette in the window's colour map.
void TestPattern::Prepare(const XWindowAttributes& window, int width, int height) {
    Display* d = x_.Get();
    // XCopyArea needs equal depths on both sides, so a change of depth renews the pixmap just as a
    // resize does.
    if (width != width_ || height != height_ || window.depth != depth_) {
        Release();
        pixmap_ = XCreatePixmap(d, window.root, static_cast<unsigned>(width), static_cast<unsigned>(height),
                                static_cast<unsigned>(window.depth));
        // A native child window of the toolkit over the game view must not
        // hide the frame.
        XGCValues values{};
        values.subwindow_mode = IncludeInferiors;
        gc_ = XCreateGC(d, pixmap_, GCSubwindowMode, &values);
        width_ = width;
        height_ = height;
        depth_ = window.depth;
    }
    if (window.colormap == colormap_) return;
    colormap_ = window.colormap;
    for (int i = 0; i < kColours; ++i) {
        // The greys run from 0x000000 to 0xFFFFFF in 16 even steps.
        const unsigned rgb = i < Grey0 ? kRgb[i] : 0x111111u * static_cast<unsigned>(i - Grey0);
        XColor colour{};
        // X wants 16 bits per channel; times 0x101 repeats the byte, so 0xFF becomes 0xFFFF and
        // 0xC0 becomes 0xC0C0.
        colour.red = static_cast<unsigned short>(((rgb >> 16) & 0xFF) * 0x101);
        colour.green = static_cast<unsigned short>(((rgb >> 8) & 0xFF) * 0x101);
        colour.blue = static_cast<unsigned short>((rgb & 0xFF) * 0x101);
        pixels_[static_cast<size_t>(i)] = XAllocColor(d, colormap_, &colour) != 0 ? colour.pixel : 0;
    }
}

void TestPattern::Fill(Colour colour, int x, int y, int width, int height) {
    // Callers count on this for empty pieces; a negative size cast to unsigned would become huge.
    if (width <= 0 || height <= 0) return;
    XSetForeground(x_.Get(), gc_, pixels_[static_cast<size_t>(colour)]);
    XFillRectangle(x_.Get(), pixmap_, gc_, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height));
}

// Eight bars that scroll to the right and wrap around.
void TestPattern::DrawBars(int width, int height, uint64_t frame) {
    const int offset = static_cast<int>((frame * 2) % static_cast<uint64_t>(width));
    for (int i = 0; i < 8; ++i) {
        // Both edges come from the same formula, so neighbouring bars meet without gaps even if
        // the width is no multiple of 8.
        const int left = i * width / 8;
        const int barWidth = (i + 1) * width / 8 - left;
        const int x = (left + offset) % width;
        const Colour colour = static_cast<Colour>(White + i);
        Fill(colour, x, 0, std::min(barWidth, width - x), height);
        // The part that wrapped round to the left edge. At width 640 and offset 600, bar 0 gets 40
        // pixels at x 600 and 40 at x 0; for a bar that fits, this width is zero or negative and
        // Fill skips it.
        Fill(colour, 0, 0, x + barWidth - width, height);
    }
}

void TestPattern::DrawRamp(int top, int width, int height) {
    for (int i = 0; i < 16; ++i) {
        const int left = i * width / 16;
        Fill(static_cast<Colour>(Grey0 + i), left, top, (i + 1) * width / 16 - left, height);
    }
}

void TestPattern::DrawCounter(uint64_t frame, int x, int y, int digitHeight) {
    const int h = digitHeight;
    const int w = h / 2;
    const int t = std::max(2, h / 8);
    const int half = h / 2;
    struct Segment {
        int x, y, w, h;
    };
    // In the bit order of kDigits: segment s is drawn when bit s is set.
    const Segment segments[] = {
        {0, 0, w, t}, {w - t, 0, t, half}, {w - t, half, t, h - half}, {0, h - t, w, t},
        {0, half, t, h - half}, {0, 0, t, half}, {0, half - t / 2, w, t},
    };
    constexpr int kCount = 6;
    const int pitch = w + t * 2;
    Fill(Black, x - t, y - t, kCount * pitch + t, h + 2 * t);
    // Filled from the right, lowest digit first: leading zeros show, and 1234567 appears as
    // 234567.
    uint64_t value = frame;
    for (int i = kCount - 1; i >= 0; --i, value /= 10) {
        const unsigned char lit = kDigits[value % 10];
        for (int s = 0; s < 7; ++s)
            if (lit & (1u << s))
                Fill(Bright, x + i * pitch + segments[s].x, y + segments[s].y, segments[s].w, segments[s].h);
    }
}

TestPattern::Result TestPattern::Draw(uintptr_t window, const GameRect& rect, uint64_t frame, bool paused) {
    if (x_.Get() == nullptr) return Result::NoDisplay;
    XWindowAttributes attributes;
    if (!x_.Attributes(window, attributes)) return Result::NoWindow;
    const int width = rect.Width();
    const int height = rect.Height();
    if (attributes.map_state != IsViewable || width <= 0 || height <= 0) return Result::Hidden;
    Prepare(attributes, width, height);

    const int barsHeight = height * 2 / 3;
    DrawBars(width, barsHeight, frame);
    // The ramp takes what the division left over: of 400 rows the bars get 266 and the ramp 134.
    DrawRamp(barsHeight, width, height - barsHeight);
    const int box = std::max(4, std::min(width, height) / 6);
    Fill(Orange, Bounce(frame * 3, width - box), Bounce(frame * 2, height - box), box, box);
    const int digitHeight = std::max(10, height / 10);
    DrawCounter(frame, digitHeight / 2, digitHeight / 2, digitHeight);
    if (paused) {
        const int bar = digitHeight / 3;
        Fill(Mark, width - 4 * bar, digitHeight / 2, bar, digitHeight);
        Fill(Mark, width - 2 * bar, digitHeight / 2, bar, digitHeight);
    }
    XSetForeground(x_.Get(), gc_, pixels_[Bright]);
    // An X outline reaches one pixel beyond its width and height, hence the - 1 to keep the right
    // and bottom edges inside the pixmap.
    XDrawRectangle(x_.Get(), pixmap_, gc_, 0, 0, static_cast<unsigned>(width - 1), static_cast<unsigned>(height - 1));

    XCopyArea(x_.Get(), pixmap_, window, gc_, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
              rect.left, rect.top);
    // Without it the requests could stay in Xlib's buffer until a later call sends them.
    XFlush(x_.Get());
    return Result::Drawn;
}

}  // namespace kapdemo
