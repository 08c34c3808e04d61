/*
 * Runs a child program with its standard input and output on two pipes and exchanges text lines
 * with it. Send writes to one pipe; Line collects bytes from the other in pending_ until a whole
 * line is there. End closes both pipes and reaps the child, by force if need be, unless Release
 * has given the process away. A descriptor or pid of -1 means already closed or given up, so End
 * may be called again.
 */
#include "LineChannel.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "Spawn.h"

namespace kapplay::test {

LineChannel::LineChannel(const std::vector<std::string>& command, const std::map<std::string, std::string>& changes) {
    int input[2], output[2];
    if (pipe(input) != 0) throw std::runtime_error("pipe");
    if (pipe(output) != 0) {
        close(input[0]);
        close(input[1]);
        throw std::runtime_error("pipe");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    // A child that kept the write end of its own input would never see that input end.
    posix_spawn_file_actions_addclose(&actions, input[1]);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    pid_ = Spawn(command, changes, &actions);
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops the child's ends as well, or reading would not report the end of the
    // child's output.
    close(input[0]);
    close(output[1]);
    in_ = input[1];
    out_ = output[0];
    // A program that has gone makes a write fail, not end the test.
    signal(SIGPIPE, SIG_IGN);
    // The destructor does not run when a constructor throws, so the pipes are closed here.
    if (pid_ <= 0) {
        close(in_);
        close(out_);
        throw std::runtime_error("cannot start " + (command.empty() ? std::string() : command[0]));
    }
}

LineChannel::~LineChannel() { End(0); }

bool LineChannel::Send(const std::string& line) {
    const std::string text = line + "\n";
    // A partial write also counts as failure.
    return in_ >= 0 && write(in_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

std::optional<std::string> LineChannel::Line(int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // One read may bring several lines: from "a\nb" this returns "a" and keeps "b" for a later
        // call.
        const size_t newline = pending_.find('\n');
        if (newline != std::string::npos) {
            std::string line = pending_.substr(0, newline);
            pending_.erase(0, newline + 1);
            return line;
        }
        // Recomputed each round, so output arriving in pieces cannot extend the deadline. It is
        // held at 0 or above because poll waits without limit on a negative timeout.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        pollfd wait{out_, POLLIN, 0};
        if (out_ < 0 || poll(&wait, 1, static_cast<int>(std::max<long long>(left.count(), 0))) <= 0) return std::nullopt;
        char buffer[512];
        const ssize_t got = read(out_, buffer, sizeof buffer);
        if (got <= 0) return std::nullopt;
        pending_.append(buffer, static_cast<size_t>(got));
    }
}

void LineChannel::CloseInput() {
    if (in_ >= 0) close(in_);
    in_ = -1;
}

void LineChannel::End(int graceMs) {
    CloseInput();
    if (out_ >= 0) close(out_);
    out_ = -1;
    if (pid_ <= 0) return;
    bool ended = false;
    // With a grace of 0 the loop is skipped and the child is killed at once; 25 allows three
    // checks.
    for (int waited = 0; !ended && waited < graceMs; waited += 10) {
        ended = waitpid(pid_, nullptr, WNOHANG) == pid_;
        if (!ended) usleep(10000);
    }
    if (!ended) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
}

// Clearing pid_ makes End skip the kill and the wait; the pipes are still closed.
pid_t LineChannel::Release() {
    const pid_t pid = pid_;
    pid_ = -1;
    return pid;
}

}  // namespace kapplay::test
