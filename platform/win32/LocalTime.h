#pragma once

#include <cstdint>
#include <optional>

namespace win32 {

struct CalendarTime {
    int Year = 0;
    int Month = 0;  // 1 to 12
    int Day = 0;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
};

// Seconds since 1970-01-01 00:00:00 UTC as local calendar time; nothing for
// a value the calendar cannot hold.
std::optional<CalendarTime> LocalTime(int64_t secondsSinceEpoch);

}  // namespace win32
