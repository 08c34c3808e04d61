#pragma once

#include <string>
#include <vector>

#include "Core.h"
#include "Movie.h"
#include "SettingsView.h"

namespace kapplay {

// Captures and movies of the game: a still picture at the game's own size
// on the screen capture key, a recording started and stopped on the movie
// key, into the folders of the settings or the content's own.
class Recorder {
public:
    // `settings` is the player's view, read when a capture or a recording
    // starts.
    Recorder(const Core& core, const SettingsView& settings, std::string contentName, const std::string& dataFolder);

    // The picture, in the format of the settings.
    void CaptureScreen();
    // Starts a recording at the size of the settings (when resizing is on)
    // or the game's own, or stops the one running.
    void ToggleMovie();
    // The frame just run, with its sound, into a running recording; a
    // recording whose write failed is stopped and says so.
    void AddFrame(const std::vector<int16_t>& samples);
    // Ends a running recording.
    void Stop();

private:
    const Core& core_;
    const SettingsView& settings_;
    std::string contentName_;  // UTF-8
    std::string captureFolder_;
    std::string movieFolder_;
    std::string moviePath_;
    Movie movie_;
};

}  // namespace kapplay
