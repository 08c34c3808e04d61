#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "DemoHost.h"
#include "XConnection.h"

namespace kapdemo {

// What follows the demo's frames besides the test pattern: a test's walk
// through the windows, say.
class FrameWatcher {
public:
    virtual ~FrameWatcher() = default;
    // Called once a frame; false ends the program.
    virtual bool Advance(uintptr_t window) = 0;
    // Whether the program ends with a failure.
    virtual bool Failed() const = 0;
};

// What a program built on the demo adds to its options.
struct DemoExtras {
    std::string program = "kapdemo";
    std::string synopsis;  // its options in the usage line, e.g. "[--screenshots DIR]"
    std::string summary;   // their lines of the option summary
    // Takes an option and its value; false when the option is not its own.
    std::function<bool(const std::string& option, const char* value)> parse;
    // Made once the window is shown; null or a null watcher: none.
    std::function<std::unique_ptr<FrameWatcher>(const XConnection&, DemoHost&)> watch;
};

// The demo host's program: its options, the library loaded, the window shown
// and the frame loop until the user ends the game or the frames run out.
int DemoMain(int argc, char** argv, const DemoExtras& extras = {});

}  // namespace kapdemo
