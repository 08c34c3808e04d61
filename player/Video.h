#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Core.h"

namespace kapplay {

// Left, top, right, bottom in pixels of the native window, as the library
// reports its game rectangle.
struct Rect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const Rect&) const = default;
};

// Draws the core's frames into the game rectangle of the library's window,
// scaled to fill it, through the player's own connection to the X server.
// It only draws: it selects no input on the window, so the library keeps
// all of the window's events.
class Video {
public:
    enum class Result { Drawn, NoWindow, Hidden, Unsupported };

    explicit Video(Display* display);
    ~Video();
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;

    // Takes the window and rectangle from now on (after the library's
    // resize, move, zoom and full-screen changes).
    void Target(uintptr_t window, const Rect& rect);
    Result Draw(const Frame& frame);
    // Waits until the server has carried out the last put, so that what
    // another connection reads of the window is the picture. Each shared
    // put asks for a completion event: once it has been read (with the
    // input's events), nothing need be asked of the server.
    void Finish();
    const Rect& Area() const { return rect_; }
    uintptr_t Window() const { return window_; }

private:
    bool Prepare();
    void Release();
    void MakeTables(const Frame& frame);
    void Scale(const Frame& frame);

    Display* display_;
    uintptr_t window_ = 0;
    Rect rect_;
    bool dirty_ = true;
    bool usable_ = false;
    Result state_ = Result::NoWindow;
    GC gc_ = nullptr;
    XImage* image_ = nullptr;
    XShmSegmentInfo shm_{};
    bool useShm_ = false;
    int shift_[3] = {16, 8, 0};
    std::vector<int> columns_, rows_;
    std::vector<int> runs_;  // columns of the rectangle per picture column
    bool runsUsable_ = false;
    int tableWidth_ = 0, tableHeight_ = 0;
    uint64_t scaled_ = 0;  // the serial of the picture in the image, 0 none
    unsigned long putRequest_ = 0;  // the sequence number of the last XShmPutImage
};

}  // namespace kapplay
