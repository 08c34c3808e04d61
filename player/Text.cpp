/*
 * Both conversions hand the whole text to the library's own kapui_text.h functions.
 */
#include "Text.h"

#include "kapui_text.h"

namespace kapplay {

std::string Cp932ToUtf8(const std::string& text) { return KapUiCp932ToUtf8(text); }

std::string Utf8ToCp932(const std::string& text) { return KapUiUtf8ToCp932(text); }

}  // namespace kapplay
