/* A libretro core for the player's tests that cannot keep up: each frame
 * takes 30 ms of the processor's time (about half the speed of its 60 Hz),
 * so every frame the player runs is late. It plays any file and shows a
 * grey picture of 64 x 48; system memory [0] counts its frames. */
#include <stdint.h>
#include <string.h>
#include <time.h>

#include "libretro.h"

/* Keeps the callbacks the player hands over, paints one fixed picture when a game is loaded, and
   on each run polls the input, burns processor time, advances the counter and sends that same
   picture. The environment callback must be set before loading, the poll and video callbacks
   before the first run. Input state is never read, no sound is sent and states cannot be saved. */
enum { kWidth = 64, kHeight = 48, kFrameMs = 30 };

static retro_environment_t environment;
static retro_video_refresh_t video;
static retro_input_poll_t input_poll;
static uint8_t memory[1];
static uint32_t frame[kWidth * kHeight];

void retro_set_environment(retro_environment_t callback) { environment = callback; }
void retro_set_video_refresh(retro_video_refresh_t callback) { video = callback; }
void retro_set_audio_sample(retro_audio_sample_t callback) { (void)callback; }
void retro_set_audio_sample_batch(retro_audio_sample_batch_t callback) { (void)callback; }
void retro_set_input_poll(retro_input_poll_t callback) { input_poll = callback; }
void retro_set_input_state(retro_input_state_t callback) { (void)callback; }

void retro_init(void) {}
void retro_deinit(void) {}
unsigned retro_api_version(void) { return RETRO_API_VERSION; }

void retro_get_system_info(struct retro_system_info* info) {
    memset(info, 0, sizeof *info);
    info->library_name = "kapplay slow test core";
    info->library_version = "1";
    info->valid_extensions = "slow";
    /* Asks for a path instead of the file's contents; loading never opens that path either. */
    info->need_fullpath = true;
}

void retro_get_system_av_info(struct retro_system_av_info* info) {
    memset(info, 0, sizeof *info);
    info->geometry.base_width = info->geometry.max_width = kWidth;
    info->geometry.base_height = info->geometry.max_height = kHeight;
    info->geometry.aspect_ratio = (float)kWidth / kHeight;
    info->timing.fps = 60.0;
    info->timing.sample_rate = 44100.0;
}

void retro_set_controller_port_device(unsigned port, unsigned device) {
    (void)port;
    (void)device;
}
void retro_reset(void) {}

bool retro_load_game(const struct retro_game_info* game) {
    enum retro_pixel_format format = RETRO_PIXEL_FORMAT_XRGB8888;
    for (int i = 0; i < kWidth * kHeight; ++i) frame[i] = 0x808080u;
    /* A null game is refused before the environment is asked. Otherwise loading succeeds only if
       the player accepts XRGB8888, which the 32-bit pixels need. */
    return game != NULL && environment(RETRO_ENVIRONMENT_SET_PIXEL_FORMAT, &format);
}

bool retro_load_game_special(unsigned type, const struct retro_game_info* info, size_t count) {
    (void)type;
    (void)info;
    (void)count;
    return false;
}
void retro_unload_game(void) {}
unsigned retro_get_region(void) { return RETRO_REGION_NTSC; }

/* Busy, as an emulator that falls behind is. */
static double cpu_ms(void) {
    struct timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    /* For example, 2 s and 500,000,000 ns give 2500.0 ms. */
    return (double)now.tv_sec * 1000.0 + (double)now.tv_nsec / 1e6;
}

void retro_run(void) {
    input_poll();
    const double start = cpu_ms();
    /* This clock stands still while the thread is off the processor, so the loop has to spin; at
       60 Hz a frame would have 16.7 ms. */
    while (cpu_ms() - start < kFrameMs) {
    }
    /* One byte: after 255 it wraps to 0, and loading a game does not reset it. */
    ++memory[0];
    /* The pitch is in bytes: 64 x 4 = 256, without padding. */
    video(frame, kWidth, kHeight, kWidth * sizeof frame[0]);
}

size_t retro_serialize_size(void) { return 0; }
bool retro_serialize(void* data, size_t size) {
    (void)data;
    (void)size;
    return false;
}
bool retro_unserialize(const void* data, size_t size) {
    (void)data;
    (void)size;
    return false;
}
void retro_cheat_reset(void) {}
void retro_cheat_set(unsigned index, bool enabled, const char* code) {
    (void)index;
    (void)enabled;
    (void)code;
}
void* retro_get_memory_data(unsigned id) { return id == RETRO_MEMORY_SYSTEM_RAM ? memory : NULL; }
size_t retro_get_memory_size(unsigned id) { return id == RETRO_MEMORY_SYSTEM_RAM ? sizeof memory : 0; }
