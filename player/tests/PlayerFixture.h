#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PlayerProcess.h"

namespace kapplay::test {

// The game rectangle in the library's window, as the player reads it.
struct Target {
    uintptr_t window = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

// A player on a virtual X server of the test's own, in a home folder of its
// own, driven through its control channel.
class PlayerFixture : public ::testing::Test {
protected:
    void SetUp() override;

    // Starts the test game (or what `args` name), held: frames run only
    // when the test steps them.
    void StartHeld(const std::vector<std::string>& args = {});
    // Where the player draws; window 0 when it cannot say.
    Target ReadTarget();
    // Runs this many frames; the count of frames played since the start.
    uint64_t Step(int frames);
    // A byte of the core's memory, -1 when it cannot be read.
    int Ram(int address);
    // The player's settings file in the temporary home.
    std::string SettingsPath() const;
    // Writes the settings file the next start reads.
    void WriteSettings(const std::string& text) const;

    TempHome home_;
    std::unique_ptr<XServer> x_;
    std::map<std::string, std::string> env_;
    std::unique_ptr<PlayerProcess> player_;
};

}  // namespace kapplay::test
