#include "Atoi.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace win32 {
namespace {

// The C locale's white space, whatever locale the host has set.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

int Atoi(const char* text) {
    if (text == nullptr) return 0;
    while (IsSpace(*text)) ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    // Counted towards the limit of the sign's side, so that INT_MIN is exact.
    const int64_t limit = negative ? -int64_t{INT_MIN} : int64_t{INT_MAX};
    int64_t magnitude = 0;
    for (; *text >= '0' && *text <= '9'; ++text) magnitude = std::min(magnitude * 10 + (*text - '0'), limit);
    return static_cast<int>(negative ? -magnitude : magnitude);
}

}  // namespace win32
