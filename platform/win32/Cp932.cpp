#include "Cp932.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstdint>

namespace win32 {
namespace {

constexpr char kDefaultChar = '?';

// A converter opened once per direction; iconv descriptors are reset before
// every use, so one per thread of use is enough.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool Valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts one unit (a code-page character or a UTF-8 sequence) starting
    // at in; returns the bytes consumed, or 0 when it cannot be converted.
    size_t ConvertOne(const char* in, size_t inLeft, size_t unitLen, std::string& out) {
        if (unitLen == 0 || unitLen > inLeft) return 0;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::array<char, 16> buf{};
        char* src = const_cast<char*>(in);
        size_t srcLeft = unitLen;
        char* dst = buf.data();
        size_t dstLeft = buf.size();
        if (iconv(cd_, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1) || srcLeft != 0)
            return 0;
        out.append(buf.data(), buf.size() - dstLeft);
        return unitLen;
    }

private:
    iconv_t cd_;
};

bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

size_t Utf8Length(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c & 0xE0) == 0xC0) return 2;
    if ((c & 0xF0) == 0xE0) return 3;
    if ((c & 0xF8) == 0xF0) return 4;
    return 0;
}

char32_t Utf8CodePoint(std::string_view s, size_t len) {
    auto b = [&](size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(s[i])); };
    switch (len) {
    case 1: return b(0);
    case 2: return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    case 3: return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    default: return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
    }
}

// glibc's CP932 table maps these to bytes that the Windows code page gives to
// other characters (the JIS variants); Windows itself has no mapping for them.
bool WindowsLacks(char32_t cp) {
    return cp == 0x301C || cp == 0x2016 || cp == 0x2212 || cp == 0x2014 || cp == 0x203E;
}

}  // namespace

std::string DecodeAnsi(const char* text) {
    std::string out;
    if (text == nullptr) return out;
    thread_local Converter toUtf8("UTF-8", "CP932");
    std::string_view in(text);
    for (size_t i = 0; i < in.size();) {
        unsigned char c = static_cast<unsigned char>(in[i]);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        size_t unit = IsLeadByte(c) ? 2 : 1;
        size_t used = toUtf8.Valid() ? toUtf8.ConvertOne(in.data() + i, in.size() - i, unit, out) : 0;
        if (used == 0) {
            out.push_back(kDefaultChar);
            used = unit <= in.size() - i ? unit : in.size() - i;
        }
        i += used;
    }
    return out;
}

std::string EncodeAnsi(std::string_view utf8) {
    std::string out;
    thread_local Converter toAnsi("CP932", "UTF-8");
    for (size_t i = 0; i < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        size_t unit = Utf8Length(c);
        if (unit == 0 || unit > utf8.size() - i) {
            out.push_back(kDefaultChar);
            ++i;
            continue;
        }
        size_t used = 0;
        if (!WindowsLacks(Utf8CodePoint(utf8.substr(i), unit)) && toAnsi.Valid())
            used = toAnsi.ConvertOne(utf8.data() + i, utf8.size() - i, unit, out);
        if (used == 0) out.push_back(kDefaultChar);
        i += unit;
    }
    return out;
}

}  // namespace win32
