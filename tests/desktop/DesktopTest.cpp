// The library's windows on a real desktop: a host on a virtual X server of
// the test's own, bare or managed by openbox, driven with XTest as a user
// drives it, and watched through what the X server and the window manager
// say of the windows and through the events the host receives.
#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>

#include "DesktopServer.h"
#include "HostProcess.h"
#include "XInput.h"

namespace desktop {
namespace {

using kapplay::test::Click;
using kapplay::test::PointAt;
using kapplay::test::Tap;

struct MainWindow {
    Window handle = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct Size {
    int width = 0, height = 0;
    bool operator==(const Size& other) const { return width == other.width && height == other.height; }
};

Size SizeOf(Display* display, Window window) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0) return {};
    return {attributes.width, attributes.height};
}

// The screen's pixel at a window's point: what the user sees there.
kapplay::test::Colour OnScreen(Display* display, Window window, int x, int y) {
    Window child;
    int rootX = 0, rootY = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
    return kapplay::test::PixelOf(display, DefaultRootWindow(display), rootX, rootY);
}

// Where a window stands in the window manager's stacking order, -1 when it
// is not there.
int StackingIndex(Display* display, Window window) {
    const std::vector<Window> order = StackingOrder(display);
    const auto at = std::find(order.begin(), order.end(), window);
    return at == order.end() ? -1 : static_cast<int>(at - order.begin());
}

class DesktopTest : public ::testing::Test {
protected:
    void Start(DesktopServer::Manager manager) {
        server_ = std::make_unique<DesktopServer>(manager, "1280x1024x24");
        host_ = std::make_unique<HostProcess>(server_->Name());
        ASSERT_EQ(host_->Ask("show 640 480"), "ok");
        window_ = ReadWindow();
        ASSERT_NE(window_.handle, 0u);
        Display* d = server_->Connection();
        ASSERT_TRUE(WaitFor([&] { return Viewable(d, window_.handle); })) << "the window was never shown";
        if (manager == DesktopServer::Manager::Openbox) {
            ASSERT_TRUE(WaitFor([&] { return StackingIndex(d, window_.handle) >= 0; })) << "openbox took no window";
        }
        // The window is drawn once the menu bar shows its captions.
        ASSERT_TRUE(WaitFor([&] { return ShareOf(d, window_.handle, 0, 0, 200, window_.top, 0x000000) < 0.5; }));
    }

    MainWindow ReadWindow() {
        std::istringstream in(host_->Ask("window"));
        std::string word, handle;
        MainWindow window;
        in >> word >> handle >> window.left >> window.top >> window.right >> window.bottom;
        window.handle = word == "window" ? std::stoul(handle, nullptr, 16) : 0;
        return window;
    }

    Display* D() const { return server_->Connection(); }

    // Alt+Enter as the user presses it, until the window covers the screen.
    void EnterFullScreen() {
        PointAt(D(), window_.handle, window_.left + 10, window_.top + 10);
        Tap(D(), XK_Return, XK_Alt_L);
        const Size screen{DisplayWidth(D(), DefaultScreen(D())), DisplayHeight(D(), DefaultScreen(D()))};
        ASSERT_TRUE(WaitFor([&] { return SizeOf(D(), window_.handle) == screen; })) << "no full screen";
        window_ = ReadWindow();
    }

    // The pause and resume requests balance again after at least one more
    // pause request than `pausesBefore`.
    bool Balanced(int pausesBefore) {
        return WaitFor([&] {
            host_->Read();
            return host_->Requests(1) > pausesBefore && host_->Requests(1) == host_->Requests(0);
        });
    }
    bool PausedOnce(int pausesBefore) {
        return WaitFor([&] {
            host_->Read();
            return host_->Requests(1) > pausesBefore;
        });
    }

    std::unique_ptr<DesktopServer> server_;
    std::unique_ptr<HostProcess> host_;
    MainWindow window_;
};

// Where the settings dialog's キャンセル button is in its client area.
constexpr int kSettingsCancelX = 353, kSettingsButtonY = 440;

// A message box's いいえ button, the right one of two at its bottom.
void ClickNo(Display* display, Window box) {
    const Size size = SizeOf(display, box);
    Click(display, box, size.width * 3 / 4, size.height - 22);
}

// Every window the user opens over the full-screen main window is
// transient for its owner, stands above it in openbox's stacking order and
// takes the click on its button; the settings dialog is kept as a picture.
TEST_F(DesktopTest, UnderOpenboxDialogsOpenAboveTheFullScreenWindowAndTakeClicks) {
    Start(DesktopServer::Manager::Openbox);
    // The host's picture behind the dialogs.
    ASSERT_EQ(host_->Ask("fill 3060a0"), "ok");
    EnterFullScreen();
    struct Case {
        const char* what;
        unsigned long key;
        const char* title;
        std::function<void(Window)> answer;
        const char* picture;
    };
    const Case cases[] = {
        {"the settings dialog", XK_s, "環境設定",
         [&](Window dialog) { Click(D(), dialog, kSettingsCancelX, kSettingsButtonY); },
         "full-screen-settings-under-openbox.png"},
        {"the exit question", XK_e, "終了", [&](Window box) { ClickNo(D(), box); }, nullptr},
        {"the return to the title", XK_r, "リセット", [&](Window box) { ClickNo(D(), box); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Two answers: the host has drawn since the first.
        host_->Ask("window");
        host_->Ask("window");
        host_->Read();
        const int pauses = host_->Requests(1);
        PointAt(D(), window_.handle, 300, 300);
        Tap(D(), c.key, XK_Alt_L);
        Window dialog = 0;
        ASSERT_TRUE(WaitFor([&] { return (dialog = ClientTitled(D(), c.title)) != 0; })) << "it did not open";
        EXPECT_EQ(TransientFor(D(), dialog), window_.handle);
        ASSERT_TRUE(WaitFor([&] { return StackingIndex(D(), dialog) > StackingIndex(D(), window_.handle); }))
            << "it stands at " << StackingIndex(D(), dialog) << ", the main window at "
            << StackingIndex(D(), window_.handle);
        // What the screen shows there is the dialog, not the black game area.
        ASSERT_TRUE(WaitFor([&] {
            const Size size = SizeOf(D(), dialog);
            return OnScreen(D(), dialog, size.width / 2, size.height / 2).r > 0x80;
        })) << "it is not on the screen";
        // The host's picture stays around it, though the host cannot draw
        // while the dialog's loop runs.
        const kapplay::test::Colour around = OnScreen(D(), window_.handle, 10, 10);
        EXPECT_EQ((around.r << 16) | (around.g << 8) | around.b, 0x3060a0) << around.Text();
        if (c.picture != nullptr) {
            const std::string folder = KAPUI_DESKTOP_SCREENSHOTS;
            std::filesystem::create_directories(folder);
            EXPECT_TRUE(kapplay::test::ScreenToPng(D(), folder + "/" + c.picture));
        }
        c.answer(dialog);
        EXPECT_TRUE(WaitFor([&] { return !Viewable(D(), dialog); })) << "the click did not close it";
        // The game was paused for the dialog and resumes after it.
        EXPECT_TRUE(Balanced(pauses));
        EXPECT_FALSE(host_->Quit());
    }
}

// The host fills its whole client area every loop turn; the menu bar and
// the status strip keep their own pixels, in window mode and with the menu
// bar shown in full screen.
TEST_F(DesktopTest, AHostFillingItsWindowNeverCoversTheStrips) {
    Start(DesktopServer::Manager::Openbox);
    constexpr uint32_t kGreen = 0x00FF00;
    ASSERT_EQ(host_->Ask("fill 00ff00"), "ok");
    Display* d = D();
    const Size size = SizeOf(d, window_.handle);
    // Two answers: the host has drawn at least once since the first.
    auto drawn = [&] {
        host_->Ask("window");
        host_->Ask("window");
    };
    drawn();
    ASSERT_GT(ShareOf(d, window_.handle, window_.left, window_.top, window_.right - window_.left,
                      window_.bottom - window_.top, kGreen),
              0.99)
        << "the host's picture is not in the game rectangle";
    EXPECT_LT(ShareOf(d, window_.handle, 0, 0, size.width, window_.top, kGreen), 0.01) << "menu bar";
    EXPECT_LT(ShareOf(d, window_.handle, 0, window_.bottom, size.width, size.height - window_.bottom, kGreen), 0.01)
        << "status strip";

    const int menuHeight = window_.top;
    EnterFullScreen();
    // The pointer at the top edge shows the menu bar.
    ASSERT_TRUE(WaitFor([&] {
        PointAt(d, window_.handle, 400, 2);
        return ShareOf(d, window_.handle, 0, 0, 200, menuHeight, kGreen) < 0.5;
    })) << "no menu bar at the top edge";
    drawn();
    EXPECT_LT(ShareOf(d, window_.handle, 0, 0, SizeOf(d, window_.handle).width, menuHeight, kGreen), 0.01)
        << "menu bar in full screen";
    EXPECT_GT(ShareOf(d, window_.handle, 0, menuHeight + 10, 100, 100, kGreen), 0.99) << "the host's picture";
}

// A way into the menu bar and out of it, as the user goes; the way in
// opens a menu or only takes the bar.
struct MenuWalk {
    const char* what;
    std::function<void(Display*, const MainWindow&)> in, out;
    bool opensMenu;
};

void ClickFirstCaption(Display* d, const MainWindow& w) {
    const std::optional<int> x = kapplay::test::CaptionCentre(d, w.handle, w.top, 0);
    Click(d, w.handle, x.value_or(30), w.top / 2);
}
void TapAlt(Display* d, const MainWindow&) { Tap(d, XK_Alt_L); }
void TapEscape(Display* d, const MainWindow&) { Tap(d, XK_Escape); }

class MenuPauseTest : public DesktopTest, public ::testing::WithParamInterface<DesktopServer::Manager> {};

// Every way out of the menu bar that leaves nothing of it on the screen
// ends the pause that entering it asked for.
TEST_P(MenuPauseTest, PauseAndResumeRequestsBalanceOnEveryWayOutOfTheMenus) {
    Start(GetParam());
    const MenuWalk walks[] = {
        {"one Escape", ClickFirstCaption, TapEscape, true},
        {"two Escapes", ClickFirstCaption,
         [](Display* d, const MainWindow& w) {
             TapEscape(d, w);
             WaitFor([d] { return !PopupShown(d); });
             TapEscape(d, w);
         },
         true},
        // On the game, far from the popup below the caption.
        {"a click outside", ClickFirstCaption,
         [](Display* d, const MainWindow& w) { Click(d, w.handle, w.right - 20, w.bottom - 20); }, true},
        {"Alt alone", TapAlt, TapAlt, false},
        {"Alt then Escape", TapAlt, TapEscape, false},
    };
    for (const MenuWalk& walk : walks) {
        SCOPED_TRACE(walk.what);
        host_->Read();
        const int pauses = host_->Requests(1);
        ASSERT_EQ(pauses, host_->Requests(0));
        PointAt(D(), window_.handle, window_.right - 20, window_.bottom - 20);
        walk.in(D(), window_);
        ASSERT_TRUE(PausedOnce(pauses)) << "the menu bar did not become active";
        if (walk.opensMenu) {
            ASSERT_TRUE(WaitFor([&] { return PopupShown(D()); })) << "no menu opened";
        }
        walk.out(D(), window_);
        EXPECT_TRUE(Balanced(pauses)) << host_->Requests(1) << " pause and " << host_->Requests(0)
                                      << " resume requests";
    }
}

INSTANTIATE_TEST_SUITE_P(Desktops, MenuPauseTest,
                         ::testing::Values(DesktopServer::Manager::Openbox, DesktopServer::Manager::Bare),
                         [](const auto& info) {
                             return info.param == DesktopServer::Manager::Openbox ? "Openbox" : "BareServer";
                         });

// On a bare X server the shown window is active, so that Alt+P pauses and
// resumes; after a dialog the window has the activation back.
TEST_F(DesktopTest, OnABareServerAltPPausesAndResumesAlsoAfterADialog) {
    Start(DesktopServer::Manager::Bare);
    Display* d = D();
    // The pointer away from the window: keys reach the window only because
    // it holds the focus.
    const Size size = SizeOf(d, window_.handle);
    PointAt(d, window_.handle, size.width + 100, size.height + 100);
    auto expectPauseCommand = [&] {
        host_->Read();
        const int pauses = host_->Requests(1);
        Tap(d, XK_p, XK_Alt_L);
        EXPECT_TRUE(PausedOnce(pauses)) << "Alt+P did not pause";
        Tap(d, XK_p, XK_Alt_L);
        EXPECT_TRUE(Balanced(pauses)) << "Alt+P did not resume";
    };
    expectPauseCommand();

    Tap(d, XK_s, XK_Alt_L);
    Window dialog = 0;
    ASSERT_TRUE(WaitFor([&] { return (dialog = ClientTitled(d, "環境設定")) != 0; })) << "no settings dialog";
    ASSERT_TRUE(WaitFor([&] { return OnScreen(d, dialog, kSettingsCancelX, kSettingsButtonY).r > 0x80; }));
    Click(d, dialog, kSettingsCancelX, kSettingsButtonY);
    ASSERT_TRUE(WaitFor([&] { return !Viewable(d, dialog); }));
    PointAt(d, window_.handle, size.width + 100, size.height + 100);
    expectPauseCommand();

    // And after a message box: the exit question answered いいえ.
    Tap(d, XK_e, XK_Alt_L);
    Window box = 0;
    ASSERT_TRUE(WaitFor([&] { return (box = ClientTitled(d, "終了")) != 0; })) << "no exit question";
    ASSERT_TRUE(WaitFor([&] { return OnScreen(d, box, 10, 10).r > 0x80; }));
    ClickNo(d, box);
    ASSERT_TRUE(WaitFor([&] { return !Viewable(d, box); }));
    PointAt(d, window_.handle, size.width + 100, size.height + 100);
    expectPauseCommand();
    EXPECT_FALSE(host_->Quit());
}

// The window's class is the host's program name, so that a desktop finds
// the host's entry and groups its windows.
TEST_F(DesktopTest, TheWindowClassIsTheHostsProgramName) {
    Start(DesktopServer::Manager::Openbox);
    const std::string program = std::filesystem::path(KAPUI_DESKTOP_HOST).filename();
    EXPECT_EQ(ClassOf(D(), window_.handle), (std::pair{program, program}));
}

}  // namespace
}  // namespace desktop
