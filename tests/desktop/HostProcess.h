#pragma once

#include <string>
#include <vector>

#include "LineChannel.h"

namespace desktop {

// The desktop test host (desktop_host.cpp) on a display: commands in,
// answers and the events of its callback out.
class HostProcess {
public:
    explicit HostProcess(const std::string& display);
    ~HostProcess();
    HostProcess(const HostProcess&) = delete;
    HostProcess& operator=(const HostProcess&) = delete;

    // Sends one command and returns its answer ("" when none came): the
    // host answers between two turns of its loop, never while a modal
    // dialog of the library runs.
    std::string Ask(const std::string& command);
    // Takes in what the host has printed so far.
    void Read();

    // Every event line so far ("event E A1 A2 A3 A4").
    const std::vector<std::string>& Events() const { return events_; }
    // Pause requests (pause 1) and resume requests (pause 0) the host got.
    int Requests(int pause) const;
    bool Quit() const { return quit_; }

private:
    // Files a line the host printed as an event, its end or an answer.
    void Take(const std::string& line);

    kapplay::test::LineChannel channel_;
    std::vector<std::string> answers_;
    std::vector<std::string> events_;
    bool quit_ = false;
};

}  // namespace desktop
