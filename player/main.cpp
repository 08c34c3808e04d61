// kapplay: plays libretro cores in the window of the ui library, which is
// its whole user interface.
#include <X11/Xlib.h>
#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "Control.h"
#include "Core.h"
#include "CoreInfo.h"
#include "Files.h"
#include "Player.h"
#include "Signals.h"
#include "UiConnection.h"

namespace kapplay {

// Constants at namespace scope are private to their source file by default; extern makes these
// refer to the definitions elsewhere in the program.
extern const unsigned char kTestGame[];
extern const std::size_t kTestGameSize;

namespace {

// Exit codes, also in the usage text.
enum Exit : int {
    kOk = 0,
    kContentProblem = 1,  // missing, unreadable or empty content
    kUsage = 2,
    kCoreProblem = 3,     // no core for it, not a core, or the core refuses it
    kNoDisplay = 4,
    kLibraryProblem = 5,  // the ui library cannot be loaded or started
};

// An empty core means that one is chosen by the file's extension, and an empty content means the
// built-in test game. Run tells the cases apart by this emptiness alone.
struct Options {
    std::string core;
    std::string content;
    std::string library = KAPPLAY_UI_LIBRARY;
    bool control = false;
};

void Usage(std::ostream& out) {
    out << "usage: kapplay [--core CORE.so] [--lib LIBUI.so] [--control] [CONTENT]\n"
           "  Plays CONTENT (a game file) with a libretro core; without CONTENT the built-in\n"
           "  test game. Without --core the core is chosen by the file's extension from the\n"
           "  installed core descriptions (" KAPPLAY_CORE_INFO_DIR ").\n"
           "  --control  read commands on standard input (see the README)\n"
           "exit codes: 0 played, 1 content missing or unreadable, 2 usage, 3 no core, not a\n"
           "core or the core refused the content, 4 no X display, 5 the ui library failed\n";
}

// Gives nothing for a command line it cannot use, which main answers with the usage text and exit
// code 2. Arguments are taken from left to right, so --help ends the program at once unless an
// unusable argument came before it.
std::optional<Options> Parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            Usage(std::cout);
            std::exit(kOk);
        }
        if (arg == "--control") {
            options.control = true;
        } else if (arg == "--core" || arg == "--lib") {
            // The option needs a value after it. Whatever follows is taken as that value, even if
            // it begins with a dash, and ++i keeps the loop from reading it again.
            if (i + 1 >= argc) return std::nullopt;
            (arg == "--core" ? options.core : options.library) = argv[++i];
        } else if (arg.size() > 1 && arg[0] == '-') {
            return std::nullopt;
        } else if (options.content.empty()) {
            options.content = arg;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

// A variable that is set but empty counts as unset, as the XDG base directory rules ask for their
// variables.
std::string Environment(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : fallback;
}

// The largest game file read into memory, and the largest playlist: far
// beyond any cartridge, short of what freezes the player.
constexpr std::size_t kMaxContentSize = 512u << 20;
constexpr std::size_t kMaxPlaylistSize = 1u << 20;

// Checks that the content file can be read; false with a one-line reason.
// Only a regular file: a FIFO or a device would block or never end.
bool CheckContent(const std::string& path, Content& content, std::string& error) {
    struct stat status;
    if (stat(path.c_str(), &status) != 0) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    if (S_ISDIR(status.st_mode)) {
        error = path + " is a folder, not a game file";
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        error = path + " is not a game file (a pipe or a device)";
        return false;
    }
    if (const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); fd < 0) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    } else {
        close(fd);
    }
    if (status.st_size == 0) {
        error = path + " is empty";
        return false;
    }
    content.path = path;
    content.name = std::filesystem::path(path).filename().string();
    return true;
}

// A playlist (.m3u) names one disk image a line, relative to its own
// folder; every one must be there, or the core would fail at the first
// disk change, long after the start.
bool CheckPlaylist(const Content& content, std::string& error) {
    if (ExtensionOf(content.name) != "m3u") return true;
    std::vector<uint8_t> bytes;
    if (ReadWhole(content.path, kMaxPlaylistSize, bytes, error) != ReadResult::Read) return false;
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    const std::filesystem::path folder = std::filesystem::path(content.path).parent_path();
    std::string line;
    int images = 0;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::filesystem::path image = folder / line;
        struct stat status;
        std::string reason;
        if (stat(image.c_str(), &status) != 0 || (S_ISREG(status.st_mode) && !std::ifstream(image)))
            reason = std::strerror(errno);
        else if (!S_ISREG(status.st_mode))
            reason = "not a file";
        if (!reason.empty()) {
            error = content.name + " line " + std::to_string(number) + ": cannot read the disk image " + line + ": " +
                    reason;
            return false;
        }
        ++images;
    }
    if (images == 0) error = content.name + " names no disk image";
    return images != 0;
}

// The file's bytes, for a core that takes the content from memory.
bool ReadContent(Content& content, std::string& error) {
    std::vector<uint8_t> bytes;
    if (ReadWhole(content.path, kMaxContentSize, bytes, error) != ReadResult::Read) return false;
    content.data.assign(bytes.begin(), bytes.end());
    if (content.data.empty()) error = content.path + " is empty";
    return !content.data.empty();
}

// The content's own folder for its saves: its file name and a hash of its
// first megabyte, so that two games of the same file name never share
// battery memory or quick saves. The folder of the file name alone, where
// earlier versions kept the saves, moves there once.
std::string ContentFolder(const std::string& root, const Content& content) {
    std::vector<uint8_t> head(content.data.begin(), content.data.begin() + std::min<std::size_t>(content.data.size(), 1u << 20));
    if (head.empty()) {
        // A core that reads the file itself: its first megabyte here.
        if (const int fd = open(content.path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); fd >= 0) {
            head.resize(1u << 20);
            const ssize_t got = read(fd, head.data(), head.size());
            head.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
            close(fd);
        }
    }
    // 64-bit FNV-1a.
    uint64_t hash = 14695981039346656037ull;
    for (uint8_t byte : head) hash = (hash ^ byte) * 1099511628211ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    const std::string folder = root + "/" + content.name + "-" + std::string(text, 8);
    const std::string old = root + "/" + content.name;
    std::error_code error;
    if (!std::filesystem::exists(folder, error) && std::filesystem::is_directory(old, error)) {
        std::filesystem::rename(old, folder, error);
        std::cerr << "kapplay: " << (error ? "cannot move the saves of " + old + " to " + folder + ": " + error.message()
                                           : "the saves of " + old + " are now in " + folder)
                  << std::endl;
    }
    return folder;
}

// The one line goes to the standard error, and started from a desktop
// (no terminal to read it on) into a message box as well.
int Fail(int code, const std::string& message) {
    std::cerr << "kapplay: " << message << std::endl;
    if (!isatty(STDERR_FILENO)) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "kapplay", message.c_str(), nullptr);
    return code;
}

// Why no installed core plays files with this extension, and which
// described one would.
std::string NoCoreFor(const Content& content, const std::string& extension, const std::string& infoDirectory,
                      const std::string& coreDirectory) {
    std::string text = "no installed core plays " + (extension.empty() ? content.name : "." + extension + " files") +
                       " (descriptions in " + infoDirectory + ", cores in " + coreDirectory + ")";
    if (extension.empty()) return text + "; name a core with --core";
    if (const auto known = CoreFor(DescribedCores(infoDirectory, coreDirectory), extension))
        return text + "; " + known->displayName + " (" + std::filesystem::path(known->core).filename().string() +
               ") does: install it or name a core with --core";
    return text + ", and none described there does; name a core with --core";
}

// A core that reads a BIOS from the system folder may abort without it:
// it is not started before every file it cannot do without is there.
bool CheckFirmware(const CoreDescription& core, const std::string& systemDirectory, std::string& error) {
    const std::vector<Firmware> missing = MissingFirmware(core, systemDirectory);
    if (missing.empty()) return true;
    error = (core.displayName.empty() ? std::filesystem::path(core.core).filename().string() : core.displayName) +
            " needs the system file" + (missing.size() > 1 ? "s " : " ");
    for (size_t i = 0; i < missing.size(); ++i)
        error += (i > 0 ? ", " : "") + (missing[i].description.empty() ? missing[i].path : missing[i].description);
    error += " in " + systemDirectory + "; put " + (missing.size() > 1 ? "them" : "it") + " there as " +
             missing.front().path + (missing.size() > 1 ? " and so on" : "");
    return false;
}

int Run(const Options& options) {
    Content content;
    std::string error;
    if (options.content.empty()) {
        content.name = "kaptest.nes";
        content.data.assign(kTestGame, kTestGame + kTestGameSize);
    } else if (!CheckContent(options.content, content, error) || !CheckPlaylist(content, error)) {
        return Fail(kContentProblem, error);
    }

    std::string corePath = options.core;
    const std::string infoDirectory = Environment("KAPPLAY_CORE_INFO_DIR", KAPPLAY_CORE_INFO_DIR);
    std::optional<CoreDescription> description;
    if (corePath.empty()) {
        const std::string coreDirectory = Environment("KAPPLAY_CORE_DIR", KAPPLAY_CORE_DIR);
        const std::string extension = ExtensionOf(content.name);
        description = CoreFor(InstalledCores(infoDirectory, coreDirectory), extension);
        if (!description) return Fail(kCoreProblem, NoCoreFor(content, extension, infoDirectory, coreDirectory));
        corePath = description->core;
    } else {
        description = DescriptionOf(infoDirectory, corePath);
    }

    std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    if (!display)
        return Fail(kNoDisplay, "no X display (DISPLAY is " +
                                    std::string(std::getenv("DISPLAY") != nullptr ? "not reachable" : "not set") +
                                    "); run it on a desktop or under xvfb-run");

    // Before the core can print anything.
    const int answers = options.control ? Control::TakeStandardOutput() : -1;
    const std::string dataHome = Environment("XDG_DATA_HOME", Environment("HOME", ".") + "/.local/share");
    const std::string systemDirectory = dataHome + "/kapplay/system";
    std::error_code ignored;
    std::filesystem::create_directories(systemDirectory, ignored);
    if (description && !CheckFirmware(*description, systemDirectory, error)) return Fail(kCoreProblem, error);
    Core core;
    if (!core.Open(corePath, systemDirectory, error)) return Fail(kCoreProblem, corePath + ": " + error);
    if (!content.path.empty() && !core.Info().need_fullpath && !ReadContent(content, error))
        return Fail(kContentProblem, error);
    if (!core.LoadContent(content, error)) return Fail(kCoreProblem, error);

    UiConnection ui;
    if (!ui.Load(options.library, error)) return Fail(kLibraryProblem, "cannot load " + options.library + ": " + error);
    const std::string configHome = Environment("XDG_CONFIG_HOME", Environment("HOME", ".") + "/.config");
    Player player(ui, core, content, display.get(), configHome + "/kapplay/settings.ini",
                  ContentFolder(dataHome + "/kapplay", content));
    if (!player.Start(error)) return Fail(kLibraryProblem, error);
    std::optional<Control> control;
    if (options.control) control.emplace(answers);
    player.Play(control ? &*control : nullptr);
    player.Stop();
    return kOk;
}

}  // namespace
}  // namespace kapplay

int main(int argc, char** argv) {
    const auto options = kapplay::Parse(argc, argv);
    if (!options) {
        kapplay::Usage(std::cerr);
        return kapplay::kUsage;
    }
    kapplay::CatchEndSignals();
    const int code = kapplay::Run(*options);
    kapplay::ResendEndSignal();
    return code;
}
