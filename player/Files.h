#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kapplay {

// Writes `size` bytes to `path` (making its folder) through a temporary file
// that is synced and renamed over it, so that the old file stays whole
// until the new one is; false with a one-line reason.
bool WriteWhole(const std::string& path, const void* data, std::size_t size, std::string& problem);
bool ReadWhole(const std::string& path, std::vector<uint8_t>& bytes);

}  // namespace kapplay
