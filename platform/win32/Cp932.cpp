#include "Cp932.h"

#include "kapui_text.h"

namespace win32 {

// The hosts' converter from the host kit, so that what a host converts and
// what the library converts cannot part.
std::string DecodeAnsi(const char* text) { return text != nullptr ? KapUiCp932ToUtf8(text) : std::string(); }

std::string EncodeAnsi(std::string_view utf8) { return KapUiUtf8ToCp932(utf8); }

}  // namespace win32
