#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "libretro.h"

namespace kapplay {

// The picture a core produced last, as 0x00RRGGBB pixels.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    uint64_t serial = 0;  // counts the pictures the core gave, from 1
};

// The content as the player found it: its name (for the title and the
// folders of saves) and either its bytes or its path for the core.
struct Content {
    std::string name;  // file name without folder, e.g. "kaptest.nes"
    std::string path;  // empty for content held in memory
    std::vector<uint8_t> data;  // empty for a core that reads the file itself
};

// One libretro core, loaded from its shared object. Only one core is active
// at a time: libretro's callbacks carry no context.
class Core {
public:
    // Buttons pressed on each of the four ports, bit n for joypad id n, and
    // the keyboard keys the core asks for: the state of the whole frame,
    // which the player reads before Run().
    using ButtonState = std::function<uint16_t(unsigned port)>;
    using KeyState = std::function<bool(unsigned retroKey)>;

    Core() = default;
    ~Core();
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    // Loads and initialises the core; false with the reason in `error`.
    bool Open(const std::string& path, const std::string& systemDirectory, std::string& error);
    // Hands the content to the core; false when it refuses it.
    bool LoadContent(const Content& content, std::string& error);

    void SetInput(ButtonState buttons, KeyState keys);

    const retro_system_info& Info() const { return info_; }
    const retro_system_av_info& AvInfo() const { return av_; }
    double FramesPerSecond() const { return av_.timing.fps > 0 ? av_.timing.fps : 60.0; }
    double SampleRate() const { return av_.timing.sample_rate; }
    // Whether the core announced a new geometry (SET_GEOMETRY or
    // SET_SYSTEM_AV_INFO) since the last call.
    bool TakeGeometryChange() { return std::exchange(geometryChanged_, false); }

    // One frame of emulation: the picture goes to Picture(), the sound to
    // Samples() (interleaved stereo, cleared by the caller).
    void Run();
    void Reset();
    const Frame& Picture() const { return frame_; }
    std::vector<int16_t>& Samples() { return samples_; }

    // Zero when the core cannot save its state.
    size_t StateSize() const;
    bool SaveState(std::vector<uint8_t>& state) const;
    bool LoadState(const std::vector<uint8_t>& state);
    // The disk images of a core that has a drive (the disk-control
    // interface): how many, which is in the drive (Disks() when none or
    // the tray is open), and their names.
    bool HasDiskControl() const { return disks_.get_num_images != nullptr; }
    unsigned Disks() const;
    unsigned InsertedDisk() const;
    std::string DiskLabel(unsigned index) const;
    // Opens the tray, puts this image in and closes it; false when the
    // core refuses, with the drive as the core left it.
    bool InsertDisk(unsigned index);
    // Opens the tray and leaves the drive empty.
    bool EjectDisk();
    // The core's memory of one kind (RETRO_MEMORY_*), empty when it has none.
    uint8_t* Memory(unsigned kind, size_t& size) const;

private:
    struct Api;
    bool Environment(unsigned command, void* data);
    void Video(const void* data, unsigned width, unsigned height, size_t pitch);
    static bool EnvironmentThunk(unsigned command, void* data);
    static void VideoThunk(const void* data, unsigned width, unsigned height, size_t pitch);
    static void AudioSampleThunk(int16_t left, int16_t right);
    static size_t AudioBatchThunk(const int16_t* data, size_t frames);
    static void InputPollThunk();
    static int16_t InputStateThunk(unsigned port, unsigned device, unsigned index, unsigned id);

    void* handle_ = nullptr;
    Api* api_ = nullptr;
    bool initialised_ = false;
    bool loaded_ = false;
    retro_system_info info_{};
    retro_system_av_info av_{};
    bool geometryChanged_ = false;
    retro_disk_control_ext_callback disks_{};
    retro_pixel_format format_ = RETRO_PIXEL_FORMAT_0RGB1555;
    std::string systemDirectory_;
    Frame frame_;
    std::vector<int16_t> samples_;
    ButtonState buttons_;
    KeyState keys_;
};

}  // namespace kapplay
