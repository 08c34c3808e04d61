// The player as its users meet it: started as a program on a virtual X
// server with the Nestopia core, driven through XTest, and watched through
// the pixels of its window and its control channel.
#include <X11/keysym.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "PlayerProcess.h"
#include "XInput.h"

namespace kapplay::test {
namespace {

struct Target {
    uintptr_t window = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        x_ = std::make_unique<XServer>();
        env_ = PlayerEnvironment(*x_, home_);
    }

    // Starts the test game, held: frames run only when the test steps them.
    void StartHeld(const std::vector<std::string>& args = {}) {
        player_ = std::make_unique<PlayerProcess>(args, env_);
        ASSERT_EQ(player_->Ask("hold"), "ok");
    }

    Target ReadTarget() {
        std::istringstream in(player_->Ask("target"));
        std::string word, window;
        Target target;
        in >> word >> window >> target.left >> target.top >> target.right >> target.bottom;
        target.window = std::stoul(window, nullptr, 16);
        return target;
    }

    uint64_t Step(int frames) {
        std::istringstream in(player_->Ask("step " + std::to_string(frames)));
        std::string word;
        uint64_t count = 0;
        in >> word >> count;
        return count;
    }

    int Ram(int address) {
        std::ostringstream command;
        command << "ram " << std::hex << address;
        std::istringstream in(player_->Ask(command.str()));
        std::string word, at, value;
        in >> word >> at >> value;
        return word == "ram" ? std::stoi(value, nullptr, 16) : -1;
    }

    // Steps frames until `done` holds; a bounded number of tries, for what
    // the X server and the toolkit do in their own time (a resize).
    bool StepUntil(const std::function<bool()>& done, int tries = 200) {
        for (int i = 0; i < tries; ++i) {
            if (done()) return true;
            Step(1);
        }
        return done();
    }

    // Corners (one pixel inside) and centre of the game rectangle.
    void ExpectPicture(const Target& target, bool held) {
        Display* d = x_->Connection();
        const int inset = 2;
        const std::pair<int, int> corners[] = {{target.left + inset, target.top + inset},
                                               {target.right - 1 - inset, target.top + inset},
                                               {target.left + inset, target.bottom - 1 - inset},
                                               {target.right - 1 - inset, target.bottom - 1 - inset}};
        for (const auto& [x, y] : corners) {
            const Colour colour = PixelOf(d, target.window, x, y);
            EXPECT_TRUE(held ? colour.IsGreen() : colour.IsBlue())
                << "backdrop at (" << x << "," << y << ") is " << colour.Text();
        }
        const Colour centre =
            PixelOf(d, target.window, (target.left + target.right) / 2, (target.top + target.bottom) / 2);
        EXPECT_TRUE(centre.IsOrange()) << "centre is " << centre.Text();
    }

    TempHome home_;
    std::unique_ptr<XServer> x_;
    std::map<std::string, std::string> env_;
    std::unique_ptr<PlayerProcess> player_;
};

TEST_F(PlayerTest, PictureFillsTheGameRectangleInEveryDisplayMode) {
    StartHeld();
    // The game shows its picture once it has set up the video chip.
    Step(10);
    Target target = ReadTarget();
    ASSERT_NE(target.window, 0u);
    // The game size is the core's geometry: 256 x 240 for the NES.
    EXPECT_EQ(target.Width(), 256);
    EXPECT_EQ(target.Height(), 240);
    ExpectPicture(target, false);

    // 拡大(1.25倍) from the menu, as a user picks it: the caption, then the
    // cursor keys to the window-size item.
    Display* d = x_->Connection();
    const std::optional<int> caption = CaptionCentre(d, target.window, target.top, 0);
    ASSERT_TRUE(caption);
    Click(d, target.window, *caption, target.top / 2);
    Step(5);
    for (unsigned long key : {XK_Down, XK_Down, XK_Right, XK_Down, XK_Return}) {
        Tap(d, key);
        Step(2);
    }
    ASSERT_TRUE(StepUntil([&] { return ReadTarget().Width() == 320; })) << "width " << ReadTarget().Width();
    target = ReadTarget();
    EXPECT_EQ(target.Height(), 300);
    Step(3);
    ExpectPicture(target, false);

    // Full screen with Alt+Enter: the picture keeps its shape in the middle
    // of the screen, with black bars at the sides.
    PointAt(d, target.window, target.left + 10, target.top + 10);
    Tap(d, XK_Return, XK_Alt_L);
    ASSERT_TRUE(StepUntil([&] { return ReadTarget().Height() == 1024; })) << "height " << ReadTarget().Height();
    target = ReadTarget();
    EXPECT_EQ(target.left, (1280 - 256 * 1024 / 240) / 2);
    Step(3);
    ExpectPicture(target, false);
    EXPECT_TRUE(PixelOf(d, target.window, target.left / 2, 512).IsBlack());
    EXPECT_EQ(player_->Ask("quit"), "ok");
    EXPECT_EQ(player_->Wait(), 0);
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
        std::ifstream game(KAPPLAY_TEST_GAME, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(game)), std::istreambuf_iterator<char>());
        std::ofstream(folder + "/truncated.nes", std::ios::binary) << bytes.substr(0, 1000);
        std::ofstream(folder + "/empty.nes", std::ios::binary);
        std::ofstream(folder + "/game.xyz", std::ios::binary) << bytes;
    }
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

}  // namespace
}  // namespace kapplay::test
