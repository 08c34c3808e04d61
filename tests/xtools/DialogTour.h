#pragma once

#include <atomic>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace kapdemo {

// A walk through a modal dialog of the library, for screenshots. While the
// dialog is open its own loop runs inside the library and the host's frame
// loop stands still, so the walk runs on a thread of its own with its own
// connection to the X server: it sends real input with XTest, finds the
// dialog's window by its title, and captures the screen into DIR/NAME.png,
// listing the dialog's region for the check in the manifest.
class DialogTour {
public:
    struct Step {
        enum Kind {
            Key,       // press and release keysym with the modifiers (ShiftMask, ControlMask, Mod1Mask)
            WaitFor,   // wait until a window titled `text` is shown; later steps act on it
            Click,     // click at (x, y) in the client area of that window
            Shot,      // capture the screen as `text`.png
            WaitGone,  // wait until the window titled `text` is gone
        };
        int waitMs;  // before the step
        Kind kind;
        const char* text = nullptr;
        unsigned long keysym = 0;
        unsigned modifiers = 0;
        int x = 0, y = 0;
    };

    DialogTour(std::vector<Step> steps, std::string directory, std::ofstream& manifest);
    ~DialogTour();
    DialogTour(const DialogTour&) = delete;
    DialogTour& operator=(const DialogTour&) = delete;

    bool Done() const { return done_; }
    // Empty when every step worked, else why not.
    const std::string& Problem() const { return problem_; }

private:
    void Walk();

    std::vector<Step> steps_;
    std::string directory_;
    std::ofstream& manifest_;
    std::string problem_;
    std::atomic<bool> done_{false};
    std::thread thread_;
};

}  // namespace kapdemo
