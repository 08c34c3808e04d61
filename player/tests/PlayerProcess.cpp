/*
 * Runs the player as a child process, either to its end with RunPlayer or under a line channel
 * with PlayerProcess, which sends commands and reads answers. RunPlayer and Wait both finish in
 * ExitCode, which reaps the child and closes its message boxes, so that an error box cannot hold a
 * test up. PlayerEnvironment ties each run to the test's X server and temporary home, and
 * SaveFolder and FileText look at what the run left there.
 */
#include "PlayerProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "Spawn.h"
#include "XInput.h"

namespace kapplay::test {
namespace {

std::vector<std::string> Command(const std::vector<std::string>& args) {
    std::vector<std::string> command = {KAPPLAY_PATH};
    command.insert(command.end(), args.begin(), args.end());
    return command;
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
        // A window can vanish between the tree query and this one, so a failed query only skips
        // it.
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
    // Format 32 means the data is read as longs. With an empty event mask XSendEvent delivers to
    // the client that created the window, which is the player.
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
    // With a display the wait polls, and 0 means the child still runs. Without one it blocks and
    // does not return 0, so the loop body never runs with a null display.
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
    // The wait itself failed, for instance because the child had been reaped already.
    if (ended != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string DisplayOf(const std::map<std::string, std::string>& env) {
    const auto display = env.find("DISPLAY");
    return display != env.end() ? display->second : "";
}

}  // namespace

XServer::XServer() {
    name_ = StartXvfb("1280x1024x24", pid_);
    display_ = XOpenDisplay(name_.c_str());
    if (display_ == nullptr) {
        // The destructor does not run when a constructor throws, so the server has to be ended
        // here.
        Terminate(pid_);
        throw std::runtime_error("cannot connect to " + name_);
    }
    IgnoreVanishedWindows();
}

XServer::~XServer() { Stop(); }

void XServer::Stop() {
    // The connection is closed while the server still runs, because Xlib ends the whole process
    // when it meets a broken connection. The pointer is cleared so that the destructor's second
    // call does not close it again.
    if (display_ != nullptr) XCloseDisplay(display_);
    display_ = nullptr;
    Terminate(pid_);
}

TempHome::TempHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kapplay-test-XXXXXX").string();
    // mkdtemp fills in the X characters in place, so the pattern has to be a writable string, and
    // it holds the real path afterwards.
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
        // The name, a dash and eight more characters: for "game.nes" a folder name of 17
        // characters. The length check keeps out longer names that merely begin the same way.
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
    // The errors go to a file and not a pipe, which could fill up and block the child while
    // ExitCode waits for it.
    posix_spawn_file_actions_adddup2(&actions, errors, STDERR_FILENO);
    const pid_t pid = Spawn(Command(args), env, &actions);
    posix_spawn_file_actions_destroy(&actions);
    if (pid <= 0) throw std::runtime_error("cannot start kapplay");
    Result result;
    result.exitCode = ExitCode(pid, DisplayOf(env), boxScreenshot, &result.messageBox);
    // Opened anew by name, because the descriptor shares its position with the child's and stands
    // at the end of what was written.
    std::ifstream in(name);
    std::ostringstream text;
    text << in.rdbuf();
    result.errors = text.str();
    close(errors);
    unlink(name);
    return result;
}

PlayerProcess::PlayerProcess(const std::vector<std::string>& args, const std::map<std::string, std::string>& env)
    : channel_([&] {
          std::vector<std::string> all = {"--control"};
          all.insert(all.end(), args.begin(), args.end());
          return Command(all);
      }(),
               env),
      display_(DisplayOf(env)) {}

std::string PlayerProcess::Ask(const std::string& command) { return channel_.Send(command) ? Answer() : ""; }

std::string PlayerProcess::Answer() { return channel_.Line(kHangMs).value_or(""); }

bool PlayerProcess::Ended(int& exitCode) {
    int status = 0;
    const pid_t pid = channel_.Pid();
    // The check on pid matters: waitpid with 0 or a negative number would wait for other children.
    // Once the child is reaped the channel gives the pid up, so that it is not waited for twice.
    if (pid <= 0 || waitpid(pid, &status, WNOHANG) != pid) return false;
    channel_.Release();
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return true;
}

void PlayerProcess::Signal(int signal) {
    // kill with 0 or -1 would reach the test's own process group or every process it may signal.
    if (channel_.Pid() > 0) kill(channel_.Pid(), signal);
}

int PlayerProcess::Wait() {
    // Closed before the wait, since a player still listening for commands would otherwise not end.
    // Release then hands the pid to ExitCode, which does the reaping.
    channel_.CloseInput();
    return ExitCode(channel_.Release(), display_);
}

}  // namespace kapplay::test
