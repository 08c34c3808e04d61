#include "QuickSaves.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace kapplay {

bool WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes, std::string& problem) {
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    const std::string temporary = path + ".tmp";
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool written = fd >= 0 && write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                         fsync(fd) == 0;
    const int error = errno;
    if (fd >= 0) close(fd);
    if (!written || rename(temporary.c_str(), path.c_str()) != 0) {
        problem = "cannot write " + path + ": " + std::strerror(written ? errno : error);
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool ReadWhole(const std::string& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

QuickSaves::QuickSaves(std::string folder) : folder_(std::move(folder)) {}

std::string QuickSaves::File(int slot) const { return folder_ + "/quick-" + std::to_string(slot + 1) + ".state"; }

std::optional<int64_t> QuickSaves::Time(int slot) const {
    struct stat status;
    if (slot < 0 || slot >= kSlots || stat(File(slot).c_str(), &status) != 0 || status.st_size == 0)
        return std::nullopt;
    return static_cast<int64_t>(status.st_mtime);
}

bool QuickSaves::Write(int slot, const std::vector<uint8_t>& state, std::string& problem) {
    if (slot < 0 || slot >= kSlots) return false;
    return WriteWhole(File(slot), state, problem);
}

bool QuickSaves::Read(int slot, std::vector<uint8_t>& state) const {
    return slot >= 0 && slot < kSlots && ReadWhole(File(slot), state) && !state.empty();
}

void QuickSaves::Clear() {
    for (int slot = 0; slot < kSlots; ++slot) unlink(File(slot).c_str());
}

}  // namespace kapplay
