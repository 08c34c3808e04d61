#pragma once

#include <string>
#include <string_view>

namespace win32 {

// Text crossing the library boundary is code page 932; inside it is UTF-8.
// Both directions never fail: undecodable bytes and unmappable characters
// become '?', the code page's default character.

// Decodes a NUL-terminated code page 932 string. Callers decide what a null
// pointer means before calling; a null pointer here decodes to "".
std::string DecodeAnsi(const char* text);

// Encodes UTF-8 text as code page 932.
std::string EncodeAnsi(std::string_view utf8);

}  // namespace win32
