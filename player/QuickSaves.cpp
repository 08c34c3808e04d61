/*
 * Keeps each state in a numbered file of one folder. The files are the only record of which slots
 * are filled: no list is held in memory, so a file that appears or goes counts at the next call.
 */
#include "QuickSaves.h"

#include <sys/stat.h>
#include <unistd.h>

#include "Files.h"

namespace kapplay {

QuickSaves::QuickSaves(std::string folder) : folder_(std::move(folder)) {}

// Slots count from 0 here and from 1 on disk: slot 2 is quick-3.state.
std::string QuickSaves::File(int slot) const { return folder_ + "/quick-" + std::to_string(slot + 1) + ".state"; }

std::optional<int64_t> QuickSaves::Time(int slot) const {
    struct stat status;
    if (slot < 0 || slot >= kSlots || stat(File(slot).c_str(), &status) != 0 ||
        !S_ISREG(status.st_mode) || status.st_size == 0)
        return std::nullopt;
    return static_cast<int64_t>(status.st_mtime);
}

bool QuickSaves::Write(int slot, const std::vector<uint8_t>& state, std::string& problem) {
    if (slot < 0 || slot >= kSlots) return false;
    return WriteWhole(File(slot), state.data(), state.size(), problem);
}

bool QuickSaves::Read(int slot, std::size_t limit, std::vector<uint8_t>& state, std::string& problem) const {
    if (slot < 0 || slot >= kSlots) {
        problem = "there is no such slot";
        return false;
    }
    if (ReadWhole(File(slot), limit, state, problem) != ReadResult::Read) return false;
    // An empty file is no save, as Time also has it.
    if (state.empty()) problem = File(slot) + " is empty";
    return !state.empty();
}

void QuickSaves::Clear() {
    for (int slot = 0; slot < kSlots; ++slot) unlink(File(slot).c_str());
}

}  // namespace kapplay
