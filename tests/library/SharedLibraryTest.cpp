// The shipped library as a host sees it: loaded with kapui_load.h, driven only
// through its seven exports.
#include <elf.h>
#include <fcntl.h>
#include <poll.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../ProcessMemory.h"
#include "Cp932Cases.h"
#include "kapmsg.h"
#include "kapui_load.h"

namespace {

// The names of the functions that an ELF shared object defines in its
// dynamic symbol table.
std::set<std::string> DefinedDynamicFunctions(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<char> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::set<std::string> names;
    if (data.size() < sizeof(Elf64_Ehdr)) return names;
    Elf64_Ehdr header;
    std::memcpy(&header, data.data(), sizeof header);
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    std::memcpy(sections.data(), data.data() + header.e_shoff, header.e_shnum * sizeof(Elf64_Shdr));
    for (const Elf64_Shdr& section : sections) {
        if (section.sh_type != SHT_DYNSYM) continue;
        const char* strings = data.data() + sections[section.sh_link].sh_offset;
        for (size_t i = 0; i < section.sh_size / sizeof(Elf64_Sym); ++i) {
            Elf64_Sym sym;
            std::memcpy(&sym, data.data() + section.sh_offset + i * sizeof(Elf64_Sym), sizeof sym);
            if (ELF64_ST_TYPE(sym.st_info) == STT_FUNC && sym.st_shndx != SHN_UNDEF) names.insert(strings + sym.st_name);
        }
    }
    return names;
}

// The library as kapui_load.h loads it, for the length of a test.
struct Library : KAPUI_LOADER {
    Library() : KAPUI_LOADER{} { KapUiLoad(this, KAPUI_LIBRARY_PATH); }
    ~Library() { KapUiUnload(this); }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
};

std::vector<intptr_t> received;

KAPLIB_RESULT Record(KAPLIB_UI_EVENT event, void* a1, void* a2, void*, void*) {
    received.push_back(event);
    received.push_back(reinterpret_cast<intptr_t>(a1));
    received.push_back(reinterpret_cast<intptr_t>(a2));
    return KAPLIB_RESULT_SUCCESS;
}

TEST(SharedLibraryTest, ExportsExactlyTheSevenFunctions) {
    const std::set<std::string> expected = {"KAPUI_GetVersion",      "KAPUI_Init",           "KAPUI_Term",
                                            "KAPUI_AttachEventFunc", "KAPUI_DetachEventFunc", "KAPUI_GetConfig",
                                            "KAPUI_SetConfig"};
    EXPECT_EQ(DefinedDynamicFunctions(KAPUI_LIBRARY_PATH), expected);
}

TEST(SharedLibraryTest, HostDrivesTheLibraryThroughTheExports) {
    Library lib;
    ASSERT_NE(lib.Handle, nullptr) << lib.Error;
    auto getVersion = lib.GetVersion;
    auto init = lib.Init;
    auto term = lib.Term;
    auto attach = lib.AttachEventFunc;
    auto getConfig = lib.GetConfig;
    auto setConfig = lib.SetConfig;

    EXPECT_EQ(getVersion(), 1u);
    for (int slot = 0; slot < 9; ++slot) ASSERT_EQ(attach(static_cast<KAPLIB_UI_EVENT>(slot), Record), KAPLIB_RESULT_SUCCESS);
    ASSERT_EQ(init(), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(init(), KAPLIB_RESULT_FAILURE);

    auto arg = [](intptr_t v) { return reinterpret_cast<void*>(v); };
    // "ゲーム" in code page 932.
    char title[] = "\x83\x51\x81\x5B\x83\x80";
    EXPECT_EQ(setConfig(KAPLIB_UI_CONFIG_WINDOW, arg(KAPLIB_UI_WINDOW_TITLE), title, nullptr), KAPLIB_RESULT_SUCCESS);
    received.clear();
    EXPECT_EQ(setConfig(KAPLIB_UI_CONFIG_WINDOW, arg(KAPLIB_UI_WINDOW_GAME_SIZE), arg(320), arg(200)),
              KAPLIB_RESULT_SUCCESS);
    // The resize notification arrived inside the call.
    ASSERT_GE(received.size(), 3u);
    EXPECT_EQ(received[0], KAPLIB_UI_EVENT_WINDOW);
    EXPECT_EQ(received[1], KAPLIB_UI_WINDOW_EVENT_RESIZED);

    EXPECT_EQ(setConfig(KAPLIB_UI_CONFIG_WINDOW, arg(KAPLIB_UI_WINDOW_SHOW), nullptr, nullptr), KAPLIB_RESULT_SUCCESS);
    uintptr_t handle = 0;
    ASSERT_EQ(getConfig(KAPLIB_UI_CONFIG_WINDOW, arg(KAPLIB_UI_WINDOW_HANDLE), &handle, nullptr),
              KAPLIB_RESULT_SUCCESS);
    EXPECT_NE(handle, 0u);
    int32_t rect[4] = {-1, -1, -1, -1};
    ASSERT_EQ(getConfig(KAPLIB_UI_CONFIG_WINDOW, arg(KAPLIB_UI_WINDOW_GAME_RECT), rect, nullptr),
              KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(rect[0], 0);
    EXPECT_EQ(rect[2], 320);
    EXPECT_EQ(rect[3] - rect[1], 200);

    char path[16];
    EXPECT_EQ(getConfig(KAPLIB_UI_CONFIG_MISC, arg(KAPLIB_UI_MISC_SCREENCAPTURE_PATH), path, arg(sizeof path)),
              KAPLIB_RESULT_SUCCESS);
    EXPECT_STREQ(path, "");

    EXPECT_EQ(term(), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(getConfig(KAPLIB_UI_CONFIG_WINDOW, arg(KAPLIB_UI_WINDOW_HANDLE), &handle, nullptr),
              KAPLIB_RESULT_FAILURE);
    EXPECT_EQ(term(), KAPLIB_RESULT_SUCCESS);
}

// The zoom and full-screen commands as an outside host uses them: it finds
// them by trying, and the window takes the size as for the user's choice
// that the host accepted, told through the resize notice only.
TEST(SharedLibraryTest, HostRestoresAZoomAndFullScreenThroughTheWindowCommands) {
    Library lib;
    ASSERT_NE(lib.Handle, nullptr) << lib.Error;
    auto init = lib.Init;
    auto term = lib.Term;
    auto attach = lib.AttachEventFunc;
    auto detach = lib.DetachEventFunc;
    auto getConfig = lib.GetConfig;
    auto setConfig = lib.SetConfig;
    auto arg = [](intptr_t v) { return reinterpret_cast<void*>(v); };
    auto window = [&](intptr_t sub, intptr_t value) {
        return setConfig(KAPLIB_UI_CONFIG_WINDOW, arg(sub), arg(value), nullptr);
    };
    auto mark = [&](KAPLIB_UI_MENU sub) {
        int32_t value = -1;
        EXPECT_EQ(getConfig(KAPLIB_UI_CONFIG_MENU, arg(sub), &value, nullptr), KAPLIB_RESULT_SUCCESS);
        return value;
    };
    auto gameView = [&] {
        int32_t rect[4] = {0, 0, 0, 0};
        EXPECT_EQ(getConfig(KAPLIB_UI_CONFIG_WINDOW, arg(KAPLIB_UI_WINDOW_GAME_RECT), rect, nullptr),
                  KAPLIB_RESULT_SUCCESS);
        return std::vector<int>{rect[2] - rect[0], rect[3] - rect[1]};
    };
    for (int slot = 0; slot < 9; ++slot) ASSERT_EQ(attach(static_cast<KAPLIB_UI_EVENT>(slot), Record), KAPLIB_RESULT_SUCCESS);
    ASSERT_EQ(init(), KAPLIB_RESULT_SUCCESS);
    ASSERT_EQ(window(KAPLIB_UI_WINDOW_GAME_SIZE, 640), KAPLIB_RESULT_FAILURE);
    ASSERT_EQ(setConfig(KAPLIB_UI_CONFIG_WINDOW, arg(KAPLIB_UI_WINDOW_GAME_SIZE), arg(640), arg(400)),
              KAPLIB_RESULT_SUCCESS);
    ASSERT_EQ(window(KAPLIB_UI_WINDOW_SHOW, 0), KAPLIB_RESULT_SUCCESS);
    received.clear();

    ASSERT_EQ(window(KAPLIB_UI_WINDOW_APPLY_ZOOM, KAPLIB_UI_MENU_WINDOW_TYPE_SVGA), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(received, (std::vector<intptr_t>{KAPLIB_UI_EVENT_WINDOW, KAPLIB_UI_WINDOW_EVENT_RESIZED, 0}));
    EXPECT_EQ(gameView(), (std::vector<int>{800, 500}));
    EXPECT_EQ(mark(KAPLIB_UI_MENU_WINDOW), KAPLIB_UI_MENU_WINDOW_TYPE_SVGA);

    received.clear();
    ASSERT_EQ(window(KAPLIB_UI_WINDOW_APPLY_FULLSCREEN, 1), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(mark(KAPLIB_UI_MENU_FULLSCREEN), 1);
    // Each event as (code, first argument): resize and move notices only.
    std::set<std::pair<intptr_t, intptr_t>> events;
    for (size_t i = 0; i + 2 < received.size(); i += 3) events.insert({received[i], received[i + 1]});
    EXPECT_EQ(events, (std::set<std::pair<intptr_t, intptr_t>>{
                          {KAPLIB_UI_EVENT_WINDOW, KAPLIB_UI_WINDOW_EVENT_MOVED},
                          {KAPLIB_UI_EVENT_WINDOW, KAPLIB_UI_WINDOW_EVENT_RESIZED}}));

    // Back to the window at the zoom it had, also with the menu slot empty.
    ASSERT_EQ(detach(KAPLIB_UI_EVENT_MENU), KAPLIB_RESULT_SUCCESS);
    ASSERT_EQ(window(KAPLIB_UI_WINDOW_APPLY_FULLSCREEN, 0), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(mark(KAPLIB_UI_MENU_FULLSCREEN), 0);
    EXPECT_EQ(mark(KAPLIB_UI_MENU_WINDOW), KAPLIB_UI_MENU_WINDOW_TYPE_SVGA);
    EXPECT_EQ(gameView(), (std::vector<int>{800, 500}));

    // Values out of range fail and change nothing; the menu setter still
    // moves the mark only.
    EXPECT_EQ(window(KAPLIB_UI_WINDOW_APPLY_ZOOM, 3), KAPLIB_RESULT_FAILURE);
    EXPECT_EQ(window(KAPLIB_UI_WINDOW_APPLY_FULLSCREEN, 2), KAPLIB_RESULT_FAILURE);
    EXPECT_EQ(window(KAPLIB_UI_WINDOW_KEYBOARD_REACH + 1, 0), KAPLIB_RESULT_FAILURE);
    EXPECT_EQ(setConfig(KAPLIB_UI_CONFIG_MENU, arg(KAPLIB_UI_MENU_WINDOW), arg(KAPLIB_UI_MENU_WINDOW_TYPE_XGA), nullptr),
              KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(gameView(), (std::vector<int>{800, 500}));
    EXPECT_EQ(term(), KAPLIB_RESULT_SUCCESS);
    for (int slot = 0; slot < 9; ++slot) detach(static_cast<KAPLIB_UI_EVENT>(slot));
}


#ifdef KAPUI_INIT_HOST

// What the environment says about displays, platforms and scales; each
// start below sets its own.
const char* const kDisplayVariables[] = {"DISPLAY",
                                         "WAYLAND_DISPLAY",
                                         "WAYLAND_SOCKET",
                                         "QT_QPA_PLATFORM",
                                         "XDG_SESSION_TYPE",
                                         "XAUTHORITY",
                                         "QT_SCALE_FACTOR",
                                         "QT_SCREEN_SCALE_FACTORS",
                                         "QT_ENABLE_HIGHDPI_SCALING",
                                         "QT_SCALE_FACTOR_ROUNDING_POLICY"};

std::vector<std::string> EnvironmentWith(const std::vector<std::string>& settings) {
    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        if (std::find(std::begin(kDisplayVariables), std::end(kDisplayVariables), name) != std::end(kDisplayVariables))
            continue;
        // The leak checker's list of suppressions is its own output, not the library's.
        env.push_back(name == "LSAN_OPTIONS" ? text + ":print_suppressions=0" : text);
    }
    env.insert(env.end(), settings.begin(), settings.end());
    return env;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

std::string Contents(FILE* file) {
    std::string text;
    std::rewind(file);
    for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
    std::fclose(file);
    return text;
}

struct Output {
    std::string out;
    std::string err;
    int status = 0;
};

// Runs a program with exactly this environment; everything is prepared
// before the fork.
Output RunProgram(std::vector<std::string> args, std::vector<std::string> env) {
    std::vector<char*> argv = Pointers(args);
    std::vector<char*> envp = Pointers(env);
    FILE* out = std::tmpfile();
    FILE* err = std::tmpfile();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fileno(out), STDOUT_FILENO);
        dup2(fileno(err), STDERR_FILENO);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    Output output{Contents(out), Contents(err), status};
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) output.err += "exit status " + std::to_string(status);
    return output;
}

// An X server of the test's own on a free display; a refusing one takes
// only clients with a cookie that nobody has.
class VirtualDisplay {
public:
    explicit VirtualDisplay(bool refusing, std::string screen = "800x600x24") : screen_(std::move(screen)) {
        if (refusing) WriteUnknownCookie();
        Start(refusing);
    }
    ~VirtualDisplay() {
        Stop();
        if (!cookie_.empty()) std::remove(cookie_.c_str());
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // Empty when no server started.
    const std::string& Name() const { return name_; }
    // The server dies as a crashed one does, with every connection.
    void Kill() {
        if (pid_ > 0) kill(pid_, SIGKILL);
        Stop();
    }

private:
    // The server picks a free display number itself and names it on a pipe
    // once it takes connections.
    void Start(bool refusing) {
        int pipeFds[2];
        if (pipe2(pipeFds, O_CLOEXEC) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            fcntl(pipeFds[1], F_SETFD, 0);
            const std::string fd = std::to_string(pipeFds[1]);
            // As a desktop's server, it does not reset when its last client leaves.
            std::vector<const char*> args = {"Xvfb",     "-displayfd", fd.c_str(), "-nolisten", "tcp",
                                             "-noreset", "-screen",    "0",        screen_.c_str()};
            if (refusing) args.insert(args.end(), {"-auth", cookie_.c_str()});
            args.push_back(nullptr);
            execvp(args[0], const_cast<char**>(args.data()));
            _exit(127);
        }
        close(pipeFds[1]);
        std::string number;
        pollfd ready{pipeFds[0], POLLIN, 0};
        for (char c = 0; pid_ > 0 && poll(&ready, 1, 30000) > 0 && read(pipeFds[0], &c, 1) == 1 && c != '\n';)
            number += c;
        close(pipeFds[0]);
        if (number.empty())
            Stop();
        else
            name_ = ":" + number;
    }

    void Stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
    }

    void WriteUnknownCookie() {
        char path[] = "/tmp/kapui-cookie-XXXXXX";
        const int fd = mkstemp(path);
        if (fd < 0) return;
        close(fd);
        cookie_ = path;
        // One Xauthority entry: family, address, display number, then the
        // MIT-MAGIC-COOKIE-1 itself, each text led by its 16-bit length.
        std::string entry;
        auto field = [&entry](const std::string& text) {
            entry += static_cast<char>(text.size() >> 8);
            entry += static_cast<char>(text.size() & 0xFF);
            entry += text;
        };
        entry += "\x01";
        entry += '\0';
        field("nowhere");
        field("0");
        field("MIT-MAGIC-COOKIE-1");
        std::random_device random;
        std::string secret;
        for (int i = 0; i < 16; ++i) secret += static_cast<char>(random());
        field(secret);
        std::ofstream(cookie_, std::ios::binary) << entry;
    }

    std::string screen_;
    pid_t pid_ = -1;
    std::string name_;
    std::string cookie_;
};

// A display number far from the ones X servers take first, with no server.
std::string UnservedDisplay() {
    for (int n = 6000;; ++n) {
        const std::string number = std::to_string(n);
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + number) && !std::filesystem::exists("/tmp/.X" + number + "-lock"))
            return ":" + number;
    }
}

TEST(SharedLibraryTest, WithoutAUsableDisplayInitFailsSilentlyAndALaterInitWorks) {
    VirtualDisplay served(false);
    VirtualDisplay refusing(true);
    ASSERT_FALSE(served.Name().empty()) << "Xvfb did not start";
    ASSERT_FALSE(refusing.Name().empty()) << "Xvfb did not start";
    char runtime[] = "/tmp/kapui-runtime-XXXXXX";
    ASSERT_NE(mkdtemp(runtime), nullptr);
    const std::string noCompositor = std::string("XDG_RUNTIME_DIR=") + runtime;
    const std::string display = "DISPLAY=" + served.Name();

    // A start prints its result, and after a success where the window is.
    struct Case {
        const char* what;
        std::vector<std::string> env;
        std::vector<std::string> later;
        const char* starts;
    };
    const Case cases[] = {
        {"no display at all", {}, {"QT_QPA_PLATFORM=offscreen"}, "1 0/other"},
        {"a display nobody serves", {"DISPLAY=" + UnservedDisplay()}, {display}, "1 0/x11"},
        {"a display that refuses the host", {"DISPLAY=" + refusing.Name(), "XAUTHORITY=/dev/null"}, {display},
         "1 0/x11"},
        {"xcb chosen by the host, no display", {"QT_QPA_PLATFORM=xcb"}, {}, "1"},
        {"Wayland chosen by the host, no compositor",
         {"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=wayland-0", noCompositor, display},
         {},
         "1"},
        {"the host's list falls back to xcb", {"QT_QPA_PLATFORM=wayland;xcb", noCompositor, display}, {}, "0/x11"},
        {"a Wayland desktop with XWayland",
         {"XDG_SESSION_TYPE=wayland", "WAYLAND_DISPLAY=wayland-0", noCompositor, display},
         {},
         "0/x11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = {KAPUI_INIT_HOST, KAPUI_LIBRARY_PATH};
        args.insert(args.end(), c.later.begin(), c.later.end());
        const Output output = RunProgram(args, EnvironmentWith(c.env));
        EXPECT_EQ(output.out, std::string(c.starts) + "\n");
        EXPECT_EQ(output.err, "");
    }
    rmdir(runtime);
}

#ifdef KAPUI_SCALE_HOST

// What the scale host printed: each line's first word and its numbers.
std::map<std::string, std::vector<int>> Facts(const std::string& text) {
    std::map<std::string, std::vector<int>> facts;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string name;
        words >> name;
        // The second rectangle is the one in full screen.
        if (facts.count("fullscreen") != 0) name = "fullscreen " + name;
        for (int n; words >> n;) facts[name].push_back(n);
    }
    return facts;
}

// The host draws into the native window in its pixels, whatever scale the
// desktop gives the library's widgets: the game rectangle spans the
// window's width between the menu bar and the status strip, and in full
// screen it is the game's aspect fitted into the whole screen.
TEST(SharedLibraryTest, TheGameRectangleIsInTheNativeWindowsPixelsAtEveryDesktopScale) {
    struct Case {
        const char* what;
        std::vector<std::string> env;
        const char* xftDpi;  // the desktop's DPI, or null
        double scale;
    };
    const Case cases[] = {
        {"no scale", {"QT_SCALE_FACTOR=1"}, nullptr, 1.0},
        {"QT_SCALE_FACTOR 1.5", {"QT_SCALE_FACTOR=1.5"}, nullptr, 1.5},
        {"QT_SCALE_FACTOR 2", {"QT_SCALE_FACTOR=2"}, nullptr, 2.0},
        {"a desktop of 144 DPI", {}, "144", 1.5},
        {"a desktop of 192 DPI", {}, "192", 2.0},
    };
    // A screen that both scales divide into whole logical pixels.
    const int screenWidth = 1800, screenHeight = 1200;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VirtualDisplay server(false, std::to_string(screenWidth) + "x" + std::to_string(screenHeight) + "x24");
        ASSERT_FALSE(server.Name().empty()) << "Xvfb did not start";
        std::vector<std::string> env = c.env;
        env.insert(env.end(), {"DISPLAY=" + server.Name(), "QT_QPA_PLATFORM=xcb"});
        std::vector<std::string> args = {KAPUI_SCALE_HOST, KAPUI_LIBRARY_PATH};
        if (c.xftDpi != nullptr) args.push_back(c.xftDpi);
        const Output output = RunProgram(args, EnvironmentWith(env));
        ASSERT_EQ(output.err, "") << output.out;
        auto facts = Facts(output.out);
        auto device = [&](int units) { return static_cast<int>(std::lround(units * c.scale)); };

        // The window of a 640 x 400 game at zoom 1, scaled by the desktop.
        const std::vector<int> window = facts["window"];
        const std::vector<int> rect = facts["rect"];
        const std::vector<int> black = facts["black"];
        ASSERT_EQ(window.size(), 2u);
        ASSERT_EQ(rect.size(), 4u);
        ASSERT_EQ(black.size(), 2u);
        EXPECT_EQ(window[0], device(640));
        EXPECT_EQ(rect[0], 0);
        EXPECT_EQ(rect[2], window[0]);
        EXPECT_EQ(rect[3] - rect[1], device(400));
        // Between the menu bar and the status strip as Qt painted them.
        EXPECT_EQ(rect[1], black[0]);
        EXPECT_EQ(rect[3], black[1]);

        EXPECT_EQ(facts["screen"], (std::vector<int>{screenWidth, screenHeight}));
        EXPECT_EQ(facts["fullscreen"], (std::vector<int>{screenWidth, screenHeight}));
        // 640 x 400 in 1800 x 1200: 1800 x 1125, margins of (1200 - 1125) / 2.
        EXPECT_EQ(facts["fullscreen rect"], (std::vector<int>{0, 37, 1800, 1163}));
    }
}

#endif

#ifdef KAPUI_CARELESS_HOST

std::vector<std::string> CarelessHost(std::initializer_list<std::string> args) {
    std::vector<std::string> all = {KAPUI_CARELESS_HOST, KAPUI_LIBRARY_PATH};
    all.insert(all.end(), args);
    return all;
}

std::vector<std::string> OnDisplay(const VirtualDisplay& display) {
    return EnvironmentWith({"DISPLAY=" + display.Name(), "QT_QPA_PLATFORM=xcb"});
}

std::string MarkerPath() {
    char path[] = "/tmp/kapui-marker-XXXXXX";
    const int fd = mkstemp(path);
    if (fd >= 0) close(fd);
    std::remove(path);
    return path;
}

std::string Slurp(const std::string& path) {
    std::ifstream file(path);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

TEST(SharedLibraryTest, ExportsCalledFromAnotherThreadFailAndChangeNothing) {
    // The second thread's calls are printed when they did not fail; the
    // host's own thread then still owns an intact library.
    const Output output = RunProgram(CarelessHost({"threads"}), EnvironmentWith({"QT_QPA_PLATFORM=offscreen"}));
    EXPECT_EQ(output.status, 0);
    EXPECT_EQ(output.out, "done\n");
}

TEST(SharedLibraryTest, AnotherThreadWaitsOnItsOwnQueueWithoutTouchingTheWindows) {
    const Output output = RunProgram(CarelessHost({"queue"}), EnvironmentWith({"QT_QPA_PLATFORM=offscreen"}));
    EXPECT_EQ(output.status, 0);
    const std::vector<std::string> expected = {
        "wait without a message: 0",
        "first message: 1 0x8001 7",
        "second message: 0 0x12",
        "peek after the quit: 0",
        "own post: 1 0x8005",
        "cpu while waiting: little",
        "posts to the worker: 1 1",
        // What was posted to the worker never reached the library's thread.
        "the library's queue kept: 0",
    };
    EXPECT_EQ(Lines(output.out), expected);
    EXPECT_EQ(output.err, "");
}

TEST(SharedLibraryTest, HostReturningFromMainWithoutTermExitsNormally) {
    VirtualDisplay display(false);
    ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
    const struct {
        const char* what;
        std::vector<std::string> env;
    } cases[] = {
        {"offscreen", EnvironmentWith({"QT_QPA_PLATFORM=offscreen"})},
        {"X11", OnDisplay(display)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string marker = MarkerPath();
        const Output output = RunProgram(CarelessHost({"no-term", marker}), c.env);
        EXPECT_TRUE(WIFEXITED(output.status) && WEXITSTATUS(output.status) == 0) << "status " << output.status;
        EXPECT_EQ(Slurp(marker), "exited");
        std::remove(marker.c_str());
    }
}

// A host whose X server dies under its shown window: Qt ends the process
// with status 1, and the host's exit handlers run to their end.
TEST(SharedLibraryTest, HostWhoseDisplayDiesEndsWithQtsStatusAndItsExitHandlers) {
    VirtualDisplay display(false);
    ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
    const std::string marker = MarkerPath();
    std::vector<std::string> args = CarelessHost({"lost-display", marker});
    std::vector<std::string> env = OnDisplay(display);
    std::vector<char*> argv = Pointers(args);
    std::vector<char*> envp = Pointers(env);
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(out[1]);
    std::string shown;
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n') shown += c;
    close(out[0]);
    ASSERT_EQ(shown, "shown");
    display.Kill();
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
    EXPECT_EQ(Slurp(marker), "exited");
    std::remove(marker.c_str());
}

// Init, show, Term over and over without the host's loop ever running: the
// windows go with Term, and nothing else stays behind. Under the sanitizers
// the resident set is theirs: the leak checker stands in for it, and a tenth
// of the cycles shows a file or a window left behind as well.
TEST(SharedLibraryTest, TermWithoutPumpingLeavesNothingBehind) {
    VirtualDisplay display(false);
    ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
    const int last = kSanitized ? 1000 : 10000;
    const int first = last / 10;
    const Output output =
        RunProgram(CarelessHost({"cycles", std::to_string(last), std::to_string(first)}), OnDisplay(display));
    ASSERT_EQ(output.status, 0) << output.err;
    struct Count {
        long resident = 0;
        int files = 0;
        int windows = 0;
    };
    std::map<int, Count> counts;
    for (const std::string& line : Lines(output.out)) {
        int cycle = 0;
        Count count;
        if (std::sscanf(line.c_str(), "%d %ld %d %d", &cycle, &count.resident, &count.files, &count.windows) == 4)
            counts[cycle] = count;
    }
    ASSERT_EQ(counts.count(first), 1u);
    ASSERT_EQ(counts.count(last), 1u);
    const Count& early = counts[first];
    const Count& late = counts[last];
    EXPECT_EQ(late.files, early.files);
    EXPECT_EQ(late.windows, early.windows);
    // A window's native window alone is more than this in 9,000 cycles.
    if (!kSanitized) {
        EXPECT_LT(late.resident - early.resident, 4 * 1024) << "kB";
    }
}

#endif

#ifdef KAPUI_KIT_HOST

// A C host loads the library with kapui_load.h: each loader says why it
// failed in its own words and keeps them, and what the host sets and reads
// under kapui.h's names is what the library holds.
TEST(SharedLibraryTest, TheLoaderSaysWhyAndTheNamedValuesHold) {
    const std::string missing = (std::filesystem::temp_directory_path() / "kapui-no-such-dir" / "libui.so").string();
    const Output output = RunProgram({KAPUI_KIT_HOST, KAPUI_LIBRARY_PATH, missing, KAPUI_LACKING_LIBRARY},
                                     EnvironmentWith({"QT_QPA_PLATFORM=offscreen"}));
    ASSERT_EQ(output.status, 0) << output.err;
    std::vector<std::string> lines;
    std::istringstream stream(output.out);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 11u) << output.out;
    EXPECT_EQ(lines[0].rfind("missing 0 " + missing + ": ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("No such file"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], std::string("lacking 0 ") + KAPUI_LACKING_LIBRARY + ": KAPUI_DetachEventFunc not found");
    EXPECT_EQ(lines[2], "cleared 1");
    EXPECT_EQ(lines[3], "library 1 ");
    EXPECT_EQ(lines[4], "kept 1");
    EXPECT_EQ(lines[5], "version 1");
    // 256 characters and the NUL, the guard byte after them untouched.
    EXPECT_EQ(lines[6], "midi 256 #");
    EXPECT_EQ(lines[7], "joypad 14");
    EXPECT_EQ(lines[8], "hotkey " + std::to_string(0x200 | 0x400 | 0x7B));
    int left = -1, top = -1, right = -1, bottom = -1;
    ASSERT_EQ(std::sscanf(lines[9].c_str(), "rect %d %d %d %d", &left, &top, &right, &bottom), 4) << lines[9];
    EXPECT_EQ(right - left, 320);
    EXPECT_EQ(bottom - top, 200);
    EXPECT_EQ(lines[10], "unloaded 1");
}

#endif

#ifdef KAPUI_TEXT_HOST

std::string Hex(const std::string& text) {
    if (text.empty()) return "-";
    std::string hex;
    char digits[3];
    for (unsigned char c : text) {
        std::snprintf(digits, sizeof digits, "%02X", c);
        hex += digits;
    }
    return hex;
}

// A C host converts with kapui_text.h, as the library does: what it gives
// the library comes back as it gave it, and what it reads is what the
// library holds. Its buffers are never overrun and never hold half a
// character.
TEST(SharedLibraryTest, AHostConvertsItsTextsAsTheLibraryDoes) {
    std::vector<std::string> args = {KAPUI_TEXT_HOST, KAPUI_LIBRARY_PATH};
    std::vector<std::string> expected;
    // An empty folder has a rule of its own in the channel.
    for (const Cp932Case& c : kCp932Encodings) {
        if (*c.utf8 == '\0') continue;
        args.push_back(std::string("u:") + c.utf8);
        expected.push_back("u " + Hex(c.cp932) + " " + Hex(c.cp932));
    }
    for (const Cp932Case& c : kCp932Decodings) {
        if (*c.cp932 == '\0') continue;
        args.push_back(std::string("c:") + c.cp932);
        expected.push_back("c " + Hex(c.utf8) + " " + Hex(c.utf8));
    }
    const Output output = RunProgram(args, EnvironmentWith({"QT_QPA_PLATFORM=offscreen"}));
    ASSERT_EQ(output.status, 0) << output.err;
    const std::vector<std::string> lines = Lines(output.out);
    ASSERT_EQ(lines.size(), expected.size() + 2) << output.out;
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << args[i + 2];
    // "ゲ" of "ゲーム" fits a 4-byte buffer; the return says 6 bytes were needed.
    EXPECT_EQ(lines[expected.size()], "fit 6 8351");
    EXPECT_EQ(lines[expected.size() + 1], "count " + std::to_string(std::strlen("ゲーム")));
}

#endif

#ifdef KAPUI_PAINT_HOST

// The lines of the paint host's output that start with this word, the word
// taken off.
std::vector<std::string> LinesOf(const std::string& text, const std::string& word) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        if (line.rfind(word + " ", 0) == 0 || line == word)
            lines.push_back(line.substr(std::min(line.size(), word.size() + 1)));
    return lines;
}

// One user's session twice: a host that asked for the paint notice draws
// its picture again on each one and keeps it after a menu closed and beside
// a dialog moved aside, while the library's own loop runs; a host that asked
// for nothing receives the very same events without a single notice.
TEST(SharedLibraryTest, PaintNoticeKeepsTheHostsPictureAndAHostThatNeverAskedSeesNoChange) {
    std::map<std::string, std::string> outputs;
    for (const char* mode : {"notice", "plain"}) {
        SCOPED_TRACE(mode);
        VirtualDisplay server(false, "1600x1000x24");
        ASSERT_FALSE(server.Name().empty()) << "Xvfb did not start";
        const Output output = RunProgram({KAPUI_PAINT_HOST, KAPUI_LIBRARY_PATH, mode},
                                         EnvironmentWith({"DISPLAY=" + server.Name(), "QT_QPA_PLATFORM=xcb"}));
        ASSERT_EQ(output.err, "") << output.out;
        ASSERT_EQ(LinesOf(output.out, "user"), (std::vector<std::string>{"0"})) << output.out;
        outputs[mode] = output.out;
    }
    EXPECT_EQ(LinesOf(outputs["notice"], "check"), (std::vector<std::string>{"menu 1", "dialog 1"}))
        << outputs["notice"];
    EXPECT_FALSE(LinesOf(outputs["notice"], "painted").empty());
    EXPECT_TRUE(LinesOf(outputs["plain"], "painted").empty()) << outputs["plain"];

    const std::vector<std::string> events = LinesOf(outputs["plain"], "event");
    EXPECT_EQ(LinesOf(outputs["notice"], "event"), events);
    // The session as the events tell it: the menu held the game, the
    // dialog told the capture keys off, the exit came last.
    const auto has = [&](const std::string& line) {
        return std::find(events.begin(), events.end(), line) != events.end();
    };
    EXPECT_TRUE(has("0 8 1")) << outputs["plain"];
    EXPECT_TRUE(has("4 8 2")) << outputs["plain"];
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "0 10 0");
}

#endif

#ifdef KAPUI_QUEUE_HOST

// The host's lines, one fact a line.
std::vector<std::string> QueueHost(const std::string& mode, const std::vector<std::string>& env) {
    const Output output = RunProgram({KAPUI_QUEUE_HOST, KAPUI_LIBRARY_PATH, mode}, EnvironmentWith(env));
    EXPECT_EQ(output.err, "");
    std::vector<std::string> lines;
    std::istringstream stream(output.out);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

// A loop whose every wait is 0, or to a deadline already passed, still has
// the windows take the user's keys; a deadline ends a wait, never early,
// and a message posted meanwhile ends it first.
TEST(SharedLibraryTest, WaitsKeepTheWindowsAliveAndEndAtTheirDeadline) {
    VirtualDisplay display(false);
    ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
    const std::vector<std::string> expected = {
        "full screen with waits of 0: 1",
        "back with waits to a past deadline: 2",
        "wait to a deadline: 0, ended before it: no",
        "wait ended by a message: 1, 0x8001",
    };
    EXPECT_EQ(QueueHost("waits", {"DISPLAY=" + display.Name(), "QT_QPA_PLATFORM=xcb"}), expected);
}

// Timer procedures run in the host's waits and in the library's modal
// loop of the exit question, where the host's own loop stands still: the
// procedure answers the question, and the quit follows.
TEST(SharedLibraryTest, TimerProceduresRunInTheLibrarysModalLoops) {
    VirtualDisplay display(false);
    ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
    const std::vector<std::string> expected = {
        "set on another thread: 0, without a procedure: 0, kill of none: 0",
        "set: 1",
        "ticks in the host's waits: yes",
        "set and killed inside a procedure: 1 1",
        "ticks with the question open: 3 or more, then 0x12",
        "kill: 1, again: 0",
        "ticks after the kill: 0",
    };
    EXPECT_EQ(QueueHost("timers", {"DISPLAY=" + display.Name(), "QT_QPA_PLATFORM=xcb"}), expected);
}

// The library's joystick table in the system's shapes: served from init to
// term on the library's thread only, the SDL pads on the ids the settings
// dialog gives them (a new pad takes the lowest free id), with their SDL
// instance ids.
TEST(SharedLibraryTest, JoystickTableGivesTheLibrarysPadsInTheSystemsShapes) {
    const std::vector<std::string> expected = {
        "before init: 0, 6",
        "no pads: 16, 165, 167",
        "id 0: Pad A, the expected instance, axes 6, buttons 16, pov 1",
        "id 1: Pad B, the expected instance, axes 2, buttons 4, pov 0",
        "id 2: 165",
        "pad A: 0, x 65535, y 0, buttons 0x4 (1 down), pov 9000",
        "x alone: x 65535, buttons 0xabababab",
        "bad record size: 165, null: 11",
        "system's record: 0, Pad A, instance left -7",
        "bad size: 165, null: 11",
        "after A went: id 0: 165",
        "id 0: Pad C, the expected instance, axes 6, buttons 16, pov 1",
        "id 1: Pad B, the expected instance, axes 2, buttons 4, pov 0",
        "another thread: 0, 6",
        "after term: 0, 6",
    };
    EXPECT_EQ(QueueHost("joysticks", {"QT_QPA_PLATFORM=offscreen"}), expected);
}

#endif

#endif

}  // namespace
