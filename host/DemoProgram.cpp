// kapdemo: a demo emulator host for the ui library. It loads libui.so as a
// real host does, prints every event the library sends, mirrors the state the
// library relies on, and draws an animated test pattern into the game view
// while it runs the message loop.
#include "DemoProgram.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <optional>
#include <string>

#include "TestPattern.h"
#include "kapmsg.h"
#include "kapui_load.h"

namespace kapdemo {
namespace {

using Clock = std::chrono::steady_clock;

// One sixtieth of a second: 1000000 / 60 = 16666.7 microseconds, rounded up.
constexpr auto kFramePeriod = std::chrono::microseconds(16667);
const char* const kTitle = "夢幻の迷宮 デモ版";

struct Options {
    std::string library = KAPDEMO_DEFAULT_LIBRARY;
    uint64_t frames = 0;  // 0: until the user ends the game
    std::string refuse;
    int gameWidth = 640;
    int gameHeight = 400;
};

void Usage(std::FILE* to, const DemoExtras& extras) {
    // As wide as the program's name: with the seven columns of "usage: " and one blank, the extra
    // synopsis starts right under the first option.
    const std::string indent(extras.program.size(), ' ');
    std::fprintf(to,
                 "usage: %s [--lib PATH] [--frames N] [--refuse EVENT[:SUB],...] [--game-size WxH]\n"
                 "%s"
                 "  --lib PATH         the ui library to load (default %s)\n"
                 "  --frames N         call KAPUI_Term after N frames\n"
                 "  --refuse LIST      answer these events with failure, e.g. MENU:FULLSCREEN,MENU:PAUSE,STATUS\n"
                 "  --game-size WxH    the game screen size (default 640x400)\n"
                 "%s",
                 extras.program.c_str(),
                 extras.synopsis.empty() ? "" : ("       " + indent + " " + extras.synopsis + "\n").c_str(),
                 KAPDEMO_DEFAULT_LIBRARY, extras.summary.c_str());
}

// Empty on a usage error, which DemoMain answers with the usage on stderr and status 2.
std::optional<Options> Parse(int argc, char** argv, const DemoExtras& extras) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            Usage(stdout, extras);
            std::exit(0);
        }
        // Past the help options each option takes a value, so a lone "--frames" at the end is an
        // error. The help test has to come first, as it needs no value.
        if (i + 1 >= argc) return std::nullopt;
        const char* value = argv[++i];
        if (arg == "--lib") {
            options.library = value;
        } else if (arg == "--frames") {
            // end stops at the first character that is not part of the number, so "60x" is
            // rejected. A 0 is rejected as well, because frames == 0 stands for no limit.
            char* end;
            options.frames = std::strtoull(value, &end, 10);
            if (*end != '\0' || options.frames == 0) return std::nullopt;
        } else if (arg == "--refuse") {
            options.refuse = value;
        } else if (arg == "--game-size") {
            // rest catches trailing text: "640x400" fills two fields and passes, while "640x400a"
            // fills three and "640" only one, and both fail.
            char rest;
            if (std::sscanf(value, "%dx%d%c", &options.gameWidth, &options.gameHeight, &rest) != 2 ||
                options.gameWidth <= 0 || options.gameHeight <= 0)
                return std::nullopt;
        } else if (!extras.parse || !extras.parse(arg, value)) {
            return std::nullopt;
        }
    }
    return options;
}

std::string Hex(uintmax_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%jx", value);
    return text;
}

// Takes every queued message; false once WM_QUIT came.
bool DrainMessages() {
    KAPMSG msg;
    while (KapPeekMessage(&msg, 1)) {
        if (msg.message == KAPMSG_WM_QUIT) {
            std::cout << "kapdemo: WM_QUIT" << std::endl;
            return false;
        }
        if (msg.message == KAPLIB_DEBUG_MESSAGE)
            std::cout << "debug message" << std::endl;
        else
            std::cout << "kapdemo: message " << Hex(msg.message) << std::endl;
    }
    return true;
}

// Keeps the windows alive until the next frame is due; false on WM_QUIT.
bool WaitForFrame(Clock::time_point due) {
    // Drains before it looks at the clock, so messages are taken once per frame even when the
    // frame is already late.
    for (;;) {
        if (!DrainMessages()) return false;
        // Rounded up, so 0.4 ms left waits 1 ms; rounding down would give 0 and start the frame
        // early. Only a positive count reaches the unsigned cast.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(due - Clock::now()).count();
        if (left <= 0) return true;
        KapWaitMessage(static_cast<unsigned>(left));
    }
}

void Report(TestPattern::Result result, uintptr_t handle) {
    switch (result) {
    case TestPattern::Result::Drawn: std::cout << "kapdemo: drawing into window " << Hex(handle); break;
    case TestPattern::Result::NoDisplay: std::cout << "kapdemo: no X display, not drawing"; break;
    case TestPattern::Result::NoWindow:
        std::cout << "kapdemo: handle " << Hex(handle) << " is no X window (a library without a display?), not drawing";
        break;
    case TestPattern::Result::Hidden: std::cout << "kapdemo: the game view is not on the screen"; break;
    }
    std::cout << std::endl;
}

int Run(const Options& options, const KAPUI_LOADER& api, const DemoExtras& extras) {
    DemoHost host(api, std::cout, [] { return static_cast<int64_t>(std::time(nullptr)); });
    // Checked before Init, so a bad list ends the program with no library state to terminate.
    if (auto bad = host.Refuse(options.refuse)) {
        std::cerr << "kapdemo: --refuse: no such event: " << *bad << std::endl;
        return 2;
    }
    // Attached before Init, so that events sent from then on already have a callback.
    host.AttachToAllSlots();
    std::cout << "kapdemo: " << options.library << ", interface version " << api.GetVersion() << std::endl;
    if (api.Init() != KAPLIB_RESULT_SUCCESS) {
        std::cerr << "kapdemo: KAPUI_Init failed" << std::endl;
        return 1;
    }
    host.LoadSettings(kTitle, options.gameWidth, options.gameHeight);
    host.ShowWindow();
    uintptr_t handle = host.ReadHandle();
    std::cout << "kapdemo: window handle " << Hex(handle) << ", game rect " << host.ReadGameRect().Text() << std::endl;

    // Declared before the pattern, which keeps a reference to it: locals are destroyed in reverse
    // order, so the connection outlives both pattern and watcher.
    XConnection x;
    TestPattern pattern(x);
    const std::unique_ptr<FrameWatcher> watcher = extras.watch ? extras.watch(x, host) : nullptr;

    // Empty at first, which differs from any result, so the first frame is reported and later ones
    // only on a change.
    std::optional<TestPattern::Result> reported;
    uint64_t frames = 0;
    uint64_t emulated = 0;  // stands still while the host is paused
    auto due = Clock::now();
    while (WaitForFrame(due)) {
        // Cheap, and it follows a new native window as well as every layout.
        handle = host.ReadHandle();
        const TestPattern::Result result = pattern.Draw(handle, host.ReadGameRect(), emulated, host.Paused());
        if (result != reported) Report(result, handle);
        reported = result;
        if (!host.Paused()) ++emulated;
        ++frames;
        // Asked before the frame limit is tested, so the watcher sees the last frame too.
        if (watcher && !watcher->Advance(handle)) break;
        if (options.frames != 0 && frames >= options.frames) break;
        // Normally one period after the last due time, which keeps the rate steady. If a frame
        // took 50 ms, that time is already 33 ms past, so the next frame is due now and the lost
        // ones are not made up.
        due = std::max(due + kFramePeriod, Clock::now());
    }
    std::cout << "kapdemo: " << frames << " frames" << std::endl;
    api.Term();
    return watcher && watcher->Failed() ? 1 : 0;
}

}  // namespace

int DemoMain(int argc, char** argv, const DemoExtras& extras) {
    const std::optional<Options> options = Parse(argc, argv, extras);
    if (!options) {
        Usage(stderr, extras);
        return 2;
    }
    KAPUI_LOADER api;
    if (!KapUiLoad(&api, options->library.c_str())) {
        std::cerr << "kapdemo: cannot load " << options->library << ": " << api.Error << std::endl;
        return 1;
    }
    // The host lives inside Run, so its destructor has finished before the library's code is
    // unloaded.
    const int status = Run(*options, api, extras);
    KapUiUnload(&api);
    return status;
}

}  // namespace kapdemo
