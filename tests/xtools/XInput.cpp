/*
 * Drives and inspects X windows for tests: it fakes keyboard and pointer input with XTest, finds
 * windows and their titles, and reads pixels back from the server. Input functions end in XSync,
 * so the server has processed the events when they return, though the program receiving them may
 * not have reacted yet; callers poll for that reaction with the waiting helper. Lookups report
 * failure through their result (an empty title, 0, no value, negative colours), which suits
 * polling while windows come and go.
 */
#include "XInput.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>

#include <algorithm>
#include <vector>

namespace kapplay::test {

bool WaitFor(const std::function<bool()>& done, int tries) {
    for (int i = 0; i < tries; ++i) {
        if (done()) return true;
        usleep(25000);
    }
    // One more look after the last sleep, so a change during it still counts. With 400 tries the
    // sleeps add up to about ten seconds.
    return done();
}

std::string Colour::Text() const {
    return "rgb(" + std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b) + ")";
}

Colour PixelOf(Display* display, uintptr_t window, int x, int y) {
    XSync(display, False);
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    // Negative channels mark a failed read, as a real pixel gives 0 to 255.
    if (image == nullptr) return {-1, -1, -1};
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    // Takes red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7, so the visual must
    // use that layout: 0x336699 becomes 51, 102, 153.
    return {static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
            static_cast<int>(pixel & 0xFF)};
}

void Key(Display* display, unsigned long keysym, bool down) {
    // Only the key itself is sent. A keysym that needs Shift on the keyboard must have Shift
    // pressed separately.
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, keysym), down ? True : False, CurrentTime);
    XSync(display, False);
}

// The modifier goes down before the key and up after it, so the key arrives with the modifier held
// and nothing stays pressed afterwards.
void Tap(Display* display, unsigned long keysym, unsigned modifierKeysym) {
    if (modifierKeysym != 0) Key(display, modifierKeysym, true);
    Key(display, keysym, true);
    Key(display, keysym, false);
    if (modifierKeysym != 0) Key(display, modifierKeysym, false);
}

void PointAt(Display* display, uintptr_t window, int x, int y) {
    Window child;
    int rootX = 0, rootY = 0;
    // XTest moves the pointer in root coordinates, so the window's point is translated first; -1
    // below means the screen the pointer is on.
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(display, -1, rootX, rootY, CurrentTime);
    XSync(display, False);
}

void Click(Display* display, uintptr_t window, int x, int y) {
    // Button events carry no position of their own and land wherever the pointer is, so it has to
    // move first.
    PointAt(display, window, x, y);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
}

std::string TitleOf(Display* display, uintptr_t window) {
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
    // The length of 1024 counts 32-bit units, so up to 4096 bytes of title are read. A window
    // without the property still returns Success but leaves data null, hence both tests.
    if (XGetWindowProperty(display, window, name, 0, 1024, False, XInternAtom(display, "UTF8_STRING", False), &type,
                           &format, &count, &after, &data) != Success || data == nullptr)
        return "";
    std::string title(reinterpret_cast<char*>(data), count);
    XFree(data);
    return title;
}

uintptr_t OtherWindow(Display* display, uintptr_t besides, int minimumWidth) {
    Window root, parent;
    Window* children = nullptr;
    unsigned count = 0;
    // Lists the root's direct children in stacking order from the bottom, so the lowest window
    // that fits is returned.
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) return 0;
    uintptr_t found = 0;
    for (unsigned i = 0; i < count && found == 0; ++i) {
        XWindowAttributes attributes;
        // A child may vanish after the list was made; its attributes then fail to load and it is
        // passed over, provided the error handler does not end the process.
        if (children[i] != besides && XGetWindowAttributes(display, children[i], &attributes) != 0 &&
            attributes.map_state == IsViewable && attributes.width >= minimumWidth)
            found = children[i];
    }
    if (children != nullptr) XFree(children);
    return found;
}

std::optional<int> CaptionCentre(Display* display, uintptr_t window, int height, int index) {
    XWindowAttributes attributes;
    // A bar under 8 pixels, such as a height of 0 when no bar is shown, leaves too few rows to
    // scan for text.
    if (height < 8 || XGetWindowAttributes(display, window, &attributes) == 0) return std::nullopt;
    XImage* bar = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (bar == nullptr) return std::nullopt;
    const unsigned long background = XGetPixel(bar, 1, 1);
    // Blank columns up to this width belong to the same caption. At height 30 the gap is 10: ink
    // in columns 10 to 40 and 45 to 60 forms one run, whose centre is 35, while ink starting at 71
    // begins the next.
    const int gap = std::max(6, height / 3);
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < attributes.width; ++x) {
        bool ink = false;
        // The two top and two bottom rows are left out, so a border line there does not count as
        // text and join all captions into one.
        for (int y = 2; y < height - 2 && !ink; ++y) ink = XGetPixel(bar, x, y) != background;
        if (!ink) continue;
        if (runs.empty() || x - runs.back().second > gap)
            runs.push_back({x, x});
        else
            runs.back().second = x;
    }
    XDestroyImage(bar);
    if (index >= static_cast<int>(runs.size())) return std::nullopt;
    return (runs[static_cast<size_t>(index)].first + runs[static_cast<size_t>(index)].second) / 2;
}

void IgnoreVanishedWindows() {
    // The handler applies to the whole process and to every display connection. Returning lets the
    // failed Xlib call come back with 0 or null, which the lookups here test for.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
}

bool ScreenToPng(Display* display, const std::string& path) {
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, root, &attributes);
    XImage* image = XGetImage(display, root, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    bool ok = file != nullptr && !setjmp(png_jmpbuf(png));
    if (ok) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(attributes.width), static_cast<png_uint_32>(attributes.height),
                     8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        std::vector<unsigned char> row(static_cast<size_t>(attributes.width) * 3);
        for (int y = 0; y < attributes.height; ++y) {
            for (int x = 0; x < attributes.width; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                // The casts keep the low eight bits, so each shift leaves one channel, packed as
                // red, green, blue without padding.
                row[x * 3] = static_cast<unsigned char>(pixel >> 16);
                row[x * 3 + 1] = static_cast<unsigned char>(pixel >> 8);
                row[x * 3 + 2] = static_cast<unsigned char>(pixel);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, info);
    }
    png_destroy_write_struct(&png, &info);
    if (file != nullptr) std::fclose(file);
    XDestroyImage(image);
    return ok;
}

}  // namespace kapplay::test
