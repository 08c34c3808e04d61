/*
 * Copies the game's save memory between the core and one file, writing only when it differs from
 * the last bytes known to be in the file. Load comes before the first Save, which would otherwise
 * replace an existing file with the core's fresh memory. Destruction writes nothing, so the owner
 * calls Save beforehand.
 */
#include "BatteryMemory.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "Files.h"

namespace kapplay {
namespace {

// The one whose memory is written when the process exits without the
// player's own ending (exit() from a toolkit that lost its display).
BatteryMemory* atExit = nullptr;

void SaveAtExit() {
    if (atExit != nullptr) atExit->Save();
}

}  // namespace

BatteryMemory::BatteryMemory(Core& core, std::string path)
    : core_(core), path_(std::move(path)), looked_(std::chrono::steady_clock::now()) {
    // The static registers the handler once however many objects are made; the newest object is
    // the one it saves.
    static const bool registered = std::atexit(SaveAtExit) == 0;
    (void)registered;
    atExit = this;
}

BatteryMemory::~BatteryMemory() {
    // A newer object may have taken the place already and must keep it.
    if (atExit == this) atExit = nullptr;
}

void BatteryMemory::Load() {
    size_t size = 0;
    uint8_t* memory = core_.Memory(RETRO_MEMORY_SAVE_RAM, size);
    if (memory == nullptr || size == 0) return;
    std::vector<uint8_t> bytes;
    std::string problem;
    const ReadResult read = ReadWhole(path_, size, bytes, problem);
    // With no file, saved_ stays empty, so the first Save creates one.
    if (read == ReadResult::Missing) return;
    if (read == ReadResult::Read && bytes.size() == size) {
        std::copy(bytes.begin(), bytes.end(), memory);
        saved_ = std::move(bytes);
        return;
    }
    const std::string why = read == ReadResult::Failed ? problem
                                                       : path_ + " holds " + std::to_string(bytes.size()) +
                                                             " bytes, the game's memory " + std::to_string(size);
    std::string kept;
    if (MoveAside(path_, path_ + ".refused", kept, problem)) {
        std::cerr << "kapplay: battery memory not loaded: " << why << "; the file is kept as " << kept << std::endl;
    } else {
        blocked_ = true;
        std::cerr << "kapplay: battery memory not loaded: " << why << "; " << problem
                  << ", so the game's battery memory is not saved" << std::endl;
    }
}

void BatteryMemory::Save() {
    // Set before any return, so a failed write also waits the full interval before SaveWhenDue
    // tries again.
    looked_ = std::chrono::steady_clock::now();
    size_t size = 0;
    const uint8_t* memory = core_.Memory(RETRO_MEMORY_SAVE_RAM, size);
    if (blocked_ || memory == nullptr || size == 0) return;
    if (saved_.size() == size && std::equal(saved_.begin(), saved_.end(), memory)) return;
    std::string problem;
    if (!WriteWhole(path_, memory, size, problem)) {
        // Said once, not every few seconds while the disk stays full.
        if (!failing_) std::cerr << "kapplay: battery memory not saved: " << problem << std::endl;
        failing_ = true;
        return;
    }
    if (failing_) std::cerr << "kapplay: battery memory saved again in " << path_ << std::endl;
    failing_ = false;
    // Updated only after a successful write, so unsaved changes still differ at the next look.
    saved_.assign(memory, memory + size);
}

void BatteryMemory::SaveWhenDue() {
    // After a look at 10.0 s, a call at 11.9 s does nothing and one at 12.0 s saves.
    if (std::chrono::steady_clock::now() - looked_ >= kInterval) Save();
}

}  // namespace kapplay
