#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kapplay {

// The player's own files are written so that nothing already there is lost:
// a new file replaces the old one whole or not at all, and what is kept
// aside never replaces anything.

// Writes `size` bytes to `path` (making its folder) through a temporary
// file of a fresh name beside it, synced and renamed over it, the folder
// synced after; the old file stays whole until the new one is. False with a
// one-line reason.
bool WriteWhole(const std::string& path, const void* data, std::size_t size, std::string& problem);
// The same, but a `path` that is a symbolic link (a settings file kept
// elsewhere) is written through to the file it names, not replaced.
bool WriteThroughLink(const std::string& path, const void* data, std::size_t size, std::string& problem);

enum class ReadResult { Read, Missing, Failed };
// Reads the regular file at `path` whole, with a one-line reason when it
// fails: a folder, FIFO or device is never opened for reading (so nothing
// blocks or reads forever), nor a file larger than `limit` bytes.
ReadResult ReadWhole(const std::string& path, std::size_t limit, std::vector<uint8_t>& bytes, std::string& problem);

// Writes `size` bytes as `base`, or `base`.2, `base`.3, ... whichever name is
// free; `kept` the name it got. Never replaces a file.
bool KeepCopy(const std::string& base, const void* data, std::size_t size, std::string& kept, std::string& problem);
// Moves `path` (a file or a folder) to `base`, or `base`.2, ... in the same
// way.
bool MoveAside(const std::string& path, const std::string& base, std::string& kept, std::string& problem);

}  // namespace kapplay
