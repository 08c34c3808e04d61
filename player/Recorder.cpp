/*
 * Turns the capture keys and the stream of played frames into picture and movie files. Both kinds
 * take their folder, size and format from the settings view at the moment they start, and their
 * picture from the core. The movie object itself holds whether a recording runs, so the key, a
 * failed write and the player's end all stop it through ToggleMovie, which prints the outcome.
 */
#include "Recorder.h"

#include <filesystem>
#include <iostream>

#include "Capture.h"
#include "Text.h"
#include "kapui.h"

namespace kapplay {
namespace {

// The folder the settings name (in the library's code page), or `own`.
std::string FolderOf(const std::string& chosen, const std::string& own) {
    // Only the chosen folder is converted; `own` is used as it stands.
    const std::string folder = chosen.empty() ? own : Cp932ToUtf8(chosen);
    std::error_code ignored;
    // An error here does not stop the caller, which gets the path all the same.
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

}  // namespace

Recorder::Recorder(const Core& core, const SettingsView& settings, std::string contentName, const std::string& dataFolder)
    : core_(core),
      settings_(settings),
      contentName_(std::move(contentName)),
      captureFolder_(dataFolder + "/captures"),
      movieFolder_(dataFolder + "/movies") {}

void Recorder::CaptureScreen() {
    const Frame& frame = core_.Picture();
    if (frame.width <= 0 || frame.height <= 0) return;
    const std::string folder = FolderOf(settings_.screenCaptureFolder, captureFolder_);
    const int type = settings_.screenCaptureType;
    const char* extension = type == KAPLIB_UI_GRP_TYPE_PNG ? "png" : type == KAPLIB_UI_GRP_TYPE_JPEG ? "jpg" : "bmp";
    const std::string path = CaptureName(folder, contentName_, extension);
    std::string problem;
    const bool written = type == KAPLIB_UI_GRP_TYPE_PNG    ? WritePng(path, frame, settings_.pngLevel, problem)
                         : type == KAPLIB_UI_GRP_TYPE_JPEG ? WriteJpeg(path, frame, settings_.jpegQuality, problem)
                                                           : WriteBmp(path, frame, problem);
    std::cerr << "kapplay: " << (written ? "captured " + path : problem) << std::endl;
}

void Recorder::ToggleMovie() {
    if (movie_.Recording()) {
        std::string problem;
        std::cerr << "kapplay: " << (movie_.Stop(problem) ? "recorded " + moviePath_ : problem) << std::endl;
        return;
    }
    const Frame& frame = core_.Picture();
    int width = frame.width, height = frame.height;
    // Both sides must be set: 640 by 0 falls back to the picture's own width and height, not to a
    // mix of the two.
    if (settings_.movieResize && settings_.movieWidth > 0 && settings_.movieHeight > 0) {
        width = settings_.movieWidth;
        height = settings_.movieHeight;
    }
    if (width <= 0 || height <= 0) return;
    const std::string folder = FolderOf(settings_.movieCaptureFolder, movieFolder_);
    // Kept in a member because the message at the stop, many frames later, names the file.
    moviePath_ = CaptureName(folder, contentName_, "mp4");
    std::string problem;
    if (movie_.Start(moviePath_, width, height, core_.FramesPerSecond(), core_.SampleRate(), problem))
        std::cerr << "kapplay: recording " << moviePath_ << std::endl;
    else
        std::cerr << "kapplay: no recording: " << problem << std::endl;
}

void Recorder::AddFrame(const std::vector<int16_t>& samples) {
    movie_.Add(core_.Picture(), samples);
    if (movie_.Failed()) ToggleMovie();
}

void Recorder::Stop() {
    if (movie_.Recording()) ToggleMovie();
}

}  // namespace kapplay
