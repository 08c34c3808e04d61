#include "Text.h"

#include <iconv.h>

#include <cerrno>

namespace kapplay {
namespace {

std::string Convert(const std::string& text, const char* to, const char* from, bool utf8) {
    iconv_t convert = iconv_open(to, from);
    if (convert == reinterpret_cast<iconv_t>(-1)) return text;
    std::string out;
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    while (inLeft > 0) {
        char buffer[256];
        char* at = buffer;
        size_t outLeft = sizeof buffer;
        const size_t result = iconv(convert, &in, &inLeft, &at, &outLeft);
        out.append(buffer, static_cast<size_t>(at - buffer));
        if (result != static_cast<size_t>(-1)) continue;
        if (errno == E2BIG) continue;
        // A character the other side lacks, or a broken sequence: one '?'
        // for it, and on after it (a UTF-8 character's continuation bytes
        // go with it).
        out += '?';
        do {
            ++in;
            --inLeft;
        } while (utf8 && inLeft > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80);
    }
    iconv_close(convert);
    return out;
}

}  // namespace

std::string Cp932ToUtf8(const std::string& text) { return Convert(text, "UTF-8", "CP932", false); }

std::string Utf8ToCp932(const std::string& text) { return Convert(text, "CP932", "UTF-8", true); }

}  // namespace kapplay
