#pragma once

#include <string>
#include <string_view>

// The library speaks code page 932; the demo host's own texts and its
// terminal are UTF-8. Characters that do not convert become '?'.
namespace kapdemo {

std::string Utf8ToCp932(std::string_view utf8);
std::string Cp932ToUtf8(std::string_view cp932);

}  // namespace kapdemo
