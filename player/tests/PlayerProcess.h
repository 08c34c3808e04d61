#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

#include "LineChannel.h"

namespace kapplay::test {

// A virtual X server of the test's own, on a display number it picked
// itself: tests running side by side never share one.
class XServer {
public:
    XServer();
    ~XServer();
    const std::string& Name() const { return name_; }
    Display* Connection() const { return display_; }
    // Ends the server now, as a display that goes away.
    void Stop();

private:
    pid_t pid_ = -1;
    std::string name_;
    Display* display_ = nullptr;
};

// A fresh folder for the player's settings and saves.
class TempHome {
public:
    TempHome();
    ~TempHome();
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

struct Result {
    int exitCode = -1;
    std::string errors;  // what the player wrote to its standard error
    bool messageBox = false;  // it showed its error in a message box
};

// Runs kapplay to its end with these arguments and environment additions;
// the standard input is empty, the standard error a file (no terminal).
// A message box of the player's is closed as a user closes it, after a
// picture of the screen with it went to `boxScreenshot` (when given).
Result RunPlayer(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
                 const std::string& boxScreenshot = "");

// kapplay under --control: commands in, answers out.
class PlayerProcess {
public:
    PlayerProcess(const std::vector<std::string>& args, const std::map<std::string, std::string>& env);
    // Sends one command and returns its answer line ("" when none came).
    // Commands separated by newlines are handled between the same two
    // frames; Answer() reads the answers after the first.
    std::string Ask(const std::string& command);
    std::string Answer();
    // Waits for the end and returns its exit code; the standard input is
    // closed first, which ends a player that still runs.
    int Wait();
    // Whether it has ended by itself (the input stays open), and how: the
    // exit code, or 128 + the signal that ended it.
    bool Ended(int& exitCode);
    void Signal(int signal);

private:
    LineChannel channel_;
    std::string display_;
};

// A file's whole content, empty when it cannot be read.
std::string FileText(const std::string& path);
// The folder of a game's saves in the temporary home, named after its file
// and a hash of its bytes; empty while there is none.
std::string SaveFolder(const std::string& home, const std::string& name);

// The environment every run gets: the display, no sound card, and the
// folders of the temporary home.
std::map<std::string, std::string> PlayerEnvironment(const XServer& x, const TempHome& home);

}  // namespace kapplay::test
