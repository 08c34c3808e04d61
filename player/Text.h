#pragma once

#include <string>

namespace kapplay {

// Texts between the file system's UTF-8 and the library's code page 932.
// What the other side cannot show becomes '?', as the library converts
// (kapui_text.h).
std::string Cp932ToUtf8(const std::string& text);
std::string Utf8ToCp932(const std::string& text);

}  // namespace kapplay
