#include "LocalTime.h"

#include <ctime>
#include <limits>

namespace win32 {

std::optional<CalendarTime> LocalTime(int64_t secondsSinceEpoch) {
    // The Windows runtime converts only from the epoch on.
    if (secondsSinceEpoch < 0) return std::nullopt;
    if (secondsSinceEpoch > std::numeric_limits<time_t>::max()) return std::nullopt;
    time_t t = static_cast<time_t>(secondsSinceEpoch);
    tm local{};
    if (localtime_r(&t, &local) == nullptr) return std::nullopt;
    CalendarTime result;
    result.Year = local.tm_year + 1900;
    result.Month = local.tm_mon + 1;
    result.Day = local.tm_mday;
    result.Hour = local.tm_hour;
    result.Minute = local.tm_min;
    result.Second = local.tm_sec;
    return result;
}

}  // namespace win32
