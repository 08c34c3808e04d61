#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Core.h"

struct AVFormatContext;
struct AVCodecContext;
struct AVStream;
struct SwsContext;
struct SwrContext;
struct AVAudioFifo;
struct AVFrame;

namespace kapplay {

// A recording of picture and sound into an MP4 file (H.264, or MPEG-4 part 2
// where the H.264 encoder is missing, and AAC), at the size asked for.
class Movie {
public:
    Movie() = default;
    ~Movie();
    Movie(const Movie&) = delete;
    Movie& operator=(const Movie&) = delete;

    bool Start(const std::string& path, int width, int height, double framesPerSecond, double sampleRate,
               std::string& problem);
    bool Recording() const { return format_ != nullptr; }
    // One frame of the game and the sound that came with it.
    void Add(const Frame& frame, const std::vector<int16_t>& samples);
    // A write failed (a full disk): the recording must stop.
    bool Failed() const { return !failure_.empty(); }
    // Writes what is pending and closes the file; false with what became of
    // it in `problem` when it is not complete: cut after a failed write,
    // it keeps the fragments written whole, or it is removed.
    bool Stop(std::string& problem);

private:
    bool OpenVideo(int width, int height, double framesPerSecond, std::string& problem);
    bool OpenAudio(double sampleRate, std::string& problem);
    void Encode(AVCodecContext* codec, AVStream* stream, const AVFrame* frame);
    void Fail(const std::string& what, int error);
    void Release();

    AVFormatContext* format_ = nullptr;
    AVCodecContext* video_ = nullptr;
    AVCodecContext* audio_ = nullptr;
    AVStream* videoStream_ = nullptr;
    AVStream* audioStream_ = nullptr;
    SwsContext* scale_ = nullptr;
    SwrContext* resample_ = nullptr;
    AVAudioFifo* fifo_ = nullptr;
    int64_t videoPts_ = 0;
    int64_t audioPts_ = 0;
    int inputRate_ = 0;
    std::string path_;
    std::string failure_;  // the first failed write
    int64_t whole_ = 0;    // the file's size after the last fragment written whole
    int64_t header_ = 0;   // the size of the header, before any fragment
};

}  // namespace kapplay
