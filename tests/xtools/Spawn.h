#pragma once

#include <spawn.h>
#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace kapplay::test {

// Long enough for a loaded machine: a program that says nothing in this
// time has hung.
constexpr int kHangMs = 30000;

// This process's environment with `changes` made: each variable set to its
// value, or taken out when the value is empty.
std::vector<std::string> EnvironmentWith(const std::map<std::string, std::string>& changes);

// Starts `command` (looked up on the path unless it names a file) in that
// environment with these file actions (none: null); -1 when it cannot.
pid_t Spawn(const std::vector<std::string>& command, const std::map<std::string, std::string>& changes,
            const posix_spawn_file_actions_t* actions);

// Runs `command` to its end; true when it exited with 0.
bool Run(const std::vector<std::string>& command);

// Ends a process with SIGTERM and reaps it; `pid` becomes -1.
void Terminate(pid_t& pid);

// Starts Xvfb with one screen of this geometry on a display number it
// picks itself (tests running side by side never share one) and returns
// the display's name; throws when it does not start.
std::string StartXvfb(const std::string& screen, pid_t& pid);

}  // namespace kapplay::test
