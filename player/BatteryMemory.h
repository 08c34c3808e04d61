#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "Core.h"

namespace kapplay {

// The game's battery-backed memory, kept across runs in one file: loaded at
// the start, written whenever it changed (looked at every few seconds), at
// the end, and on the way out when the process exits from elsewhere (a lost
// display). A file that does not fit the game is moved aside, never
// overwritten.
class BatteryMemory {
public:
    BatteryMemory(Core& core, std::string path);
    ~BatteryMemory();
    BatteryMemory(const BatteryMemory&) = delete;
    BatteryMemory& operator=(const BatteryMemory&) = delete;

    void Load();
    // Writes the memory when it differs from the file.
    void Save();
    // Save() once the last look is a few seconds old.
    void SaveWhenDue();

    static constexpr std::chrono::seconds kInterval{2};

private:
    Core& core_;
    std::string path_;
    std::vector<uint8_t> saved_;  // what the file holds, empty when unknown
    bool blocked_ = false;        // the file was refused and could not be moved aside
    bool failing_ = false;        // the last write failed and was reported
    std::chrono::steady_clock::time_point looked_;
};

}  // namespace kapplay
