// kapplay in its play loop, on a virtual X server of its own with the test
// game and the dummy sound driver: the library's cost per frame, frame
// pacing and sound underruns over a free-running stretch, and the latency
// from an XTest key press to the game reading the button. Beside it the
// bare loop of the same core and game, paced on the clock alone and showing
// the same picture at the same size with XShm: the pacing and the processor
// time a loop gets on this machine without the library, alone and running
// at the same time as the player (SideBySide: the ratio of their processor
// time per frame, printed at the end).
//
//   bench_player [--frames=N] [--rounds=N] [--presses=N] [benchmark flags]
//
// --frames (default 300, about 5 s) is the stretch the loop figures cover:
// 10000 for the cost over 10,000 frames, 3600 for a minute of pacing.
// --rounds (default 5) is the number of such stretches SideBySide measures
// one after the other, its figures being their medians.
// --presses (default 20) is the number of key presses timed.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/keysym.h>
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <libretro.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "GameSize.h"
#include "PlayerProcess.h"
#include "XInput.h"

namespace {

using kapplay::test::PlayerProcess;
using kapplay::test::TempHome;
using kapplay::test::XServer;

int frameCount = 300;
int roundCount = 5;
int pressCount = 20;

// "word key value key value ..." to its numbers ("frames N paused P ..."
// is read with a word put before it).
std::map<std::string, double> Fields(const std::string& answer) {
    std::istringstream in(answer);
    std::string word, key;
    std::map<std::string, double> fields;
    in >> word;
    for (double value; in >> key >> value;) fields[key] = value;
    return fields;
}

// CPU per frame of each loop, alone and side by side, for the comparison at
// the end.
double playerCpuUs = 0, bareCpuUs = 0, sidePlayerCpuUs = 0, sideBareCpuUs = 0;
std::vector<double> sideRatios;  // of each round

uint64_t Frames(PlayerProcess& player) { return static_cast<uint64_t>(Fields("- " + player.Ask("frames"))["frames"]); }

// Whether the player started; then a second of warming up.
bool WarmedUp(benchmark::State& state, PlayerProcess& player) {
    if (player.Ask("frames").empty()) {
        state.SkipWithError("the player did not start");
        return false;
    }
    sleep(1);
    return true;
}

// The player free-running for --frames frames after a second of warming
// up; its own figures of that stretch.
void PlayLoop(benchmark::State& state) {
    for (auto _ : state) {
        XServer x;
        TempHome home;
        PlayerProcess player({}, kapplay::test::PlayerEnvironment(x, home));
        if (!WarmedUp(state, player)) return;
        player.Ask("stats");
        const auto start = std::chrono::steady_clock::now();
        const uint64_t end = Frames(player) + static_cast<uint64_t>(frameCount);
        // No answer (0 frames) means the player has gone.
        for (uint64_t now = Frames(player); now < end; now = Frames(player)) {
            if (now == 0) {
                state.SkipWithError("the player ended");
                return;
            }
            usleep(100000);
        }
        const auto stats = Fields(player.Ask("stats"));
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        player.Ask("quit");
        player.Wait();
        const auto field = [&stats](const char* key) {
            const auto found = stats.find(key);
            return found != stats.end() ? found->second : 0.0;
        };
        for (const char* key : {"frames", "library_us_per_frame", "cpu_us_per_frame", "loop_cpu_us_per_frame", "deviation_p50_us",
                                "deviation_p99_us", "deviation_max_us", "underruns"})
            state.counters[key] = field(key);
        playerCpuUs = field("cpu_us_per_frame");
        state.counters["library_share_pct"] =
            field("period_us") > 0 ? field("library_us_per_frame") * 100 / field("period_us") : 0;
    }
}

// The smallest libretro frontend that shows its picture: the core, the game
// from memory, each frame converted and scaled (nearest pixel, tables made
// once) straight into an XShm image of the player's game size on a window
// of its own, put with XShmPutImage and synced as the player does. No
// sound or input kept.
namespace bare {
retro_pixel_format format = RETRO_PIXEL_FORMAT_0RGB1555;
XImage* image = nullptr;
std::vector<int> columns, rows;

bool Environment(unsigned command, void* data) {
    switch (command) {
    case RETRO_ENVIRONMENT_SET_PIXEL_FORMAT: format = *static_cast<const retro_pixel_format*>(data); return true;
    case RETRO_ENVIRONMENT_GET_SYSTEM_DIRECTORY:
    case RETRO_ENVIRONMENT_GET_SAVE_DIRECTORY: *static_cast<const char**>(data) = "/tmp"; return true;
    case RETRO_ENVIRONMENT_GET_CAN_DUPE: *static_cast<bool*>(data) = true; return true;
    default: return false;
    }
}
uint32_t From16(uint16_t p) {
    if (format == RETRO_PIXEL_FORMAT_RGB565)
        return static_cast<uint32_t>(((p >> 11) & 0x1F) << 19 | ((p >> 5) & 0x3F) << 10 | (p & 0x1F) << 3);
    return static_cast<uint32_t>(((p >> 10) & 0x1F) << 19 | ((p >> 5) & 0x1F) << 11 | (p & 0x1F) << 3);
}
void Video(const void* data, unsigned width, unsigned height, size_t pitch) {
    if (data == nullptr || image == nullptr) return;
    const auto outWidth = static_cast<size_t>(image->width), outHeight = static_cast<size_t>(image->height);
    if (columns.size() != outWidth || rows.size() != outHeight) {
        columns.resize(outWidth);
        rows.resize(outHeight);
        for (size_t x = 0; x < outWidth; ++x) columns[x] = static_cast<int>(x * width / outWidth);
        for (size_t y = 0; y < outHeight; ++y) rows[y] = static_cast<int>(y * height / outHeight);
    }
    for (size_t y = 0; y < outHeight; ++y) {
        const auto* line = static_cast<const uint8_t*>(data) + static_cast<size_t>(rows[y]) * pitch;
        auto* out = reinterpret_cast<uint32_t*>(image->data + y * static_cast<size_t>(image->bytes_per_line));
        if (format == RETRO_PIXEL_FORMAT_XRGB8888) {
            const auto* in = reinterpret_cast<const uint32_t*>(line);
            for (size_t x = 0; x < outWidth; ++x) out[x] = in[columns[x]] & 0xFFFFFFu;
        } else {
            const auto* in = reinterpret_cast<const uint16_t*>(line);
            for (size_t x = 0; x < outWidth; ++x) out[x] = From16(in[columns[x]]);
        }
    }
}
void Sample(int16_t, int16_t) {}
size_t Samples(const int16_t*, size_t frames) { return frames; }
void Poll() {}
int16_t State(unsigned, unsigned, unsigned, unsigned) { return 0; }

// A window of the game size on the display, and a shared image of its size.
class Screen {
public:
    Screen(Display* display, const kapplay::GameSize& size) : display_(display) {
        const int screen = DefaultScreen(display);
        window_ = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, static_cast<unsigned>(size.width),
                                      static_cast<unsigned>(size.height), 0, 0, 0);
        XMapWindow(display, window_);
        gc_ = XCreateGC(display, window_, 0, nullptr);
        image = XShmCreateImage(display, DefaultVisual(display, screen), static_cast<unsigned>(DefaultDepth(display, screen)),
                                ZPixmap, nullptr, &shm_, static_cast<unsigned>(size.width), static_cast<unsigned>(size.height));
        shm_.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image->bytes_per_line) * static_cast<size_t>(size.height), IPC_CREAT | 0600);
        shm_.shmaddr = image->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
        shm_.readOnly = False;
        XShmAttach(display, &shm_);
        XSync(display, False);
        shmctl(shm_.shmid, IPC_RMID, nullptr);
    }
    ~Screen() {
        XShmDetach(display_, &shm_);
        XSync(display_, False);
        image->data = nullptr;
        XDestroyImage(image);
        image = nullptr;
        shmdt(shm_.shmaddr);
        XFreeGC(display_, gc_);
        XDestroyWindow(display_, window_);
        XSync(display_, False);
    }
    void Put() {
        XShmPutImage(display_, window_, gc_, image, 0, 0, 0, 0, static_cast<unsigned>(image->width),
                     static_cast<unsigned>(image->height), False);
        XSync(display_, False);
    }

private:
    Display* display_;
    Window window_;
    GC gc_;
    XShmSegmentInfo shm_{};
};
}  // namespace bare

template <class F>
F Symbol(void* core, const char* name) {
    return reinterpret_cast<F>(dlsym(core, name));
}

double ThreadCpuUs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// What a run of the bare loop measured: its intervals' misses of the
// period (microseconds) and its processor time per frame.
struct BareFigures {
    std::vector<double> deviations;
    double cpuUs = 0;
    std::vector<double> roundCpuUs;  // of each round of `frames` frames
    std::string error;
};

// The same core and game as the player's, run for `rounds` rounds of
// `frames` frames after a second of warming up on an X server of its own,
// each due a period after the last on the monotonic clock and slept to with
// clock_nanosleep, each picture shown. `boundary` is called with 0 when the
// measured stretch starts and with n when its nth round has ended. The
// processor time is the calling thread's.
BareFigures RunBare(int frames, int rounds = 1, const std::function<void(int)>& boundary = [](int) {}) {
    BareFigures figures;
    XServer x;
    void* core = dlopen(KAPPLAY_CORE_DIR "/nestopia_libretro.so", RTLD_NOW | RTLD_LOCAL);
    std::ifstream file(KAPPLAY_TEST_GAME, std::ios::binary);
    const std::vector<char> game((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (core == nullptr || game.empty()) {
        figures.error = "no Nestopia core or no test game";
        return figures;
    }
    Symbol<void (*)(retro_environment_t)>(core, "retro_set_environment")(bare::Environment);
    Symbol<void (*)(retro_video_refresh_t)>(core, "retro_set_video_refresh")(bare::Video);
    Symbol<void (*)(retro_audio_sample_t)>(core, "retro_set_audio_sample")(bare::Sample);
    Symbol<void (*)(retro_audio_sample_batch_t)>(core, "retro_set_audio_sample_batch")(bare::Samples);
    Symbol<void (*)(retro_input_poll_t)>(core, "retro_set_input_poll")(bare::Poll);
    Symbol<void (*)(retro_input_state_t)>(core, "retro_set_input_state")(bare::State);
    Symbol<void (*)()>(core, "retro_init")();
    retro_game_info info{"kaptest.nes", game.data(), game.size(), nullptr};
    if (!Symbol<bool (*)(const retro_game_info*)>(core, "retro_load_game")(&info)) {
        figures.error = "the core did not take the test game";
        return figures;
    }
    retro_system_av_info av{};
    Symbol<void (*)(retro_system_av_info*)>(core, "retro_get_system_av_info")(&av);
    const auto run = Symbol<void (*)()>(core, "retro_run");
    const int64_t period = std::llround(1e9 / av.timing.fps);
    const auto now = [] {
        timespec at{};
        clock_gettime(CLOCK_MONOTONIC, &at);
        return static_cast<int64_t>(at.tv_sec) * 1000000000 + at.tv_nsec;
    };
    const int warmUp = static_cast<int>(av.timing.fps);
    double cpuStart = 0, roundStart = 0;
    {
        bare::Screen screen(x.Connection(), kapplay::GameSizeFor(av.geometry));
        int64_t due = now(), last = 0;
        for (int frame = 0; frame < warmUp + rounds * frames; ++frame) {
            const timespec until{static_cast<time_t>(due / 1000000000), static_cast<long>(due % 1000000000)};
            clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr);
            const int64_t start = now();
            if (frame >= warmUp && (frame - warmUp) % frames == 0) {
                const double cpu = ThreadCpuUs();
                if (frame == warmUp)
                    cpuStart = cpu;
                else
                    figures.roundCpuUs.push_back((cpu - roundStart) / frames);
                roundStart = cpu;
                boundary((frame - warmUp) / frames);
            }
            if (frame > warmUp) figures.deviations.push_back(std::abs(static_cast<double>(start - last - period)) / 1000);
            last = start;
            due += period;
            run();
            screen.Put();
        }
        const double cpu = ThreadCpuUs();
        figures.roundCpuUs.push_back((cpu - roundStart) / frames);
        boundary(rounds);
        figures.cpuUs = (cpu - cpuStart) / (rounds * frames);
    }
    Symbol<void (*)()>(core, "retro_unload_game")();
    Symbol<void (*)()>(core, "retro_deinit")();
    dlclose(core);
    std::sort(figures.deviations.begin(), figures.deviations.end());
    return figures;
}

// The bare loop alone: how far its intervals miss the period and the
// processor time a frame takes.
void BareLoop(benchmark::State& state) {
    for (auto _ : state) {
        const BareFigures figures = RunBare(frameCount);
        if (!figures.error.empty()) {
            state.SkipWithError(figures.error.c_str());
            return;
        }
        const std::vector<double>& deviations = figures.deviations;
        const auto at = [&deviations](double share) {
            return deviations[std::min(deviations.size() - 1, static_cast<size_t>(share * deviations.size()))];
        };
        state.SetIterationTime(static_cast<double>(frameCount) / 60.0);
        state.counters["frames"] = static_cast<double>(deviations.size());
        state.counters["deviation_p50_us"] = at(0.5);
        state.counters["deviation_p99_us"] = at(0.99);
        state.counters["deviation_max_us"] = deviations.back();
        state.counters["cpu_us_per_frame"] = figures.cpuUs;
        bareCpuUs = figures.cpuUs;
    }
}

// The middle value (the mean of the two middle ones).
double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The player and the bare loop at the same time, over the same stretches,
// so that both meet the same load of the machine: each one's processor time
// per frame and their ratio, the figure the player is held to, in each of
// --rounds rounds of --frames frames. A round's ratio scatters with what
// the machine does meanwhile; their median is the figure.
void SideBySide(benchmark::State& state) {
    for (auto _ : state) {
        XServer x;
        TempHome home;
        PlayerProcess player({}, kapplay::test::PlayerEnvironment(x, home));
        if (!WarmedUp(state, player)) return;
        std::mutex mutex;
        std::condition_variable passed;
        int boundaries = 0;
        bool done = false;
        BareFigures bare;
        std::thread loop([&] {
            bare = RunBare(frameCount, roundCount, [&](int) {
                std::lock_guard lock(mutex);
                ++boundaries;
                passed.notify_one();
            });
            std::lock_guard lock(mutex);
            done = true;
            passed.notify_one();
        });
        // The player's figures of each round, asked for at its boundaries
        // (a frame or so after the bare loop's); this thread sleeps
        // meanwhile, so as not to disturb either loop.
        std::vector<std::map<std::string, double>> rounds;
        const auto start = std::chrono::steady_clock::now();
        for (int seen = 0;; ++seen) {
            std::unique_lock lock(mutex);
            passed.wait(lock, [&] { return done || boundaries > seen; });
            if (boundaries <= seen) break;
            lock.unlock();
            const auto stats = Fields(player.Ask("stats"));
            if (seen > 0) rounds.push_back(stats);
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        loop.join();
        player.Ask("quit");
        player.Wait();
        if (!bare.error.empty() || rounds.size() != bare.roundCpuUs.size()) {
            state.SkipWithError(!bare.error.empty() ? bare.error.c_str() : "the player did not answer in every round");
            return;
        }
        const auto field = [&rounds](const char* key) {
            std::vector<double> values;
            for (const auto& stats : rounds) {
                const auto found = stats.find(key);
                values.push_back(found != stats.end() ? found->second : 0.0);
            }
            return values;
        };
        const std::vector<double> playerCpu = field("cpu_us_per_frame");
        sideRatios.clear();
        for (size_t round = 0; round < rounds.size(); ++round)
            sideRatios.push_back(bare.roundCpuUs[round] > 0 ? playerCpu[round] / bare.roundCpuUs[round] : 0);
        sidePlayerCpuUs = Median(playerCpu);
        sideBareCpuUs = Median(bare.roundCpuUs);
        state.counters["rounds"] = static_cast<double>(rounds.size());
        state.counters["player_cpu_us_per_frame"] = sidePlayerCpuUs;
        // Of which the loop's thread, and in it the library.
        state.counters["player_loop_cpu_us_per_frame"] = Median(field("loop_cpu_us_per_frame"));
        state.counters["player_library_us_per_frame"] = Median(field("library_us_per_frame"));
        state.counters["bare_cpu_us_per_frame"] = sideBareCpuUs;
        state.counters["ratio"] = Median(sideRatios);
    }
}

// Presses of X (button 1, the game's A) at random moments of the frame:
// frames the player ran from the press until the game had the button in
// its memory ($12 bit 7), 1 being the first frame after the press.
void InputLatency(benchmark::State& state) {
    for (auto _ : state) {
        XServer x;
        TempHome home;
        PlayerProcess player({}, kapplay::test::PlayerEnvironment(x, home));
        std::istringstream in(player.Ask("target"));
        std::string word, window;
        in >> word >> window;
        if (window.empty()) {
            state.SkipWithError("the player did not start");
            return;
        }
        Display* d = x.Connection();
        kapplay::test::PointAt(d, std::stoul(window, nullptr, 16), 10, 40);
        sleep(1);
        std::mt19937 random(18);
        std::uniform_int_distribution<int> phase(0, 16667);
        // Both answers between the same two frames.
        const auto pressed = [&player](uint64_t& frames) {
            frames = static_cast<uint64_t>(Fields("- " + player.Ask("frames\nram 12"))["frames"]);
            std::istringstream ram(player.Answer());
            std::string word, at, value;
            ram >> word >> at >> value;
            return word == "ram" && (std::stoi(value, nullptr, 16) & 0x80) != 0;
        };
        std::vector<double> frames, ms;
        uint64_t now = 0;
        for (int press = 0; press < pressCount; ++press) {
            usleep(static_cast<useconds_t>(phase(random)));
            const uint64_t before = Frames(player);
            const auto start = std::chrono::steady_clock::now();
            kapplay::test::Key(d, XK_x, true);
            int polls = 0;
            while (!pressed(now) && ++polls < 10000) usleep(200);
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            frames.push_back(static_cast<double>(now - before));
            kapplay::test::Key(d, XK_x, false);
            polls = 0;
            while (pressed(now) && ++polls < 10000) usleep(200);
        }
        player.Ask("quit");
        player.Wait();
        double sumFrames = 0, maxFrames = 0, maxMs = 0, sumMs = 0;
        int late = 0;
        for (size_t i = 0; i < frames.size(); ++i) {
            sumFrames += frames[i];
            maxFrames = std::max(maxFrames, frames[i]);
            sumMs += ms[i];
            maxMs = std::max(maxMs, ms[i]);
            if (frames[i] > 1) ++late;
        }
        const double count = frames.empty() ? 1 : static_cast<double>(frames.size());
        state.SetIterationTime(sumMs / 1000);
        state.counters["presses"] = static_cast<double>(frames.size());
        state.counters["frames_mean"] = sumFrames / count;
        state.counters["frames_max"] = maxFrames;
        state.counters["after_first_frame"] = late;
        state.counters["ms_mean"] = sumMs / count;
        state.counters["ms_max"] = maxMs;
    }
}

BENCHMARK(PlayLoop)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BareLoop)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(SideBySide)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(InputLatency)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Takes --name=N for one of our flags out of the arguments.
bool Flag(const char* argument, const char* name, int& value) {
    const size_t length = std::strlen(name);
    if (std::strncmp(argument, name, length) != 0 || argument[length] != '=') return false;
    value = std::atoi(argument + length + 1);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // The bare loop runs on a thread of its own beside the player.
    XInitThreads();
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i)
        if (i == 0 || (!Flag(argv[i], "--frames", frameCount) && !Flag(argv[i], "--rounds", roundCount) &&
                          !Flag(argv[i], "--presses", pressCount)))
            rest.push_back(argv[i]);
    roundCount = std::max(roundCount, 1);
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    if (benchmark::ReportUnrecognizedArguments(restCount, rest.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (playerCpuUs > 0 && bareCpuUs > 0)
        std::printf("CPU per frame, one after the other: player %.0f us, bare loop %.0f us, player / bare loop %.2f\n",
                    playerCpuUs, bareCpuUs, playerCpuUs / bareCpuUs);
    if (!sideRatios.empty()) {
        std::printf("CPU per frame, side by side (medians of %zu rounds): player %.0f us, bare loop %.0f us, "
                    "player / bare loop %.2f (rounds:",
                    sideRatios.size(), sidePlayerCpuUs, sideBareCpuUs, Median(sideRatios));
        for (double ratio : sideRatios) std::printf(" %.2f", ratio);
        std::printf(")\n");
    }
    return 0;
}
