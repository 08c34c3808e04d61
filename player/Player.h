#pragma once

#include <X11/Xlib.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "Audio.h"
#include "BatteryMemory.h"
#include "Core.h"
#include "Input.h"
#include "Movie.h"
#include "QuickSaves.h"
#include "TitleNotice.h"
#include "Settings.h"
#include "UiLibrary.h"
#include "Video.h"

namespace kapplay {

class Control;

// The host: it answers the library's events for the core, mirrors the
// state the library shows, and runs the play loop on the library's message
// queue.
class Player {
public:
    // `settingsPath` is the INI file of the settings, `dataFolder` the
    // content's own folder for its quick saves and battery memory.
    Player(UiLibrary& ui, Core& core, const Content& content, Display* display, std::string settingsPath,
           const std::string& dataFolder);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Starts the library and its window; false with the reason in `error`.
    bool Start(std::string& error);
    // Plays until the user ends the game or the control says so.
    void Play(Control* control);
    // Saves what must be saved and ends the library.
    void Stop();

    KAPLIB_RESULT OnEvent(KAPLIB_UI_EVENT event, void* a1, void* a2, void* a3, void* a4);

    // For the control channel.
    uint64_t Frames() const { return frames_; }
    bool Paused() const { return paused_; }
    const Video& Screen() const { return video_; }
    Core& Emulator() { return core_; }
    // Runs exactly this many frames while the control holds the loop.
    void Step(int frames);
    void Hold(bool hold) { held_ = hold; }
    void Quit() { quit_ = true; }
    // A menu command as the library sends it (quick save and load from the
    // control channel take the user's path through the player).
    KAPLIB_RESULT Menu(int item, intptr_t value) { return OnMenu(item, value); }
    const QuickSaves& Slots() const { return quick_; }
    // What the player gave the library for drive 0 or 1: its label, the
    // titles of its list and the selected index (-1 for none).
    struct DriveView {
        std::string label;
        std::vector<std::string> titles;
        int selected = -1;
    };
    const DriveView& Drive(int drive) const { return drives_[drive == 1 ? 1 : 0]; }
    double QueuedSoundMs() const { return audio_.QueuedMs(); }
    // The sound device's rate, 0 while there is none.
    int SoundRate() const { return audio_.DeviceRate(); }
    int SoundVolume() const { return audio_.Volume(); }
    // Figures of the free-running loop since the last call: how far frame
    // intervals missed the period each frame was due after, sound
    // underruns, and the time spent in the library's event processing per
    // frame.
    std::string Statistics();
    // What the library holds: KAPUI_GetConfig(item, sub, &value), or with
    // `a` given (item, sub, a, &value).
    std::optional<int32_t> Query(int item, intptr_t sub, std::optional<intptr_t> a);

private:
    using Clock = std::chrono::steady_clock;

    bool Set(KAPLIB_UI_CONFIG item, intptr_t a1, intptr_t a2 = 0, intptr_t a3 = 0);
    bool SetPointer(KAPLIB_UI_CONFIG item, intptr_t a1, const void* a2, const void* a3 = nullptr);
    void LoadIntoLibrary();
    // The game size for the core's geometry, given to the library at start
    // and whenever the core announces a new one.
    void ShowGameSize();
    void ReadTarget();
    bool DrainMessages();
    // DrainMessages and KapWaitMessage, counting the library's work.
    bool Drain();
    void Wait(unsigned ms);
    // KapWaitMessageUntil to the moment the next frame is due; true when a
    // message came first.
    bool WaitUntilDue();
    // Sets the moment the frame after the one due now is due.
    void NextDue();
    // The library's modal loops hold the play loop: this timer keeps the
    // picture and the control channel alive meanwhile.
    static void KeepAlive(void* player, uintptr_t timer);
    void RunFrame();
    bool Redraw();
    // Draws the last picture again: after the library painted over it
    // (its notice), or while paused when the library gives no notice.
    void Present();
    void RememberDisplayMode(int item, intptr_t value);
    void OpenAudio();
    void SetPaused(bool paused);
    KAPLIB_RESULT OnMenu(int item, intptr_t value);
    void ShowDrives();
    void ShowInsertedDisk();
    KAPLIB_RESULT OnDrive(intptr_t what, intptr_t drive, intptr_t index);
    void OnSetting(KAPLIB_UI_CONFIG item, intptr_t sub, void* a3, void* a4);
    void SaveSettings();
    // Writes the settings when announcements changed them since the last
    // write: once per loop turn, however many values one OK announced.
    void SaveChangedSettings();
    void ReportSlot(int slot);
    // Says in the title how a quick save or load of `slot` went.
    void ShowQuickSaveNotice(int slot, bool save, bool done);
    KAPLIB_RESULT QuickSave(int slot);
    KAPLIB_RESULT QuickLoad(int slot);
    void CaptureScreen();
    void ToggleMovie();

    UiLibrary& ui_;
    Core& core_;
    const Content& content_;
    Video video_;
    Audio audio_;
    Input input_;
    Settings settings_;
    std::string settingsPath_;
    QuickSaves quick_;
    BatteryMemory battery_;
    std::string captureFolder_;
    std::string movieFolder_;
    std::string moviePath_;
    Movie movie_;
    TitleNotice notice_;
    bool canSerialize_ = false;
    bool started_ = false;
    bool targetDirty_ = true;
    bool settingsChanged_ = false;
    bool paintNotice_ = false;  // the library sends its paint notice
    bool paused_ = false;
    bool held_ = false;
    bool quit_ = false;
    int frameType_ = KAPLIB_UI_MENU_FRAME_TYPE_HIGH;
    uint64_t frames_ = 0;
    Control* control_ = nullptr;
    uint64_t turns_ = 0;      // of the play loop
    uint64_t turnsSeen_ = 0;  // by the keep-alive timer
    Clock::time_point due_;
    Clock::time_point presented_;
    // For Statistics().
    // Microseconds by which each interval between frames run freely missed
    // the period it was due after.
    std::vector<double> deviations_;
    Clock::time_point lastDue_;
    Clock::time_point lastFrame_;
    bool measuring_ = false;
    uint64_t underruns_ = 0;
    double libraryUs_ = 0;
    double cpuStartUs_ = 0;
    uint64_t measuredFrames_ = 0;
    std::optional<Video::Result> reported_;
    std::array<DriveView, 2> drives_;
};

}  // namespace kapplay
