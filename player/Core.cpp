/*
 * Loads a libretro core from a shared library and runs it behind the Core class. Open resolves the
 * entry points, then registers the callbacks; LoadContent must succeed before states and memory
 * are available. libretro callbacks carry no user pointer, so the static thunks find their object
 * through the global active, which limits the process to one open core at a time. During Run the
 * core hands pictures to Video, which fills frame_, and sound to the audio thunks, which append to
 * samples_, while it reads input through InputStateThunk.
 */
#include "Core.h"

#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace kapplay {
namespace {

// The Core that the thunks serve, null when there is none. Open sets it before the first call that
// can lead to a callback, and the destructor clears it after the last one.
Core* active = nullptr;

// Four pixels, converted at once.
using Quad = uint32_t __attribute__((vector_size(16)));

// Handed to the core by Environment as its log function. No line end is added: the core's format
// is expected to bring its own.
void CoreLog(enum retro_log_level level, const char* format, ...) {
    // The core's chatter stays quiet; its warnings and errors are the user's.
    if (level < RETRO_LOG_WARN) return;
    std::fputs("kapplay: core: ", stderr);
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
}

// Widens five bits to eight by repeating the top bits at the bottom, so that full intensity stays
// full: 0x1F becomes 0xFF, and 0x10 becomes 0x80 | 0x04 = 0x84. A plain shift would stop at 0xF8.
uint32_t From1555(uint16_t p) {
    const uint32_t r = (p >> 10) & 0x1F, g = (p >> 5) & 0x1F, b = p & 0x1F;
    return ((r << 3 | r >> 2) << 16) | ((g << 3 | g >> 2) << 8) | (b << 3 | b >> 2);
}

// Like From1555, but green has six bits and repeats its top two: 0x20 becomes 0x80 | 0x02 = 0x82,
// and 0x3F becomes 0xFF.
uint32_t From565(uint16_t p) {
    const uint32_t r = (p >> 11) & 0x1F, g = (p >> 5) & 0x3F, b = p & 0x1F;
    return ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
}

}  // namespace

// The core's entry points, each named as its retro_ symbol without the prefix. Open fills them all
// or fails, so code that runs after a successful Open calls them without a null check.
struct Core::Api {
    void (*init)(void);
    void (*deinit)(void);
    unsigned (*api_version)(void);
    void (*get_system_info)(retro_system_info*);
    void (*get_system_av_info)(retro_system_av_info*);
    void (*set_environment)(retro_environment_t);
    void (*set_video_refresh)(retro_video_refresh_t);
    void (*set_audio_sample)(retro_audio_sample_t);
    void (*set_audio_sample_batch)(retro_audio_sample_batch_t);
    void (*set_input_poll)(retro_input_poll_t);
    void (*set_input_state)(retro_input_state_t);
    void (*set_controller_port_device)(unsigned, unsigned);
    void (*reset)(void);
    void (*run)(void);
    size_t (*serialize_size)(void);
    bool (*serialize)(void*, size_t);
    bool (*unserialize)(const void*, size_t);
    bool (*load_game)(const retro_game_info*);
    void (*unload_game)(void);
    void* (*get_memory_data)(unsigned);
    size_t (*get_memory_size)(unsigned);
};

// Undoes only what was reached: unload_game needs loaded content and deinit needs a finished init.
// After an Open that failed on a missing symbol both flags are false, so no null pointer is
// called. active is cleared last because the core may still use its callbacks while it shuts down.
Core::~Core() {
    if (api_ != nullptr) {
        if (loaded_) api_->unload_game();
        if (initialised_) api_->deinit();
    }
    delete api_;
    if (active == this) active = nullptr;
    // The core stays loaded until the process ends: not every core survives
    // being unloaded, and what it keeps for itself stays with it.
}

template <class F>
static bool Symbol(void* handle, const char* name, F& function, std::string& missing) {
    // A missing symbol leaves function null; only the first missing name is kept, for the error
    // text.
    function = reinterpret_cast<F>(dlsym(handle, name));
    if (function == nullptr && missing.empty()) missing = name;
    return function != nullptr;
}

// Fails with a text in error when a core is already active, the library cannot be loaded, a symbol
// is missing or the version differs. In those cases active is not set to this object and the
// core's init has not run. api_ may already be allocated by then; the destructor frees it.
bool Core::Open(const std::string& path, const std::string& systemDirectory, std::string& error) {
    if (active != nullptr) {
        error = "another core is running";
        return false;
    }
    // RTLD_NOW makes unresolved references fail here and not in the middle of a game; RTLD_LOCAL
    // keeps the core's symbols from being used to resolve those of libraries loaded later.
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        const char* reason = dlerror();
        error = std::string("cannot load the core: ") + (reason != nullptr ? reason : "unknown reason");
        return false;
    }
    api_ = new Api{};
    std::string missing;
    bool ok = Symbol(handle_, "retro_init", api_->init, missing);
    // Symbol stands to the left of && so that it runs for every name; with ok first, the lookups
    // after a missing symbol would be skipped.
    ok = Symbol(handle_, "retro_deinit", api_->deinit, missing) && ok;
    ok = Symbol(handle_, "retro_api_version", api_->api_version, missing) && ok;
    ok = Symbol(handle_, "retro_get_system_info", api_->get_system_info, missing) && ok;
    ok = Symbol(handle_, "retro_get_system_av_info", api_->get_system_av_info, missing) && ok;
    ok = Symbol(handle_, "retro_set_environment", api_->set_environment, missing) && ok;
    ok = Symbol(handle_, "retro_set_video_refresh", api_->set_video_refresh, missing) && ok;
    ok = Symbol(handle_, "retro_set_audio_sample", api_->set_audio_sample, missing) && ok;
    ok = Symbol(handle_, "retro_set_audio_sample_batch", api_->set_audio_sample_batch, missing) && ok;
    ok = Symbol(handle_, "retro_set_input_poll", api_->set_input_poll, missing) && ok;
    ok = Symbol(handle_, "retro_set_input_state", api_->set_input_state, missing) && ok;
    ok = Symbol(handle_, "retro_set_controller_port_device", api_->set_controller_port_device, missing) && ok;
    ok = Symbol(handle_, "retro_reset", api_->reset, missing) && ok;
    ok = Symbol(handle_, "retro_run", api_->run, missing) && ok;
    ok = Symbol(handle_, "retro_serialize_size", api_->serialize_size, missing) && ok;
    ok = Symbol(handle_, "retro_serialize", api_->serialize, missing) && ok;
    ok = Symbol(handle_, "retro_unserialize", api_->unserialize, missing) && ok;
    ok = Symbol(handle_, "retro_load_game", api_->load_game, missing) && ok;
    ok = Symbol(handle_, "retro_unload_game", api_->unload_game, missing) && ok;
    ok = Symbol(handle_, "retro_get_memory_data", api_->get_memory_data, missing) && ok;
    ok = Symbol(handle_, "retro_get_memory_size", api_->get_memory_size, missing) && ok;
    if (!ok) {
        error = "not a libretro core (" + missing + " is missing)";
        return false;
    }
    if (api_->api_version() != RETRO_API_VERSION) {
        error = "the core speaks libretro version " + std::to_string(api_->api_version()) + ", not " +
                std::to_string(RETRO_API_VERSION);
        return false;
    }
    // From here on the order matters. The core may call its environment callback from within
    // set_environment or init, for instance to ask for the system directory, so active and
    // systemDirectory_ have to be in place before.
    active = this;
    systemDirectory_ = systemDirectory;
    api_->set_environment(EnvironmentThunk);
    api_->init();
    initialised_ = true;
    api_->set_video_refresh(VideoThunk);
    api_->set_audio_sample(AudioSampleThunk);
    api_->set_audio_sample_batch(AudioBatchThunk);
    api_->set_input_poll(InputPollThunk);
    api_->set_input_state(InputStateThunk);
    api_->get_system_info(&info_);
    return true;
}

// Needs a successful Open. Content without a path passes its name as the path, which is enough for
// a core that works from the bytes but not for one with need_fullpath, so that case is refused. On
// failure loaded_ stays as it was.
bool Core::LoadContent(const Content& content, std::string& error) {
    retro_game_info game{};
    // A core that wants the file reads it itself; the others get its bytes.
    std::string path = content.path.empty() ? content.name : content.path;
    // Points into the local string, which lives until this function returns and so covers the
    // load_game call.
    game.path = path.c_str();
    if (!content.data.empty()) {
        game.data = content.data.data();
        game.size = content.data.size();
    }
    if (info_.need_fullpath && content.path.empty()) {
        error = "the core reads its content from a file, and this content is built in";
        return false;
    }
    if (!api_->load_game(&game)) {
        error = std::string("the core (") + (info_.library_name != nullptr ? info_.library_name : "?") +
                ") cannot play " + content.name;
        return false;
    }
    loaded_ = true;
    // libretro gives valid picture and timing figures only once a game is loaded. This replaces
    // whatever the core announced in av_ during loading.
    api_->get_system_av_info(&av_);
    // The same four ports that InputStateThunk answers for.
    for (unsigned port = 0; port < 4; ++port) api_->set_controller_port_device(port, RETRO_DEVICE_JOYPAD);
    return true;
}

// Both are called from InputStateThunk whenever the core asks, so whatever they refer to must
// outlive the runs that follow. An empty one reads as nothing pressed.
void Core::SetInput(ButtonState buttons, KeyState keys) {
    buttons_ = std::move(buttons);
    keys_ = std::move(keys);
}

void Core::Run() { api_->run(); }
void Core::Reset() { api_->reset(); }

size_t Core::StateSize() const { return loaded_ ? api_->serialize_size() : 0; }

// The size is asked for anew at each save, and state is resized to it. Returns false with state
// untouched when no content is loaded or the core reports a size of 0; when serialize itself
// fails, state has already been overwritten.
bool Core::SaveState(std::vector<uint8_t>& state) const {
    const size_t size = StateSize();
    if (size == 0) return false;
    state.assign(size, 0);
    return api_->serialize(state.data(), state.size());
}

bool Core::LoadState(const std::vector<uint8_t>& state) {
    return loaded_ && !state.empty() && api_->unserialize(state.data(), state.size());
}

// Returns either a pointer with a size above 0 or null with size 0, so a caller may test either.
// The memory belongs to the core and is not copied.
uint8_t* Core::Memory(unsigned kind, size_t& size) const {
    size = loaded_ ? api_->get_memory_size(kind) : 0;
    void* data = size != 0 ? api_->get_memory_data(kind) : nullptr;
    if (data == nullptr) size = 0;
    return static_cast<uint8_t*>(data);
}

unsigned Core::Disks() const { return HasDiskControl() ? disks_.get_num_images() : 0; }

// Returns the number of disks to mean that none is inserted: with 3 disks, 0 to 2 are disks and 3
// is an empty or open drive. An index beyond the count is brought back to the count. A core
// without get_eject_state is taken to have its tray closed.
unsigned Core::InsertedDisk() const {
    const unsigned count = Disks();
    if (count == 0 || (disks_.get_eject_state != nullptr && disks_.get_eject_state())) return count;
    const unsigned index = disks_.get_image_index != nullptr ? disks_.get_image_index() : count;
    return index < count ? index : count;
}

// Tries the core's label, then the file name from the image's path, then a number counted from 1:
// "/games/b.dsk" gives "b.dsk", and index 0 with neither gives "Disk 1". Entries the core did not
// supply are null and skipped, and an empty text counts as no answer.
std::string Core::DiskLabel(unsigned index) const {
    char text[512] = "";
    if (disks_.get_image_label != nullptr && disks_.get_image_label(index, text, sizeof text) && text[0] != '\0')
        return text;
    if (disks_.get_image_path != nullptr && disks_.get_image_path(index, text, sizeof text) && text[0] != '\0') {
        const char* slash = std::strrchr(text, '/');
        return slash != nullptr ? slash + 1 : text;
    }
    return "Disk " + std::to_string(index + 1);
}

// libretro allows a change of image only while the tray is open, hence open, set, close. In the
// result the closing call stands to the left of &&, so a refused image cannot skip it. If the tray
// does not open, nothing has been changed.
bool Core::InsertDisk(unsigned index) {
    if (index >= Disks() || disks_.set_eject_state == nullptr || disks_.set_image_index == nullptr) return false;
    if (!disks_.set_eject_state(true)) return false;
    const bool inserted = disks_.set_image_index(index);
    // The tray closes again also when the image was refused: the disk that
    // was in stays in.
    return disks_.set_eject_state(false) && inserted;
}

bool Core::EjectDisk() { return HasDiskControl() && disks_.set_eject_state != nullptr && disks_.set_eject_state(true); }

// Answers the core's requests; false tells it that a command is not supported or its value was
// refused. The type behind data depends on the command. EnvironmentThunk has already turned away
// null data.
bool Core::Environment(unsigned command, void* data) {
    switch (command & ~RETRO_ENVIRONMENT_EXPERIMENTAL) {
    // Reporting version 1 tells the core that it may register the extended interface, which adds
    // the image paths and labels DiskLabel asks for.
    case RETRO_ENVIRONMENT_GET_DISK_CONTROL_INTERFACE_VERSION:
        *static_cast<unsigned*>(data) = 1;
        return true;
    case RETRO_ENVIRONMENT_SET_DISK_CONTROL_INTERFACE:
        // The older interface is the first part of the newer one.
        disks_ = {};
        // Only the older part is copied, as the core's struct ends there. The entries beyond it
        // were just cleared to null, which makes DiskLabel fall back to a number.
        std::memcpy(&disks_, data, sizeof(retro_disk_control_callback));
        return true;
    case RETRO_ENVIRONMENT_SET_DISK_CONTROL_EXT_INTERFACE:
        disks_ = *static_cast<const retro_disk_control_ext_callback*>(data);
        return true;
    case RETRO_ENVIRONMENT_SET_PIXEL_FORMAT: {
        // A refused format leaves format_ unchanged; Video relies on it being one of these three.
        const auto format = *static_cast<const retro_pixel_format*>(data);
        if (format != RETRO_PIXEL_FORMAT_0RGB1555 && format != RETRO_PIXEL_FORMAT_XRGB8888 &&
            format != RETRO_PIXEL_FORMAT_RGB565)
            return false;
        format_ = format;
        return true;
    }
    // Both requests get the same directory. The core receives a pointer into systemDirectory_, so
    // that string must not change while the core may still use it.
    case RETRO_ENVIRONMENT_GET_SYSTEM_DIRECTORY:
    case RETRO_ENVIRONMENT_GET_SAVE_DIRECTORY:
        *static_cast<const char**>(data) = systemDirectory_.c_str();
        return true;
    case RETRO_ENVIRONMENT_GET_LOG_INTERFACE:
        static_cast<retro_log_callback*>(data)->log = CoreLog;
        return true;
    // Lets the core pass a null frame for an unchanged picture, which Video answers by keeping
    // frame_.
    case RETRO_ENVIRONMENT_GET_CAN_DUPE:
        *static_cast<bool*>(data) = true;
        return true;
    // Changes only the picture's geometry and keeps the timing in av_; SET_SYSTEM_AV_INFO below
    // replaces both.
    case RETRO_ENVIRONMENT_SET_GEOMETRY:
        av_.geometry = *static_cast<const retro_game_geometry*>(data);
        geometryChanged_ = true;
        return true;
    case RETRO_ENVIRONMENT_SET_SYSTEM_AV_INFO:
        av_ = *static_cast<const retro_system_av_info*>(data);
        geometryChanged_ = true;
        return true;
    case RETRO_ENVIRONMENT_GET_VARIABLE_UPDATE:
        *static_cast<bool*>(data) = false;
        return true;
    // Accepted and not needed: the core's defaults hold.
    case RETRO_ENVIRONMENT_SET_VARIABLES:
    case RETRO_ENVIRONMENT_SET_INPUT_DESCRIPTORS:
    case RETRO_ENVIRONMENT_SET_CONTROLLER_INFO:
    case RETRO_ENVIRONMENT_SET_MEMORY_MAPS:
    case RETRO_ENVIRONMENT_SET_PERFORMANCE_LEVEL:
    case RETRO_ENVIRONMENT_SET_SUPPORT_NO_GAME:
    case RETRO_ENVIRONMENT_SET_SUBSYSTEM_INFO:
    case RETRO_ENVIRONMENT_SET_SUPPORT_ACHIEVEMENTS:
    case RETRO_ENVIRONMENT_SET_CORE_OPTIONS_DISPLAY:
        return true;
    default:
        return false;
    }
}

// Converts the core's picture into frame_ as packed 0xRRGGBB, whatever the pixel format. serial
// goes up for each new picture but not for a repeated one, so a reader can tell whether there is
// something new.
void Core::Video(const void* data, unsigned width, unsigned height, size_t pitch) {
    // A null frame repeats the last one.
    if (data == nullptr || width == 0 || height == 0) return;
    frame_.width = static_cast<int>(width);
    frame_.height = static_cast<int>(height);
    ++frame_.serial;
    frame_.pixels.resize(static_cast<size_t>(width) * height);
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (unsigned y = 0; y < height; ++y) {
        // pitch is the distance between source lines in bytes and may exceed the visible width,
        // while the rows of frame_ follow each other without a gap.
        const uint8_t* line = bytes + y * pitch;
        uint32_t* out = frame_.pixels.data() + static_cast<size_t>(y) * width;
        if (format_ == RETRO_PIXEL_FORMAT_XRGB8888) {
            // Four pixels at a time; lines need not be aligned.
            unsigned x = 0;
            for (; x + 4 <= width; x += 4) {
                Quad four;
                std::memcpy(&four, line + x * sizeof(uint32_t), sizeof four);
                // Clears the unused top byte, whose content the core need not define, in all four
                // pixels at once.
                four &= 0xFFFFFFu;
                std::memcpy(out + x, &four, sizeof four);
            }
            // Finishes a width that is not a multiple of four: with 10 pixels the loop above takes
            // 0 to 7 and this one takes 8 and 9.
            for (; x < width; ++x) {
                uint32_t pixel;
                std::memcpy(&pixel, line + x * sizeof(uint32_t), sizeof pixel);
                out[x] = pixel & 0xFFFFFFu;
            }
        } else {
            const auto* in = reinterpret_cast<const uint16_t*>(line);
            const bool is565 = format_ == RETRO_PIXEL_FORMAT_RGB565;
            for (unsigned x = 0; x < width; ++x) out[x] = is565 ? From565(in[x]) : From1555(in[x]);
        }
    }
}

bool Core::EnvironmentThunk(unsigned command, void* data) {
    return active != nullptr && data != nullptr && active->Environment(command, data);
}

void Core::VideoThunk(const void* data, unsigned width, unsigned height, size_t pitch) {
    if (active != nullptr) active->Video(data, width, height, pitch);
}

// Appends one stereo frame. samples_ holds left and right in turn, the same layout that the batch
// callback delivers.
void Core::AudioSampleThunk(int16_t left, int16_t right) {
    if (active == nullptr) return;
    active->samples_.push_back(left);
    active->samples_.push_back(right);
}

// A frame is a left and a right sample, hence frames * 2 values. All frames are reported as taken,
// even when they are dropped, so the core has no reason to send any again.
size_t Core::AudioBatchThunk(const int16_t* data, size_t frames) {
    if (active != nullptr && data != nullptr) active->samples_.insert(active->samples_.end(), data, data + frames * 2);
    return frames;
}

// Cores poll when it suits them: the bsnes profiles on the first read of a
// pad within retro_run, others once or twice a frame, some also outside it.
// The input is read once per frame before retro_run instead, so that every
// read of a frame sees the same state and the hotkeys see each frame once.
void Core::InputPollThunk() {}

// Returns 0 for whatever it does not serve. Masking the device makes subclasses of the joypad
// count as a plain one. The core may ask for a single button or for all 16 at once: with a mask of
// 0x0009, ids 0 and 3 read 1 and id 1 reads 0, while the mask id returns 9.
int16_t Core::InputStateThunk(unsigned port, unsigned device, unsigned /*index*/, unsigned id) {
    if (active == nullptr) return 0;
    if ((device & RETRO_DEVICE_MASK) == RETRO_DEVICE_JOYPAD && port < 4 && active->buttons_) {
        const uint16_t mask = active->buttons_(port);
        if (id == RETRO_DEVICE_ID_JOYPAD_MASK) return static_cast<int16_t>(mask);
        return id < 16 ? static_cast<int16_t>((mask >> id) & 1) : 0;
    }
    // The keyboard is shared: port is ignored, and id is the libretro key code handed on to keys_.
    if (device == RETRO_DEVICE_KEYBOARD && active->keys_) return active->keys_(id) ? 1 : 0;
    return 0;
}

}  // namespace kapplay
