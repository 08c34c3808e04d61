/*
 * Records pictures and sound into an MP4 file through the FFmpeg libraries. Start opens the
 * encoders and writes the header, Add converts a picture and its sound and passes both through
 * Encode to the muxer, and Stop drains the encoders and closes the file. The first error stays in
 * failure_ and ends all further packet writes. Stop then cuts the file back to whole_, the length
 * noted after the last successful write, or removes it.
 */
#include "Movie.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <unistd.h>

namespace kapplay {

// Finishes a recording that still runs; the problem text is dropped, as a destructor has no one to
// hand it to.
Movie::~Movie() {
    std::string ignored;
    Stop(ignored);
}

namespace {
std::string ErrorText(int error) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    return text;
}
}  // namespace

// Keeps the first error, since later ones may only follow from it. A filled failure_ also steers
// Encode and Stop.
void Movie::Fail(const std::string& what, int error) {
    if (failure_.empty()) failure_ = what + ": " + ErrorText(error);
}

// Works on a half-opened recording too, as each step copes with null, and clears the pointers so
// that it can run again. The file is closed before the format context goes, which does not close
// it itself; the streams belong to that context and are freed with it.
void Movie::Release() {
    avcodec_free_context(&video_);
    avcodec_free_context(&audio_);
    sws_freeContext(scale_);
    scale_ = nullptr;
    swr_free(&resample_);
    if (fifo_ != nullptr) av_audio_fifo_free(fifo_);
    fifo_ = nullptr;
    if (format_ != nullptr) {
        if (format_->pb != nullptr) avio_closep(&format_->pb);
        avformat_free_context(format_);
    }
    format_ = nullptr;
    videoStream_ = audioStream_ = nullptr;
}

bool Movie::OpenVideo(int width, int height, double framesPerSecond, std::string& problem) {
    const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
    if (codec == nullptr) codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    video_ = codec != nullptr ? avcodec_alloc_context3(codec) : nullptr;
    if (video_ == nullptr) {
        problem = "no video encoder";
        return false;
    }
    // 4:2:0 wants even sizes.
    video_->width = std::max(2, width & ~1);
    // An odd 481 becomes 480; a 1 would become 0 and is raised to 2.
    video_->height = std::max(2, height & ~1);
    video_->pix_fmt = AV_PIX_FMT_YUV420P;
    // One tick lasts one frame, so the time stamps simply count pictures: at 60 frames per second
    // the base is 1/60.
    video_->time_base = av_d2q(1.0 / framesPerSecond, 1000000);
    video_->framerate = av_inv_q(video_->time_base);
    // Key frames come at most 60 frames apart. Fragments are cut at them, so this also bounds how
    // much a broken-off file loses.
    video_->gop_size = 60;
    video_->bit_rate = 4000000;
    if (codec->id == AV_CODEC_ID_H264) av_opt_set(video_->priv_data, "preset", "veryfast", 0);
    // MP4 keeps the codec's parameters in the file header instead of the stream; the encoder must
    // know that before it is opened.
    if (format_->oformat->flags & AVFMT_GLOBALHEADER) video_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    videoStream_ = avformat_new_stream(format_, nullptr);
    if (avcodec_open2(video_, codec, nullptr) < 0 || videoStream_ == nullptr ||
        avcodec_parameters_from_context(videoStream_->codecpar, video_) < 0) {
        problem = "cannot open the video encoder";
        return false;
    }
    videoStream_->time_base = video_->time_base;
    return true;
}

bool Movie::OpenAudio(double sampleRate, std::string& problem) {
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    audio_ = codec != nullptr ? avcodec_alloc_context3(codec) : nullptr;
    if (audio_ == nullptr) {
        problem = "no sound encoder";
        return false;
    }
    // The resampler takes whole rates only: 44099.7 becomes 44100.
    inputRate_ = static_cast<int>(std::lround(sampleRate));
    audio_->sample_fmt = AV_SAMPLE_FMT_FLTP;
    audio_->sample_rate = 48000;
    av_channel_layout_default(&audio_->ch_layout, 2);
    audio_->bit_rate = 160000;
    audio_->time_base = {1, audio_->sample_rate};
    if (format_->oformat->flags & AVFMT_GLOBALHEADER) audio_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    audioStream_ = avformat_new_stream(format_, nullptr);
    AVChannelLayout stereo;
    av_channel_layout_default(&stereo, 2);
    if (avcodec_open2(audio_, codec, nullptr) < 0 || audioStream_ == nullptr ||
        avcodec_parameters_from_context(audioStream_->codecpar, audio_) < 0 ||
        swr_alloc_set_opts2(&resample_, &audio_->ch_layout, AV_SAMPLE_FMT_FLTP, audio_->sample_rate, &stereo,
                            AV_SAMPLE_FMT_S16, inputRate_, 0, nullptr) < 0 ||
        swr_init(resample_) < 0) {
        problem = "cannot open the sound encoder";
        return false;
    }
    audioStream_->time_base = audio_->time_base;
    // The size is only a start, as the queue grows when more is written. 1024 stands in for an
    // encoder that names no frame size.
    fifo_ = av_audio_fifo_alloc(AV_SAMPLE_FMT_FLTP, 2, audio_->frame_size > 0 ? audio_->frame_size : 1024);
    return fifo_ != nullptr;
}

bool Movie::Start(const std::string& path, int width, int height, double framesPerSecond, double sampleRate,
                  std::string& problem) {
    std::string ignored;
    Stop(ignored);
    path_ = path;
    failure_.clear();
    // The encoders' reports are not the user's; their errors come back as
    // results.
    av_log_set_level(AV_LOG_ERROR);
    videoPts_ = audioPts_ = 0;
    if (avformat_alloc_output_context2(&format_, nullptr, "mp4", path.c_str()) < 0 || format_ == nullptr) {
        problem = "cannot make an MP4 file";
        return false;
    }
    // A sample rate of 0 makes a silent film: audio_ stays null, and Add and Stop skip the sound
    // by that.
    if (!OpenVideo(width, height, framesPerSecond, problem) || (sampleRate > 0 && !OpenAudio(sampleRate, problem))) {
        Release();
        return false;
    }
    // Fragments, each written whole at a key frame and flushed: a file cut
    // short by a full disk plays up to its last whole fragment, where an
    // index at the end would be missing or claim more than is there.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "movflags", "frag_keyframe+empty_moov+default_base_moof", 0);
    format_->flags |= AVFMT_FLAG_FLUSH_PACKETS;
    int result = avio_open(&format_->pb, path.c_str(), AVIO_FLAG_WRITE);
    if (result >= 0) result = avformat_write_header(format_, &options);
    av_dict_free(&options);
    // The header may still sit in the buffer; flushing it brings a full disk to light here, before
    // any picture is taken.
    if (result >= 0) {
        avio_flush(format_->pb);
        result = format_->pb->error;
    }
    if (result < 0) {
        problem = "cannot write " + path + ": " + ErrorText(result);
        Release();
        std::remove(path.c_str());
        return false;
    }
    // Both start at the header's length, so whole_ exceeds header_ only once film data has been
    // written.
    header_ = whole_ = avio_tell(format_->pb);
    return true;
}

// One frame may yield no packet or several, as encoders hold frames back; a null frame makes them
// give up the rest.
void Movie::Encode(AVCodecContext* codec, AVStream* stream, const AVFrame* frame) {
    if (avcodec_send_frame(codec, frame) < 0) return;
    AVPacket* packet = av_packet_alloc();
    while (avcodec_receive_packet(codec, packet) == 0) {
        // The muxer may have chosen another time base for the stream: tick 3 at 1/60 becomes 768
        // at 1/15360.
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        // After a failure the packets are still fetched, so that the loop runs out, but not
        // written.
        if (!failure_.empty()) continue;
        // Takes over the packet's data and leaves it blank for the next round. The muxer gathers a
        // fragment in memory before writing it, so the file position read below moves on by whole
        // fragments.
        const int written = av_interleaved_write_frame(format_, packet);
        if (written < 0 || format_->pb->error < 0)
            Fail("cannot write " + path_, written < 0 ? written : format_->pb->error);
        else
            whole_ = avio_tell(format_->pb);
    }
    av_packet_free(&packet);
}

void Movie::Add(const Frame& picture, const std::vector<int16_t>& samples) {
    if (!Recording() || Failed()) return;
    if (picture.width > 0 && picture.height > 0) {
        // The scaler is reused until the picture's size changes; the film keeps the size given at
        // Start.
        scale_ = sws_getCachedContext(scale_, picture.width, picture.height, AV_PIX_FMT_BGR0, video_->width,
                                      video_->height, AV_PIX_FMT_YUV420P, SWS_POINT, nullptr, nullptr, nullptr);
        AVFrame* frame = av_frame_alloc();
        frame->format = video_->pix_fmt;
        frame->width = video_->width;
        frame->height = video_->height;
        // Each picture gets a buffer of its own, because the encoder may hold on to earlier ones.
        if (scale_ != nullptr && av_frame_get_buffer(frame, 0) == 0) {
            const uint8_t* source[1] = {reinterpret_cast<const uint8_t*>(picture.pixels.data())};
            const int stride[1] = {picture.width * 4};
            sws_scale(scale_, source, stride, 0, picture.height, frame->data, frame->linesize);
            frame->pts = videoPts_++;
            Encode(video_, videoStream_, frame);
        }
        av_frame_free(&frame);
    }
    if (audio_ == nullptr || samples.empty()) return;
    // Left and right alternate: 1600 values are 800 samples per channel.
    const int in = static_cast<int>(samples.size() / 2);
    // An upper bound that includes what the resampler still holds from earlier calls; the
    // conversion may return less.
    const int room = swr_get_out_samples(resample_, in);
    uint8_t** converted = nullptr;
    if (room <= 0 || av_samples_alloc_array_and_samples(&converted, nullptr, 2, room, AV_SAMPLE_FMT_FLTP, 0) < 0)
        return;
    const auto* source = reinterpret_cast<const uint8_t*>(samples.data());
    const int got = swr_convert(resample_, converted, room, &source, in);
    if (got > 0) av_audio_fifo_write(fifo_, reinterpret_cast<void**>(converted), got);
    // Both channels share one block, freed through the first pointer, and then the pointer array
    // goes.
    av_freep(&converted[0]);
    av_freep(&converted);
    const int size = audio_->frame_size > 0 ? audio_->frame_size : 1024;
    // The encoder wants frames of a fixed size. With 1500 samples queued and a size of 1024, one
    // frame goes out and 476 wait for the next call.
    while (av_audio_fifo_size(fifo_) >= size) {
        AVFrame* frame = av_frame_alloc();
        frame->nb_samples = size;
        frame->format = audio_->sample_fmt;
        frame->sample_rate = audio_->sample_rate;
        av_channel_layout_copy(&frame->ch_layout, &audio_->ch_layout);
        if (av_frame_get_buffer(frame, 0) == 0 &&
            av_audio_fifo_read(fifo_, reinterpret_cast<void**>(frame->data), size) == size) {
            // Sound time counts samples, so frames of 1024 are stamped 0, 1024, 2048.
            frame->pts = audioPts_;
            audioPts_ += size;
            Encode(audio_, audioStream_, frame);
        }
        av_frame_free(&frame);
    }
}

bool Movie::Stop(std::string& problem) {
    if (!Recording()) return true;
    if (failure_.empty()) {
        Encode(video_, videoStream_, nullptr);
        if (audio_ != nullptr) Encode(audio_, audioStream_, nullptr);
    }
    // Asked again because draining the encoders writes packets and can itself fail.
    if (failure_.empty()) {
        const int ended = av_write_trailer(format_);
        if (ended < 0) Fail("cannot write " + path_, ended);
    } else {
        av_write_trailer(format_);  // for the encoders' sake; the file is cut below
    }
    // Closing writes out what is still buffered, so an error may first show here, even after a
    // good trailer.
    const int closed = format_->pb != nullptr ? avio_closep(&format_->pb) : 0;
    if (closed < 0) Fail("cannot write " + path_, closed);
    Release();
    if (failure_.empty()) return true;
    // What came after the last whole fragment is cut off.
    if (whole_ > header_ && truncate(path_.c_str(), whole_) == 0) {
        problem = "recording stopped: " + failure_ + "; " + path_ + " keeps what was written before";
        return false;
    }
    std::remove(path_.c_str());
    problem = "recording stopped: " + failure_ + "; nothing of it could be kept";
    return false;
}

}  // namespace kapplay
