#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Core.h"
#include "UiConnection.h"

namespace kapplay {

// The library's drive lists for the core. A core with disk control has one
// drive, as libretro's interface has one tray: drive 1 lists its images,
// the inserted one selected, and a choice there swaps the disk. Drive 2
// stays empty, since a second list of the same images would be a second way
// into the same tray. Any other core's drive 1 shows the content.
class Drives {
public:
    // What the player gave the library for a drive: its label, the titles
    // of its list (in the library's code page) and the selected index (-1
    // for none).
    struct View {
        std::string label;
        std::vector<std::string> titles;
        int selected = -1;
    };

    Drives(UiConnection& ui, Core& core, std::string contentName);

    // Gives the library the lists.
    void Show();
    // The user's choice in a drive list (KAPLIB_UI_EVENT_DRIVE): another
    // image goes in, no selection (-1) takes the disk out.
    KAPLIB_RESULT Choose(intptr_t what, intptr_t drive, intptr_t index);
    const View& Drive(int drive) const { return views_[drive == 1 ? 1 : 0]; }

private:
    void ShowInsertedDisk();

    UiConnection& ui_;
    Core& core_;
    std::string contentName_;  // UTF-8
    std::array<View, 2> views_;
};

}  // namespace kapplay
