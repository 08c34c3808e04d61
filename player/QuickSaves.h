#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kapplay {

// The ten quick-save slots of one content: the core's serialised state in
// a file per slot, its time the file's modification time.
class QuickSaves {
public:
    explicit QuickSaves(std::string folder);

    const std::string& Folder() const { return folder_; }
    // Seconds since 1970 of the slot's save, or nothing.
    std::optional<int64_t> Time(int slot) const;
    bool Write(int slot, const std::vector<uint8_t>& state, std::string& problem);
    // The slot's state, at most `limit` bytes; false with a one-line reason.
    bool Read(int slot, std::size_t limit, std::vector<uint8_t>& state, std::string& problem) const;
    // Erases every slot.
    void Clear();

    static constexpr int kSlots = 10;

private:
    std::string File(int slot) const;
    std::string folder_;
};

}  // namespace kapplay
