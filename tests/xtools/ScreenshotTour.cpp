#include "ScreenshotTour.h"

#include "Spawn.h"
#include "XInput.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <sys/stat.h>

#include <cerrno>
#include <iostream>
#include <iterator>
#include <vector>

namespace kapdemo {

struct ScreenshotTour::Step {
    enum Kind {
        Shot,          // capture the screen as name.png
        ClickCaption,  // click the menu bar caption number `caption` (0 is the first)
        Key,           // press and release keysym
        AltKey,        // the same with Alt held
        Pointer,       // move the pointer to the centre of the screen
        GameSize,      // the emulator changes its screen size
        Dialog,        // walk through a modal dialog on a thread of its own (dialog)
        Restart,       // the host starts the library again, without full-screen modes
    };
    int wait;  // frames after the previous step
    Kind kind;
    const char* name = nullptr;
    bool fullScreen = false;  // Shot: the window covers the screen, no menu bar
    unsigned long keysym = 0;
    int caption = 0;
    int width = 0, height = 0;
    const std::vector<DialogTour::Step>* dialog = nullptr;
};

namespace {

using S = ScreenshotTour::Step;
using D = DialogTour::Step;

// The settings dialog, opened with Alt+S over the running game; Ctrl+Tab
// turns its pages, after a click on the first tab has brought the pointer
// (and with it the keyboard, on a desktop without a window manager) over
// it. キャンセル closes it.
constexpr int kFirstTabX = 42, kTabY = 22;
constexpr int kCancelX = 353, kCancelY = 440;
constexpr int kController3TabX = 283, kControllerTabY = 185;
constexpr int kJoypadUpX = 122, kJoypadUpY = 283;
// On the Misc page: the screen capture hotkey box, the still-image settings
// button and the quick save check box; キャンセル of the still-image dialog.
constexpr int kScreenHotkeyX = 278, kScreenHotkeyY = 203;
constexpr int kStillImageX = 395, kStillImageY = 203;
constexpr int kQuickSaveX = 43, kQuickSaveY = 107;
constexpr int kStillCancelX = 234, kStillCancelY = 229;
const std::vector<D> kSettingsPages = {
    {.waitMs = 200, .kind = D::Key, .keysym = XK_s, .modifiers = Mod1Mask},
    {.waitMs = 0, .kind = D::WaitFor, .text = "環境設定"},
    {.waitMs = 700, .kind = D::Shot, .text = "09-settings-system"},
    {.waitMs = 100, .kind = D::Click, .x = kFirstTabX, .y = kTabY},
    {.waitMs = 200, .kind = D::Key, .keysym = XK_Tab, .modifiers = ControlMask},
    {.waitMs = 500, .kind = D::Shot, .text = "10-settings-graphics"},
    {.waitMs = 100, .kind = D::Key, .keysym = XK_Tab, .modifiers = ControlMask},
    {.waitMs = 500, .kind = D::Shot, .text = "11-settings-sound"},
    {.waitMs = 100, .kind = D::Key, .keysym = XK_Tab, .modifiers = ControlMask},
    {.waitMs = 500, .kind = D::Shot, .text = "11a-settings-keyboard-controller-1"},
    {.waitMs = 100, .kind = D::Click, .x = kController3TabX, .y = kControllerTabY},
    {.waitMs = 500, .kind = D::Shot, .text = "11b-settings-keyboard-controller-3"},
    // Back to the first page and on to the joypad page, where a click arms
    // the assignment button of controller 1's up.
    {.waitMs = 100, .kind = D::Click, .x = kFirstTabX, .y = kTabY},
    {.waitMs = 100, .kind = D::Key, .keysym = XK_Tab, .modifiers = ControlMask},
    {.waitMs = 100, .kind = D::Key, .keysym = XK_Tab, .modifiers = ControlMask},
    {.waitMs = 100, .kind = D::Key, .keysym = XK_Tab, .modifiers = ControlMask},
    {.waitMs = 100, .kind = D::Key, .keysym = XK_Tab, .modifiers = ControlMask},
    {.waitMs = 300, .kind = D::Click, .x = kJoypadUpX, .y = kJoypadUpY},
    {.waitMs = 500, .kind = D::Shot, .text = "11c-settings-joypad-armed"},
    // Once more, for the Misc page, where the screen capture box records
    // Ctrl+Shift+F5 typed into it.
    {.waitMs = 100, .kind = D::Click, .x = kCancelX, .y = kCancelY},
    {.waitMs = 0, .kind = D::WaitGone, .text = "環境設定"},
    {.waitMs = 200, .kind = D::Key, .keysym = XK_s, .modifiers = Mod1Mask},
    {.waitMs = 0, .kind = D::WaitFor, .text = "環境設定"},
    {.waitMs = 500, .kind = D::Click, .x = kFirstTabX, .y = kTabY},
    {.waitMs = 100, .kind = D::Key, .keysym = XK_Tab, .modifiers = ControlMask},
    {.waitMs = 100, .kind = D::Key, .keysym = XK_Tab, .modifiers = ControlMask},
    {.waitMs = 100, .kind = D::Key, .keysym = XK_Tab, .modifiers = ControlMask},
    {.waitMs = 100, .kind = D::Key, .keysym = XK_Tab, .modifiers = ControlMask},
    {.waitMs = 100, .kind = D::Key, .keysym = XK_Tab, .modifiers = ControlMask},
    {.waitMs = 300, .kind = D::Click, .x = kScreenHotkeyX, .y = kScreenHotkeyY},
    {.waitMs = 100, .kind = D::Key, .keysym = XK_F5, .modifiers = ControlMask | ShiftMask},
    {.waitMs = 500, .kind = D::Shot, .text = "11d-settings-misc"},
    // The still-image settings over the dialog, closed with their キャンセル.
    {.waitMs = 100, .kind = D::Click, .x = kStillImageX, .y = kStillImageY},
    {.waitMs = 0, .kind = D::WaitFor, .text = "静止画の設定"},
    {.waitMs = 500, .kind = D::Shot, .text = "11e-still-image-settings"},
    {.waitMs = 100, .kind = D::Click, .x = kStillCancelX, .y = kStillCancelY},
    {.waitMs = 0, .kind = D::WaitGone, .text = "静止画の設定"},
    {.waitMs = 0, .kind = D::WaitFor, .text = "環境設定"},
    // Quick save is on in the demo: off, then on again, which warns; Escape
    // answers No and leaves it off.
    {.waitMs = 200, .kind = D::Click, .x = kQuickSaveX, .y = kQuickSaveY},
    {.waitMs = 200, .kind = D::Click, .x = kQuickSaveX, .y = kQuickSaveY},
    {.waitMs = 0, .kind = D::WaitFor, .text = "確認"},
    {.waitMs = 500, .kind = D::Shot, .text = "11f-quick-save-warning"},
    {.waitMs = 100, .kind = D::Key, .keysym = XK_Escape},
    {.waitMs = 0, .kind = D::WaitGone, .text = "確認"},
    {.waitMs = 0, .kind = D::WaitFor, .text = "環境設定"},
    {.waitMs = 100, .kind = D::Click, .x = kCancelX, .y = kCancelY},
    {.waitMs = 0, .kind = D::WaitGone, .text = "環境設定"},
};
const std::vector<D> kSettingsWithoutModes = {
    {.waitMs = 200, .kind = D::Key, .keysym = XK_s, .modifiers = Mod1Mask},
    {.waitMs = 0, .kind = D::WaitFor, .text = "環境設定"},
    {.waitMs = 500, .kind = D::Click, .x = kFirstTabX, .y = kTabY},
    {.waitMs = 200, .kind = D::Key, .keysym = XK_Tab, .modifiers = ControlMask},
    {.waitMs = 500, .kind = D::Shot, .text = "13-settings-graphics-no-mode-list"},
    {.waitMs = 100, .kind = D::Click, .x = kCancelX, .y = kCancelY},
    {.waitMs = 0, .kind = D::WaitGone, .text = "環境設定"},
};

// Menus open with a click on their caption; inside a menu the cursor keys
// walk to the item, so that no item position has to be known.
const std::vector<S> kWalk = {
    {.wait = 40, .kind = S::Shot, .name = "01-window"},
    {.wait = 5, .kind = S::ClickCaption, .caption = 0},
    {.wait = 20, .kind = S::Shot, .name = "02-menu-display-mode"},
    {.wait = 5, .kind = S::Key, .keysym = XK_Down},
    {.wait = 5, .kind = S::Key, .keysym = XK_Down},
    {.wait = 5, .kind = S::Key, .keysym = XK_Right},
    {.wait = 20, .kind = S::Shot, .name = "03-menu-window-size"},
    {.wait = 5, .kind = S::Key, .keysym = XK_Down},
    {.wait = 5, .kind = S::Key, .keysym = XK_Return},
    {.wait = 40, .kind = S::Shot, .name = "04-zoom-1.25"},
    {.wait = 5, .kind = S::ClickCaption, .caption = 2},
    {.wait = 20, .kind = S::Shot, .name = "05-menu-quick-save"},
    // Quick save into slot 1, which also closes the menu.
    {.wait = 5, .kind = S::Key, .keysym = XK_Down},
    {.wait = 5, .kind = S::Key, .keysym = XK_Return},
    {.wait = 5, .kind = S::GameSize, .width = 320, .height = 200},
    {.wait = 40, .kind = S::Shot, .name = "06-zoom-1.25-game-320x200"},
    {.wait = 5, .kind = S::GameSize, .width = 640, .height = 400},
    // Away from the top edge, where full screen shows the menu bar.
    {.wait = 5, .kind = S::Pointer},
    {.wait = 5, .kind = S::AltKey, .keysym = XK_Return},
    {.wait = 60, .kind = S::Shot, .name = "07-full-screen", .fullScreen = true},
    {.wait = 5, .kind = S::AltKey, .keysym = XK_Return},
    {.wait = 60, .kind = S::Shot, .name = "08-window-again"},
    {.wait = 20, .kind = S::Dialog, .dialog = &kSettingsPages},
    {.wait = 5, .kind = S::Restart},
    {.wait = 40, .kind = S::Shot, .name = "12-window-restarted"},
    {.wait = 20, .kind = S::Dialog, .dialog = &kSettingsWithoutModes},
};

}  // namespace

ScreenshotTour::ScreenshotTour(const XConnection& x, DemoHost& host, std::string directory, const std::string& shot)
    : x_(x), host_(host), directory_(std::move(directory)), shotName_(shot) {
    if (shot.empty())
        steps_ = kWalk;
    else
        steps_ = {{.wait = 40, .kind = S::Shot, .name = shotName_.c_str()}};
    int event, error, major, minor;
    if (x_.Get() == nullptr)
        problem_ = "no X display";
    else if (!XTestQueryExtension(x_.Get(), &event, &error, &major, &minor))
        problem_ = "the X server has no XTest extension";
    else if (mkdir(directory_.c_str(), 0777) != 0 && errno != EEXIST)
        problem_ = "cannot create " + directory_;
    else if (manifest_.open(directory_ + "/shots.txt", std::ios::app); !manifest_)
        problem_ = "cannot write " + directory_ + "/shots.txt";
    if (!problem_.empty()) failed_ = true;
    wait_ = steps_[0].wait;
}

ScreenshotTour::~ScreenshotTour() = default;

bool ScreenshotTour::Advance(uintptr_t window) {
    if (failed_ || next_ >= steps_.size()) return false;
    if (--wait_ > 0) return true;
    if (!Run(steps_[next_], window)) {
        wait_ = 1;  // not there yet: again next frame
        return !failed_;
    }
    patience_ = kPatience;
    if (++next_ < steps_.size()) wait_ = steps_[next_].wait;
    return !failed_ && next_ < steps_.size();
}

void ScreenshotTour::Fail(const std::string& why) {
    std::cerr << "kapdemo: screenshots: " << why << std::endl;
    failed_ = true;
}

void ScreenshotTour::Key(unsigned long keysym, bool down) {
    XTestFakeKeyEvent(x_.Get(), XKeysymToKeycode(x_.Get(), keysym), down ? True : False, CurrentTime);
}

bool ScreenshotTour::Run(const Step& step, uintptr_t window) {
    Display* d = x_.Get();
    switch (step.kind) {
    case Step::Shot: return Shoot(step, window);
    case Step::ClickCaption: {
        int x, y;
        const std::optional<int> centre = kapplay::test::CaptionCentre(d, window, host_.ReadGameRect().top, step.caption);
        if (!centre || !x_.ScreenOrigin(window, x, y)) {
            Fail("no caption " + std::to_string(step.caption + 1) + " on the menu bar");
            return true;
        }
        XTestFakeMotionEvent(d, -1, x + *centre, y + host_.ReadGameRect().top / 2, CurrentTime);
        XTestFakeButtonEvent(d, 1, True, CurrentTime);
        XTestFakeButtonEvent(d, 1, False, CurrentTime);
        break;
    }
    case Step::Key:
        Key(step.keysym, true);
        Key(step.keysym, false);
        break;
    case Step::AltKey:
        Key(XK_Alt_L, true);
        Key(step.keysym, true);
        Key(step.keysym, false);
        Key(XK_Alt_L, false);
        break;
    case Step::Pointer:
        XTestFakeMotionEvent(d, -1, DisplayWidth(d, DefaultScreen(d)) / 2, DisplayHeight(d, DefaultScreen(d)) / 2,
                             CurrentTime);
        break;
    case Step::GameSize: host_.SetGameSize(step.width, step.height); return true;
    case Step::Restart:
        if (!host_.RestartWithoutFullScreenModes()) Fail("KAPUI_Init failed on the restart");
        return true;
    case Step::Dialog: return WalkDialog(*step.dialog);
    }
    XFlush(d);
    return true;
}

// False until the walk through the dialog is over.
bool ScreenshotTour::WalkDialog(const std::vector<DialogTour::Step>& steps) {
    if (!dialog_) {
        dialog_.emplace(steps, directory_, manifest_);
        return false;
    }
    if (!dialog_->Done()) return false;
    const std::string problem = dialog_->Problem();
    dialog_.reset();
    if (!problem.empty()) Fail(problem);
    return true;
}

// False while the window has not reached the display mode of the picture.
bool ScreenshotTour::Shoot(const Step& step, uintptr_t window) {
    Display* d = x_.Get();
    XSync(d, False);
    const std::string file = std::string(step.name) + ".png";
    int x, y;
    XWindowAttributes attributes;
    if (!x_.ScreenOrigin(window, x, y) || !x_.Attributes(window, attributes)) {
        Fail(file + ": the window is not on the screen");
        return true;
    }
    const bool coversScreen = attributes.width == DisplayWidth(d, DefaultScreen(d)) &&
                              attributes.height == DisplayHeight(d, DefaultScreen(d));
    if (coversScreen != step.fullScreen) {
        if (--patience_ > 0) return false;
        Fail(file + ": the window is " + std::to_string(attributes.width) + "x" + std::to_string(attributes.height) +
             (step.fullScreen ? ", not in full screen" : ", still in full screen"));
        return true;
    }
    const std::string path = directory_ + "/" + file;
    if (!kapplay::test::Run({"import", "-window", "root", path})) {
        Fail("could not capture " + path + " with import (ImageMagick)");
        return true;
    }
    const GameRect& rect = host_.ReadGameRect();
    auto region = [&](const char* kind, int left, int top, int width, int height) {
        if (width > 0 && height > 0)
            manifest_ << file << " " << kind << " " << x + left << " " << y + top << " " << width << " " << height
                      << "\n";
    };
    region("game", rect.left, rect.top, rect.Width(), rect.Height());
    if (step.fullScreen) {
        // The bars beside or above and below the game keep the window's black.
        region("margin", 0, 0, rect.left, attributes.height);
        region("margin", rect.right, 0, attributes.width - rect.right, attributes.height);
        region("margin", 0, 0, attributes.width, rect.top);
        region("margin", 0, rect.bottom, attributes.width, attributes.height - rect.bottom);
    } else {
        manifest_ << file << " menu " << x << " " << y << " " << attributes.width << " " << rect.top << "\n";
        // The game spans the window's width, in whatever pixels the desktop's scale makes it.
        if (rect.left != 0 || rect.right != attributes.width)
            Fail(file + ": the game rect " + rect.Text() + " does not span the window's width " +
                 std::to_string(attributes.width));
    }
    manifest_.flush();
    std::cout << "kapdemo: screenshot " << path << std::endl;
    return true;
}

}  // namespace kapdemo
