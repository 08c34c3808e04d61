/*
 * Scales frames into an X image and puts that image into a rectangle of a window that belongs to
 * someone else. Target only records the window and rectangle and marks them changed; the next Draw
 * then lets Prepare rebuild the image, the graphics context and the colour shifts. While nothing
 * changes, Draw reuses them, or repeats the stored reason why drawing is impossible. Pixels travel
 * through shared memory where the server can attach it, otherwise through the connection itself.
 */
#include "Video.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdlib>
#include <vector>

namespace kapplay {
namespace {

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
    dirty_ = false;
    XWindowAttributes attributes;
    if (window_ == 0 || XGetWindowAttributes(display_, window_, &attributes) == 0) {
        state_ = Result::NoWindow;
        return false;
    }
    // Scale builds pixels by shifting 8-bit channels into place, which needs a visual with direct
    // colour masks and no palette.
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
                // Attach errors arrive asynchronously. The sync brings them in while NoteShmError
                // is still installed; the handler is process-wide, so the previous one goes back
                // right after.
                XSync(display_, False);
                XSetErrorHandler(previous);
                // Marked for removal only once the server has had its chance to attach. From here
                // on the kernel frees the segment with its last user, even if the player crashes.
                shmctl(shm_.shmid, IPC_RMID, nullptr);
                useShm_ = !shmFailed;
                if (!useShm_) shmdt(shm_.shmaddr);
            } else if (shm_.shmid >= 0) {
                // The segment exists but could not be mapped; unless removed here it would outlive
                // the process.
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
        // With a line length of 0 Xlib works out bytes_per_line itself, so the pixels can be
        // allocated only afterwards. They come from calloc because XDestroyImage releases them
        // with free.
        image_ = XCreateImage(display_, attributes.visual, static_cast<unsigned>(attributes.depth), ZPixmap, 0,
                              nullptr, width, height, 32, 0);
        if (image_ == nullptr) {
            state_ = Result::Unsupported;
            return false;
        }
        image_->data = static_cast<char*>(std::calloc(static_cast<size_t>(image_->bytes_per_line) * height, 1));
    }
    // Scale writes whole 32-bit words, but a server may pack depth 24 into three bytes a pixel.
    if (image_->bits_per_pixel != 32) {
        Release();
        state_ = Result::Unsupported;
        return false;
    }
    gc_ = XCreateGC(display_, window_, 0, nullptr);
    return true;
}

void Video::Scale(const Frame& frame) {
    const int width = rect_.Width(), height = rect_.Height();
    std::vector<int> columns(static_cast<size_t>(width));
    // Nearest source column for each target column, worked out once for all rows. A frame 256 wide
    // on 512 columns maps x = 511 to 511 * 256 / 512 = 255, so the index stays below the frame's
    // width. The 64-bit product cannot overflow.
    for (int x = 0; x < width; ++x) columns[static_cast<size_t>(x)] = static_cast<int>(int64_t{x} * frame.width / width);
    for (int y = 0; y < height; ++y) {
        const uint32_t* in = frame.pixels.data() + static_cast<size_t>(int64_t{y} * frame.height / height) * frame.width;
        auto* out = reinterpret_cast<uint32_t*>(image_->data + static_cast<size_t>(y) * image_->bytes_per_line);
        for (int x = 0; x < width; ++x) {
            const uint32_t p = in[columns[static_cast<size_t>(x)]];
            // The frame holds red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7. On a
            // window with shifts 0, 8 and 16 the pixel 0x112233 becomes 0x332211.
            out[x] = ((p >> 16) & 0xFF) << shift_[0] | ((p >> 8) & 0xFF) << shift_[1] | (p & 0xFF) << shift_[2];
        }
    }
}

Video::Result Video::Draw(const Frame& frame) {
    if (dirty_) usable_ = Prepare();
    // A failed Prepare is not tried again for each frame; its reason is returned until Target
    // brings a different window or rectangle.
    if (!usable_) return state_;
    if (frame.width <= 0 || frame.height <= 0) return Result::Hidden;
    Scale(frame);
    const auto width = static_cast<unsigned>(rect_.Width());
    const auto height = static_cast<unsigned>(rect_.Height());
    if (useShm_) {
        XShmPutImage(display_, window_, gc_, image_, 0, 0, rect_.left, rect_.top, width, height, False);
        // The image is written again for the next frame only once the
        // server has taken this one.
        XSync(display_, False);
    } else {
        // XPutImage copies the pixels into the request, so a flush is enough and the image can be
        // overwritten at once.
        XPutImage(display_, window_, gc_, image_, 0, 0, rect_.left, rect_.top, width, height);
        XFlush(display_);
    }
    return Result::Drawn;
}

}  // namespace kapplay
