/* A tiny libretro core for the player's tests: it plays an .m3u playlist
 * of "disk images" through the disk-control interface and shows the
 * inserted one as a colour, and it reads the keypad keys.
 *
 * A disk image is a text file holding one colour as six hex digits
 * (e.g. "ff0000"). The picture is 64 x 48: the upper half the inserted
 * image's colour (black while the tray is open or empty), the lower half
 * ten cells, white where the keypad key 0-9 is down.
 * System memory: [0] the inserted image (0xff when none), [1] the tray
 * (1 open), [2] and [3] the keypad keys down, bit n for key n, then for
 * each of the four ports the joypad's buttons, bit n for joypad id n (low
 * byte first, at 4 + 2 x port). It polls twice a frame, before and after
 * it reads the input, as some cores do.
 * Battery memory: 64 bytes, the first four the frames played on it, little
 * endian.
 * The pixels are XRGB8888, or the format that KAPPLAY_TEST_PIXEL_FORMAT
 * names (RGB565 or 0RGB1555), in lines padded past the picture's width,
 * as many cores send them.
 * Like some real cores, it can misbehave on request: with
 * KAPPLAY_TEST_CHATTER it prints a line to the standard output every frame,
 * and with KAPPLAY_TEST_BIOS naming a file it aborts in retro_load_game
 * when that file is not in the system folder. With KAPPLAY_TEST_GEOMETRY
 * "geometry" or "av" it announces, on its third frame, wide pixels (aspect
 * 2:1 for the same 64 x 48) through SET_GEOMETRY or SET_SYSTEM_AV_INFO.
 * With KAPPLAY_TEST_SLOW it cannot keep up: each frame takes 30 ms of the
 * processor's time, about half the speed of its 60 Hz. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "libretro.h"

enum { kWidth = 64, kHeight = 48, kPitchPixels = kWidth + 3, kMaxImages = 8 };

static retro_environment_t environment;
static retro_video_refresh_t video;
static retro_input_poll_t input_poll;
static retro_input_state_t input_state;

static uint32_t colours[kMaxImages];
// Room for the longest folder and line that the playlist reading takes.
static char paths[kMaxImages][512 + 256];
static unsigned image_count;
static unsigned inserted;
static bool ejected;
static uint8_t memory[12];
static uint8_t battery[64];
static enum retro_pixel_format format;
static bool chatter;
static bool slow;
static const char* geometry_call;
static unsigned frames_run;
static uint8_t frame[kPitchPixels * kHeight * sizeof(uint32_t)];

static bool set_eject_state(bool eject) {
    ejected = eject;
    return true;
}
static bool get_eject_state(void) { return ejected; }
static unsigned get_image_index(void) { return inserted; }
static bool set_image_index(unsigned index) {
    /* Only with the tray open, as a drive takes a disk; image_count means
     * no disk. */
    if (!ejected || index > image_count) return false;
    inserted = index;
    return true;
}
static unsigned get_num_images(void) { return image_count; }
static bool replace_image_index(unsigned index, const struct retro_game_info* info) {
    (void)index;
    (void)info;
    return false;
}
static bool add_image_index(void) { return false; }
static bool set_initial_image(unsigned index, const char* path) {
    (void)path;
    return index < kMaxImages;
}
static bool get_image_path(unsigned index, char* path, size_t length) {
    if (index >= image_count || length == 0) return false;
    snprintf(path, length, "%s", paths[index]);
    return true;
}
static bool get_image_label(unsigned index, char* label, size_t length) {
    if (index >= image_count || length == 0) return false;
    const char* slash = strrchr(paths[index], '/');
    snprintf(label, length, "Disk %u (%s)", index + 1, slash != NULL ? slash + 1 : paths[index]);
    return true;
}

void retro_set_environment(retro_environment_t callback) {
    environment = callback;
    static const struct retro_disk_control_ext_callback disks = {
        set_eject_state, get_eject_state,     get_image_index, set_image_index,  get_num_images,
        replace_image_index, add_image_index, set_initial_image, get_image_path, get_image_label};
    if (!environment(RETRO_ENVIRONMENT_SET_DISK_CONTROL_EXT_INTERFACE, (void*)&disks))
        environment(RETRO_ENVIRONMENT_SET_DISK_CONTROL_INTERFACE, (void*)&disks);
}
void retro_set_video_refresh(retro_video_refresh_t callback) { video = callback; }
void retro_set_audio_sample(retro_audio_sample_t callback) { (void)callback; }
void retro_set_audio_sample_batch(retro_audio_sample_batch_t callback) { (void)callback; }
void retro_set_input_poll(retro_input_poll_t callback) { input_poll = callback; }
void retro_set_input_state(retro_input_state_t callback) { input_state = callback; }

void retro_init(void) {}
void retro_deinit(void) {}
unsigned retro_api_version(void) { return RETRO_API_VERSION; }

void retro_get_system_info(struct retro_system_info* info) {
    memset(info, 0, sizeof *info);
    info->library_name = "kapplay disk test core";
    info->library_version = "1";
    info->valid_extensions = "m3u";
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

static bool read_colour(const char* path, uint32_t* colour) {
    FILE* file = fopen(path, "r");
    if (file == NULL) return false;
    unsigned value = 0;
    const bool ok = fscanf(file, "%6x", &value) == 1;
    fclose(file);
    *colour = value & 0xFFFFFFu;
    return ok;
}

/* Each line of the playlist names an image next to it. */
bool retro_load_game(const struct retro_game_info* game) {
    if (game == NULL || game->path == NULL) return false;
    const char* wanted = getenv("KAPPLAY_TEST_PIXEL_FORMAT");
    format = RETRO_PIXEL_FORMAT_XRGB8888;
    if (wanted != NULL && strcmp(wanted, "RGB565") == 0) format = RETRO_PIXEL_FORMAT_RGB565;
    if (wanted != NULL && strcmp(wanted, "0RGB1555") == 0) format = RETRO_PIXEL_FORMAT_0RGB1555;
    if (!environment(RETRO_ENVIRONMENT_SET_PIXEL_FORMAT, &format)) return false;
    chatter = getenv("KAPPLAY_TEST_CHATTER") != NULL;
    slow = getenv("KAPPLAY_TEST_SLOW") != NULL;
    geometry_call = getenv("KAPPLAY_TEST_GEOMETRY");
    frames_run = 0;
    const char* bios = getenv("KAPPLAY_TEST_BIOS");
    const char* system = NULL;
    if (bios != NULL && environment(RETRO_ENVIRONMENT_GET_SYSTEM_DIRECTORY, &system) && system != NULL) {
        char path[1024];
        snprintf(path, sizeof path, "%s/%s", system, bios);
        FILE* file = fopen(path, "rb");
        if (file == NULL) abort();
        fclose(file);
    }
    FILE* list = fopen(game->path, "r");
    if (list == NULL) return false;
    char folder[512];
    snprintf(folder, sizeof folder, "%s", game->path);
    char* slash = strrchr(folder, '/');
    if (slash != NULL)
        slash[1] = '\0';
    else
        folder[0] = '\0';
    char line[256];
    image_count = 0;
    while (image_count < kMaxImages && fgets(line, sizeof line, list) != NULL) {
        line[strcspn(line, "\r\n")] = '\0';
        if (line[0] == '\0' || line[0] == '#') continue;
        snprintf(paths[image_count], sizeof paths[image_count], "%s%s", line[0] == '/' ? "" : folder, line);
        if (!read_colour(paths[image_count], &colours[image_count])) {
            fclose(list);
            return false;
        }
        ++image_count;
    }
    fclose(list);
    inserted = 0;
    ejected = false;
    return image_count > 0;
}

bool retro_load_game_special(unsigned type, const struct retro_game_info* info, size_t count) {
    (void)type;
    (void)info;
    (void)count;
    return false;
}
void retro_unload_game(void) { image_count = 0; }
unsigned retro_get_region(void) { return RETRO_REGION_NTSC; }

/* Writes pixel `at` of the frame in the core's pixel format. */
static void put_pixel(int at, uint32_t colour) {
    const uint32_t r = colour >> 16 & 0xFF, g = colour >> 8 & 0xFF, b = colour & 0xFF;
    if (format == RETRO_PIXEL_FORMAT_XRGB8888) {
        memcpy(frame + at * sizeof colour, &colour, sizeof colour);
        return;
    }
    const uint16_t packed = format == RETRO_PIXEL_FORMAT_RGB565
                                ? (uint16_t)((r >> 3) << 11 | (g >> 2) << 5 | b >> 3)
                                : (uint16_t)((r >> 3) << 10 | (g >> 3) << 5 | b >> 3);
    memcpy(frame + at * sizeof packed, &packed, sizeof packed);
}

/* Busy, as an emulator that falls behind is. */
static void spend_frame_time(void) {
    enum { kFrameMs = 30 };
    struct timespec start, now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
    do {
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    } while ((now.tv_sec - start.tv_sec) * 1000.0 + (now.tv_nsec - start.tv_nsec) / 1e6 < kFrameMs);
}

void retro_run(void) {
    if (slow) spend_frame_time();
    if (chatter) {
        printf("diskcore: a frame\n");
        fflush(stdout);
    }
    if (++frames_run == 3 && geometry_call != NULL) {
        struct retro_system_av_info av;
        retro_get_system_av_info(&av);
        av.geometry.aspect_ratio = 2.0f;
        if (strcmp(geometry_call, "av") == 0)
            environment(RETRO_ENVIRONMENT_SET_SYSTEM_AV_INFO, &av);
        else
            environment(RETRO_ENVIRONMENT_SET_GEOMETRY, &av.geometry);
    }
    input_poll();
    unsigned keys = 0;
    for (unsigned key = 0; key < 10; ++key)
        if (input_state(0, RETRO_DEVICE_KEYBOARD, 0, RETROK_KP0 + key)) keys |= 1u << key;
    const bool shown = !ejected && inserted < image_count;
    memory[0] = shown ? (uint8_t)inserted : 0xFF;
    memory[1] = ejected ? 1 : 0;
    memory[2] = (uint8_t)(keys & 0xFF);
    memory[3] = (uint8_t)(keys >> 8);
    for (int at = 0; at < 4 && ++battery[at] == 0; ++at) {
    }
    for (unsigned port = 0; port < 4; ++port) {
        unsigned buttons = 0;
        for (unsigned id = 0; id < 16; ++id)
            if (input_state(port, RETRO_DEVICE_JOYPAD, 0, id)) buttons |= 1u << id;
        memory[4 + 2 * port] = (uint8_t)(buttons & 0xFF);
        memory[5 + 2 * port] = (uint8_t)(buttons >> 8);
    }
    input_poll();
    const uint32_t top = shown ? colours[inserted] : 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            uint32_t colour = top;
            if (y >= kHeight / 2) {
                const int cell = x * 10 / kWidth;
                colour = (keys >> cell) & 1 ? 0xFFFFFFu : 0x000000u;
            }
            put_pixel(y * kPitchPixels + x, colour);
        }
    const size_t bytes = format == RETRO_PIXEL_FORMAT_XRGB8888 ? sizeof(uint32_t) : sizeof(uint16_t);
    video(frame, kWidth, kHeight, kPitchPixels * bytes);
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
void* retro_get_memory_data(unsigned id) {
    return id == RETRO_MEMORY_SYSTEM_RAM ? memory : id == RETRO_MEMORY_SAVE_RAM ? battery : NULL;
}
size_t retro_get_memory_size(unsigned id) {
    return id == RETRO_MEMORY_SYSTEM_RAM ? sizeof memory : id == RETRO_MEMORY_SAVE_RAM ? sizeof battery : 0;
}
