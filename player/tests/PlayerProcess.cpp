#include "PlayerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "XInput.h"

extern char** environ;

namespace kapplay::test {
namespace {

// Long enough for a loaded machine; a player that says nothing in this time
// has hung.
constexpr int kAnswerTimeoutMs = 30000;

std::vector<std::string> Environment(const std::map<std::string, std::string>& extra) {
    std::map<std::string, std::string> all;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const size_t equals = text.find('=');
        if (equals != std::string::npos) all[text.substr(0, equals)] = text.substr(equals + 1);
    }
    for (const auto& [name, value] : extra) {
        if (value.empty())
            all.erase(name);
        else
            all[name] = value;
    }
    std::vector<std::string> list;
    for (const auto& [name, value] : all) list.push_back(name + "=" + value);
    return list;
}

pid_t Spawn(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
            posix_spawn_file_actions_t* actions) {
    std::vector<std::string> command = {KAPPLAY_PATH};
    command.insert(command.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : command) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment = Environment(env);
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    pid_t pid;
    if (posix_spawn(&pid, KAPPLAY_PATH, actions, nullptr, argv.data(), envp.data()) != 0)
        throw std::runtime_error("cannot start kapplay");
    return pid;
}

// A top-level window titled "kapplay" that is shown: the player's message
// box. 0 when there is none.
Window MessageBox(Display* display) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) return 0;
    for (unsigned i = 0; i < count && found == 0; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) != 0 && attributes.map_state == IsViewable &&
            TitleOf(display, children[i]) == "kapplay")
            found = children[i];
    }
    if (children != nullptr) XFree(children);
    return found;
}

// Closes the box as a window manager's close button does.
void CloseWindow(Display* display, Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

// Waits for the end of `pid`, closing its message boxes on `displayName`
// meanwhile (after a picture of the first one to `boxScreenshot`); whether
// there was a box.
int ExitCode(pid_t pid, const std::string& displayName = "", const std::string& boxScreenshot = "",
             bool* box = nullptr) {
    Display* display = displayName.empty() ? nullptr : XOpenDisplay(displayName.c_str());
    int status = 0;
    bool shown = false;
    pid_t ended = 0;
    while ((ended = waitpid(pid, &status, display != nullptr ? WNOHANG : 0)) == 0) {
        if (const Window window = MessageBox(display); window != 0) {
            // Drawn on its first exposure.
            usleep(300000);
            if (!shown && !boxScreenshot.empty()) ScreenToPng(display, boxScreenshot);
            shown = true;
            CloseWindow(display, window);
        }
        usleep(20000);
    }
    if (display != nullptr) XCloseDisplay(display);
    if (box != nullptr) *box = shown;
    if (ended != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string DisplayOf(const std::map<std::string, std::string>& env) {
    const auto display = env.find("DISPLAY");
    return display != env.end() ? display->second : "";
}

// The test's lookups walk the player's windows while the toolkit opens and
// closes them: a window gone between two requests makes that lookup come
// up empty, and the next try sees what is there. Xlib's own handler would
// end the test's process.
int IgnoreVanishedWindow(Display*, XErrorEvent*) { return 0; }

}  // namespace

XServer::XServer() {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe");
    const std::string fd = std::to_string(fds[1]);
    std::vector<std::string> command = {"Xvfb", "-displayfd", fd, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"};
    std::vector<char*> argv;
    for (std::string& arg : command) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string number;
    char c;
    pollfd wait{fds[0], POLLIN, 0};
    while (pid_ > 0 && poll(&wait, 1, kAnswerTimeoutMs) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) throw std::runtime_error("Xvfb did not start");
    name_ = ":" + number;
    display_ = XOpenDisplay(name_.c_str());
    if (display_ == nullptr) throw std::runtime_error("cannot connect to " + name_);
    XSetErrorHandler(IgnoreVanishedWindow);
}

XServer::~XServer() { Stop(); }

void XServer::Stop() {
    if (display_ != nullptr) XCloseDisplay(display_);
    display_ = nullptr;
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
}

TempHome::TempHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kapplay-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    path_ = pattern;
}

TempHome::~TempHome() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string SaveFolder(const std::string& home, const std::string& name) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(home + "/data/kapplay", ignored)) {
        const std::string file = entry.path().filename().string();
        if (file.size() == name.size() + 9 && file.compare(0, name.size() + 1, name + "-") == 0)
            return entry.path().string();
    }
    return "";
}

std::map<std::string, std::string> PlayerEnvironment(const XServer& x, const TempHome& home) {
    // Under the leak checker the player's standard error holds its own
    // messages only.
    const char* leaks = std::getenv("LSAN_OPTIONS");
    return {{"LSAN_OPTIONS", leaks != nullptr ? std::string(leaks) + ":print_suppressions=0" : ""},
            {"DISPLAY", x.Name()},
            {"SDL_AUDIODRIVER", "dummy"},
            {"XDG_CONFIG_HOME", home.Path() + "/config"},
            {"XDG_DATA_HOME", home.Path() + "/data"},
            {"HOME", home.Path()},
            {"QT_QPA_PLATFORM", "xcb"}};
}

Result RunPlayer(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
                 const std::string& boxScreenshot) {
    char name[] = "/tmp/kapplay-stderr-XXXXXX";
    const int errors = mkstemp(name);
    if (errors < 0) throw std::runtime_error("mkstemp");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, errors, STDERR_FILENO);
    const pid_t pid = Spawn(args, env, &actions);
    posix_spawn_file_actions_destroy(&actions);
    Result result;
    result.exitCode = ExitCode(pid, DisplayOf(env), boxScreenshot, &result.messageBox);
    std::ifstream in(name);
    std::ostringstream text;
    text << in.rdbuf();
    result.errors = text.str();
    close(errors);
    unlink(name);
    return result;
}

PlayerProcess::PlayerProcess(const std::vector<std::string>& args, const std::map<std::string, std::string>& env) {
    int input[2], output[2];
    if (pipe(input) != 0 || pipe(output) != 0) throw std::runtime_error("pipe");
    std::vector<std::string> all = {"--control"};
    all.insert(all.end(), args.begin(), args.end());
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, input[1]);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    pid_ = Spawn(all, env, &actions);
    display_ = DisplayOf(env);
    posix_spawn_file_actions_destroy(&actions);
    close(input[0]);
    close(output[1]);
    in_ = input[1];
    out_ = output[0];
    signal(SIGPIPE, SIG_IGN);
}

PlayerProcess::~PlayerProcess() {
    if (in_ >= 0) close(in_);
    if (out_ >= 0) close(out_);
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

std::string PlayerProcess::Ask(const std::string& command) {
    const std::string line = command + "\n";
    if (write(in_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return "";
    return Answer();
}

std::string PlayerProcess::Answer() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerTimeoutMs);
    for (;;) {
        const size_t newline = pending_.find('\n');
        if (newline != std::string::npos) {
            std::string answer = pending_.substr(0, newline);
            pending_.erase(0, newline + 1);
            return answer;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        pollfd wait{out_, POLLIN, 0};
        if (left.count() <= 0 || poll(&wait, 1, static_cast<int>(left.count())) <= 0) return "";
        char buffer[256];
        const ssize_t got = read(out_, buffer, sizeof buffer);
        if (got <= 0) return "";
        pending_.append(buffer, static_cast<size_t>(got));
    }
}

bool PlayerProcess::Ended(int& exitCode) {
    int status = 0;
    if (pid_ <= 0 || waitpid(pid_, &status, WNOHANG) != pid_) return false;
    pid_ = -1;
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return true;
}

void PlayerProcess::Signal(int signal) {
    if (pid_ > 0) kill(pid_, signal);
}

int PlayerProcess::Wait() {
    close(in_);
    in_ = -1;
    const int code = ExitCode(pid_, display_);
    pid_ = -1;
    return code;
}

}  // namespace kapplay::test
