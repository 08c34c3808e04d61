/*
 * Plays the core's samples through SDL: Queue scales them by the volume, a stream converts them
 * from the core's rate to the device's, and the result joins the device's queue, whose length
 * QueuedMs reports. Open drops the former device first, while volume and pause state outlive a
 * device and apply to the next. The audio subsystem, once started, stays up until destruction.
 */
#include "Audio.h"

#include <algorithm>
#include <cmath>

namespace kapplay {

int RateForQuality(int quality) {
    switch (quality) {
    case 1: return 22050;
    case 2: return 44100;
    case 3: return 48000;
    default: return 0;
    }
}

Audio::~Audio() {
    Close();
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Audio::Open(int quality, double coreRate, double framesPerSecond) {
    Close();
    problem_.clear();
    const int rate = RateForQuality(quality);
    if (rate == 0) {
        problem_ = "sound is off (quality: none)";
        return false;
    }
    if (coreRate <= 0) {
        problem_ = "the core gives no sample rate";
        return false;
    }
    if (!subsystem_) {
        // Set before the start, or SDL would take over SIGINT and SIGTERM.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        subsystem_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (!subsystem_) {
            problem_ = std::string("no sound: ") + SDL_GetError();
            return false;
        }
    }
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    // About a frame per buffer, a power of two.
    const double perFrame = rate / std::max(1.0, framesPerSecond);
    // At 44100 Hz and 60 frames a second a frame is 735 samples, so 256 doubles twice to 1024.
    Uint16 samples = 256;
    while (samples < perFrame && samples < 4096) samples = static_cast<Uint16>(samples * 2);
    want.samples = samples;
    SDL_AudioSpec have{};
    // With no changes allowed, SDL itself converts to what the hardware runs at, so the requested
    // rate holds for the stream and for QueuedMs.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        problem_ = std::string("no sound device: ") + SDL_GetError();
        return false;
    }
    rate_ = rate;
    stream_ = SDL_NewAudioStream(AUDIO_S16SYS, 2, static_cast<int>(std::lround(coreRate)), AUDIO_S16SYS, 2, rate);
    if (stream_ == nullptr) {
        problem_ = std::string("no sound conversion: ") + SDL_GetError();
        Close();
        return false;
    }
    // SDL opens a device paused, so it has to be started here.
    SDL_PauseAudioDevice(device_, paused_ ? 1 : 0);
    return true;
}

void Audio::Close() {
    if (stream_ != nullptr) SDL_FreeAudioStream(stream_);
    stream_ = nullptr;
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
    rate_ = 0;
}

void Audio::Volume(int percent) { volume_ = std::clamp(percent, 0, 100); }

void Audio::Pause(bool paused) {
    paused_ = paused;
    if (device_ == 0) return;
    if (paused) {
        SDL_ClearQueuedAudio(device_);
        SDL_AudioStreamClear(stream_);
    }
    SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void Audio::Queue(const std::vector<int16_t>& samples) {
    if (device_ == 0 || paused_ || samples.empty()) return;
    scaled_.resize(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) scaled_[i] = static_cast<int16_t>(samples[i] * volume_ / 100);
    SDL_AudioStreamPut(stream_, scaled_.data(), static_cast<int>(scaled_.size() * sizeof(int16_t)));
    // The converter may hold samples back until more arrive, so nothing available is no error.
    const int available = SDL_AudioStreamAvailable(stream_);
    if (available <= 0) return;
    converted_.resize(static_cast<size_t>(available));
    const int got = SDL_AudioStreamGet(stream_, converted_.data(), available);
    if (got > 0) SDL_QueueAudio(device_, converted_.data(), static_cast<Uint32>(got));
}

double Audio::QueuedMs() const {
    if (device_ == 0) return 0;
    // A stereo sample pair is 4 bytes: 17640 bytes at 44100 Hz are 4410 pairs, or 100 ms.
    return SDL_GetQueuedAudioSize(device_) / 4.0 * 1000.0 / rate_;
}

}  // namespace kapplay
