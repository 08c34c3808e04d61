/*
 * Converts text between UTF-8 and code page 932 with iconv, in pieces of up to 256 output bytes;
 * both directions share one loop and differ in how many bytes a bad character skips.
 */
#include "Cp932Text.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace kapdemo {
namespace {

// Length of the UTF-8 sequence that starts with this byte (1 for a stray
// byte), so that one unconvertible character becomes one '?'.
size_t Utf8Length(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

size_t Cp932Length(unsigned char lead) {
    return (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC) ? 2 : 1;
}

std::string Convert(const char* to, const char* from, size_t (*length)(unsigned char), std::string_view text) {
    iconv_t cd = iconv_open(to, from);
    // When iconv lacks this pair of encodings, the text comes back unconverted.
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(text);
    std::string out;
    char buffer[256];
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    while (inLeft > 0) {
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        const bool failed = iconv(cd, &in, &inLeft, &dst, &dstLeft) == static_cast<size_t>(-1);
        // Saved before the append, whose allocation may change errno.
        const int error = errno;
        out.append(buffer, static_cast<size_t>(dst - buffer));
        // E2BIG just means the buffer is full; the next round goes on from in.
        if (failed && error != E2BIG && inLeft > 0) {
            // The min keeps a cut-off character in bounds: a lone 0xE3 at the end asks for 3 bytes
            // but skips 1.
            const size_t skip = std::min(inLeft, length(static_cast<unsigned char>(*in)));
            out.push_back('?');
            in += skip;
            inLeft -= skip;
        }
    }
    iconv_close(cd);
    return out;
}

}  // namespace

std::string Utf8ToCp932(std::string_view utf8) { return Convert("CP932", "UTF-8", Utf8Length, utf8); }

std::string Cp932ToUtf8(std::string_view cp932) { return Convert("UTF-8", "CP932", Cp932Length, cp932); }

}  // namespace kapdemo
