#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kapplay {

// The sound output, which also paces the emulation: the core runs a frame
// whenever less than the target is queued. Quality 0 (none) opens no
// device, and the player paces by the clock instead.
class Audio {
public:
    Audio() = default;
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Opens the device for the record's quality (0 to 3), taking the core's
    // samples at `coreRate`; false (and silence) when no device opens.
    bool Open(int quality, double coreRate, double framesPerSecond);
    void Close();
    bool IsOpen() const { return device_ != 0; }
    int DeviceRate() const { return rate_; }
    const std::string& Problem() const { return problem_; }

    // The share of the core's level the samples are played at, 0 to 100.
    void Volume(int percent);
    int Volume() const { return volume_; }
    // Paused: the queue is dropped and the device stops.
    void Pause(bool paused);
    // Interleaved stereo samples of one frame at the core's rate.
    void Queue(const std::vector<int16_t>& samples);
    // Milliseconds of sound still queued.
    double QueuedMs() const;

private:
    SDL_AudioDeviceID device_ = 0;
    SDL_AudioStream* stream_ = nullptr;
    int rate_ = 0;
    int volume_ = 100;
    bool paused_ = false;
    bool subsystem_ = false;
    std::string problem_;
    std::vector<int16_t> scaled_;
    std::vector<uint8_t> converted_;
};

// The device's sample rate for a quality of the record.
int RateForQuality(int quality);

}  // namespace kapplay
