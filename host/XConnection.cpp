#include "XConnection.h"

namespace kapdemo {
namespace {

int IgnoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace

XConnection::XConnection() {
    display_ = XOpenDisplay(nullptr);
    // Installed after the toolkit of the library has started, so that it
    // stays in place; it serves the toolkit's Xlib connection as well.
    if (display_ != nullptr) XSetErrorHandler(IgnoreError);
}

XConnection::~XConnection() {
    if (display_ != nullptr) XCloseDisplay(display_);
}

bool XConnection::Attributes(uintptr_t window, XWindowAttributes& attributes) const {
    return display_ != nullptr && window != 0 && XGetWindowAttributes(display_, window, &attributes) != 0;
}

bool XConnection::ScreenOrigin(uintptr_t window, int& x, int& y) const {
    XWindowAttributes attributes;
    Window child;
    return Attributes(window, attributes) &&
           XTranslateCoordinates(display_, window, attributes.root, 0, 0, &x, &y, &child) != 0;
}

}  // namespace kapdemo
