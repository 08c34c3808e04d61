#pragma once

#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kapplay::test {

// A program run with its standard input and output on pipes of ours,
// spoken to in lines: the tests' hosts and the player under --control.
class LineChannel {
public:
    // `changes` to the environment as for EnvironmentWith; throws when the
    // program cannot start.
    LineChannel(const std::vector<std::string>& command, const std::map<std::string, std::string>& changes);
    ~LineChannel();
    LineChannel(const LineChannel&) = delete;
    LineChannel& operator=(const LineChannel&) = delete;

    // Writes the line and its newline; false when the program has gone.
    bool Send(const std::string& line);
    // The next line it printed, waiting up to `timeoutMs` (0: only what has
    // come); none when nothing more came or its output ended.
    std::optional<std::string> Line(int timeoutMs);
    // Closes its standard input, which ends a program that reads commands
    // from it.
    void CloseInput();
    // Closes its input, gives it up to `graceMs` to end, then kills it.
    void End(int graceMs);
    pid_t Pid() const { return pid_; }
    // Hands the process over to the caller, who waits for it; the channel
    // leaves it alone from now on.
    pid_t Release();

private:
    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    std::string pending_;
};

}  // namespace kapplay::test
