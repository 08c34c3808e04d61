/*
 * Starts one player per test on its own X server and home folder, and turns the control channel's
 * text answers into numbers. The player must be started before anything is asked, and
 * WriteSettings must come before the start that should read it.
 */
#include "PlayerFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace kapplay::test {

void PlayerFixture::SetUp() {
    x_ = std::make_unique<XServer>();
    env_ = PlayerEnvironment(*x_, home_);
}

void PlayerFixture::StartHeld(const std::vector<std::string>& args) {
    player_ = std::make_unique<PlayerProcess>(args, env_);
    ASSERT_EQ(player_->Ask("hold"), "ok");
}

Target PlayerFixture::ReadTarget() {
    std::istringstream in(player_->Ask("target"));
    std::string word, window;
    Target target;
    in >> word >> window >> target.left >> target.top >> target.right >> target.bottom;
    // The window id comes in hexadecimal. Any other answer, an empty one included, gives window 0.
    target.window = word == "target" ? std::stoul(window, nullptr, 16) : 0;
    return target;
}

uint64_t PlayerFixture::Step(int frames) {
    std::istringstream in(player_->Ask("step " + std::to_string(frames)));
    std::string word;
    uint64_t count = 0;
    in >> word >> count;
    return count;
}

int PlayerFixture::Ram(int address) {
    std::ostringstream command;
    // The address goes out in hexadecimal without a prefix: 18 is sent as "ram 12". The value
    // comes back in hexadecimal too.
    command << "ram " << std::hex << address;
    std::istringstream in(player_->Ask(command.str()));
    std::string word, at, value;
    in >> word >> at >> value;
    return word == "ram" ? std::stoi(value, nullptr, 16) : -1;
}

std::string PlayerFixture::SettingsPath() const { return home_.Path() + "/config/kapplay/settings.ini"; }

void PlayerFixture::WriteSettings(const std::string& text) const {
    std::filesystem::create_directories(std::filesystem::path(SettingsPath()).parent_path());
    std::ofstream(SettingsPath()) << text;
}

}  // namespace kapplay::test
