/*
 * Runs helper programs as child processes and reaps the ones it waits for. The functions build on
 * one another: the environment is merged first, the spawn call turns strings into the null-ended
 * pointer arrays that posix_spawnp takes, and the rest start a child through it and then wait for,
 * end or talk to that child. A pid of -1 stands for no process throughout.
 */
#include "Spawn.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

extern char** environ;

namespace kapplay::test {

std::vector<std::string> EnvironmentWith(const std::map<std::string, std::string>& changes) {
    std::map<std::string, std::string> all;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const size_t equals = text.find('=');
        // Splits at the first equals sign, so A=b=c gives the name A and the value b=c.
        if (equals != std::string::npos) all[text.substr(0, equals)] = text.substr(equals + 1);
    }
    for (const auto& [name, value] : changes) {
        if (value.empty())
            all.erase(name);
        else
            all[name] = value;
    }
    std::vector<std::string> list;
    for (const auto& [name, value] : all) list.push_back(name + "=" + value);
    return list;
}

pid_t Spawn(const std::vector<std::string>& command, const std::map<std::string, std::string>& changes,
            const posix_spawn_file_actions_t* actions) {
    // The pointers below point into these strings, so both string lists must stay alive and
    // unchanged until posix_spawnp returns.
    std::vector<std::string> args = command;
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment = EnvironmentWith(changes);
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (argv[0] == nullptr || posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), envp.data()) != 0) return -1;
    return pid;
}

bool Run(const std::vector<std::string>& command) {
    const pid_t pid = Spawn(command, {}, nullptr);
    int status = 0;
    // The pid is tested first because waitpid with -1 would wait for whichever child ends next. A
    // child killed by a signal counts as failed.
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Terminate(pid_t& pid) {
    // kill with 0 or -1 would signal a whole group of processes, this one's own group among them
    // for 0.
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

std::string StartXvfb(const std::string& screen, pid_t& pid) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp"}, {},
                &actions);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's copy of the write end closed, read reports the end of the pipe if Xvfb
    // exits without writing, instead of blocking.
    close(fds[1]);
    // Xvfb writes the display number to the descriptor once it listens.
    std::string number;
    char c;
    pollfd wait{fds[0], POLLIN, 0};
    while (pid > 0 && poll(&wait, 1, kHangMs) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
        Terminate(pid);
        throw std::runtime_error("Xvfb did not start");
    }
    return ":" + number;
}

}  // namespace kapplay::test
