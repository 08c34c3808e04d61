#include "Files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>

namespace kapplay {
namespace {

std::string Reason(int error) { return std::strerror(error); }

std::string FolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

bool WriteAll(int fd, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    while (size > 0) {
        const ssize_t done = write(fd, bytes, size);
        if (done < 0 && errno == EINTR) continue;
        if (done <= 0) {
            if (done == 0) errno = EIO;
            return false;
        }
        bytes += done;
        size -= static_cast<std::size_t>(done);
    }
    return true;
}

// A rename is on the disk once its folder is.
bool SyncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = fsync(fd) == 0 || errno == EINVAL;  // file systems that cannot sync a folder
    const int error = errno;
    close(fd);
    errno = error;
    return synced;
}

// A new file of a fresh name beside `path`, created exclusively (a link or a
// file planted under any name is never followed), holding the bytes, synced
// and closed; its name, or empty with errno set.
std::string WriteTemporary(const std::string& path, const void* data, std::size_t size, mode_t mode) {
    std::string name = path + ".XXXXXX";
    const int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return "";
    bool written = fchmod(fd, mode) == 0 && WriteAll(fd, data, size) && fsync(fd) == 0;
    int error = errno;
    if (close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written) return name;
    unlink(name.c_str());
    errno = error;
    return "";
}

// The mode a replacement keeps: the old file's, else readable by all.
mode_t ModeFor(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) ? (status.st_mode & 07777) : 0644;
}

// Renames `from` to `to` unless `to` exists; errno EEXIST when it does.
bool RenameNoReplace(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the flag: a second link is just as exclusive.
    if (link(from.c_str(), to.c_str()) != 0) return false;
    unlink(from.c_str());
    return true;
}

// Moves `from` to the first free name of `base`, `base`.2, ...
bool PlaceUnderFreeName(const std::string& from, const std::string& base, std::string& placed) {
    for (int n = 1; n < 1000; ++n) {
        placed = n == 1 ? base : base + "." + std::to_string(n);
        if (RenameNoReplace(from, placed)) {
            SyncFolder(FolderOf(base));  // a copy kept aside: the rename is what counts
            return true;
        }
        if (errno != EEXIST) return false;
    }
    errno = EEXIST;
    return false;
}

}  // namespace

bool WriteWhole(const std::string& path, const void* data, std::size_t size, std::string& problem) {
    std::error_code ignored;
    std::filesystem::create_directories(FolderOf(path), ignored);
    const std::string temporary = WriteTemporary(path, data, size, ModeFor(path));
    bool done = !temporary.empty();
    if (done && rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        unlink(temporary.c_str());
        errno = error;
        done = false;
    }
    if (done && !SyncFolder(FolderOf(path))) done = false;
    if (!done) problem = "cannot write " + path + ": " + Reason(errno);
    return done;
}

bool WriteThroughLink(const std::string& path, const void* data, std::size_t size, std::string& problem) {
    std::error_code error;
    std::string target = path;
    // A chain of links ends at the file they name, which may not exist yet.
    for (int depth = 0; depth < 16 && std::filesystem::is_symlink(target, error); ++depth) {
        const std::filesystem::path link = std::filesystem::read_symlink(target, error);
        if (error) break;
        target = link.is_absolute() ? link.string() : (std::filesystem::path(FolderOf(target)) / link).string();
    }
    return WriteWhole(target, data, size, problem);
}

ReadResult ReadWhole(const std::string& path, std::size_t limit, std::vector<uint8_t>& bytes, std::string& problem) {
    bytes.clear();
    // Non-blocking: opening a FIFO must not wait for a writer.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        problem = "cannot read " + path + ": " + Reason(errno);
        return errno == ENOENT ? ReadResult::Missing : ReadResult::Failed;
    }
    struct stat status;
    ReadResult result = ReadResult::Read;
    if (fstat(fd, &status) != 0) {
        problem = "cannot read " + path + ": " + Reason(errno);
        result = ReadResult::Failed;
    } else if (!S_ISREG(status.st_mode)) {
        problem = "cannot read " + path + ": " + (S_ISDIR(status.st_mode) ? "it is a folder" : "it is not a file");
        result = ReadResult::Failed;
    } else if (static_cast<uintmax_t>(status.st_size) > limit) {
        problem = "cannot read " + path + ": larger than the " + std::to_string(limit) + " bytes it can hold";
        result = ReadResult::Failed;
    }
    // The file may grow while it is read: never more than the limit.
    for (uint8_t buffer[65536]; result == ReadResult::Read;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            problem = "cannot read " + path + ": " + Reason(errno);
            result = ReadResult::Failed;
        } else if (got == 0) {
            break;
        } else if (bytes.size() + static_cast<std::size_t>(got) > limit) {
            problem = "cannot read " + path + ": larger than the " + std::to_string(limit) + " bytes it can hold";
            result = ReadResult::Failed;
        } else {
            bytes.insert(bytes.end(), buffer, buffer + got);
        }
    }
    close(fd);
    if (result != ReadResult::Read) bytes.clear();
    return result;
}

bool KeepCopy(const std::string& base, const void* data, std::size_t size, std::string& kept, std::string& problem) {
    std::error_code ignored;
    std::filesystem::create_directories(FolderOf(base), ignored);
    const std::string temporary = WriteTemporary(base, data, size, 0644);
    if (!temporary.empty() && PlaceUnderFreeName(temporary, base, kept)) return true;
    problem = "cannot keep a copy as " + base + ": " + Reason(errno);
    if (!temporary.empty()) unlink(temporary.c_str());
    return false;
}

bool MoveAside(const std::string& path, const std::string& base, std::string& kept, std::string& problem) {
    if (PlaceUnderFreeName(path, base, kept)) return true;
    problem = "cannot move " + path + " aside to " + base + ": " + Reason(errno);
    return false;
}

}  // namespace kapplay
