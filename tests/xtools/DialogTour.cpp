/*
 * Plays a list of steps against a dialog from a second thread, sending input with XTest and saving
 * screenshots. Walk runs the steps in order on its own X connection; a WaitFor step sets the
 * window that later clicks and shots are measured from. The first step that fails records its
 * reason in problem_ and ends the walk, after which a dialog still on the screen is asked to
 * close. done_ is set last, so the owner should read the problem only once Done is true.
 */
#include "DialogTour.h"

#include "Spawn.h"
#include "XInput.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstring>
#include <iostream>
#include <optional>

namespace kapdemo {
namespace {

// Dialogs take a moment to show, paint and close.
constexpr int kPatienceMs = 5000;
constexpr int kPollMs = 50;

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// A mapped top-level window with this title.
std::optional<Window> Find(Display* d, const std::string& title) {
    // Only direct children of the root window are looked at, and the first match ends the search.
    // A failed query gives no window, the same as no match.
    Window root, parent;
    Window* children = nullptr;
    unsigned count = 0;
    std::optional<Window> found;
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count) == 0) return found;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(d, children[i], &attributes) != 0 && attributes.map_state == IsViewable &&
            kapplay::test::TitleOf(d, children[i]) == title)
            found = children[i];
    }
    if (children != nullptr) XFree(children);
    return found;
}

bool Capture(const std::string& path) { return kapplay::test::Run({"import", "-window", "root", path}); }

}  // namespace

// thread_ is declared last in the class, so Walk starts only when every member it uses has been
// initialised. Moving it up would break that.
DialogTour::DialogTour(std::vector<Step> steps, std::string directory, std::ofstream& manifest)
    : steps_(std::move(steps)), directory_(std::move(directory)), manifest_(manifest), thread_([this] { Walk(); }) {}

// The thread uses the members and the caller's manifest, so destruction waits for the walk to end.
DialogTour::~DialogTour() { thread_.join(); }

void DialogTour::Walk() {
    Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) {
        problem_ = "no X display";
        // Set on this early way out too, or a caller looping until Done would never stop.
        done_ = true;
        return;
    }
    std::optional<Window> dialog;
    // Gives the dialog's client corner in root coordinates. Without a dialog x and y are left
    // unset, so callers must test the result first.
    auto origin = [&](int& x, int& y) {
        Window child;
        return dialog && XTranslateCoordinates(d, *dialog, DefaultRootWindow(d), 0, 0, &x, &y, &child) != 0;
    };
    auto key = [&](unsigned long keysym, bool down) {
        XTestFakeKeyEvent(d, XKeysymToKeycode(d, keysym), down ? True : False, CurrentTime);
    };
    for (const Step& step : steps_) {
        Sleep(step.waitMs);
        switch (step.kind) {
        case Step::Key: {
            const std::pair<unsigned, unsigned long> mods[] = {
                {ShiftMask, XK_Shift_L}, {ControlMask, XK_Control_L}, {Mod1Mask, XK_Alt_L}};
            // Modifiers go down before the key and come up after it, so the dialog sees them held
            // during the press.
            for (auto [mask, sym] : mods)
                if (step.modifiers & mask) key(sym, true);
            key(step.keysym, true);
            key(step.keysym, false);
            for (auto [mask, sym] : mods)
                if (step.modifiers & mask) key(sym, false);
            break;
        }
        case Step::WaitFor:
        case Step::WaitGone: {
            const bool gone = step.kind == Step::WaitGone;
            int waited = 0;
            for (;;) {
                const std::optional<Window> window = Find(d, step.text);
                if (gone ? !window : window.has_value()) {
                    // Only WaitFor changes the dialog. After a WaitGone it still names the closed
                    // window, so a walk needs another WaitFor before its next click or shot.
                    if (!gone) dialog = window;
                    break;
                }
                // Counts the sleeps, not the time spent searching: the 100th miss makes 5000 and
                // still sleeps, the 101st makes 5050 and gives up.
                if ((waited += kPollMs) > kPatienceMs) {
                    problem_ = std::string("the window \"") + step.text + (gone ? "\" did not close" : "\" did not open");
                    break;
                }
                Sleep(kPollMs);
            }
            break;
        }
        case Step::Click: {
            int x, y;
            if (!origin(x, y)) {
                problem_ = "a click before the dialog was found";
                break;
            }
            // Screen -1 is the one the pointer is on. The position is absolute: a dialog at (100,
            // 80) and a step at (130, 23) click at (230, 103).
            XTestFakeMotionEvent(d, -1, x + step.x, y + step.y, CurrentTime);
            XTestFakeButtonEvent(d, 1, True, CurrentTime);
            XTestFakeButtonEvent(d, 1, False, CurrentTime);
            break;
        }
        case Step::Shot: {
            // The capture is another program with its own connection, so the server must first
            // have handled what was sent on this one.
            XSync(d, False);
            const std::string file = std::string(step.text) + ".png";
            int x, y;
            XWindowAttributes attributes;
            if (!origin(x, y) || XGetWindowAttributes(d, *dialog, &attributes) == 0) {
                problem_ = file + ": no dialog on the screen";
                break;
            }
            if (!Capture(directory_ + "/" + file)) {
                problem_ = "could not capture " + file + " with import (ImageMagick)";
                break;
            }
            // Listed only after the capture worked, so a failed shot leaves no entry.
            manifest_ << file << " dialog " << x << " " << y << " " << attributes.width << " " << attributes.height
                      << "\n";
            manifest_.flush();
            std::cout << "kapdemo: screenshot " << directory_ << "/" << file << std::endl;
            break;
        }
        }
        // Sends the queued input now; otherwise it could sit in Xlib's buffer through the next
        // step's wait.
        XFlush(d);
        // The breaks above only leave the switch or the polling loop; this one ends the walk.
        if (!problem_.empty()) break;
    }
    // A walk that went wrong must not leave the host's loop standing: the
    // dialog's close box ends it.
    if (!problem_.empty() && dialog && Find(d, kapplay::test::TitleOf(d, *dialog)) == dialog) {
        XEvent close{};
        close.xclient.type = ClientMessage;
        close.xclient.window = *dialog;
        close.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
        close.xclient.format = 32;
        close.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
        close.xclient.data.l[1] = CurrentTime;
        XSendEvent(d, *dialog, False, NoEventMask, &close);
        XFlush(d);
    }
    XCloseDisplay(d);
    done_ = true;
}

}  // namespace kapdemo
