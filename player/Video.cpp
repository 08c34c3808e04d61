#include "Video.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace kapplay {
namespace {

// Four pixels, stored at once.
using Quad = uint32_t __attribute__((vector_size(16)));

// Counts the zero bits below the mask's lowest set bit: 0xFF0000 gives 16, 0x00FF00 gives 8. An
// empty mask gives 0 instead of looping forever.
int ShiftOf(unsigned long mask) {
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// An Xlib error handler gets no user pointer, so the result of the attach attempt passes through
// this variable.
bool shmFailed = false;
int NoteShmError(Display*, XErrorEvent*) {
    shmFailed = true;
    return 0;
}

}  // namespace

Video::Video(Display* display) : display_(display) {}

Video::~Video() { Release(); }

void Video::Release() {
    if (image_ != nullptr) {
        if (useShm_) {
            // The server lets go first, and the sync makes sure it has done so before the memory
            // is unmapped here. The segment was marked for removal in Prepare, so the last detach
            // frees it.
            XShmDetach(display_, &shm_);
            XSync(display_, False);
            XDestroyImage(image_);
            shmdt(shm_.shmaddr);
        } else {
            XDestroyImage(image_);  // frees the pixels too
        }
        image_ = nullptr;
    }
    if (gc_ != nullptr) XFreeGC(display_, gc_);
    gc_ = nullptr;
    useShm_ = false;
}

void Video::Target(uintptr_t window, const Rect& rect) {
    // An unchanged target keeps the image; without this test every repeated announcement would
    // cost a new segment and a round trip to the server.
    if (window == window_ && rect == rect_) return;
    window_ = window;
    rect_ = rect;
    dirty_ = true;
}

// An image of the rectangle's size in the window's own format, shared with
// the server where it allows.
bool Video::Prepare() {
    Release();
    scaled_ = 0;
    dirty_ = false;
    XWindowAttributes attributes;
    if (window_ == 0 || XGetWindowAttributes(display_, window_, &attributes) == 0) {
        state_ = Result::NoWindow;
        return false;
    }
    if (attributes.visual->c_class != TrueColor || (attributes.depth != 24 && attributes.depth != 32)) {
        state_ = Result::Unsupported;
        return false;
    }
    if (rect_.Width() <= 0 || rect_.Height() <= 0) {
        state_ = Result::Hidden;
        return false;
    }
    shift_[0] = ShiftOf(attributes.visual->red_mask);
    shift_[1] = ShiftOf(attributes.visual->green_mask);
    shift_[2] = ShiftOf(attributes.visual->blue_mask);
    const auto width = static_cast<unsigned>(rect_.Width());
    const auto height = static_cast<unsigned>(rect_.Height());
    if (XShmQueryExtension(display_)) {
        image_ = XShmCreateImage(display_, attributes.visual, static_cast<unsigned>(attributes.depth), ZPixmap,
                                 nullptr, &shm_, width, height);
        if (image_ != nullptr) {
            shm_.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image_->bytes_per_line) * height, IPC_CREAT | 0600);
            shm_.shmaddr = shm_.shmid >= 0 ? static_cast<char*>(shmat(shm_.shmid, nullptr, 0)) : nullptr;
            if (shm_.shmaddr != nullptr && shm_.shmaddr != reinterpret_cast<char*>(-1)) {
                image_->data = shm_.shmaddr;
                shm_.readOnly = False;
                // A server on another machine cannot attach: fall back.
                shmFailed = false;
                XErrorHandler previous = XSetErrorHandler(NoteShmError);
                XShmAttach(display_, &shm_);
                XSync(display_, False);
                XSetErrorHandler(previous);
                shmctl(shm_.shmid, IPC_RMID, nullptr);
                useShm_ = !shmFailed;
                if (!useShm_) shmdt(shm_.shmaddr);
            } else if (shm_.shmid >= 0) {
                shmctl(shm_.shmid, IPC_RMID, nullptr);
            }
            if (!useShm_) {
                image_->data = nullptr;
                XDestroyImage(image_);
                image_ = nullptr;
            }
        }
    }
    if (image_ == nullptr) {
        image_ = XCreateImage(display_, attributes.visual, static_cast<unsigned>(attributes.depth), ZPixmap, 0,
                              nullptr, width, height, 32, 0);
        if (image_ == nullptr) {
            state_ = Result::Unsupported;
            return false;
        }
        image_->data = static_cast<char*>(std::calloc(static_cast<size_t>(image_->bytes_per_line) * height, 1));
    }
    if (image_->bits_per_pixel != 32) {
        Release();
        state_ = Result::Unsupported;
        return false;
    }
    gc_ = XCreateGC(display_, window_, 0, nullptr);
    return true;
}

// Which picture line and column each line and column of the rectangle
// shows: made again only when the picture's or the rectangle's size changes.
void Video::MakeTables(const Frame& frame) {
    const int width = rect_.Width(), height = rect_.Height();
    columns_.resize(static_cast<size_t>(width));
    rows_.resize(static_cast<size_t>(height));
    for (int x = 0; x < width; ++x) columns_[static_cast<size_t>(x)] = static_cast<int>(int64_t{x} * frame.width / width);
    for (int y = 0; y < height; ++y) rows_[static_cast<size_t>(y)] = static_cast<int>(int64_t{y} * frame.height / height);
    // Widening by up to four, each picture column is a run of one to four
    // columns of the rectangle.
    runs_.assign(static_cast<size_t>(frame.width), 0);
    for (int x = 0; x < width; ++x) ++runs_[static_cast<size_t>(columns_[static_cast<size_t>(x)])];
    runsUsable_ = width >= frame.width && std::all_of(runs_.begin(), runs_.end(), [](int run) { return run <= 4; });
    tableWidth_ = frame.width;
    tableHeight_ = frame.height;
}

// The picture's pixels are 0x00RRGGBB, the layout of the common 24 and
// 32-bit visuals: there they are only copied (whole lines at 1:1), other
// visuals get their channels moved. A line the one above repeats is copied
// from it.
void Video::Scale(const Frame& frame) {
    const int width = rect_.Width(), height = rect_.Height();
    if (frame.width != tableWidth_ || frame.height != tableHeight_ || columns_.size() != static_cast<size_t>(width) ||
        rows_.size() != static_cast<size_t>(height))
        MakeTables(frame);
    const bool native = shift_[0] == 16 && shift_[1] == 8 && shift_[2] == 0;
    const bool sameWidth = frame.width == width;
    const size_t lineBytes = static_cast<size_t>(width) * sizeof(uint32_t);
    for (int y = 0; y < height; ++y) {
        auto* out = reinterpret_cast<uint32_t*>(image_->data + static_cast<size_t>(y) * image_->bytes_per_line);
        if (y > 0 && rows_[static_cast<size_t>(y)] == rows_[static_cast<size_t>(y) - 1]) {
            std::memcpy(out, image_->data + static_cast<size_t>(y - 1) * image_->bytes_per_line, lineBytes);
            continue;
        }
        const uint32_t* in = frame.pixels.data() + static_cast<size_t>(rows_[static_cast<size_t>(y)]) * frame.width;
        if (native && sameWidth) {
            std::memcpy(out, in, lineBytes);
        } else if (native && runsUsable_) {
            // Four copies of each pixel in one store, the next run starting
            // over the extra ones; the last runs exactly, within the line.
            int x = 0, column = 0;
            for (; column < frame.width && x + 4 <= width; ++column) {
                const uint32_t p = in[column];
                const Quad four = {p, p, p, p};
                std::memcpy(out + x, &four, sizeof four);
                x += runs_[static_cast<size_t>(column)];
            }
            for (; column < frame.width; ++column)
                for (int run = runs_[static_cast<size_t>(column)]; run > 0; --run) out[x++] = in[column];
        } else if (native) {
            for (int x = 0; x < width; ++x) out[x] = in[columns_[static_cast<size_t>(x)]];
        } else {
            for (int x = 0; x < width; ++x) {
                const uint32_t p = in[columns_[static_cast<size_t>(x)]];
                out[x] = ((p >> 16) & 0xFF) << shift_[0] | ((p >> 8) & 0xFF) << shift_[1] | (p & 0xFF) << shift_[2];
            }
        }
    }
}

void Video::Finish() {
    if (LastKnownRequestProcessed(display_) >= putRequest_) return;
    // The put's completion event may have come: reading it is enough.
    XEventsQueued(display_, QueuedAfterReading);
    if (LastKnownRequestProcessed(display_) < putRequest_) XSync(display_, False);
}

Video::Result Video::Draw(const Frame& frame) {
    if (dirty_) usable_ = Prepare();
    if (!usable_) return state_;
    if (frame.width <= 0 || frame.height <= 0) return Result::Hidden;
    // The same picture again (a redraw after the library painted over it)
    // is already in the image.
    if (frame.serial != scaled_) {
        // The server may still read the image of the last put: its
        // completion event, or any reply since, says it has done so;
        // without one, wait for it here.
        if (useShm_) Finish();
        Scale(frame);
    }
    scaled_ = frame.serial;
    const auto width = static_cast<unsigned>(rect_.Width());
    const auto height = static_cast<unsigned>(rect_.Height());
    if (useShm_)
        XShmPutImage(display_, window_, gc_, image_, 0, 0, rect_.left, rect_.top, width, height, True);
    else
        XPutImage(display_, window_, gc_, image_, 0, 0, rect_.left, rect_.top, width, height);
    putRequest_ = NextRequest(display_) - 1;
    XFlush(display_);
    return Result::Drawn;
}

}  // namespace kapplay
