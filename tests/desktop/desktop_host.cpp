// A host for the desktop tests: it loads the library, shows the main
// window and runs its loop, takes commands on its standard input between
// loop turns, and prints every event its callback receives at once (also
// while a modal dialog of the library runs its own loop).
//   desktop_host LIBRARY
// Commands, each answered by one line:
//   show W H        the game size, the title "desktop host", then shown   -> ok
//   window          -> window HANDLE LEFT TOP RIGHT BOTTOM (the game rectangle)
//   fill RRGGBB     from now on, every loop turn fills the whole client
//                   area with this colour, as a careless host draws  -> ok
//   quit            -> ok, and the host ends
// Events: "event E A1 A2 A3 A4"; after WM_QUIT "quit".
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "kapmsg.h"
#include "kapui.h"

namespace {

KAPLIB_RESULT (*Init)();
KAPLIB_RESULT (*Term)();
KAPLIB_RESULT (*Attach)(KAPLIB_UI_EVENT, KAPUI_EVENTFUNC);
KAPLIB_RESULT (*Get)(KAPLIB_UI_CONFIG, void*, void*, void*);
KAPLIB_RESULT (*Set)(KAPLIB_UI_CONFIG, void*, void*, void*);

void* V(intptr_t n) { return reinterpret_cast<void*>(n); }

KAPLIB_RESULT Receive(KAPLIB_UI_EVENT event, void* a1, void* a2, void* a3, void* a4) {
    std::printf("event %d %ld %ld %ld %ld\n", static_cast<int>(event), reinterpret_cast<long>(a1),
                reinterpret_cast<long>(a2), reinterpret_cast<long>(a3), reinterpret_cast<long>(a4));
    std::fflush(stdout);
    return KAPLIB_RESULT_SUCCESS;
}

uintptr_t Handle() {
    uintptr_t handle = 0;
    Get(KAPLIB_UI_CONFIG_WINDOW, V(KAPLIB_UI_WINDOW_HANDLE), &handle, nullptr);
    return handle;
}

// Draws as a host that fills the whole window, strips and all.
void Fill(Display* display, uintptr_t window, unsigned long colour) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0) return;
    GC gc = XCreateGC(display, window, 0, nullptr);
    XSetForeground(display, gc, colour);
    XFillRectangle(display, window, gc, 0, 0, static_cast<unsigned>(attributes.width),
                   static_cast<unsigned>(attributes.height));
    XFreeGC(display, gc);
    XFlush(display);
}

class Host {
public:
    explicit Host(Display* display) : display_(display) {}

    // False once the host is to end.
    bool Command(const std::string& line) {
        std::istringstream in(line);
        std::string command;
        in >> command;
        if (command == "show") {
            long width = 0, height = 0;
            in >> width >> height;
            Set(KAPLIB_UI_CONFIG_WINDOW, V(KAPLIB_UI_WINDOW_TITLE), const_cast<char*>("desktop host"), nullptr);
            Set(KAPLIB_UI_CONFIG_WINDOW, V(KAPLIB_UI_WINDOW_GAME_SIZE), V(width), V(height));
            Set(KAPLIB_UI_CONFIG_WINDOW, V(KAPLIB_UI_WINDOW_SHOW), nullptr, nullptr);
            Say("ok");
        } else if (command == "window") {
            int32_t rect[4] = {0, 0, 0, 0};
            Get(KAPLIB_UI_CONFIG_WINDOW, V(KAPLIB_UI_WINDOW_GAME_RECT), rect, nullptr);
            std::ostringstream out;
            out << "window 0x" << std::hex << Handle() << std::dec << " " << rect[0] << " " << rect[1] << " "
                << rect[2] << " " << rect[3];
            Say(out.str());
        } else if (command == "fill") {
            std::string colour;
            in >> colour;
            colour_ = std::strtoul(colour.c_str(), nullptr, 16);
            filling_ = true;
            Say("ok");
        } else if (command == "quit") {
            Say("ok");
            return false;
        } else {
            Say("error " + command);
        }
        return true;
    }

    void Draw() {
        if (filling_) Fill(display_, Handle(), colour_);
    }

    static void Say(const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }

private:
    Display* display_;
    bool filling_ = false;
    unsigned long colour_ = 0;
};

int Run(Display* display) {
    Host host(display);
    for (int slot = 0; slot < 9; ++slot) Attach(static_cast<KAPLIB_UI_EVENT>(slot), Receive);
    fcntl(STDIN_FILENO, F_SETFL, fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
    std::string pending;
    for (;;) {
        KAPMSG msg;
        while (KapPeekMessage(&msg, 1))
            if (msg.message == KAPMSG_WM_QUIT) Host::Say("quit");
        char buffer[256];
        ssize_t got;
        while ((got = read(STDIN_FILENO, buffer, sizeof buffer)) > 0) pending.append(buffer, static_cast<size_t>(got));
        // The test has gone.
        if (got == 0) return 0;
        for (size_t newline; (newline = pending.find('\n')) != std::string::npos;) {
            const std::string line = pending.substr(0, newline);
            pending.erase(0, newline + 1);
            if (!host.Command(line)) return 0;
        }
        host.Draw();
        KapWaitMessage(10);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return 2;
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return 2;
    Init = reinterpret_cast<KAPLIB_RESULT (*)()>(dlsym(library, "KAPUI_Init"));
    Term = reinterpret_cast<KAPLIB_RESULT (*)()>(dlsym(library, "KAPUI_Term"));
    Attach = reinterpret_cast<KAPLIB_RESULT (*)(KAPLIB_UI_EVENT, KAPUI_EVENTFUNC)>(dlsym(library, "KAPUI_AttachEventFunc"));
    Get = reinterpret_cast<KAPLIB_RESULT (*)(KAPLIB_UI_CONFIG, void*, void*, void*)>(dlsym(library, "KAPUI_GetConfig"));
    Set = reinterpret_cast<KAPLIB_RESULT (*)(KAPLIB_UI_CONFIG, void*, void*, void*)>(dlsym(library, "KAPUI_SetConfig"));
    if (Init == nullptr || Term == nullptr || Attach == nullptr || Get == nullptr || Set == nullptr) return 2;
    if (Init() != KAPLIB_RESULT_SUCCESS) return 3;
    const int result = Run(display);
    Term();
    XCloseDisplay(display);
    return result;
}
