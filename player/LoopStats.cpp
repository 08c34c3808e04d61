/*
 * Collects the play loop's timing figures and prints them as one line of text. FrameStarted stores
 * one deviation per measured interval, while processor time and X requests are kept as starting
 * marks that Report subtracts from fresh readings. Report ends with a reset, so its figures cover
 * just the time since the one before. The loop's own figure is the difference of two readings of
 * the calling thread's clock, so both must be taken on the same thread.
 */
#include "LoopStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace kapplay {
namespace {

double CpuUs(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

}  // namespace

LoopStats::LoopStats(Display* display) : display_(display) { Reset(); }

double LoopStats::ThreadCpuUs() { return CpuUs(CLOCK_THREAD_CPUTIME_ID); }

// Leaves measuring_ and the last frame's times alone, so the interval that spans a report still
// counts in the next one.
void LoopStats::Reset() {
    deviations_.clear();
    underruns_ = 0;
    libraryUs_ = 0;
    frames_ = 0;
    cpuStartUs_ = CpuUs(CLOCK_PROCESS_CPUTIME_ID);
    loopCpuStartUs_ = ThreadCpuUs();
    requestsStart_ = display_ != nullptr ? NextRequest(display_) : 0;
}

void LoopStats::FrameStarted(Clock::time_point start, Clock::time_point due, bool dry) {
    // Compares intervals, not lateness: 17.2 ms between starts against 16.7 ms between due times
    // gives 500, while a frame as late as the one before gives 0. The first frame after an
    // interruption only sets the marks.
    if (measuring_) {
        deviations_.push_back(std::abs(std::chrono::duration<double, std::micro>((start - lastFrame_) - (due - lastDue_)).count()));
        if (dry) ++underruns_;
    }
    lastDue_ = due;
    lastFrame_ = start;
    measuring_ = true;
    ++frames_;
}

std::string LoopStats::Report(double framesPerSecond) {
    std::vector<double> deviations = deviations_;
    std::sort(deviations.begin(), deviations.end());
    // With 5 values a share of 0.5 gives index 2, the middle one.
    const auto at = [&deviations](double share) {
        return deviations.empty() ? 0.0 : deviations[std::min(deviations.size() - 1, static_cast<size_t>(share * deviations.size()))];
    };
    const auto perFrame = [this](double total) { return frames_ != 0 ? total / static_cast<double>(frames_) : 0.0; };
    const unsigned long requests = display_ != nullptr ? NextRequest(display_) - requestsStart_ : 0;
    char text[320];
    std::snprintf(text, sizeof text,
                  "stats frames %llu period_us %.0f deviation_p50_us %.0f deviation_p99_us %.0f deviation_max_us %.0f "
                  "underruns %llu library_us_per_frame %.1f cpu_us_per_frame %.1f loop_cpu_us_per_frame %.1f "
                  "x_requests_per_frame %.2f",
                  static_cast<unsigned long long>(frames_), 1e6 / framesPerSecond, at(0.5), at(0.99),
                  deviations.empty() ? 0.0 : deviations.back(), static_cast<unsigned long long>(underruns_),
                  perFrame(libraryUs_), perFrame(CpuUs(CLOCK_PROCESS_CPUTIME_ID) - cpuStartUs_),
                  perFrame(ThreadCpuUs() - loopCpuStartUs_),
                  perFrame(static_cast<double>(requests)));
    Reset();
    return text;
}

}  // namespace kapplay
