#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace kapplay {

// Figures of the free-running play loop between two reports: how far each
// interval between frames missed the period that frame was due after,
// sound underruns, the processor time per frame of the library's event
// processing, of the loop's thread (the library's work included) and of the
// whole player (its sound thread too), and the requests per frame on the
// player's own connection to the X server. Reports come on the loop's
// thread.
class LoopStats {
public:
    using Clock = std::chrono::steady_clock;

    explicit LoopStats(Display* display);

    // A frame of the free-running loop starts at `start`; it was due at
    // `due`, and the sound queue ran dry before it when `dry`.
    void FrameStarted(Clock::time_point start, Clock::time_point due, bool dry);
    // The loop did not run freely (paused, held): the next interval is not
    // one.
    void Interrupted() { measuring_ = false; }
    // Processor time the library's work took, in microseconds.
    void AddLibrary(double us) { libraryUs_ += us; }
    // The figures since the last report, as the control channel's "stats"
    // answer, and a fresh start.
    std::string Report(double framesPerSecond);

    // The processor time of the calling thread, in microseconds.
    static double ThreadCpuUs();

private:
    void Reset();

    Display* display_;
    std::vector<double> deviations_;  // microseconds
    Clock::time_point lastDue_;
    Clock::time_point lastFrame_;
    bool measuring_ = false;
    uint64_t underruns_ = 0;
    double libraryUs_ = 0;
    double cpuStartUs_ = 0;
    double loopCpuStartUs_ = 0;
    unsigned long requestsStart_ = 0;
    uint64_t frames_ = 0;
};

}  // namespace kapplay
