// The player as it meets a desktop: the size of its window for the NES
// test game and the Game Boy test program (Gambatte), errors shown in a
// message box, the control channel's own output, the quick-save notice in
// the title and the settings file written once for many changes.
#include <X11/keysym.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "PlayerFixture.h"
#include "PlayerProcess.h"
#include "XInput.h"

namespace kapplay::test {
namespace {

class DesktopTest : public PlayerFixture {
protected:
    std::string Title() { return TitleOf(x_->Connection(), ReadTarget().window); }

    std::string SystemFolder() const { return home_.Path() + "/data/kapplay/system"; }

};

const char* const kGambatte = "/usr/lib/" KAPPLAY_MULTIARCH "/libretro/gambatte_libretro.so";

// The game area at start is a whole multiple of the core's picture, wider
// than 480 so that the menu bar shows every caption, at the core's pixel
// aspect: Nestopia's NES pixels are 8:7 (256 x 240 at 2 gives 585 x 480),
// Gambatte's square (160 x 144 at 4 gives 640 x 576). The picture fills it,
// and the Game Boy program reads the key the player assigned to A.
TEST_F(DesktopTest, WindowAtStartIsAWholeMultipleOfThePictureAtTheCoresAspect) {
    ASSERT_TRUE(std::filesystem::exists(kGambatte)) << "install libretro-gambatte";
    struct Game {
        const char* name;
        std::vector<std::string> args;
        int width, height;
        int buttons, a;  // where the game keeps the joypad's state, and A's bit
        const char* screenshot;
    };
    const Game games[] = {
        {"NES", {}, 585, 480, 0x12, 0x80, "/player-start-nes.png"},
        {"Game Boy", {KAPPLAY_TEST_GB_GAME}, 640, 576, 0x00, 0x01, "/player-start-gb.png"},
    };
    std::filesystem::create_directories(KAPPLAY_SCREENSHOTS);
    Display* d = x_->Connection();
    for (const Game& game : games) {
        SCOPED_TRACE(game.name);
        StartHeld(game.args);
        Step(10);
        const Target target = ReadTarget();
        EXPECT_EQ(target.Width(), game.width);
        EXPECT_EQ(target.Height(), game.height);
        XWindowAttributes window{};
        ASSERT_NE(XGetWindowAttributes(d, target.window, &window), 0);
        EXPECT_EQ(window.width, game.width) << "the window is as wide as its game area";
        PointAt(d, target.window, target.left + 10, target.top + 10);
        for (bool held : {false, true}) {
            if (held) Key(d, XK_x, true);
            Step(3);
            const Colour corner = PixelOf(d, target.window, target.left + 2, target.bottom - 3);
            EXPECT_TRUE(held ? corner.IsGreen() : corner.IsBlue()) << corner.Text();
            const Colour centre =
                PixelOf(d, target.window, (target.left + target.right) / 2, (target.top + target.bottom) / 2);
            EXPECT_TRUE(centre.IsOrange()) << centre.Text();
        }
        EXPECT_EQ(Ram(game.buttons) & game.a, game.a) << "the game reads A";
        Key(d, XK_x, false);
        Step(3);
        EXPECT_TRUE(ScreenToPng(d, KAPPLAY_SCREENSHOTS + std::string(game.screenshot)));
        EXPECT_EQ(player_->Ask("quit"), "ok");
        EXPECT_EQ(player_->Wait(), 0);
    }
}

// The largest zoom chosen last time comes back at the next start, for the
// NES (585 x 480 at 1.6) and the Game Boy (640 x 576 at 1.6, the
// library dropping the fraction of a pixel).
TEST_F(DesktopTest, LargestZoomChosenLastTimeIsTheSizeAtTheNextStart) {
    ASSERT_TRUE(std::filesystem::exists(kGambatte)) << "install libretro-gambatte";
    struct Game {
        const char* name;
        std::vector<std::string> args;
        int width, height;
    };
    const Game games[] = {{"NES", {}, 936, 768}, {"Game Boy", {KAPPLAY_TEST_GB_GAME}, 1024, 921}};
    for (const Game& game : games) {
        SCOPED_TRACE(game.name);
        WriteSettings("[window]\nzoom = 2\n");
        StartHeld(game.args);
        Step(10);
        const Target target = ReadTarget();
        EXPECT_EQ(target.Width(), game.width);
        EXPECT_EQ(target.Height(), game.height);
        EXPECT_EQ(player_->Ask("config 1 1"), "config 2") << "the 1.6 mark";
        EXPECT_EQ(player_->Ask("quit"), "ok");
        EXPECT_EQ(player_->Wait(), 0);
    }
}

// A core that announces wide pixels on its third frame, by either call:
// the game area follows (64 x 48 at 2:1 is 96 wide, 6 times that 576).
TEST_F(DesktopTest, GameSizeFollowsTheGeometryTheCoreAnnounces) {
    std::ofstream(home_.Path() + "/one.img") << "ff0000\n";
    std::ofstream(home_.Path() + "/one.m3u") << "one.img\n";
    for (const char* call : {"geometry", "av"}) {
        SCOPED_TRACE(call);
        env_["KAPPLAY_TEST_GEOMETRY"] = call;
        StartHeld({"--core", KAPPLAY_DISK_CORE, home_.Path() + "/one.m3u"});
        Step(2);
        EXPECT_EQ(ReadTarget().Width(), 512) << "64 x 48 at 8";
        EXPECT_EQ(ReadTarget().Height(), 384);
        Step(1);
        EXPECT_TRUE(WaitFor([&] {
            Step(1);
            return ReadTarget().Width() == 576;
        })) << ReadTarget().Width();
        EXPECT_EQ(ReadTarget().Height(), 288);
        EXPECT_EQ(player_->Ask("quit"), "ok");
        EXPECT_EQ(player_->Wait(), 0);
    }
}

// Without a terminal (the standard error is a file here) the one-line error
// is in a message box as well, which waits for the user.
TEST_F(DesktopTest, ErrorsAreInAMessageBoxWithoutATerminal) {
    const Result result = RunPlayer({home_.Path() + "/none.nes"}, env_);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.messageBox);
    EXPECT_THAT(result.errors, ::testing::HasSubstr("none.nes: No such file or directory"));
}

// A core whose description lists a BIOS is not started before the file is
// in the system folder: this one aborts in retro_load_game without it, as
// beetle-psx does. The error names the file and the folder.
TEST_F(DesktopTest, CoreThatNeedsABiosIsNotStartedWithoutIt) {
    const std::string info = home_.Path() + "/info";
    std::filesystem::create_directories(info);
    const std::string core = KAPPLAY_DISK_CORE;
    std::ofstream(info + "/" + std::filesystem::path(core).stem().string() + ".info")
        << "display_name = \"Test disk machine\"\nsupported_extensions = \"m3u\"\nfirmware_count = 2\n"
           "firmware0_desc = \"kapbios.bin (the machine's BIOS)\"\nfirmware0_path = \"kapbios.bin\"\n"
           "firmware0_opt = \"false\"\nfirmware1_desc = \"extra.bin\"\nfirmware1_path = \"extra.bin\"\n"
           "firmware1_opt = \"true\"\n";
    std::ofstream(home_.Path() + "/one.img") << "ff0000\n";
    std::ofstream(home_.Path() + "/one.m3u") << "one.img\n";
    env_["KAPPLAY_CORE_INFO_DIR"] = info;
    env_["KAPPLAY_TEST_BIOS"] = "kapbios.bin";
    const std::vector<std::string> args = {"--core", core, home_.Path() + "/one.m3u"};
    const Result result = RunPlayer(args, env_, KAPPLAY_SCREENSHOTS "/player-bios-error.png");
    EXPECT_EQ(result.exitCode, 3) << result.errors;
    EXPECT_EQ(result.errors, "kapplay: Test disk machine needs the system file kapbios.bin (the machine's BIOS) in " +
                                 SystemFolder() + "; put it there as kapbios.bin\n");
    EXPECT_TRUE(result.messageBox);
    // With the file there (the optional one still missing) it plays.
    std::ofstream(SystemFolder() + "/kapbios.bin") << "bios";
    StartHeld(args);
    EXPECT_THAT(player_->Ask("step 1"), ::testing::StartsWith("frames 1 "));
}

// For content no installed core plays, the answer names a described core
// that plays it, or says that none does.
TEST_F(DesktopTest, NoCoreAnswerNamesACoreThatPlaysTheFile) {
    const std::string info = home_.Path() + "/info";
    std::filesystem::create_directories(info);
    std::ofstream(info + "/zipper_libretro.info")
        << "display_name = \"Zip machine\"\nsupported_extensions = \"zip|7z\"\n";
    std::ofstream(home_.Path() + "/game.zip") << "PK";
    std::ofstream(home_.Path() + "/game.xyz") << "xyz";
    env_["KAPPLAY_CORE_INFO_DIR"] = info;
    Result result = RunPlayer({home_.Path() + "/game.zip"}, env_);
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_THAT(result.errors, ::testing::HasSubstr("no installed core plays .zip files"));
    EXPECT_THAT(result.errors, ::testing::HasSubstr("; Zip machine (zipper_libretro.so) does: install it"));
    result = RunPlayer({home_.Path() + "/game.xyz"}, env_);
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_THAT(result.errors, ::testing::HasSubstr("no installed core plays .xyz files"));
    EXPECT_THAT(result.errors, ::testing::HasSubstr("and none described there does"));
}

// A core that prints to the standard output does not mix into the answers:
// they go out on the player's own descriptor, the core's lines to the
// standard error.
TEST_F(DesktopTest, ControlChannelAnswersAreNotMixedWithTheCoresOutput) {
    std::ofstream(home_.Path() + "/one.img") << "ff0000\n";
    std::ofstream(home_.Path() + "/one.m3u") << "one.img\n";
    env_["KAPPLAY_TEST_CHATTER"] = "1";
    StartHeld({"--core", KAPPLAY_DISK_CORE, home_.Path() + "/one.m3u"});
    for (int frame = 1; frame <= 3; ++frame)
        EXPECT_THAT(player_->Ask("step 1"), ::testing::StartsWith("frames " + std::to_string(frame) + " "));
    EXPECT_EQ(Ram(0), 0);
    EXPECT_EQ(player_->Ask("quit"), "ok");
    EXPECT_EQ(player_->Wait(), 0);
}

// Quick save and load say how they went in the title for a while, then the
// game's title comes back.
TEST_F(DesktopTest, QuickSaveAndLoadAreConfirmedInTheTitle) {
    StartHeld();
    Step(10);
    EXPECT_EQ(Title(), "kaptest.nes");
    struct Case {
        const char* command;
        const char* answer;
        const char* title;
    };
    const Case cases[] = {
        {"quicksave 2", "ok", "データ3にセーブしました"},
        {"quickload 2", "ok", "データ3をロードしました"},
        {"quickload 5", "failed", "データ6をロードできませんでした"},
    };
    // Each notice takes the place of the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(player_->Ask(c.command), c.answer);
        EXPECT_TRUE(WaitFor([&] { return Title() == c.title; })) << Title();
    }
    EXPECT_TRUE(WaitFor([&] { return Title() == "kaptest.nes"; })) << Title();
}

// The game's name reaches the title in code page 932, as any host converts
// it: what the code page lacks, and what would come back as another
// character (the wave dash as a full-width tilde, the yen sign as a
// backslash), shows as '?'.
TEST_F(DesktopTest, TitleShowsWhatTheCodePageCannotCarryAsQuestionMarks) {
    const std::string game = home_.Path() + "/ゲーム〜¥é.nes";
    std::filesystem::copy_file(KAPPLAY_TEST_GAME, game);
    StartHeld({game});
    Step(2);
    EXPECT_EQ(Title(), "ゲーム???.nes");
}

// One OK that announces many values (the keyboard page's 初期状態に戻す
// over assignments of the player's own) writes the settings file once.
TEST_F(DesktopTest, SettingsFileIsWrittenOnceForAllValuesOfOneOk) {
    std::string keys = "[keyboard]\n";
    for (int button = 0; button < 12; ++button)
        keys += "option1.0." + std::to_string(button) + " = " + std::to_string(0x41 + button) + "\n";
    WriteSettings(keys);
    const std::string folder = std::filesystem::path(SettingsPath()).parent_path();
    StartHeld();
    Step(2);
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, folder.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE), 0);
    const Target target = ReadTarget();
    Display* d = x_->Connection();
    PointAt(d, target.window, target.left + 10, target.top + 10);
    Tap(d, XK_s, XK_Alt_L);
    uintptr_t dialog = 0;
    ASSERT_TRUE(WaitFor([&] { return (dialog = OtherWindow(d, target.window, 300)) != 0; }));
    ASSERT_TRUE(WaitFor([&] { return !PixelOf(d, dialog, 272, 440).IsBlack(); }));
    Click(d, dialog, 378, 27);  // キーボード設定
    usleep(200000);
    Click(d, dialog, 396, 61);  // 初期状態に戻す
    usleep(200000);
    Click(d, dialog, 272, 440);  // OK
    ASSERT_TRUE(WaitFor([&] { return OtherWindow(d, target.window, 300) == 0; }));
    Step(2);
    EXPECT_NE(player_->Ask("config 6 0 4"), "config 69") << "the reset is announced";
    // Every write ends in a rename onto the file.
    int writes = 0;
    alignas(inotify_event) char buffer[4096];
    for (ssize_t got; (got = read(watch, buffer, sizeof buffer)) > 0;)
        for (char* at = buffer; at < buffer + got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            if ((event->mask & IN_MOVED_TO) != 0 && event->len > 0 && std::string(event->name) == "settings.ini")
                ++writes;
            at += sizeof(inotify_event) + event->len;
        }
    close(watch);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(player_->Ask("quit"), "ok");
    EXPECT_EQ(player_->Wait(), 0);
    std::ifstream in(SettingsPath());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr("option1.0.4 = 69\n")));
}

}  // namespace
}  // namespace kapplay::test
