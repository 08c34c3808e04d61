#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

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
    bool ReadFor(int timeoutMs);
    void TakeLines();

    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    std::string pending_;
    std::vector<std::string> answers_;
    std::vector<std::string> events_;
    bool quit_ = false;
};

}  // namespace desktop
