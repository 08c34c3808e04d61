#include "LocalTime.h"

#include <ctime>
#include <limits>

namespace win32 {

namespace {

// The Windows runtime converts from the epoch to 3000-12-31 23:59:59 UTC and
// refuses every other time; any year in that range fits the calendar.
constexpr int64_t kFirstTime = 0;
constexpr int64_t kLastTime = 32535215999;
static_assert(std::numeric_limits<time_t>::max() >= kLastTime);

}  // namespace

std::optional<CalendarTime> LocalTime(int64_t secondsSinceEpoch) {
    if (secondsSinceEpoch < kFirstTime || secondsSinceEpoch > kLastTime) return std::nullopt;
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
