#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Drives.h"
#include "Video.h"

namespace kapplay {

// What the control channel may do with the running player: look into it,
// hold and step its loop, and take the user's paths (quick saves, a disk
// chosen in a drive's list) as the menus and lists would.
class ControlPort {
public:
    struct LoopState {
        uint64_t frames = 0;
        bool paused = false;
        double queuedSoundMs = 0;
    };
    struct Target {
        uintptr_t window = 0;
        Rect area;
    };

    // Runs exactly this many frames (while the loop is held) and tells the
    // state afterwards.
    virtual LoopState Step(int frames) = 0;
    virtual void Hold(bool hold) = 0;
    virtual void Quit() = 0;
    // Slots 0 to 9, as the quick-save menus; the title says how it went.
    virtual bool QuickSave(int slot) = 0;
    virtual bool QuickLoad(int slot) = 0;
    // Seconds since 1970 of a slot's save, none when it holds none.
    virtual std::optional<int64_t> SlotTime(int slot) const = 0;
    // A byte of the core's system memory, none past its end.
    virtual std::optional<uint8_t> Ram(size_t address) const = 0;
    // Where the picture goes.
    virtual Target PictureTarget() const = 0;
    // What the library holds: KAPUI_GetConfig(item, sub, &value), or with
    // `a` given (item, sub, a, &value).
    virtual std::optional<int32_t> Query(int item, intptr_t sub, std::optional<intptr_t> a) = 0;
    virtual const Drives::View& Drive(int drive) const = 0;
    // The user's choice in a drive's list (-1: none), as the library
    // reports it.
    virtual bool ChooseDisk(int drive, intptr_t index) = 0;
    // The sound device's rate (0 while there is none) and the volume.
    virtual int SoundRate() const = 0;
    virtual int SoundVolume() const = 0;
    // The loop's figures since the last call (LoopStats).
    virtual std::string Statistics() = 0;

protected:
    ~ControlPort() = default;
};

}  // namespace kapplay
