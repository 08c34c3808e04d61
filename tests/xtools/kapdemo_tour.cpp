// kapdemo-tour: the demo host walked through its windows for screenshots.
// It is kapdemo with two options more: under a virtual X server it opens
// the menus, changes zoom, game size and display mode, turns the settings
// dialog's pages with XTest and writes DIR/*.png and DIR/shots.txt
// (ScreenshotTour.h), or with --shot only one picture of the window.
//   kapdemo-tour --screenshots DIR [--shot NAME] [kapdemo's options]
#include <algorithm>
#include <iostream>
#include <memory>
#include <string>

#include "DemoProgram.h"
#include "ScreenshotTour.h"

int main(int argc, char** argv) {
    std::string directory;
    std::string shot;
    kapdemo::DemoExtras extras;
    extras.program = "kapdemo-tour";
    extras.synopsis = "--screenshots DIR [--shot NAME]";
    extras.summary =
        "  --screenshots DIR  walk through the menus and display modes with XTest and write\n"
        "                     DIR/*.png and DIR/shots.txt, then exit\n"
        "  --shot NAME        only a picture of the window, DIR/NAME.png\n";
    extras.parse = [&](const std::string& option, const char* value) {
        if (option == "--screenshots")
            directory = value;
        else if (option == "--shot")
            shot = value;
        else
            return false;
        return true;
    };
    extras.watch = [&](const kapdemo::XConnection& x, kapdemo::DemoHost& host) {
        auto tour = std::make_unique<kapdemo::ScreenshotTour>(x, host, directory, shot);
        if (!tour->Problem().empty()) std::cerr << "kapdemo-tour: no screenshots: " << tour->Problem() << std::endl;
        return std::unique_ptr<kapdemo::FrameWatcher>(std::move(tour));
    };
    if (std::find(argv + 1, argv + argc, std::string("--screenshots")) == argv + argc &&
        std::find(argv + 1, argv + argc, std::string("--help")) == argv + argc) {
        std::cerr << "kapdemo-tour: --screenshots DIR is needed (--help for the options)" << std::endl;
        return 2;
    }
    return kapdemo::DemoMain(argc, argv, extras);
}
