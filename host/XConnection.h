#pragma once

#include <X11/Xlib.h>

#include <cstdint>

namespace kapdemo {

// The demo host's own connection to the X server on which the library shows
// its window. X errors (a handle that is no window, a window gone) are
// recorded, never fatal: the host then just does not draw.
class XConnection {
public:
    XConnection();
    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    // Null when there is no display.
    Display* Get() const { return display_; }
    // The attributes of a window, or false when the handle is none.
    bool Attributes(uintptr_t window, XWindowAttributes& attributes) const;
    // Where the window's top-left corner is on the screen.
    bool ScreenOrigin(uintptr_t window, int& x, int& y) const;

private:
    Display* display_ = nullptr;
};

}  // namespace kapdemo
