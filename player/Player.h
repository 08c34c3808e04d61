#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "Audio.h"
#include "BatteryMemory.h"
#include "ControlPort.h"
#include "Core.h"
#include "Drives.h"
#include "Input.h"
#include "LoopStats.h"
#include "QuickSaves.h"
#include "Recorder.h"
#include "Settings.h"
#include "SettingsView.h"
#include "TitleNotice.h"
#include "UiConnection.h"
#include "Video.h"

namespace kapplay {

class Control;

// The host: it answers the library's events for the core, mirrors the
// state the library shows, and runs the play loop on the library's message
// queue. The control channel reaches it through its ControlPort only.
class Player : private UiEvents, private ControlPort {
public:
    // `settingsPath` is the INI file of the settings, `dataFolder` the
    // content's own folder for its quick saves and battery memory.
    Player(UiConnection& ui, Core& core, const Content& content, Display* display, std::string settingsPath,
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

private:
    using Clock = std::chrono::steady_clock;

    // The library's events.
    KAPLIB_RESULT OnEvent(KAPLIB_UI_EVENT event, void* a1, void* a2, void* a3, void* a4) override;
    KAPLIB_RESULT OnMenu(int item, intptr_t value);
    void OnSetting(KAPLIB_UI_CONFIG item, intptr_t sub, void* a3, void* a4);

    // The control channel's port.
    LoopState Step(int frames) override;
    void Hold(bool hold) override { held_ = hold; }
    void Quit() override { quit_ = true; }
    bool QuickSave(int slot) override;
    bool QuickLoad(int slot) override;
    std::optional<int64_t> SlotTime(int slot) const override { return quick_.Time(slot); }
    std::optional<uint8_t> Ram(size_t address) const override;
    Target PictureTarget() const override { return {video_.Window(), video_.Area()}; }
    std::optional<int32_t> Query(int item, intptr_t sub, std::optional<intptr_t> a) override;
    const Drives::View& Drive(int drive) const override { return drives_.Drive(drive); }
    bool ChooseDisk(int drive, intptr_t index) override;
    int SoundRate() const override { return audio_.DeviceRate(); }
    int SoundVolume() const override { return audio_.Volume(); }
    std::string Statistics() override { return stats_.Report(core_.FramesPerSecond()); }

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
    // Sets the keep-alive timer a whole period from now, at most every half
    // period: while the loop turns, the timer never comes due, so it never
    // wakes the thread in the middle of a frame's wait.
    void PostponeKeepAlive();
    void RunFrame();
    bool Redraw();
    // Draws the last picture again: after the library painted over it
    // (its notice), or while paused when the library gives no notice.
    void Present();
    void RememberDisplayMode(int item, intptr_t value);
    void OpenAudio();
    void SetPaused(bool paused);
    void SaveSettings();
    // Writes the settings when announcements changed them since the last
    // write: once per loop turn, however many values one OK announced.
    void SaveChangedSettings();
    void ReportSlot(int slot);
    // Says in the title how a quick save or load of `slot` went.
    void ShowQuickSaveNotice(int slot, bool save, bool done);

    UiConnection& ui_;
    Core& core_;
    const Content& content_;
    Video video_;
    Audio audio_;
    Input input_;
    Settings settings_;
    SettingsView view_;
    std::string settingsPath_;
    QuickSaves quick_;
    BatteryMemory battery_;
    Drives drives_;
    Recorder recorder_;
    TitleNotice notice_;
    LoopStats stats_;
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
    Clock::time_point keepAliveSet_;
    Clock::time_point due_;
    Clock::time_point presented_;
    std::optional<Video::Result> reported_;
};

}  // namespace kapplay
