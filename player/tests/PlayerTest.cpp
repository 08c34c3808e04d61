// The player as its users meet it: started as a program on a virtual X
// server with the Nestopia core (the bsnes-mercury cores and a test core of
// our own for some cases), driven through XTest, and watched through the
// pixels of its window and its control channel.
#include <X11/keysym.h>
#include <gmock/gmock.h>
extern "C" {
#include <libavformat/avformat.h>
}
#include <jpeglib.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

#include "PlayerFixture.h"
#include "PlayerProcess.h"
#include "kapui.h"
#include "XInput.h"

// After the test headers: Xlib defines None.
#include <X11/Xutil.h>

namespace kapplay::test {
namespace {

class PlayerTest : public PlayerFixture {
protected:
    // Steps frames until `done` holds, for what the X server and the
    // toolkit do in their own time (a resize). Bounded by time, not by a
    // number of steps: a held player answers a step within a few
    // milliseconds, far sooner than a loaded machine carries out a menu's
    // resize.
    bool StepUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < deadline) {
            if (done()) return true;
            Step(1);
        }
        return done();
    }

    // Opens the menu of caption `index` with a click and walks it with the
    // cursor keys, as a user does.
    void ChooseFromMenu(const Target& target, int index, std::initializer_list<unsigned long> keys) {
        Display* d = x_->Connection();
        const std::optional<int> x = CaptionCentre(d, target.window, target.top, index);
        ASSERT_TRUE(x) << "no caption " << index;
        Click(d, target.window, *x, target.top / 2);
        uintptr_t menu = 0;
        ASSERT_TRUE(WaitFor([&] { return (menu = OtherWindow(d, target.window, 40)) != 0; })) << "no menu opened";
        // Drawn: the toolkit has the menu open and takes its keys.
        ASSERT_TRUE(WaitFor([&] { return !PixelOf(d, menu, 10, 10).IsBlack(); })) << "the menu is not drawn";
        for (unsigned long key : keys) {
            usleep(50000);
            Tap(d, key);
        }
    }

    // Opens the settings dialog with Alt+S as the user does and waits until
    // it is drawn; 0 when it did not open. Keys go where the pointer is, on
    // a desktop without a window manager.
    uintptr_t OpenSettings(const Target& target, bool pointAtGame = true) {
        Display* d = x_->Connection();
        if (pointAtGame) PointAt(d, target.window, target.left + 10, target.top + 10);
        Tap(d, XK_s, XK_Alt_L);
        uintptr_t dialog = 0;
        if (!WaitFor([&] { return (dialog = OtherWindow(d, target.window, 300)) != 0; })) return 0;
        return WaitFor([&] { return !PixelOf(d, dialog, kOkX, kButtonY).IsBlack(); }) ? dialog : 0;
    }

    // Closes the settings dialog with its OK or キャンセル button; whether it
    // went.
    bool CloseSettings(const Target& target, uintptr_t dialog, int buttonX = kOkX) {
        Display* d = x_->Connection();
        Click(d, dialog, buttonX, kButtonY);
        return WaitFor([&] { return OtherWindow(d, target.window, 300) == 0; });
    }

    // Where the settings dialog's OK and キャンセル buttons are, and its
    // サウンド設定 tab.
    static constexpr int kOkX = 272, kCancelX = 353, kButtonY = 440;
    static constexpr int kSoundTabX = 276, kKeyboardTabX = 378, kTabY = 27;
    // A page's 初期状態に戻す, at the same place on every page.
    static constexpr int kResetX = 397, kResetY = 60;

    bool Paused() { return player_->Ask("frames").find("paused 1") != std::string::npos; }

    // Clicks on the game until the menus are closed and the game runs: a
    // click that comes while the menu is still opening does not close it.
    bool CloseMenusWithClicks(const Target& target) {
        int tries = 0;
        return WaitFor([&] {
            if (tries++ % 8 == 0) Click(x_->Connection(), target.window, target.left + 10, target.top + 10);
            return !Paused();
        });
    }

    // Corners (one pixel inside) and centre of the game rectangle, and what
    // each shows that it should not.
    std::vector<std::string> PictureFaults(const Target& target, bool held) {
        Display* d = x_->Connection();
        const int inset = 2;
        const std::pair<int, int> corners[] = {{target.left + inset, target.top + inset},
                                               {target.right - 1 - inset, target.top + inset},
                                               {target.left + inset, target.bottom - 1 - inset},
                                               {target.right - 1 - inset, target.bottom - 1 - inset}};
        std::vector<std::string> faults;
        for (const auto& [x, y] : corners) {
            const Colour colour = PixelOf(d, target.window, x, y);
            if (!(held ? colour.IsGreen() : colour.IsBlue()))
                faults.push_back("backdrop at (" + std::to_string(x) + "," + std::to_string(y) + ") is " + colour.Text());
        }
        const Colour centre =
            PixelOf(d, target.window, (target.left + target.right) / 2, (target.top + target.bottom) / 2);
        if (!centre.IsOrange()) faults.push_back("centre is " + centre.Text());
        return faults;
    }

    // The library may paint the window over (an exposure) after the last
    // frame; the player draws its picture again on the library's notice, so
    // the picture is waited for, without running frames.
    void ExpectPicture(const Target& target, bool held) {
        WaitFor([&] { return PictureFaults(target, held).empty(); });
        for (const std::string& fault : PictureFaults(target, held)) ADD_FAILURE() << fault;
    }

};

TEST_F(PlayerTest, PictureFillsTheGameRectangleInEveryDisplayMode) {
    StartHeld();
    // The game shows its picture once it has set up the video chip.
    Step(10);
    Target target = ReadTarget();
    ASSERT_NE(target.window, 0u);
    // The game size is twice the core's picture, at Nestopia's 8:7 pixels:
    // 585 x 480 for the NES's 256 x 240.
    EXPECT_EQ(target.Width(), 585);
    EXPECT_EQ(target.Height(), 480);
    ExpectPicture(target, false);

    // 拡大(1.25倍) from the menu, as a user picks it: the caption, then the
    // cursor keys to the window-size item.
    Display* d = x_->Connection();
    ChooseFromMenu(target, 0, {XK_Down, XK_Down, XK_Right, XK_Down, XK_Return});
    ASSERT_TRUE(StepUntil([&] { return ReadTarget().Width() == 731; })) << "width " << ReadTarget().Width();
    target = ReadTarget();
    EXPECT_EQ(target.Height(), 600);
    Step(3);
    ExpectPicture(target, false);

    // Full screen with Alt+Enter: the picture keeps its shape in the middle
    // of the screen, with black bars at the sides.
    PointAt(d, target.window, target.left + 10, target.top + 10);
    Tap(d, XK_Return, XK_Alt_L);
    ASSERT_TRUE(StepUntil([&] { return ReadTarget().Height() == 1024; })) << "height " << ReadTarget().Height();
    target = ReadTarget();
    EXPECT_EQ(target.left, (1280 - 585 * 1024 / 480) / 2);
    Step(3);
    ExpectPicture(target, false);
    EXPECT_TRUE(PixelOf(d, target.window, target.left / 2, 512).IsBlack());
    EXPECT_EQ(player_->Ask("quit"), "ok");
    EXPECT_EQ(player_->Wait(), 0);
}

TEST_F(PlayerTest, AssignedKeyPressesTheButtonWithinTwoFramesAndRapidFireToggles) {
    // Button 1 (the NES's A) is on X by default; rapid fire on for it.
    WriteSettings("[keyboard]\nrapid.0.4 = 0\n");
    StartHeld();
    Step(10);
    const Target target = ReadTarget();
    Display* d = x_->Connection();
    PointAt(d, target.window, target.left + 10, target.top + 10);
    ExpectPicture(target, false);
    Key(d, XK_x, true);
    Step(2);
    ExpectPicture(target, true);
    EXPECT_EQ(Ram(0x12) & 0x80, 0x80) << "the game reads A";
    Key(d, XK_x, false);
    Step(2);
    ExpectPicture(target, false);
    EXPECT_EQ(player_->Ask("quit"), "ok");
    EXPECT_EQ(player_->Wait(), 0);

    // With rapid fire the button goes up and down while the key is held.
    WriteSettings("[keyboard]\nrapid.0.4 = 1\n");
    StartHeld();
    Step(10);
    Key(d, XK_x, true);
    int pressed = 0, released = 0;
    for (int frame = 0; frame < 8; ++frame) {
        Step(1);
        (Ram(0x12) & 0x80 ? pressed : released) += 1;
    }
    Key(d, XK_x, false);
    EXPECT_GE(pressed, 3);
    EXPECT_GE(released, 3);
    // Keys do not count while the window has not the focus: the focus goes
    // back to the pointer (the window holds it since it was shown), and the
    // pointer is away.
    XSetInputFocus(d, PointerRoot, RevertToPointerRoot, CurrentTime);
    PointAt(d, DefaultRootWindow(d), 5, 5);
    Key(d, XK_x, true);
    Step(3);
    EXPECT_EQ(Ram(0x12) & 0x80, 0);
    Key(d, XK_x, false);
}

// The keyboard as the player follows it: a key held down when it starts
// counts, and a key let go while another client grabs the keyboard (as the
// library's menus do) is up after the grab.
TEST_F(PlayerTest, KeysHeldAtTheStartOrLetGoDuringAGrabReadAsTheyAre) {
    Display* d = x_->Connection();
    Key(d, XK_x, true);
    StartHeld();
    Step(10);
    const Target target = ReadTarget();
    PointAt(d, target.window, target.left + 10, target.top + 10);
    Step(2);
    EXPECT_EQ(Ram(0x12) & 0x80, 0x80) << "held since before the start";
    ASSERT_EQ(XGrabKeyboard(d, DefaultRootWindow(d), False, GrabModeAsync, GrabModeAsync, CurrentTime), GrabSuccess);
    Key(d, XK_x, false);
    Step(2);
    XUngrabKeyboard(d, CurrentTime);
    XSync(d, False);
    Step(2);
    EXPECT_EQ(Ram(0x12) & 0x80, 0) << "let go during the grab";
    Key(d, XK_x, true);
    Step(2);
    EXPECT_EQ(Ram(0x12) & 0x80, 0x80) << "pressed again";
    Key(d, XK_x, false);
    EXPECT_EQ(player_->Ask("quit"), "ok");
    EXPECT_EQ(player_->Wait(), 0);
}

TEST_F(PlayerTest, GamePadDrivesTheButtonsWithTheCodesOfTheJoypadCapture) {
    // The default assignment of controller 1: the stick (Y-, Y+, X-, X+ as
    // codes 2, 3, 0, 1) and button 1 on the pad's second button (code 17).
    StartHeld();
    Step(10);
    ASSERT_EQ(player_->Ask("pad attach").substr(0, 4), "pad ");
    EXPECT_EQ(player_->Ask("pad button 1 1"), "ok");
    Step(2);
    ExpectPicture(ReadTarget(), true);
    EXPECT_EQ(player_->Ask("pad button 1 0"), "ok");
    EXPECT_EQ(player_->Ask("pad axis 1 32767"), "ok");
    Step(2);
    EXPECT_EQ(Ram(0x12), 0x04) << "down alone";
    EXPECT_EQ(player_->Ask("pad axis 1 -20000"), "ok");  // past a quarter of the range
    Step(2);
    EXPECT_EQ(Ram(0x12), 0x08) << "up alone";
    EXPECT_EQ(player_->Ask("pad axis 1 -8000"), "ok");  // within the middle half
    Step(2);
    EXPECT_EQ(Ram(0x12), 0x00);
    EXPECT_EQ(player_->Ask("quit"), "ok");
    EXPECT_EQ(player_->Wait(), 0);

    // Pads switched off in the settings do nothing.
    WriteSettings("[joypad]\nenable = 0\n");
    StartHeld();
    Step(10);
    ASSERT_EQ(player_->Ask("pad attach").substr(0, 4), "pad ");
    EXPECT_EQ(player_->Ask("pad button 1 1"), "ok");
    Step(2);
    EXPECT_EQ(Ram(0x12), 0x00);
}

// Pads are read on the library's ids: a pad plugged in after another went
// takes the lowest free id, the one the settings dialog gives it.
TEST_F(PlayerTest, PadPluggedInAfterAnotherWentIsReadOnTheLibrarysId) {
    StartHeld();
    Step(10);
    ASSERT_EQ(player_->Ask("pad attach").substr(0, 4), "pad ");  // id 0
    ASSERT_EQ(player_->Ask("pad attach").substr(0, 4), "pad ");  // id 1
    Step(2);
    // Controller 1's button 1 is on pad 0: the second pad does not press it.
    EXPECT_EQ(player_->Ask("pad button 1 1"), "ok");
    Step(2);
    EXPECT_EQ(Ram(0x12) & 0x80, 0);
    EXPECT_EQ(player_->Ask("pad button 1 0"), "ok");
    EXPECT_EQ(player_->Ask("pad detach"), "ok");
    Step(2);
    ASSERT_EQ(player_->Ask("pad attach").substr(0, 4), "pad ");  // id 0 again
    Step(2);
    EXPECT_EQ(player_->Ask("pad button 1 1"), "ok");
    Step(2);
    EXPECT_EQ(Ram(0x12) & 0x80, 0x80);
}

TEST_F(PlayerTest, ExitAfterTheLibrarysQuestionEndsThePlayerCleanly) {
    StartHeld();
    Step(10);
    const Target target = ReadTarget();
    Display* d = x_->Connection();
    PointAt(d, target.window, target.left + 10, target.top + 10);
    Tap(d, XK_e, XK_Alt_L);
    // ゲームを終了します: the question's first button (はい) has the focus.
    uintptr_t box = 0;
    ASSERT_TRUE(WaitFor([&] { return (box = OtherWindow(d, target.window, 100)) != 0; }));
    usleep(300000);
    PointAt(d, box, 10, 10);
    Tap(d, XK_space);
    // It ends on the library's WM_QUIT, with the control channel still open.
    int exitCode = -1;
    ASSERT_TRUE(WaitFor([&] { return player_->Ended(exitCode); }));
    EXPECT_EQ(exitCode, 0);
}

// A core that takes 30 ms a frame: every frame is late, and the window
// still takes the user's keys between frames.
TEST_F(PlayerTest, WindowTakesTheExitWhenTheCoreCannotKeepUp) {
    std::ofstream(home_.Path() + "/one.img") << "808080\n";
    std::ofstream(home_.Path() + "/one.m3u") << "one.img\n";
    env_["KAPPLAY_TEST_SLOW"] = "1";
    player_ = std::make_unique<PlayerProcess>(std::vector<std::string>{"--core", KAPPLAY_DISK_CORE, home_.Path() + "/one.m3u"}, env_);
    const auto frames = [&] {
        std::istringstream in(player_->Ask("frames"));
        std::string word;
        uint64_t count = 0;
        in >> word >> count;
        return count;
    };
    ASSERT_TRUE(WaitFor([&] { return frames() > 5; })) << "the core does not run";
    const Target target = ReadTarget();
    Display* d = x_->Connection();
    PointAt(d, target.window, target.left + 10, target.top + 10);
    Tap(d, XK_e, XK_Alt_L);
    uintptr_t box = 0;
    ASSERT_TRUE(WaitFor([&] { return (box = OtherWindow(d, target.window, 100)) != 0; })) << "no question";
    usleep(300000);
    PointAt(d, box, 10, 10);
    Tap(d, XK_space);
    int exitCode = -1;
    ASSERT_TRUE(WaitFor([&] { return player_->Ended(exitCode); }));
    EXPECT_EQ(exitCode, 0);
}

// The settings dialog's loop holds the play loop; the player's timer keeps
// its control channel answering (and frames running when asked) meanwhile.
TEST_F(PlayerTest, ControlChannelAnswersWhileTheSettingsDialogIsOpen) {
    StartHeld();
    Step(10);
    const Target target = ReadTarget();
    const uintptr_t dialog = OpenSettings(target);
    ASSERT_NE(dialog, 0u) << "the dialog did not open";
    EXPECT_EQ(Step(3), 13u);
    EXPECT_THAT(player_->Ask("frames"), ::testing::StartsWith("frames 13 "));
    EXPECT_TRUE(CloseSettings(target, dialog, kCancelX));
    EXPECT_EQ(Step(1), 14u);
}

TEST_F(PlayerTest, SettingChangedInTheDialogIsInTheFileAndBackAfterRestart) {
    StartHeld();
    Step(10);
    EXPECT_EQ(player_->Ask("config 9 0"), "config 0") << "background run starts off";
    const Target target = ReadTarget();
    // The dialog is modal: the player's loop waits inside the library
    // until it is closed, and so does the control channel.
    const uintptr_t dialog = OpenSettings(target);
    ASSERT_NE(dialog, 0u);
    // バックグラウンド時も動作します。 on the first page, then OK.
    Click(x_->Connection(), dialog, 42, 109);
    ASSERT_TRUE(CloseSettings(target, dialog));
    EXPECT_EQ(player_->Ask("quit"), "ok");
    EXPECT_EQ(player_->Wait(), 0);
    const std::string text = FileText(SettingsPath());
    EXPECT_THAT(text, ::testing::ContainsRegex("\\[system\\]\nbackground_run = 1\n"));

    StartHeld();
    EXPECT_EQ(player_->Ask("config 9 0"), "config 1");
}

TEST_F(PlayerTest, SoundQualityChangedInTheDialogReopensTheDevice) {
    StartHeld();
    Step(10);
    EXPECT_EQ(player_->Ask("audio"), "audio 48000");
    const Target target = ReadTarget();
    Display* d = x_->Connection();
    // サウンド設定, then 低 and OK.
    const auto choose = [&](int x, int y) {
        const uintptr_t dialog = OpenSettings(target);
        ASSERT_NE(dialog, 0u);
        Click(d, dialog, kSoundTabX, kTabY);
        usleep(200000);
        Click(d, dialog, x, y);
        ASSERT_TRUE(CloseSettings(target, dialog));
    };
    choose(174, 131);
    EXPECT_EQ(player_->Ask("audio"), "audio 22050");
    // なし: no device, and the game still runs on the clock.
    choose(240, 131);
    EXPECT_EQ(player_->Ask("audio"), "audio 0");
    EXPECT_EQ(player_->Ask("free"), "ok");
    const int counter = Ram(0x10);
    EXPECT_TRUE(WaitFor([&] { return Ram(0x10) != counter; }));
    EXPECT_EQ(player_->Ask("quit"), "ok");
    EXPECT_EQ(player_->Wait(), 0);
    const std::string text = FileText(SettingsPath());
    EXPECT_THAT(text, ::testing::HasSubstr("quality = 0"));
}

TEST_F(PlayerTest, VolumeSliderInTheDialogSetsTheLevelOfTheSound) {
    StartHeld();
    Step(10);
    EXPECT_EQ(player_->Ask("volume"), "volume 100");
    const Target target = ReadTarget();
    Display* d = x_->Connection();
    // サウンド設定's sound page, the slider taken with a click and moved
    // with the keys, then OK.
    const uintptr_t dialog = OpenSettings(target);
    ASSERT_NE(dialog, 0u);
    Click(d, dialog, kSoundTabX, kTabY);
    usleep(200000);
    Click(d, dialog, 338, 188);
    Tap(d, XK_Home);
    for (int i = 0; i < 5; ++i) Tap(d, XK_Right);
    usleep(100000);
    ASSERT_TRUE(CloseSettings(target, dialog));
    EXPECT_EQ(player_->Ask("volume"), "volume 5");
    EXPECT_EQ(player_->Ask("quit"), "ok");
    EXPECT_EQ(player_->Wait(), 0);
    const std::string text = FileText(SettingsPath());
    EXPECT_THAT(text, ::testing::HasSubstr("volume = 5\n"));
}

TEST_F(PlayerTest, DamagedSettingsFileLoadsWhatItCanAndIsKept) {
    const std::string folder = home_.Path() + "/config/kapplay";
    std::filesystem::create_directories(folder);
    const std::string damaged = "[sound]\nvolume = 40\nquality = loud\n[keyb\ngarbage line\n[keyboard]\n"
                                "option1.0.4 = 67\noption1.9.4 = 1\nrapid.0.5 = 1\n[misc]\nscreen_capture_fol";
    std::ofstream(folder + "/settings.ini") << damaged;
    const Result result = RunPlayer({"--frobnicate"}, env_);
    ASSERT_EQ(result.exitCode, 2);  // a usage error reads no settings
    StartHeld();
    EXPECT_EQ(player_->Ask("config 4 3"), "config 40");
    EXPECT_EQ(player_->Ask("config 4 0"), "config 3") << "the broken quality keeps the default";
    EXPECT_EQ(player_->Ask("config 6 0 4"), "config 67");
    EXPECT_EQ(player_->Ask("config 6 2 5"), "config 1");
    EXPECT_EQ(player_->Ask("quit"), "ok");
    EXPECT_EQ(player_->Wait(), 0);
    EXPECT_EQ(FileText(folder + "/settings.ini.damaged"), damaged);
    const std::string text = FileText(folder + "/settings.ini");
    EXPECT_THAT(text, ::testing::HasSubstr("volume = 40"));
    EXPECT_THAT(text, ::testing::HasSubstr("option1.0.4 = 67"));
    EXPECT_FALSE(std::filesystem::exists(folder + "/settings.ini.tmp"));
}

TEST_F(PlayerTest, QuickSaveAndLoadThroughTheMenusTakeTheGameBack) {
    StartHeld();
    Step(30);
    Target target = ReadTarget();
    EXPECT_EQ(player_->Ask("slot 2"), "slot 2 none");
    // The menus at 拡大(1.25倍), where the window still fits the screen.
    ChooseFromMenu(target, 0, {XK_Down, XK_Down, XK_Right, XK_Down, XK_Return});
    ASSERT_TRUE(StepUntil([&] { return ReadTarget().Width() == 731; })) << ReadTarget().Width();
    target = ReadTarget();
    Step(2);
    // クイックセーブ, the third caption, then データ 3.
    ChooseFromMenu(target, 2, {XK_Down, XK_Down, XK_Down, XK_Return});
    // Waited for without running frames, so that the game stands where it
    // was saved.
    ASSERT_TRUE(WaitFor([&] { return player_->Ask("slot 2") != "slot 2 none"; }));
    const int saved = Ram(0x10);
    EXPECT_TRUE(std::filesystem::exists(SaveFolder(home_.Path(), "kaptest.nes") + "/quick-3.state"));
    Step(60);
    EXPECT_EQ(Ram(0x10), (saved + 60) & 0xFF);
    // クイックロード, the fourth caption: its item for slot 3 is enabled
    // only because the player reported the slot's time.
    ChooseFromMenu(target, 3, {XK_Down, XK_Down, XK_Down, XK_Return});
    EXPECT_TRUE(WaitFor([&] { return Ram(0x10) == saved; }));
    // The control channel's own path does the same.
    Step(10);
    EXPECT_EQ(player_->Ask("quickload 2"), "ok");
    EXPECT_EQ(Ram(0x10), saved);
    EXPECT_EQ(player_->Ask("quickload 5"), "failed") << "an empty slot";
}

TEST_F(PlayerTest, PauseStopsFramesAndSoundAndResumeGoesOn) {
    // On a desktop without a window manager the window never becomes the
    // active one, so the pause command follows the user's pause only with
    // background running on.
    WriteSettings("[system]\nbackground_run = 1\n");
    player_ = std::make_unique<PlayerProcess>(std::vector<std::string>{}, env_);
    ASSERT_TRUE(WaitFor([&] { return Ram(0x10) > 10; }));
    const Target target = ReadTarget();
    Display* d = x_->Connection();
    const auto paused = [&] { return Paused(); };
    PointAt(d, target.window, target.left + 10, target.top + 10);
    Tap(d, XK_p, XK_Alt_L);
    ASSERT_TRUE(WaitFor(paused));
    const int counter = Ram(0x10);
    const std::string frames = player_->Ask("frames");
    EXPECT_THAT(frames, ::testing::EndsWith("queued 0"));
    usleep(300000);
    EXPECT_EQ(Ram(0x10), counter);
    EXPECT_EQ(player_->Ask("frames"), frames);
    Tap(d, XK_p, XK_Alt_L);
    EXPECT_TRUE(WaitFor([&] { return Ram(0x10) != counter; }));
    EXPECT_FALSE(paused());

    // An open menu holds the game too, and closing it lets it go on.
    ChooseFromMenu(target, 0, {});
    EXPECT_TRUE(WaitFor(paused));
    // A click on the game closes it.
    EXPECT_TRUE(CloseMenusWithClicks(target));
}

// Width and height of a PNG, JPEG or BMP file, read by the formats' own
// decoders (BMP by its header).
std::pair<int, int> ImageSize(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return {0, 0};
    std::pair<int, int> size{0, 0};
    unsigned char magic[2] = {};
    if (std::fread(magic, 1, 2, file) == 2) std::rewind(file);
    if (magic[0] == 0x89) {
        png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        if (!setjmp(png_jmpbuf(png))) {
            png_init_io(png, file);
            png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
            size = {static_cast<int>(png_get_image_width(png, info)), static_cast<int>(png_get_image_height(png, info))};
        }
        png_destroy_read_struct(&png, &info, nullptr);
    } else if (magic[0] == 0xFF && magic[1] == 0xD8) {
        jpeg_decompress_struct info{};
        jpeg_error_mgr error{};
        info.err = jpeg_std_error(&error);
        jpeg_create_decompress(&info);
        jpeg_stdio_src(&info, file);
        if (jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK) size = {static_cast<int>(info.image_width), static_cast<int>(info.image_height)};
        jpeg_destroy_decompress(&info);
    } else if (magic[0] == 'B' && magic[1] == 'M') {
        unsigned char header[54] = {};
        if (std::fread(header, 1, sizeof header, file) == sizeof header)
            size = {header[18] | header[19] << 8, header[22] | header[23] << 8};
    }
    std::fclose(file);
    return size;
}

TEST_F(PlayerTest, CaptureHotkeyWritesTheGamesPictureInTheChosenFormat) {
    // The desktop's pictures folder by default (no user-dirs.dirs here).
    const std::string folder = home_.Path() + "/Pictures";
    for (const auto& [type, extension] : {std::pair{1, ".png"}, std::pair{2, ".jpg"}, std::pair{0, ".bmp"}}) {
        SCOPED_TRACE(extension);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        // F12 with Ctrl.
        WriteSettings("[misc]\nscreen_capture_key = " + std::to_string(0x7B | 0x200) +
                      "\nscreen_capture_type = " + std::to_string(type) + "\n");
        StartHeld();
        Step(10);
        const Target target = ReadTarget();
        Display* d = x_->Connection();
        PointAt(d, target.window, target.left + 10, target.top + 10);
        Tap(d, XK_F12);  // without Ctrl: no capture
        Step(2);
        EXPECT_FALSE(std::filesystem::exists(folder));
        // Held over two frames, it captures once.
        Key(d, XK_Control_L, true);
        Key(d, XK_F12, true);
        Step(2);
        Key(d, XK_F12, false);
        Key(d, XK_Control_L, false);
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) files.push_back(entry.path());
        ASSERT_EQ(files.size(), 1u);
        EXPECT_THAT(files[0], ::testing::EndsWith(extension));
        EXPECT_EQ(ImageSize(files[0]), (std::pair{256, 240}));
        EXPECT_EQ(player_->Ask("quit"), "ok");
        EXPECT_EQ(player_->Wait(), 0);
    }
}

struct MovieContent {
    int width = 0, height = 0;
    int videoPackets = 0, audioPackets = 0;
    double audioSeconds = 0;
};

// What a movie file holds, as a player reads it.
MovieContent ReadMovie(const std::string& path) {
    MovieContent content;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return content;
    if (avformat_find_stream_info(format, nullptr) >= 0) {
        AVPacket* packet = av_packet_alloc();
        while (av_read_frame(format, packet) >= 0) {
            const AVStream* stream = format->streams[packet->stream_index];
            if (stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
                ++content.videoPackets;
                content.width = stream->codecpar->width;
                content.height = stream->codecpar->height;
            } else if (stream->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) {
                ++content.audioPackets;
                content.audioSeconds += static_cast<double>(packet->duration) * av_q2d(stream->time_base);
            }
            av_packet_unref(packet);
        }
        av_packet_free(&packet);
    }
    avformat_close_input(&format);
    return content;
}

TEST_F(PlayerTest, MovieHotkeyRecordsPictureAndSoundAtTheChosenSize) {
    WriteSettings("[misc]\nmovie_capture_key = " + std::to_string(0x7A | 0x200) +
                  "\nmovie_resize = 1\nmovie_width = 320\nmovie_height = 240\n");
    StartHeld();
    Step(10);
    const Target target = ReadTarget();
    Display* d = x_->Connection();
    PointAt(d, target.window, target.left + 10, target.top + 10);
    // Ctrl+F11 starts, two seconds of game, Ctrl+F11 stops.
    const auto press = [&] {
        Key(d, XK_Control_L, true);
        Key(d, XK_F11, true);
        Step(1);
        Key(d, XK_F11, false);
        Key(d, XK_Control_L, false);
    };
    press();
    Step(119);
    press();
    EXPECT_EQ(player_->Ask("quit"), "ok");
    EXPECT_EQ(player_->Wait(), 0);
    const std::string folder = home_.Path() + "/Videos";
    std::vector<std::string> files;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_THAT(files[0], ::testing::EndsWith(".mp4"));
    const MovieContent movie = ReadMovie(files[0]);
    EXPECT_EQ(movie.width, 320);
    EXPECT_EQ(movie.height, 240);
    EXPECT_GE(movie.videoPackets, 115);
    EXPECT_GT(movie.audioPackets, 0);
    EXPECT_NEAR(movie.audioSeconds, 2.0, 0.2);
}

// Pictures of the player for people to look at: the game at 1.25, the quick
// save menu with the times of two saves, the settings dialog over the game.
TEST_F(PlayerTest, ScreenshotsOfThePlayer) {
    const std::string folder = KAPPLAY_SCREENSHOTS;
    std::filesystem::create_directories(folder);
    StartHeld();
    Step(10);
    Target target = ReadTarget();
    Display* d = x_->Connection();
    ChooseFromMenu(target, 0, {XK_Down, XK_Down, XK_Right, XK_Down, XK_Return});
    ASSERT_TRUE(StepUntil([&] { return ReadTarget().Width() == 731; }));
    target = ReadTarget();
    PointAt(d, target.window, target.left + 10, target.top + 10);
    Key(d, XK_x, true);
    Step(3);
    EXPECT_TRUE(ScreenToPng(d, folder + "/player-1-game.png"));
    Key(d, XK_x, false);
    Step(3);
    EXPECT_EQ(player_->Ask("quicksave 0"), "ok");
    EXPECT_EQ(player_->Ask("quicksave 2"), "ok");
    ChooseFromMenu(target, 2, {});
    usleep(300000);
    EXPECT_TRUE(ScreenToPng(d, folder + "/player-2-quick-save-menu.png"));
    ASSERT_TRUE(CloseMenusWithClicks(target));
    Step(3);
    const uintptr_t dialog = OpenSettings(target, false);
    ASSERT_NE(dialog, 0u);
    usleep(200000);
    EXPECT_TRUE(ScreenToPng(d, folder + "/player-3-settings-over-the-game.png"));
    ASSERT_TRUE(CloseSettings(target, dialog, kCancelX));
    for (const char* name : {"player-1-game.png", "player-2-quick-save-menu.png", "player-3-settings-over-the-game.png"})
        EXPECT_EQ(ImageSize(folder + "/" + name), (std::pair{1280, 1024})) << name;
}

// The class a desktop entry names for its windows (StartupWMClass).
std::string StartupWMClass(const std::string& entry) {
    std::istringstream lines(FileText(entry));
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("StartupWMClass=", 0) == 0) return line.substr(15);
    return "";
}

std::string WindowClass(Display* display, uintptr_t window) {
    XClassHint hint{};
    if (XGetClassHint(display, window, &hint) == 0) return "";
    const std::string name = hint.res_class != nullptr ? hint.res_class : "";
    XFree(hint.res_name);
    XFree(hint.res_class);
    return name;
}

// The window's class is the one the desktop entry names. In full screen
// the menu bar shows at the top edge over the game, and the picture that
// the player draws into the window every frame never covers it; the screen
// is kept as a picture.
TEST_F(PlayerTest, FullScreenMenuBarStaysOverThePictureAndTheClassIsTheDesktopEntrys) {
    StartHeld();
    Step(10);
    Target target = ReadTarget();
    Display* d = x_->Connection();
    const std::string entryClass = StartupWMClass(KAPPLAY_DESKTOP_ENTRY);
    EXPECT_FALSE(entryClass.empty());
    EXPECT_EQ(WindowClass(d, target.window), entryClass);

    const int menuHeight = target.top;
    PointAt(d, target.window, target.left + 10, target.top + 10);
    Tap(d, XK_Return, XK_Alt_L);
    ASSERT_TRUE(StepUntil([&] { return ReadTarget().Height() == 1024; }));
    target = ReadTarget();
    // Points of the menu bar's band over the picture, right of the captions.
    std::vector<int> columns;
    for (int x = 640; x < target.right - 8; x += 64) columns.push_back(x);
    auto barShown = [&] {
        for (int x : columns)
            if (PixelOf(d, target.window, x, menuHeight / 2).IsBlue()) return false;
        return true;
    };
    ASSERT_TRUE(StepUntil([&] {
        PointAt(d, target.window, 640, 2);
        return barShown();
    })) << "no menu bar at the top edge";
    Step(5);
    EXPECT_TRUE(barShown()) << "the picture covers the menu bar";
    EXPECT_TRUE(PixelOf(d, target.window, 640, menuHeight + 20).IsBlue()) << "no picture below the menu bar";
    const std::string folder = KAPPLAY_SCREENSHOTS;
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(ScreenToPng(d, folder + "/player-4-full-screen-menu-bar.png"));
    EXPECT_EQ(player_->Ask("quit"), "ok");
    EXPECT_EQ(player_->Wait(), 0);
}

TEST_F(PlayerTest, TitleIsTheGameFileNameInTheLibrarysCodePage) {
    std::ifstream game(KAPPLAY_TEST_GAME, std::ios::binary);
    const std::string path = home_.Path() + "/夢幻の迷宮 ✓.nes";
    std::ofstream(path, std::ios::binary) << game.rdbuf();
    player_ = std::make_unique<PlayerProcess>(std::vector<std::string>{path}, env_);
    ASSERT_EQ(player_->Ask("hold"), "ok");
    // ✓ is not in code page 932.
    EXPECT_EQ(TitleOf(x_->Connection(), ReadTarget().window), "夢幻の迷宮 ?.nes");
    EXPECT_EQ(player_->Ask("quicksave 0"), "ok");
    EXPECT_TRUE(std::filesystem::exists(SaveFolder(home_.Path(), "夢幻の迷宮 ✓.nes") + "/quick-1.state"));
}

// Three disk images for the test core, each a colour, in a playlist.
struct Playlist {
    std::string path;
    static Playlist Write(const std::string& folder, const std::vector<std::string>& lines) {
        const std::pair<const char*, const char*> images[] = {
            {"red.img", "ff0000"}, {"green.img", "00ff00"}, {"blue.img", "0000ff"}, {"orange.img", "ff8040"}};
        for (const auto& [name, colour] : images) std::ofstream(folder + "/" + name) << colour << "\n";
        Playlist list{folder + "/disks.m3u"};
        std::ofstream out(list.path);
        for (const std::string& line : lines) out << line << "\n";
        return list;
    }
};

TEST_F(PlayerTest, DriveListsTheDiskImagesAndAChoiceThereSwapsTheDisk) {
    const Playlist list = Playlist::Write(home_.Path(), {"# three disks", "red.img", "green.img", "blue.img"});
    StartHeld({"--core", KAPPLAY_DISK_CORE, list.path});
    Step(2);
    EXPECT_EQ(player_->Ask("drive 0"),
              "drive 0 selected 0 label FD1 | Disk 1 (red.img) | Disk 2 (green.img) | Disk 3 (blue.img)");
    // The machine has one drive: the second list stays empty.
    EXPECT_EQ(player_->Ask("drive 1"), "drive 1 selected -1 label ");
    const Target target = ReadTarget();
    Display* d = x_->Connection();
    const auto disk = [&] {
        return PixelOf(d, target.window, (target.left + target.right) / 2, target.top + target.Height() / 4);
    };
    EXPECT_EQ(disk().Text(), (Colour{255, 0, 0}).Text());

    // The drive tool strip is never shown, so the choice comes as the
    // library reports a user's choice in drive 1's list.
    struct Choice {
        int index;
        const char* answer;
        int inserted;  // what the core has in its drive afterwards, 0xff none
        Colour picture;
    };
    const Choice choices[] = {
        {1, "ok", 1, {0, 255, 0}},       // the second disk goes in
        {-1, "ok", 0xff, {0, 0, 0}},     // no selection: the disk comes out
        {2, "ok", 2, {0, 0, 255}},       // and the third goes in
        {3, "failed", 2, {0, 0, 255}},   // no such disk: the third stays
    };
    for (const Choice& choice : choices) {
        SCOPED_TRACE(choice.index);
        EXPECT_EQ(player_->Ask("drive 0 choose " + std::to_string(choice.index)), choice.answer);
        Step(2);
        EXPECT_EQ(Ram(0), choice.inserted);
        EXPECT_EQ(disk().Text(), choice.picture.Text());
        EXPECT_THAT(player_->Ask("drive 0"),
                    ::testing::StartsWith("drive 0 selected " +
                                          std::to_string(choice.inserted == 0xff ? -1 : choice.inserted) + " "));
    }
    // A choice in the empty second drive changes nothing.
    EXPECT_EQ(player_->Ask("drive 1 choose 0"), "failed");
    Step(1);
    EXPECT_EQ(Ram(0), 2);
    EXPECT_EQ(player_->Ask("quit"), "ok");
    EXPECT_EQ(player_->Wait(), 0);
}

// The three pixel formats a core may choose, each in lines wider than the
// picture: the colours come out with red and blue in their places, and a
// colour between the extremes within the format's precision.
TEST_F(PlayerTest, EveryPixelFormatOfTheCoreShowsItsColours) {
    const Playlist list = Playlist::Write(home_.Path(), {"red.img", "green.img", "blue.img", "orange.img"});
    const Colour expected[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 128, 64}};
    for (const char* format : {"XRGB8888", "RGB565", "0RGB1555"}) {
        SCOPED_TRACE(format);
        env_["KAPPLAY_TEST_PIXEL_FORMAT"] = format;
        StartHeld({"--core", KAPPLAY_DISK_CORE, list.path});
        Step(2);
        const Target target = ReadTarget();
        for (int disk = 0; disk < 4; ++disk) {
            if (disk > 0) {
                ASSERT_EQ(player_->Ask("drive 0 choose " + std::to_string(disk)), "ok");
            }
            Step(2);
            const Colour shown = PixelOf(x_->Connection(), target.window, (target.left + target.right) / 2,
                                         target.top + target.Height() / 4);
            const Colour& want = expected[disk];
            EXPECT_TRUE(std::abs(shown.r - want.r) <= 8 && std::abs(shown.g - want.g) <= 8 &&
                        std::abs(shown.b - want.b) <= 8)
                << "disk " << disk << " shows " << shown.Text() << ", not " << want.Text();
        }
        EXPECT_EQ(player_->Ask("quit"), "ok");
        EXPECT_EQ(player_->Wait(), 0);
    }
}

TEST_F(PlayerTest, DriveShowsTheContentForACoreWithoutDisks) {
    StartHeld();
    EXPECT_EQ(player_->Ask("drive 0"), "drive 0 selected 0 label  | kaptest.nes");
    EXPECT_EQ(player_->Ask("drive 0 choose 0"), "failed");
}

TEST_F(PlayerTest, TenKeyAssignmentsPressTheCoresKeypadKeys) {
    // Keypad 3 on Q, keypad 7 on the keypad's own 7 (VK_NUMPAD7).
    WriteSettings("[tenkey]\n3 = 0x51\n7 = 0x67\n");
    const Playlist list = Playlist::Write(home_.Path(), {"red.img"});
    StartHeld({"--core", KAPPLAY_DISK_CORE, list.path});
    Step(2);
    const Target target = ReadTarget();
    Display* d = x_->Connection();
    PointAt(d, target.window, target.left + 2, target.top + 2);
    const auto keys = [&] { return Ram(2) | Ram(3) << 8; };
    const auto cellIsWhite = [&](int cell) {
        const int x = target.left + (cell * 2 + 1) * target.Width() / 20;
        const Colour c = PixelOf(d, target.window, x, target.top + target.Height() * 3 / 4);
        return c.r > 200 && c.g > 200 && c.b > 200;
    };
    EXPECT_EQ(keys(), 0);
    Key(d, XK_q, true);
    Step(1);
    EXPECT_EQ(keys(), 1 << 3);
    EXPECT_TRUE(cellIsWhite(3));
    EXPECT_FALSE(cellIsWhite(7));
    Key(d, XK_KP_7, true);
    Step(1);
    EXPECT_EQ(keys(), 1 << 3 | 1 << 7);
    EXPECT_TRUE(cellIsWhite(7));
    Key(d, XK_q, false);
    Key(d, XK_KP_7, false);
    Step(1);
    EXPECT_EQ(keys(), 0);
    // The other digits are on the numeric pad by default; the pad's 3,
    // whose digit went to Q, presses no keypad key.
    Key(d, XK_KP_5, true);
    Step(1);
    EXPECT_EQ(keys(), 1 << 5);
    Key(d, XK_KP_5, false);
    Key(d, XK_KP_3, true);
    Step(1);
    EXPECT_EQ(keys(), 0);
    Key(d, XK_KP_3, false);
}

// The three Super NES cores of Debian: profiles of one emulator that read
// the pads at different moments (the accuracy and balanced ones as the
// console does, bit by bit during the vertical blank).
const char* const kSnesCores[] = {"bsnes_mercury_accuracy", "bsnes_mercury_balanced", "bsnes_mercury_performance"};

std::string SnesCore(const std::string& name) { return std::string(KAPPLAY_CORE_DIR) + "/" + name + "_libretro.so"; }

// The Super NES program's pad words: $4218 in the low byte, $4219 in the
// high one.
enum SnesButton : int {
    kSnesA = 0x0080, kSnesX = 0x0040, kSnesL = 0x0020, kSnesR = 0x0010,
    kSnesB = 0x8000, kSnesY = 0x4000, kSnesSelect = 0x2000, kSnesStart = 0x1000,
    kSnesUp = 0x0800, kSnesDown = 0x0400, kSnesLeft = 0x0200, kSnesRight = 0x0100,
};

// The X keysym of a Windows virtual-key code, for the codes the player's
// defaults use; 0 for others.
unsigned long KeysymOf(int vk) {
    if (vk >= 'A' && vk <= 'Z') return XK_a + static_cast<unsigned long>(vk - 'A');
    if (vk >= '0' && vk <= '9') return XK_0 + static_cast<unsigned long>(vk - '0');
    const std::pair<int, unsigned long> keys[] = {{0x26, XK_Up},     {0x28, XK_Down},      {0x25, XK_Left},
                                                  {0x27, XK_Right},  {0x0D, XK_Return},    {0x20, XK_space},
                                                  {0xBB, XK_semicolon}, {0xBE, XK_period}, {0x24, XK_Home},
                                                  {0x23, XK_End},    {0x2E, XK_Delete},    {0x22, XK_Next}};
    for (const auto& [code, keysym] : keys)
        if (code == vk) return keysym;
    return 0;
}

// A controller button by the caption the settings dialog shows for it, and
// what it must press in the core.
struct Caption {
    const char* text;
    int button;   // KAPLIB_UI_JOYPAD_BUTTON
    int pressed;  // the program's bit, or the libretro joypad id's bit
};

class ButtonTest : public PlayerTest {
protected:
    int Config(int item, int sub, int controller, int button) {
        std::istringstream in(player_->Ask("config " + std::to_string(item) + " " + std::to_string(sub) + " " +
                                           std::to_string(controller << 16 | button)));
        std::string word;
        long value = 0;
        in >> word >> value;
        EXPECT_EQ(word, "config");
        return static_cast<int>(value);
    }
    int Word(int address) { return Ram(address) | Ram(address + 1) << 8; }

    // Presses the key the library holds for each caption's button of the
    // controller and reads what the game reads at `address`.
    void ExpectKeysPress(int controller, const std::vector<Caption>& captions, int address) {
        Display* d = x_->Connection();
        for (const Caption& caption : captions) {
            SCOPED_TRACE(std::string("controller ") + std::to_string(controller + 1) + " " + caption.text);
            const int vk = Config(KAPLIB_UI_CONFIG_KEYBOARD, KAPLIB_UI_KEYBOARD_ASSIGN_OPTION1, controller, caption.button);
            const unsigned long keysym = KeysymOf(vk);
            ASSERT_NE(keysym, 0u) << "key " << vk;
            Key(d, keysym, true);
            Step(2);
            EXPECT_EQ(Word(address), caption.pressed);
            Key(d, keysym, false);
            Step(2);
            EXPECT_EQ(Word(address), 0);
        }
    }
};

const std::vector<Caption> kLayoutA = {
    {"↑", 0, kSnesUp},  {"↓", 1, kSnesDown},   {"←", 2, kSnesLeft},  {"→", 3, kSnesRight},      {"PAD A", 4, kSnesA},
    {"PAD B", 5, kSnesB}, {"PAD C", 6, kSnesX}, {"PAD D", 7, kSnesY}, {"START", 8, kSnesStart}, {"SELECT", 10, kSnesSelect},
};

TEST_F(ButtonTest, KeysOfLayoutACaptionsPressThoseButtonsOnTheSuperNesPads) {
    // The hidden buttons 6 and 8 hold L and R, for a settings file to give.
    WriteSettings("[player]\nbutton_map = 2\n[keyboard]\noption1.0.9 = 85\noption1.0.11 = 86\n");
    StartHeld({"--core", SnesCore("bsnes_mercury_performance"), KAPPLAY_TEST_SNES});
    Step(10);
    const Target target = ReadTarget();
    PointAt(x_->Connection(), target.window, target.left + 10, target.top + 10);
    std::vector<Caption> first = kLayoutA;
    first.push_back({"hidden 6", 9, kSnesL});
    first.push_back({"hidden 8", 11, kSnesR});
    ExpectKeysPress(0, first, 0);
    ExpectKeysPress(1, kLayoutA, 2);
}

TEST_F(ButtonTest, KeysOfLayoutBCaptionsPressThoseButtonsInTheCore) {
    const Playlist list = Playlist::Write(home_.Path(), {"red.img"});
    StartHeld({"--core", KAPPLAY_DISK_CORE, list.path});
    Step(2);
    const Target target = ReadTarget();
    PointAt(x_->Connection(), target.window, target.left + 2, target.top + 2);
    const auto id = [](int retro) { return 1 << retro; };
    const std::vector<Caption> layoutB = {
        {"↑", 0, id(4)},  {"↓", 1, id(5)},  {"←", 2, id(6)},  {"→", 3, id(7)},
        {"A", 4, id(8)},  {"B", 5, id(0)},  {"X", 6, id(9)},  {"Y", 7, id(1)},
        {"top right", 8, id(11)}, {"top left", 9, id(10)}, {"SELECT", 10, id(2)}, {"START", 11, id(3)},
    };
    ExpectKeysPress(2, layoutB, 8);
    ExpectKeysPress(3, layoutB, 10);
}

TEST_F(ButtonTest, AfterTheKeyboardResetTheKeyShownAsStartPressesStart) {
    StartHeld({"--core", SnesCore("bsnes_mercury_performance"), KAPPLAY_TEST_SNES});
    Step(10);
    const Target target = ReadTarget();
    Display* d = x_->Connection();
    const uintptr_t dialog = OpenSettings(target);
    ASSERT_NE(dialog, 0u);
    // キーボード設定, then its 初期状態に戻す, then OK. The system page's
    // check box, white inside, goes with its page.
    const auto boxShown = [&] { return PixelOf(d, dialog, 42, 109).Text() == "rgb(255,255,255)"; };
    ASSERT_TRUE(WaitFor(boxShown));
    Click(d, dialog, kKeyboardTabX, kTabY);
    ASSERT_TRUE(WaitFor([&] { return !boxShown(); })) << "no keyboard page";
    // The clicks reach the dialog in their order.
    Click(d, dialog, kResetX, kResetY);
    ASSERT_TRUE(CloseSettings(target, dialog));
    // The library's own defaults: W on START (button 5), Q on SELECT (7).
    ASSERT_EQ(Config(KAPLIB_UI_CONFIG_KEYBOARD, KAPLIB_UI_KEYBOARD_ASSIGN_OPTION1, 0, 8), 'W');
    PointAt(d, target.window, target.left + 10, target.top + 10);
    ExpectKeysPress(0, {{"START", 8, kSnesStart}, {"SELECT", 10, kSnesSelect}, {"PAD A", 4, kSnesA}}, 0);
}

// The player lets the keyboard reach the settings dialog's assignment
// buttons: once a click has armed START and a key assigned it, the button
// keeps the focus, Space arms it again and the next key is its assignment.
TEST_F(ButtonTest, SpaceArmsTheFocusedAssignmentButtonAndTheNextKeyIsItsAssignment) {
    StartHeld();
    Step(10);
    const Target target = ReadTarget();
    Display* d = x_->Connection();
    const uintptr_t dialog = OpenSettings(target);
    ASSERT_NE(dialog, 0u);
    const auto boxShown = [&] { return PixelOf(d, dialog, 42, 109).Text() == "rgb(255,255,255)"; };
    ASSERT_TRUE(WaitFor(boxShown));
    Click(d, dialog, kKeyboardTabX, kTabY);
    ASSERT_TRUE(WaitFor([&] { return !boxShown(); })) << "no keyboard page";
    // Controller 1's START; the clicks and keys reach the dialog in their
    // order.
    Click(d, dialog, 265, 252);
    Tap(d, XK_z);
    Tap(d, XK_space);
    Tap(d, XK_m);
    ASSERT_TRUE(CloseSettings(target, dialog));
    EXPECT_EQ(Config(KAPLIB_UI_CONFIG_KEYBOARD, KAPLIB_UI_KEYBOARD_ASSIGN_OPTION1, 0, 8), 'M');
}

TEST_F(ButtonTest, SettingsOfTheOldTableMoveToTheButtonsOfTheLayoutsOnce) {
    // Written before the layouts: Start was button 8, Select 7, L 5, R 6
    // for every controller.
    WriteSettings("[keyboard]\noption1.0.8 = 81\noption1.0.9 = 87\noption1.0.10 = 32\noption1.0.11 = 13\n"
                  "rapid.0.8 = 1\noption1.2.8 = 85\noption1.2.9 = 86\noption1.2.11 = 66\n"
                  "[joypad]\noption2.0.11 = 23\noption2.0.8 = 20\n");
    const std::pair<std::pair<int, int>, int> moved[] = {
        {{0, 8}, 13}, {{0, 9}, 81}, {{0, 10}, 32}, {{0, 11}, 87},  // A: START 5, L 6, SELECT 7, R 8
        {{2, 9}, 85}, {{2, 8}, 86}, {{2, 11}, 66},                  // B: R 5, L 6, START 8
    };
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "moved" : "after a restart, as it was");
        StartHeld();
        for (const auto& [entry, vk] : moved)
            EXPECT_EQ(Config(KAPLIB_UI_CONFIG_KEYBOARD, KAPLIB_UI_KEYBOARD_ASSIGN_OPTION1, entry.first, entry.second), vk)
                << "controller " << entry.first << " button " << entry.second;
        EXPECT_EQ(Config(KAPLIB_UI_CONFIG_KEYBOARD, KAPLIB_UI_KEYBOARD_SUCC, 0, 9), 1) << "the rapid fire of L";
        EXPECT_EQ(Config(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_ASSIGN_OPTION2, 0, 8), 23) << "pad START";
        EXPECT_EQ(Config(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_ASSIGN_OPTION2, 0, 9), 20) << "pad L";
        EXPECT_EQ(player_->Ask("quit"), "ok");
        EXPECT_EQ(player_->Wait(), 0);
    }
    EXPECT_THAT(FileText(SettingsPath()), ::testing::HasSubstr("[player]\nbutton_map = 2\n"));
}

TEST_F(ButtonTest, EveryShownButtonHasItsOwnKeyAndPadInputAndHiddenOnesNone) {
    StartHeld();
    std::set<int> keys;
    for (int controller = 0; controller < 4; ++controller) {
        for (int button = 0; button < 12; ++button) {
            SCOPED_TRACE("controller " + std::to_string(controller + 1) + " button " + std::to_string(button));
            const bool hidden = controller < 2 && (button == 9 || button == 11);
            const int key = Config(KAPLIB_UI_CONFIG_KEYBOARD, KAPLIB_UI_KEYBOARD_ASSIGN_OPTION1, controller, button);
            const int pad = Config(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_ASSIGN_OPTION1, controller, button);
            const int code = Config(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_ASSIGN_OPTION2, controller, button);
            EXPECT_EQ(pad, controller) << "the controller's own pad";
            if (hidden) {
                EXPECT_EQ(key, 0);
                EXPECT_EQ(code, -1) << "none";
                continue;
            }
            EXPECT_NE(KeysymOf(key), 0u) << "key " << key;
            EXPECT_TRUE(keys.insert(key).second) << "key " << key << " is on two buttons";
            EXPECT_NE(code, -1);
        }
    }
    // The ten-key on the numeric pad, the capture hotkeys, a movie size.
    for (int digit = 0; digit < 10; ++digit)
        EXPECT_EQ(player_->Ask("config 5 " + std::to_string(digit)), "config " + std::to_string(0x60 + digit));
    EXPECT_EQ(player_->Ask("config 8 2"), "config 123") << "F12";
    EXPECT_EQ(player_->Ask("config 8 7"), "config 379") << "Shift+F12";
    EXPECT_EQ(player_->Ask("config 8 11"), "config 640");
    EXPECT_EQ(player_->Ask("config 8 12"), "config 480");
}

TEST_F(ButtonTest, PadInputsTheLibraryHoldsPressTheirButtonsAndTheHatDrivesTheCross) {
    StartHeld({"--core", SnesCore("bsnes_mercury_performance"), KAPPLAY_TEST_SNES});
    Step(10);
    ASSERT_EQ(player_->Ask("pad attach").substr(0, 4), "pad ");
    for (const Caption& caption : kLayoutA) {
        SCOPED_TRACE(caption.text);
        const int code = Config(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_ASSIGN_OPTION2, 0, caption.button);
        // The axis codes of the cross (X-, X+, Y-, Y+) at the ends of their
        // ranges; buttons from 16.
        const std::string press = code < 4 ? "pad axis " + std::to_string(code / 2) + (code % 2 ? " 32767" : " -32768")
                                           : "pad button " + std::to_string(code - 16) + " 1";
        const std::string release = code < 4 ? "pad axis " + std::to_string(code / 2) + " 0"
                                             : "pad button " + std::to_string(code - 16) + " 0";
        ASSERT_TRUE(code < 4 || (code >= 16 && code < 32)) << code;
        EXPECT_EQ(player_->Ask(press), "ok");
        Step(2);
        EXPECT_EQ(Word(0), caption.pressed);
        EXPECT_EQ(player_->Ask(release), "ok");
        Step(2);
        EXPECT_EQ(Word(0), 0);
    }
    // The hat's directions, alone and two at a time.
    const std::pair<int, int> hats[] = {{1, kSnesUp}, {2, kSnesRight}, {4, kSnesDown}, {8, kSnesLeft},
                                        {1 | 8, kSnesUp | kSnesLeft}, {4 | 2, kSnesDown | kSnesRight}};
    for (const auto& [hat, pressed] : hats) {
        EXPECT_EQ(player_->Ask("pad hat 0 " + std::to_string(hat)), "ok");
        Step(2);
        EXPECT_EQ(Word(0), pressed) << "hat " << hat;
    }
    EXPECT_EQ(player_->Ask("pad hat 0 0"), "ok");
    Step(2);
    EXPECT_EQ(Word(0), 0);
}

TEST_F(PlayerTest, KeyHeldThroughHundredsOfFramesReadsHeldOnEverySuperNesCore) {
    constexpr int kFrames = 300;
    for (const char* core : kSnesCores) {
        SCOPED_TRACE(core);
        StartHeld({"--core", SnesCore(core), KAPPLAY_TEST_SNES});
        Step(10);
        const Target target = ReadTarget();
        Display* d = x_->Connection();
        PointAt(d, target.window, target.left + 10, target.top + 10);
        const auto centre = [&] {
            return PixelOf(d, target.window, (target.left + target.right) / 2, (target.top + target.bottom) / 2);
        };
        EXPECT_EQ(Ram(0), 0);
        EXPECT_TRUE(centre().IsBlue()) << centre().Text();
        // PAD A (the pad's A, bit 7 of $4218) is on X; a frame to take it,
        // then every frame a step and a look at what the program read.
        Key(d, XK_x, true);
        Step(2);
        std::string commands;
        for (int frame = 0; frame < kFrames; ++frame) commands += "step 1\nram 0\n";
        commands.pop_back();
        player_->Ask(commands);
        std::string reads;
        for (int frame = 0; frame < kFrames; ++frame) {
            if (frame > 0) player_->Answer();
            reads += player_->Answer() == "ram 0 80" ? '1' : '0';
        }
        EXPECT_EQ(reads, std::string(kFrames, '1'));
        EXPECT_TRUE(centre().IsGreen()) << centre().Text();
        Key(d, XK_x, false);
        Step(3);
        EXPECT_EQ(Ram(0), 0);
        EXPECT_TRUE(centre().IsBlue()) << centre().Text();
        EXPECT_EQ(player_->Ask("quit"), "ok");
        EXPECT_EQ(player_->Wait(), 0);
    }
}

TEST_F(PlayerTest, HotkeyCapturesOnACoreThatPollsTwiceAFrame) {
    const Playlist list = Playlist::Write(home_.Path(), {"red.img"});
    StartHeld({"--core", KAPPLAY_DISK_CORE, list.path});
    Step(2);
    const Target target = ReadTarget();
    Display* d = x_->Connection();
    PointAt(d, target.window, target.left + 2, target.top + 2);
    // F12, the default capture key.
    Key(d, XK_F12, true);
    Step(2);
    Key(d, XK_F12, false);
    Step(1);
    std::error_code ignored;
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(home_.Path() + "/Pictures", ignored))
        files.push_back(entry.path());
    EXPECT_EQ(files.size(), 1u);
}

struct BadStart {
    const char* name;
    std::function<std::vector<std::string>(const std::string& folder)> args;
    int exitCode;
    const char* message;
};

TEST_F(PlayerTest, BadInputEndsWithOneClearLineAndItsExitCode) {
    const std::string folder = home_.Path();
    {
        std::ofstream(folder + "/zeros.nes", std::ios::binary) << std::string(24592, '\0');
        const std::string bytes = FileText(KAPPLAY_TEST_GAME);
        std::ofstream(folder + "/truncated.nes", std::ios::binary) << bytes.substr(0, 1000);
        std::ofstream(folder + "/empty.nes", std::ios::binary);
        std::ofstream(folder + "/game.xyz", std::ios::binary) << bytes;
    }
    Playlist::Write(folder, {"red.img", "missing.img"});
    const BadStart cases[] = {
        {"missing file", [](const std::string& f) { return std::vector<std::string>{f + "/none.nes"}; }, 1,
         "cannot read .*/none.nes: No such file or directory"},
        {"empty file", [](const std::string& f) { return std::vector<std::string>{f + "/empty.nes"}; }, 1,
         "empty.nes is empty"},
        {"folder", [](const std::string& f) { return std::vector<std::string>{f}; }, 1, "is a folder"},
        {"zeros", [](const std::string& f) { return std::vector<std::string>{f + "/zeros.nes"}; }, 3,
         "cannot play zeros.nes"},
        {"truncated ROM", [](const std::string& f) { return std::vector<std::string>{f + "/truncated.nes"}; }, 3,
         "cannot play truncated.nes"},
        {"no core for the extension", [](const std::string& f) { return std::vector<std::string>{f + "/game.xyz"}; },
         3, "no installed core plays .xyz files"},
        {"not a core", [](const std::string&) { return std::vector<std::string>{"--core", KAPPLAY_NOT_A_CORE}; }, 3,
         "not a libretro core"},
        {"missing core", [](const std::string& f) { return std::vector<std::string>{"--core", f + "/none.so"}; }, 3,
         "cannot load the core"},
        {"playlist naming a missing image",
         [](const std::string& f) { return std::vector<std::string>{"--core", KAPPLAY_DISK_CORE, f + "/disks.m3u"}; }, 1,
         "disks.m3u line 2: cannot read the disk image missing.img: No such file or directory"},
        {"unknown option", [](const std::string&) { return std::vector<std::string>{"--frobnicate"}; }, 2, "usage:"},
    };
    for (const BadStart& bad : cases) {
        SCOPED_TRACE(bad.name);
        const Result result = RunPlayer(bad.args(folder), env_);
        EXPECT_EQ(result.exitCode, bad.exitCode) << result.errors;
        EXPECT_THAT(result.errors, ::testing::ContainsRegex(bad.message));
        if (bad.exitCode != 2) {
            EXPECT_THAT(result.errors, ::testing::StartsWith("kapplay: "));
            EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
        }
    }
    auto noDisplay = env_;
    noDisplay["DISPLAY"] = "";
    const Result result = RunPlayer({}, noDisplay);
    EXPECT_EQ(result.exitCode, 4);
    EXPECT_THAT(result.errors, ::testing::HasSubstr("no X display"));
}

// The window size and full screen the user chose are in the settings file
// and come back at the next start.
TEST_F(PlayerTest, ZoomAndFullScreenChosenLastTimeComeBackAtStart) {
    const std::string file = SettingsPath();
    Display* d = x_->Connection();
    StartHeld();
    Step(10);
    Target target = ReadTarget();
    ChooseFromMenu(target, 0, {XK_Down, XK_Down, XK_Right, XK_Down, XK_Return});
    ASSERT_TRUE(StepUntil([&] { return ReadTarget().Width() == 731; }));
    EXPECT_EQ(player_->Ask("quit"), "ok");
    EXPECT_EQ(player_->Wait(), 0);
    EXPECT_THAT(FileText(file), ::testing::HasSubstr("[window]\nfullscreen = 0\nzoom = 1\n"));

    StartHeld();
    Step(10);
    target = ReadTarget();
    EXPECT_EQ(target.Width(), 731);
    EXPECT_EQ(player_->Ask("config 1 1"), "config 1") << "the 1.25 mark";
    ExpectPicture(target, false);
    PointAt(d, target.window, target.left + 10, target.top + 10);
    Tap(d, XK_Return, XK_Alt_L);
    ASSERT_TRUE(StepUntil([&] { return ReadTarget().Height() == 1024; }));
    EXPECT_EQ(player_->Ask("quit"), "ok");
    EXPECT_EQ(player_->Wait(), 0);
    EXPECT_THAT(FileText(file), ::testing::HasSubstr("[window]\nfullscreen = 1\nzoom = 1\n"));

    StartHeld();
    ASSERT_TRUE(StepUntil([&] { return ReadTarget().Height() == 1024; })) << "height " << ReadTarget().Height();
    EXPECT_EQ(player_->Ask("config 1 0"), "config 1") << "the full-screen mark";
    Step(10);
    target = ReadTarget();
    ExpectPicture(target, false);
    // Back from full screen with Alt+Enter: the standard size, kept too.
    PointAt(d, target.window, target.left + 10, target.top + 10);
    Tap(d, XK_Return, XK_Alt_L);
    ASSERT_TRUE(StepUntil([&] { return ReadTarget().Width() == 585; }));
    EXPECT_EQ(player_->Ask("quit"), "ok");
    EXPECT_EQ(player_->Wait(), 0);
    EXPECT_THAT(FileText(file), ::testing::HasSubstr("[window]\nfullscreen = 0\nzoom = 0\n"));
}

// The library's dialogs and message boxes hold the player's loop; where the
// library paints over the game meanwhile, the player draws its last picture
// again on the library's notice.
TEST_F(PlayerTest, PictureStaysBesideTheSettingsDialogAndBehindAMessageBox) {
    StartHeld();
    Step(10);
    const Target target = ReadTarget();
    Display* d = x_->Connection();
    const auto pictureShown = [&] {
        const int centreX = (target.left + target.right) / 2, centreY = (target.top + target.bottom) / 2;
        return PixelOf(d, target.window, centreX, centreY).IsOrange() &&
               PixelOf(d, target.window, target.left + 2, target.top + 2).IsBlue() &&
               PixelOf(d, target.window, target.right - 3, target.bottom - 3).IsBlue();
    };
    // A window moved by the user to the left of the player's, clear of it.
    const auto moveAside = [&](uintptr_t window) {
        int x = 0, y = 0;
        Window child;
        XTranslateCoordinates(d, target.window, DefaultRootWindow(d), 0, 0, &x, &y, &child);
        XWindowAttributes attributes;
        XGetWindowAttributes(d, window, &attributes);
        XMoveWindow(d, window, x - attributes.width - 6, y);
        XSync(d, False);
    };
    ASSERT_TRUE(pictureShown());

    const uintptr_t dialog = OpenSettings(target);
    ASSERT_NE(dialog, 0u);
    moveAside(dialog);
    EXPECT_TRUE(WaitFor(pictureShown)) << "beside the dialog: centre "
                                       << PixelOf(d, target.window, (target.left + target.right) / 2, 120).Text();
    ASSERT_TRUE(CloseSettings(target, dialog, kCancelX));

    // ゲームを終了します, answered いいえ.
    PointAt(d, target.window, target.left + 10, target.top + 10);
    Tap(d, XK_e, XK_Alt_L);
    uintptr_t box = 0;
    ASSERT_TRUE(WaitFor([&] { return (box = OtherWindow(d, target.window, 100)) != 0; }));
    usleep(300000);
    moveAside(box);
    EXPECT_TRUE(WaitFor(pictureShown)) << "behind the question";
    PointAt(d, box, 10, 10);
    Tap(d, XK_n);
    ASSERT_TRUE(WaitFor([&] { return OtherWindow(d, target.window, 100) == 0; }));
    EXPECT_EQ(player_->Ask("quit"), "ok");
    EXPECT_EQ(player_->Wait(), 0);
}

// A frame puts the picture and asks the X server nothing: the keys come
// from the server's raw key events, the put's end from its completion
// event. Where the focus is, is asked again only after the window's focus
// and crossing events, which the player follows on its own connection, so
// keys stop and start counting with the pointer.
TEST_F(PlayerTest, FramePutsThePictureWithoutAskingTheXServer) {
    // It runs in the background: the window is not active while the focus
    // follows the pointer.
    WriteSettings("[system]\nbackground_run = 1\n");
    StartHeld();
    Step(10);
    const Target target = ReadTarget();
    Display* d = x_->Connection();
    const auto pressedAfterTwoFrames = [&] {
        Key(d, XK_x, true);
        Step(2);
        const bool pressed = (Ram(0x12) & 0x80) != 0;
        Key(d, XK_x, false);
        Step(2);
        return pressed;
    };
    // The focus follows the pointer (the window holds it since it was
    // shown on this server without a window manager).
    XSetInputFocus(d, PointerRoot, RevertToPointerRoot, CurrentTime);
    PointAt(d, target.window, target.left + 10, target.top + 10);
    EXPECT_TRUE(pressedAfterTwoFrames()) << "with the pointer over the window";
    PointAt(d, DefaultRootWindow(d), 5, 5);
    EXPECT_FALSE(pressedAfterTwoFrames()) << "with the pointer outside";
    PointAt(d, target.window, target.left + 10, target.top + 10);
    EXPECT_TRUE(pressedAfterTwoFrames()) << "with the pointer back";

    // Free-running with the keys counting, over at least 30 frames.
    ASSERT_EQ(player_->Ask("free"), "ok");
    const auto frames = [&] {
        std::istringstream in(player_->Ask("frames"));
        std::string word;
        uint64_t count = 0;
        in >> word >> count;
        return count;
    };
    const uint64_t start = frames();
    ASSERT_TRUE(WaitFor([&] { return frames() > start + 10; }));
    player_->Ask("stats");
    // Asked for seldom: each answer waits for the last put.
    const uint64_t measured = frames();
    for (int tries = 0; tries < 100 && frames() <= measured + 30; ++tries) usleep(100000);
    std::istringstream stats(player_->Ask("stats"));
    std::map<std::string, double> fields;
    std::string word, key;
    stats >> word;
    for (double value; stats >> key >> value;) fields[key] = value;
    ASSERT_GE(fields["frames"], 30) << stats.str();
    // One a frame (the put), beside the odd paint notice's redraw and the
    // frame count's waits; the keyboard asked every frame took one more,
    // the focus two more, a sync after each put one.
    EXPECT_LT(fields["x_requests_per_frame"], 1.5) << stats.str();
    EXPECT_GE(fields["x_requests_per_frame"], 1) << stats.str();
    EXPECT_EQ(player_->Ask("quit"), "ok");
    EXPECT_EQ(player_->Wait(), 0);
}

}  // namespace
}  // namespace kapplay::test
