#pragma once

#include <cstdint>
#include <string>

#include "Settings.h"

namespace kapplay {

// The settings the play loop, the sound and the captures use, typed: read
// from the settings at start and again after each announcement, so that no
// frame looks a value up by its name.
struct SettingsView {
    int volume = 100;
    int soundQuality = 0;
    int zoom = 0;
    bool fullScreen = false;
    std::string screenCaptureFolder;  // in the library's code page; empty: the content's own
    int screenCaptureType = 0;        // KAPLIB_UI_GRP_TYPE_*
    int pngLevel = 0;
    int jpegQuality = 0;
    std::string movieCaptureFolder;   // as the screen capture folder
    bool movieResize = false;
    int movieWidth = 0;
    int movieHeight = 0;

    static SettingsView Of(const Settings& settings);
};

}  // namespace kapplay
