#include "HostProcess.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <stdexcept>

#include "kapui.h"

extern char** environ;

namespace desktop {
namespace {

// Long enough for a loaded machine; a host that says nothing in this time
// has hung.
constexpr int kAnswerTimeoutMs = 30000;

}  // namespace

HostProcess::HostProcess(const std::string& display) {
    int input[2], output[2];
    if (pipe(input) != 0 || pipe(output) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, input[1]);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        if (text.rfind("DISPLAY=", 0) != 0 && text.rfind("QT_QPA_PLATFORM=", 0) != 0) environment.push_back(text);
    }
    environment.push_back("DISPLAY=" + display);
    environment.push_back("QT_QPA_PLATFORM=xcb");
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = KAPUI_DESKTOP_HOST, library = KAPUI_LIBRARY_PATH;
    char* argv[] = {program.data(), library.data(), nullptr};
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv, envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(input[0]);
    close(output[1]);
    in_ = input[1];
    out_ = output[0];
    signal(SIGPIPE, SIG_IGN);
    if (pid_ <= 0) throw std::runtime_error("cannot start the desktop host");
}

HostProcess::~HostProcess() {
    if (in_ >= 0) close(in_);
    if (out_ >= 0) close(out_);
    if (pid_ > 0) {
        // Closing the input ends the host between two loop turns; one held
        // in a dialog's loop is ended.
        for (int i = 0; i < 200 && waitpid(pid_, nullptr, WNOHANG) != pid_; ++i) usleep(10000);
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

std::string HostProcess::Ask(const std::string& command) {
    const std::string line = command + "\n";
    if (write(in_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return "";
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerTimeoutMs);
    while (answers_.empty()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0 || !ReadFor(static_cast<int>(left.count()))) return "";
    }
    std::string answer = answers_.front();
    answers_.erase(answers_.begin());
    return answer;
}

void HostProcess::Read() {
    while (ReadFor(0)) {
    }
}

bool HostProcess::ReadFor(int timeoutMs) {
    pollfd wait{out_, POLLIN, 0};
    if (poll(&wait, 1, timeoutMs) <= 0) return false;
    char buffer[512];
    const ssize_t got = read(out_, buffer, sizeof buffer);
    if (got <= 0) return false;
    pending_.append(buffer, static_cast<size_t>(got));
    TakeLines();
    return true;
}

void HostProcess::TakeLines() {
    for (size_t newline; (newline = pending_.find('\n')) != std::string::npos;) {
        std::string line = pending_.substr(0, newline);
        pending_.erase(0, newline + 1);
        if (line.rfind("event ", 0) == 0)
            events_.push_back(line);
        else if (line == "quit")
            quit_ = true;
        else
            answers_.push_back(line);
    }
}

int HostProcess::Requests(int pause) const {
    int count = 0;
    for (const std::string& line : events_) {
        std::istringstream in(line);
        std::string word;
        long event = -1, item = -1, value = -1;
        in >> word >> event >> item >> value;
        if (event == KAPLIB_UI_EVENT_MENU && item == KAPLIB_UI_MENU_PAUSE && value == pause) ++count;
    }
    return count;
}

}  // namespace desktop
