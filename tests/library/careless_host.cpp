// A host as a careless or hostile author writes one, run by the library
// tests in a process of its own, since the ways it uses the library have
// ended processes. It loads the library with kapui_load.h and does one thing:
//   careless_host LIBRARY no-term MARKER       shows the window and returns
//                                             from main without KAPUI_Term
//   careless_host LIBRARY lost-display MARKER  shows the window and runs its
//                                             loop until the process ends
//   careless_host LIBRARY threads              calls every export from a
//                                             second thread while it pumps
//   careless_host LIBRARY queue                waits on a second thread's
//                                             own message queue
//   careless_host LIBRARY cycles N STEP        N Init/show/Term cycles without
//                                             pumping, counting every STEP
// The atexit handler of the first two writes "exited" into MARKER; the
// others print what they saw on standard output, one fact a line.
#include <X11/Xlib.h>
#include <dirent.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "kapmsg.h"
#include "kapui_load.h"

namespace {

KAPUI_LOADER ui;

void* V(intptr_t value) { return reinterpret_cast<void*>(value); }

bool Show() {
    return ui.SetConfig(KAPLIB_UI_CONFIG_WINDOW, V(KAPLIB_UI_WINDOW_GAME_SIZE), V(320), V(200)) == KAPLIB_RESULT_SUCCESS &&
           ui.SetConfig(KAPLIB_UI_CONFIG_WINDOW, V(KAPLIB_UI_WINDOW_SHOW), nullptr, nullptr) == KAPLIB_RESULT_SUCCESS;
}

void Pump(int times) {
    KAPMSG msg;
    for (int i = 0; i < times; ++i) {
        KapWaitMessage(10);
        while (KapPeekMessage(&msg, 1) != 0) {
        }
    }
}

const char* marker = nullptr;

void WriteMarker() {
    if (FILE* file = std::fopen(marker, "w")) {
        std::fputs("exited", file);
        std::fclose(file);
    }
}

int NoTerm() {
    if (ui.Init() != KAPLIB_RESULT_SUCCESS || !Show()) return 3;
    Pump(10);
    return 0;
}

int LostDisplay() {
    if (ui.Init() != KAPLIB_RESULT_SUCCESS || !Show()) return 3;
    Pump(10);
    std::puts("shown");
    std::fflush(stdout);
    // The display goes away meanwhile; the loop itself never ends.
    for (int i = 0; i < 3000; ++i) Pump(1);
    return 4;
}

int events = 0;
KAPLIB_RESULT Count(KAPLIB_UI_EVENT, void*, void*, void*, void*) {
    ++events;
    return KAPLIB_RESULT_SUCCESS;
}
KAPLIB_RESULT Stranger(KAPLIB_UI_EVENT, void*, void*, void*, void*) {
    std::puts("the stranger's callback ran");
    return KAPLIB_RESULT_SUCCESS;
}

KAPLIB_RECT GameRect() {
    KAPLIB_RECT rect{};
    ui.GetConfig(KAPLIB_UI_CONFIG_WINDOW, V(KAPLIB_UI_WINDOW_GAME_RECT), &rect, nullptr);
    return rect;
}

// Every export on a thread of its own, over and over, while the library's
// thread pumps its windows; prints each export whose result was not a
// failure.
int Threads() {
    ui.AttachEventFunc(KAPLIB_UI_EVENT_WINDOW, Count);
    if (ui.Init() != KAPLIB_RESULT_SUCCESS || !Show()) return 3;
    const KAPLIB_RECT before = GameRect();
    std::atomic<bool> done{false};
    std::thread stranger([&] {
        auto report = [](const char* what, KAPLIB_RESULT result) {
            if (result != KAPLIB_RESULT_FAILURE) std::printf("%s gave %d\n", what, static_cast<int>(result));
        };
        for (int i = 0; i < 2000; ++i) {
            report("SetConfig game size",
                   ui.SetConfig(KAPLIB_UI_CONFIG_WINDOW, V(KAPLIB_UI_WINDOW_GAME_SIZE), V(400 + i % 7), V(300)));
            report("SetConfig title",
                   ui.SetConfig(KAPLIB_UI_CONFIG_WINDOW, V(KAPLIB_UI_WINDOW_TITLE), const_cast<char*>("stranger"), nullptr));
            int volume = -1;
            report("GetConfig", ui.GetConfig(KAPLIB_UI_CONFIG_SOUND, V(KAPLIB_UI_SOUND_VOLUME), &volume, nullptr));
            if (volume != -1) std::puts("GetConfig wrote its output");
            report("AttachEventFunc", ui.AttachEventFunc(KAPLIB_UI_EVENT_WINDOW, Stranger));
            report("DetachEventFunc", ui.DetachEventFunc(KAPLIB_UI_EVENT_WINDOW));
            report("Init", ui.Init());
            report("Term", ui.Term());
        }
        if (ui.GetVersion() != 1) std::puts("GetVersion was not 1");
        done = true;
    });
    while (!done) Pump(1);
    stranger.join();
    const KAPLIB_RECT after = GameRect();
    if (std::memcmp(&before, &after, sizeof before) != 0) std::puts("the game rectangle changed");
    // The library's own thread still owns a working library, with the
    // host's callback where it was.
    events = 0;
    if (ui.SetConfig(KAPLIB_UI_CONFIG_WINDOW, V(KAPLIB_UI_WINDOW_GAME_SIZE), V(640), V(400)) != KAPLIB_RESULT_SUCCESS)
        std::puts("the library's thread was refused");
    Pump(5);
    if (events == 0) std::puts("the host's callback was lost");
    if (ui.Term() != KAPLIB_RESULT_SUCCESS) std::puts("Term failed");
    std::puts("done");
    return 0;
}

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// A second thread runs a loop of its own on its own queue while the
// library's thread owns the windows.
int Queue() {
    if (ui.Init() != KAPLIB_RESULT_SUCCESS || !Show()) return 3;
    std::atomic<unsigned> worker{0};
    std::atomic<bool> finished{false};
    std::thread loop([&] {
        const double start = ThreadCpuMs();
        std::printf("wait without a message: %d\n", KapWaitMessage(300));
        worker = KapGetCurrentThreadId();
        KAPMSG msg{};
        int got = KapGetMessage(&msg);
        std::printf("first message: %d 0x%x %lu\n", got, msg.message, static_cast<unsigned long>(msg.wParam));
        got = KapGetMessage(&msg);
        std::printf("second message: %d 0x%x\n", got, msg.message);
        std::printf("peek after the quit: %d\n", KapPeekMessage(&msg, 1));
        KapPostMessage(0, KAPMSG_WM_APP + 5, 0, 0);
        got = KapPeekMessage(&msg, 1);
        std::printf("own post: %d 0x%x\n", got, msg.message);
        std::printf("cpu while waiting: %s\n", ThreadCpuMs() - start < 100 ? "little" : "much");
        finished = true;
    });
    while (worker == 0) Pump(1);
    // Long enough for the loop to wait in KapGetMessage.
    for (int i = 0; i < 50; ++i) Pump(1);
    const int posted = KapPostThreadMessage(worker, KAPMSG_WM_APP + 1, 7, 0);
    for (int i = 0; i < 20; ++i) Pump(1);
    const int quit = KapPostThreadMessage(worker, KAPMSG_WM_QUIT, 0, 0);
    while (!finished) Pump(1);
    loop.join();
    std::printf("posts to the worker: %d %d\n", posted, quit);
    KAPMSG msg{};
    std::printf("the library's queue kept: %d\n", KapPeekMessage(&msg, 1));
    ui.Term();
    return 0;
}

long ResidentKb() {
    long pages = 0, resident = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) return 0;
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
    return resident * sysconf(_SC_PAGESIZE) / 1024;
}

int OpenFiles() {
    int count = 0;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (readdir(dir) != nullptr) ++count;
        closedir(dir);
    }
    return count;
}

int CountWindows(Display* display, Window window) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return 0;
    int total = static_cast<int>(count);
    for (unsigned i = 0; i < count; ++i) total += CountWindows(display, children[i]);
    if (children != nullptr) XFree(children);
    return total;
}

// The X windows of the whole display, -1 without one.
int XWindows(Display* display) { return display != nullptr ? CountWindows(display, DefaultRootWindow(display)) : -1; }

int Cycles(int count, int step) {
    Display* display = std::getenv("DISPLAY") != nullptr ? XOpenDisplay(nullptr) : nullptr;
    for (int cycle = 1; cycle <= count; ++cycle) {
        if (ui.Init() != KAPLIB_RESULT_SUCCESS || !Show()) return 3;
        uintptr_t handle = 0;
        ui.GetConfig(KAPLIB_UI_CONFIG_WINDOW, V(KAPLIB_UI_WINDOW_HANDLE), &handle, nullptr);
        ui.Term();
        if (cycle % step == 0) std::printf("%d %ld %d %d\n", cycle, ResidentKb(), OpenFiles(), XWindows(display));
        std::fflush(stdout);
    }
    if (display != nullptr) XCloseDisplay(display);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const std::string mode = argv[2];
    if ((mode == "no-term" || mode == "lost-display") && argc > 3) {
        // Registered before the library is loaded, the handler runs after
        // everything the library leaves to the end of the process.
        marker = argv[3];
        std::atexit(WriteMarker);
        if (!KapUiLoad(&ui, argv[1])) return 2;
        return mode == "no-term" ? NoTerm() : LostDisplay();
    }
    if (!KapUiLoad(&ui, argv[1])) return 2;
    if (mode == "threads") return Threads();
    if (mode == "queue") return Queue();
    if (mode == "cycles" && argc > 4) return Cycles(std::atoi(argv[3]), std::atoi(argv[4]));
    return 2;
}
