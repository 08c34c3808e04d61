#pragma once

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "DemoHost.h"
#include "DemoProgram.h"
#include "DialogTour.h"
#include "XConnection.h"

namespace kapdemo {

// A scripted walk through the main window for screenshots, or one picture of
// the window (a run under a desktop scale, say): at set frames it
// sends real input with XTest (clicks on menu captions, cursor keys,
// Alt+Enter) or changes the game size as an emulator would, and captures the
// screen into DIR/NAME.png with ImageMagick's import. Each picture is taken
// only if the window is in the display mode the walk expects by then.
// DIR/shots.txt lists, for every picture, the screen regions to check: the
// game view and, in a window, the menu bar, which must show something; in
// full screen the margins around the game, which must be plain.
class ScreenshotTour : public FrameWatcher {
public:
    struct Step;

    // The walk, or with a name only that picture of the window.
    ScreenshotTour(const XConnection& x, DemoHost& host, std::string directory, const std::string& shot = {});
    ~ScreenshotTour() override;

    // Empty when the tour can run, else why not.
    const std::string& Problem() const { return problem_; }
    // Called once a frame; false when the tour is over.
    bool Advance(uintptr_t window) override;
    bool Failed() const override { return failed_; }

private:
    // Frames a picture waits for its display mode: two seconds.
    static constexpr int kPatience = 120;

    // False when the step has to wait for the window a little longer.
    bool Run(const Step& step, uintptr_t window);
    bool Shoot(const Step& step, uintptr_t window);
    bool WalkDialog(const std::vector<DialogTour::Step>& steps);
    void Key(unsigned long keysym, bool down);
    void Fail(const std::string& why);

    const XConnection& x_;
    DemoHost& host_;
    std::string directory_;
    std::string shotName_;
    std::vector<Step> steps_;
    std::ofstream manifest_;
    std::string problem_;
    size_t next_ = 0;
    int wait_ = 0;
    int patience_ = kPatience;
    bool failed_ = false;
    std::optional<DialogTour> dialog_;
};

}  // namespace kapdemo
