/*
 * Runs a private Xvfb, connects to it and, when asked, has openbox manage it. The constructor goes
 * server, connection, then manager, since openbox needs the display name and the wait for it polls
 * over the connection. The free functions keep no state: they ask the X server afresh on each
 * call, so tests can poll them through WaitFor. What the window manager publishes is read through
 * Longs, where a missing property is simply an empty list.
 */
#include "DesktopServer.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "Spawn.h"
#include "XInput.h"

namespace desktop {
namespace {

using kapplay::test::kHangMs;

// The property's items of 32 bits, empty when it is not there.
std::vector<unsigned long> Longs(Display* display, Window window, const char* name, Atom type) {
    Atom actual;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    // A property of another type still gives Success, but with no items, so it ends up empty as
    // well.
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 4096, False, type, &actual, &format,
                           &count, &after, &data) == Success &&
        data != nullptr && format == 32) {
        // Xlib hands over items of format 32 as longs, 8 bytes each on 64-bit Linux, so a cast to
        // uint32_t would read them wrongly.
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        items.assign(values, values + count);
    }
    if (data != nullptr) XFree(data);
    return items;
}

}  // namespace

DesktopServer::DesktopServer(Manager manager, const std::string& screen) {
    name_ = kapplay::test::StartXvfb(screen, server_);
    display_ = XOpenDisplay(name_.c_str());
    if (display_ == nullptr) {
        // A constructor that throws gets no destructor call, so the server is ended here.
        kapplay::test::Terminate(server_);
        throw std::runtime_error("cannot connect to " + name_);
    }
    // A window can vanish between being listed and being queried, and Xlib's default error handler
    // would then end the test process.
    kapplay::test::IgnoreVanishedWindows();
    if (manager == Manager::Openbox) StartOpenbox();
}

DesktopServer::~DesktopServer() {
    kapplay::test::Terminate(manager_);
    // Closing the connection still talks to the server, so this comes before the server is ended.
    if (display_ != nullptr) XCloseDisplay(display_);
    kapplay::test::Terminate(server_);
}

void DesktopServer::StartOpenbox() {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    manager_ = kapplay::test::Spawn({"openbox", "--sm-disable"}, {{"DISPLAY", name_}}, &actions);
    posix_spawn_file_actions_destroy(&actions);
    if (manager_ <= 0) throw std::runtime_error("cannot start openbox");
    // Looks about every 10 ms, for roughly kHangMs in all, and gives up early when openbox has
    // exited.
    for (int i = 0; i < kHangMs / 10 && !ManagerRunning(); ++i) {
        if (waitpid(manager_, nullptr, WNOHANG) == manager_) {
            // waitpid has reaped the process, so its id may be reused; the destructor must not
            // signal it.
            manager_ = -1;
            break;
        }
        usleep(10000);
    }
    if (!ManagerRunning()) throw std::runtime_error("openbox did not take the screen");
}

bool DesktopServer::ManagerRunning() const {
    // The window manager names a window of its own on the root window, and
    // that window names itself.
    const std::vector<unsigned long> check =
        Longs(display_, DefaultRootWindow(display_), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    if (check.size() != 1) return false;
    // The root's property can outlive its manager, so the named window must confirm it: if the
    // root says 0x400001, window 0x400001 must say 0x400001 too.
    const std::vector<unsigned long> self = Longs(display_, check[0], "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    return self.size() == 1 && self[0] == check[0];
}

bool WaitFor(const std::function<bool()>& done) { return kapplay::test::WaitFor(done, 600); }

std::vector<Window> StackingOrder(Display* display) {
    std::vector<Window> order;
    // Without a window manager the property is missing and the order is empty.
    for (unsigned long window : Longs(display, DefaultRootWindow(display), "_NET_CLIENT_LIST_STACKING", XA_WINDOW))
        order.push_back(window);
    return order;
}

Window TransientFor(Display* display, Window window) {
    Window owner = 0;
    return XGetTransientForHint(display, window, &owner) != 0 ? owner : 0;
}

std::pair<std::string, std::string> ClassOf(Display* display, Window window) {
    XClassHint hint{};
    if (XGetClassHint(display, window, &hint) == 0) return {};
    // The names are copied before Xlib's own strings are freed; a missing name becomes "".
    std::pair<std::string, std::string> names{hint.res_name != nullptr ? hint.res_name : "",
                                              hint.res_class != nullptr ? hint.res_class : ""};
    if (hint.res_name != nullptr) XFree(hint.res_name);
    if (hint.res_class != nullptr) XFree(hint.res_class);
    return names;
}

Window ClientTitled(Display* display, const std::string& title) {
    std::vector<unsigned long> clients = Longs(display, DefaultRootWindow(display), "_NET_CLIENT_LIST", XA_WINDOW);
    if (clients.empty()) {
        // No window manager: the top-level windows are the root's children.
        Window root, parent;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) != 0)
            clients.assign(children, children + count);
        if (children != nullptr) XFree(children);
    }
    for (unsigned long client : clients)
        if (Viewable(display, client) && kapplay::test::TitleOf(display, client) == title) return client;
    return 0;
}

bool Viewable(Display* display, Window window) {
    XWindowAttributes attributes;
    // IsViewable also requires the ancestors to be mapped, so a window inside an unmapped frame
    // does not count.
    return XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

bool PopupShown(Display* display) {
    Window root, parent;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) return false;
    bool shown = false;
    for (unsigned i = 0; i < count && !shown; ++i) {
        XWindowAttributes attributes;
        // The search stops at the first match; an override-redirect window 39 pixels wide is
        // passed over, one of 40 counts.
        shown = XGetWindowAttributes(display, children[i], &attributes) != 0 && attributes.override_redirect &&
                attributes.map_state == IsViewable && attributes.width >= 40;
    }
    if (children != nullptr) XFree(children);
    return shown;
}

double ShareOf(Display* display, Window window, int x, int y, int width, int height, uint32_t colour) {
    XSync(display, False);
    // An empty rectangle gives 0 instead of a division by zero; an image that cannot be read gives
    // 0 too.
    if (width <= 0 || height <= 0) return 0;
    XImage* image = XGetImage(display, window, x, y, static_cast<unsigned>(width), static_cast<unsigned>(height),
                              AllPlanes, ZPixmap);
    if (image == nullptr) return 0;
    long same = 0;
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            if ((XGetPixel(image, column, row) & 0xFFFFFF) == colour) ++same;
    XDestroyImage(image);
    // In a 200x20 rectangle with 1000 matching pixels this is 1000 / 4000 = 0.25.
    return static_cast<double>(same) / (static_cast<double>(width) * height);
}

}  // namespace desktop
