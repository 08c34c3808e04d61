#pragma once

#include <string>

#include "Core.h"

namespace kapplay {

// Still captures of the game's picture at its own size.
bool WritePng(const std::string& path, const Frame& frame, int level, std::string& problem);
bool WriteJpeg(const std::string& path, const Frame& frame, int quality, std::string& problem);
bool WriteBmp(const std::string& path, const Frame& frame, std::string& problem);

// A file name in `folder` from the content's name and the local time, e.g.
// "kaptest-20240504-101500.png", made unique with "-2", "-3", ...
std::string CaptureName(const std::string& folder, const std::string& content, const std::string& extension);

}  // namespace kapplay
