#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace desktop {

// A virtual X server of the test's own (Xvfb picks the display number),
// bare or with openbox managing it: with a window manager, the server is
// ready once openbox has taken the screen.
class DesktopServer {
public:
    enum class Manager { Bare, Openbox };
    explicit DesktopServer(Manager manager, const std::string& screen = "1280x1024x24");
    ~DesktopServer();
    DesktopServer(const DesktopServer&) = delete;
    DesktopServer& operator=(const DesktopServer&) = delete;

    const std::string& Name() const { return name_; }
    Display* Connection() const { return display_; }

private:
    void StartOpenbox();
    bool ManagerRunning() const;

    pid_t server_ = -1;
    pid_t manager_ = -1;
    std::string name_;
    Display* display_ = nullptr;
};

// Waits, for up to 15 s, for what the server and the window manager do in
// their own time.
bool WaitFor(const std::function<bool()>& done);

// What the window manager and the windows say of themselves.
std::vector<Window> StackingOrder(Display* display);  // bottom first
Window TransientFor(Display* display, Window window);
// WM_CLASS: instance name, then class name.
std::pair<std::string, std::string> ClassOf(Display* display, Window window);
// The client window a window manager reports with this title, 0 if none.
Window ClientTitled(Display* display, const std::string& title);
bool Viewable(Display* display, Window window);
// Whether a popup (a menu: an override-redirect window) is on the screen.
bool PopupShown(Display* display);

// The share (0..1) of the rectangle's pixels, as the X server shows them,
// that have this colour (0xRRGGBB).
double ShareOf(Display* display, Window window, int x, int y, int width, int height, uint32_t colour);

}  // namespace desktop
