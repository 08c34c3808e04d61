#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace kapplay::test {

// Waits, a bounded number of times 25 ms apart, for what the X server or
// another program does in its own time: whether `done` came to hold.
bool WaitFor(const std::function<bool()>& done, int tries = 400);

struct Colour {
    int r = 0, g = 0, b = 0;
    bool IsBlue() const { return b > r + 64 && b > g + 64; }
    bool IsGreen() const { return g > r + 64 && g > b + 64; }
    bool IsOrange() const { return r > b + 64 && g > b + 32; }
    bool IsBlack() const { return r < 16 && g < 16 && b < 16; }
    std::string Text() const;
};

// The window's pixel at (x, y) of its own coordinates, as the X server
// shows it.
Colour PixelOf(Display* display, uintptr_t window, int x, int y);

// A user's input through XTest: keys by keysym, clicks at a window's point.
void Key(Display* display, unsigned long keysym, bool down);
void Tap(Display* display, unsigned long keysym, unsigned modifierKeysym = 0);
void Click(Display* display, uintptr_t window, int x, int y);
void PointAt(Display* display, uintptr_t window, int x, int y);

// A mapped top-level window other than `besides`, at least this wide: a
// dialog the library opened. 0 when there is none.
uintptr_t OtherWindow(Display* display, uintptr_t besides, int minimumWidth);

// Makes this process ignore X errors: the tests' lookups walk windows
// while the toolkit opens and closes them, a window gone between two
// requests makes that lookup come up empty, and the next try sees what is
// there. Xlib's own handler would end the test's process.
void IgnoreVanishedWindows();

// The window's title as the window manager reads it (_NET_WM_NAME, UTF-8).
std::string TitleOf(Display* display, uintptr_t window);

// The screen as a PNG file; false when nothing could be written.
bool ScreenToPng(Display* display, const std::string& path);

// The centre column of caption `index` on the menu bar that runs from the
// window's top down to `height`: captions are runs of text separated by
// wider gaps of the bar's colour.
std::optional<int> CaptionCentre(Display* display, uintptr_t window, int height, int index);

}  // namespace kapplay::test
