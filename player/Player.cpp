#include "Player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iostream>

#include "Capture.h"
#include "Control.h"
#include "GameSize.h"
#include "Signals.h"
#include "Text.h"
#include "kapmsg.h"

namespace kapplay {
namespace {

Player* current = nullptr;

KAPLIB_RESULT Callback(KAPLIB_UI_EVENT event, void* a1, void* a2, void* a3, void* a4) {
    return current != nullptr ? current->OnEvent(event, a1, a2, a3, a4) : KAPLIB_RESULT_FAILURE;
}

void* V(intptr_t value) { return reinterpret_cast<void*>(value); }
int32_t Int(void* arg) { return static_cast<int32_t>(reinterpret_cast<intptr_t>(arg)); }

// The emulation runs ahead of the sound card by this much.
constexpr double kQueueTargetFrames = 3;

// The keep-alive timer: its id and period.
constexpr uintptr_t kKeepAliveTimer = 1;
constexpr unsigned kKeepAliveMs = 50;

int IgnoreXError(Display*, XErrorEvent*) { return 0; }

}  // namespace

Player::Player(UiLibrary& ui, Core& core, const Content& content, Display* display, std::string settingsPath,
               const std::string& dataFolder)
    : ui_(ui),
      core_(core),
      content_(content),
      video_(display),
      input_(display),
      settingsPath_(std::move(settingsPath)),
      quick_(dataFolder),
      battery_(core, dataFolder + "/battery.srm"),
      captureFolder_(dataFolder + "/captures"),
      movieFolder_(dataFolder + "/movies"),
      notice_([this](const std::string& title) {
                  SetPointer(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_TITLE, title.c_str());
              },
              Utf8ToCp932(content.name)) {
    std::vector<std::string> problems;
    settings_.Load(settingsPath_, problems);
    for (const std::string& problem : problems) std::cerr << "kapplay: " << problem << std::endl;
    input_.Assign(settings_);
    core_.SetInput([this](unsigned port) { return input_.Buttons(port); },
                   [this](unsigned key) { return input_.Key(key); });
}

Player::~Player() { Stop(); }

bool Player::Set(KAPLIB_UI_CONFIG item, intptr_t a1, intptr_t a2, intptr_t a3) {
    return ui_.SetConfig(item, V(a1), V(a2), V(a3)) == KAPLIB_RESULT_SUCCESS;
}

bool Player::SetPointer(KAPLIB_UI_CONFIG item, intptr_t a1, const void* a2, const void* a3) {
    return ui_.SetConfig(item, V(a1), const_cast<void*>(a2), const_cast<void*>(a3)) == KAPLIB_RESULT_SUCCESS;
}

bool Player::Start(std::string& error) {
    current = this;
    for (int slot = 0; slot < KAPLIB_UI_EVENT_SLOT_COUNT; ++slot)
        ui_.AttachEventFunc(static_cast<KAPLIB_UI_EVENT>(slot), Callback);
    if (ui_.Init() != KAPLIB_RESULT_SUCCESS) {
        error = "the ui library cannot start (KAPUI_Init failed)";
        return false;
    }
    started_ = true;
    // The library says when it has painted over the picture, also while its
    // dialogs and message boxes hold the loop.
    paintNotice_ = Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_PAINT_NOTICE, 1);
    // The file as the settings stand, also when it was damaged or absent.
    SaveSettings();
    // After the toolkit has started, so that it stays in place: a window
    // that went away must not end the player.
    XSetErrorHandler(IgnoreXError);
    LoadIntoLibrary();
    battery_.Load();
    canSerialize_ = core_.StateSize() != 0;
    if (canSerialize_) {
        for (int slot = 0; slot < QuickSaves::kSlots; ++slot) ReportSlot(slot);
    } else {
        // Nothing to save: the menus go, and the dialog's quick-save group
        // is greyed.
        Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_HIDE_QUICKSAVE, 1);
        Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_QUICKSAVE, 0);
    }
    Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_SHOW);
    // Full screen as chosen last time, from the window's place on the desktop.
    if (settings_.Int("window.fullscreen") != 0) Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_APPLY_FULLSCREEN, 1);
    ReadTarget();
    OpenAudio();
    due_ = Clock::now();
    return true;
}

// What the library shows of the game, the player's state and its settings.
void Player::LoadIntoLibrary() {
    for (const ChannelValue& value : settings_.ForLibrary()) {
        if (value.item == KAPLIB_UI_CONFIG_WINDOW)  // the display mode, once the game size is known
            continue;
        if (!value.text)
            Set(value.item, value.sub, value.a, value.b);
        else if (value.item == KAPLIB_UI_CONFIG_SOUND)  // the device name after its selector
            SetPointer(value.item, value.sub, V(value.a), value.text->c_str());
        else
            SetPointer(value.item, value.sub, value.text->c_str());
    }
    // The library takes its texts in code page 932.
    const std::string name = Utf8ToCp932(content_.name);
    SetPointer(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_TITLE, name.c_str());
    ShowGameSize();
    // The zoom chosen last time, as if chosen again; a library without the
    // window commands gets the standard size's mark.
    if (!Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_APPLY_ZOOM, settings_.Int("window.zoom")))
        Set(KAPLIB_UI_CONFIG_MENU, KAPLIB_UI_MENU_WINDOW, KAPLIB_UI_MENU_WINDOW_TYPE_VGA);
    Set(KAPLIB_UI_CONFIG_MENU, KAPLIB_UI_MENU_FRAME, frameType_);
    // The cores played here take no mouse.
    Set(KAPLIB_UI_CONFIG_MENU, KAPLIB_UI_MENU_MOUSE, 0);
    Set(KAPLIB_UI_CONFIG_SAVEFILEMANAGER, KAPLIB_UI_SAVEFILE_DISABLE);
    ShowDrives();
}

void Player::ShowGameSize() {
    const GameSize size = GameSizeFor(core_.AvInfo().geometry);
    if (size.width > 0) Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_GAME_SIZE, size.width, size.height);
    targetDirty_ = true;
}

// A core with disk control has one drive, as libretro's interface has one
// tray: drive 1 lists its images, the inserted one selected, and a choice
// there swaps the disk. Drive 2 stays empty, since a second list of the same
// images would be a second way into the same tray. Any other core's drive 1
// shows the content.
void Player::ShowDrives() {
    DriveView& drive = drives_[0];
    drive = {};
    if (core_.HasDiskControl()) {
        drive.label = "FD1";
        for (unsigned index = 0; index < core_.Disks(); ++index)
            drive.titles.push_back(Utf8ToCp932(core_.DiskLabel(index)));
        SetPointer(KAPLIB_UI_CONFIG_DRIVE, KAPLIB_UI_DRIVE_LABEL, V(0), drive.label.c_str());
    } else {
        drive.titles.push_back(Utf8ToCp932(content_.name));
    }
    std::vector<const char*> titles;
    for (const std::string& title : drive.titles) titles.push_back(title.c_str());
    titles.push_back(nullptr);
    SetPointer(KAPLIB_UI_CONFIG_DRIVE, KAPLIB_UI_DRIVE_LIST, V(0), titles.data());
    ShowInsertedDisk();
}

// The selection and the access picture follow the drive: the inserted
// image, or none with the tray open.
void Player::ShowInsertedDisk() {
    DriveView& drive = drives_[0];
    const bool disks = core_.HasDiskControl();
    const unsigned inserted = disks ? core_.InsertedDisk() : 0;
    drive.selected = inserted < drive.titles.size() ? static_cast<int>(inserted) : -1;
    Set(KAPLIB_UI_CONFIG_DRIVE, KAPLIB_UI_DRIVE_SELECT, 0, drive.selected);
    if (disks)
        Set(KAPLIB_UI_CONFIG_DRIVE, KAPLIB_UI_DRIVE_STATUS, 0,
            drive.selected >= 0 ? KAPLIB_UI_DRIVESTATUS_READ : KAPLIB_UI_DRIVESTATUS_INACTIVE);
}

// The user's choice in a drive list: another image goes in, no selection
// takes the disk out. The list shows what the drive holds afterwards, also
// when the core refused.
KAPLIB_RESULT Player::OnDrive(intptr_t what, intptr_t drive, intptr_t index) {
    if (what != KAPLIB_UI_DRIVE_SELECT || drive != 0 || !core_.HasDiskControl()) return KAPLIB_RESULT_FAILURE;
    bool done = false;
    if (index >= 0 && static_cast<uintptr_t>(index) < core_.Disks())
        done = core_.InsertDisk(static_cast<unsigned>(index));
    else if (index == -1)
        done = core_.EjectDisk();
    if (!done)
        std::cerr << "kapplay: " << (index == -1 ? std::string("the core keeps its disk in")
                                                 : "the core did not take disk " + std::to_string(index + 1))
                  << std::endl;
    ShowInsertedDisk();
    return done ? KAPLIB_RESULT_SUCCESS : KAPLIB_RESULT_FAILURE;
}

void Player::ReadTarget() {
    uintptr_t handle = 0;
    Rect rect;
    if (ui_.GetConfig(KAPLIB_UI_CONFIG_WINDOW, V(KAPLIB_UI_WINDOW_HANDLE), &handle, nullptr) != KAPLIB_RESULT_SUCCESS)
        handle = 0;
    if (ui_.GetConfig(KAPLIB_UI_CONFIG_WINDOW, V(KAPLIB_UI_WINDOW_GAME_RECT), &rect, nullptr) != KAPLIB_RESULT_SUCCESS)
        rect = {};
    video_.Target(handle, rect);
    targetDirty_ = false;
}

void Player::OpenAudio() {
    audio_.Volume(settings_.Int("sound.volume", 100));
    if (!audio_.Open(settings_.Int("sound.quality"), core_.SampleRate(), core_.FramesPerSecond()))
        std::cerr << "kapplay: " << audio_.Problem() << "; timing by the clock" << std::endl;
    audio_.Pause(paused_);
}

void Player::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    audio_.Pause(paused);
    due_ = Clock::now();
}

// Takes every queued message; false once WM_QUIT came.
bool Player::DrainMessages() {
    KAPMSG msg;
    while (KapPeekMessage(&msg, 1))
        if (msg.message == KAPMSG_WM_QUIT) return false;
    return true;
}

// The library's work (its window's events, timers, painting) runs inside
// these two; the processor time they take is its cost, idle waiting takes
// none.
namespace {
double ThreadCpuUs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}
double ProcessCpuUs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}
}  // namespace

bool Player::Drain() {
    const double start = ThreadCpuUs();
    const bool more = DrainMessages();
    libraryUs_ += ThreadCpuUs() - start;
    return more;
}

void Player::Wait(unsigned ms) {
    const double start = ThreadCpuUs();
    KapWaitMessage(ms);
    libraryUs_ += ThreadCpuUs() - start;
}

bool Player::WaitUntilDue() {
    const double start = ThreadCpuUs();
    const uint64_t due = static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(due_.time_since_epoch()).count());
    const bool message = KapWaitMessageUntil(due) != 0;
    libraryUs_ += ThreadCpuUs() - start;
    return message;
}

// Frames are due on the clock at the core's rate; with sound, the period
// stretches or shrinks by up to 5 % to keep the sound queue at its target:
// the device takes its samples in blocks, and pacing on the queue alone
// would run frames in bursts.
void Player::NextDue() {
    double seconds = 1.0 / core_.FramesPerSecond();
    if (audio_.IsOpen()) {
        const double target = kQueueTargetFrames * 1000.0 / core_.FramesPerSecond();
        seconds *= 1.0 + std::clamp((audio_.QueuedMs() - target) / target * 0.05, -0.05, 0.05);
    }
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    // A player that fell far behind starts afresh instead of racing.
    due_ = std::max(due_ + period, Clock::now() - 4 * period);
}

// Frames drawn per frame played: every one (high), every second (middle),
// every third (low); auto draws every frame unless the sound is about to
// run dry.
bool Player::Redraw() {
    switch (frameType_) {
    case KAPLIB_UI_MENU_FRAME_TYPE_LOW: return frames_ % 3 == 0;
    case KAPLIB_UI_MENU_FRAME_TYPE_MIDDLE: return frames_ % 2 == 0;
    case KAPLIB_UI_MENU_FRAME_TYPE_AUTO:
        return !audio_.IsOpen() || audio_.QueuedMs() > 1000.0 / core_.FramesPerSecond();
    default: return true;
    }
}

void Player::RunFrame() {
    core_.Samples().clear();
    input_.Poll(video_.Window(), frames_);
    core_.Run();
    if (core_.TakeGeometryChange()) ShowGameSize();
    audio_.Queue(core_.Samples());
    if (input_.HotkeyPressed(Input::Hotkey::ScreenCapture)) CaptureScreen();
    if (input_.HotkeyPressed(Input::Hotkey::MovieCapture)) ToggleMovie();
    movie_.Add(core_.Picture(), core_.Samples());
    if (movie_.Failed()) ToggleMovie();
    if (Redraw()) Present();
    ++frames_;
}

void Player::Present() {
    presented_ = Clock::now();
    if (core_.Picture().width <= 0) return;  // nothing to show before the first frame
    if (targetDirty_) ReadTarget();
    const Video::Result result = video_.Draw(core_.Picture());
    if (result != reported_ && result != Video::Result::Drawn)
        std::cerr << "kapplay: not drawing: "
                  << (result == Video::Result::NoWindow      ? "the window handle names no X window"
                      : result == Video::Result::Unsupported ? "the window's visual is not 24 or 32-bit true colour"
                                                             : "the game view is empty")
                  << std::endl;
    reported_ = result;
}

std::optional<int32_t> Player::Query(int item, intptr_t sub, std::optional<intptr_t> a) {
    int32_t value = 0;
    const auto config = static_cast<KAPLIB_UI_CONFIG>(item);
    const KAPLIB_RESULT result = a ? ui_.GetConfig(config, V(sub), V(*a), &value)
                                   : ui_.GetConfig(config, V(sub), &value, nullptr);
    if (result != KAPLIB_RESULT_SUCCESS) return std::nullopt;
    return value;
}

void Player::Step(int frames) {
    for (int i = 0; i < frames; ++i) RunFrame();
}

void Player::KeepAlive(void* player, uintptr_t) {
    auto* self = static_cast<Player*>(player);
    // The loop turns: it does this itself.
    if (self->turns_ != self->turnsSeen_) {
        self->turnsSeen_ = self->turns_;
        return;
    }
    self->Present();
    if (self->control_ != nullptr) self->control_->Poll(*self);
}

void Player::Play(Control* control) {
    control_ = control;
    KapSetTimer(kKeepAliveTimer, kKeepAliveMs, &Player::KeepAlive, this);
    while (!quit_ && EndSignal() == 0 && Drain()) {
        ++turns_;
        SaveChangedSettings();
        notice_.Tick();
        if (control != nullptr) control->Poll(*this);
        if (quit_) break;
        battery_.SaveWhenDue();
        if (paused_ || held_) {
            measuring_ = false;
            if (!paintNotice_ && Clock::now() - presented_ > std::chrono::milliseconds(50)) Present();
            Wait(control != nullptr ? 5 : 50);
            continue;
        }
        // The window's events are processed in every turn, also when the
        // core cannot keep up and every frame is late.
        if (WaitUntilDue()) continue;
        const auto start = Clock::now();
        if (measuring_)
            deviations_.push_back(std::abs(std::chrono::duration<double, std::micro>((start - lastFrame_) - (due_ - lastDue_)).count()));
        lastDue_ = due_;
        NextDue();
        if (audio_.IsOpen() && measuring_ && audio_.QueuedMs() <= 0) ++underruns_;
        lastFrame_ = start;
        measuring_ = true;
        ++measuredFrames_;
        RunFrame();
    }
    KapKillTimer(kKeepAliveTimer);
    control_ = nullptr;
}

std::string Player::Statistics() {
    std::vector<double> deviations = deviations_;
    const double period = 1e6 / core_.FramesPerSecond();
    std::sort(deviations.begin(), deviations.end());
    const auto at = [&deviations](double share) {
        return deviations.empty() ? 0.0 : deviations[std::min(deviations.size() - 1, static_cast<size_t>(share * deviations.size()))];
    };
    char text[256];
    std::snprintf(text, sizeof text,
                  "stats frames %llu period_us %.0f deviation_p50_us %.0f deviation_p99_us %.0f deviation_max_us %.0f "
                  "underruns %llu library_us_per_frame %.1f cpu_us_per_frame %.1f",
                  static_cast<unsigned long long>(measuredFrames_), period, at(0.5), at(0.99),
                  deviations.empty() ? 0.0 : deviations.back(), static_cast<unsigned long long>(underruns_),
                  measuredFrames_ != 0 ? libraryUs_ / static_cast<double>(measuredFrames_) : 0.0,
                  measuredFrames_ != 0 ? (ProcessCpuUs() - cpuStartUs_) / static_cast<double>(measuredFrames_) : 0.0);
    cpuStartUs_ = ProcessCpuUs();
    deviations_.clear();
    underruns_ = 0;
    libraryUs_ = 0;
    measuredFrames_ = 0;
    return text;
}

void Player::ReportSlot(int slot) {
    const std::optional<int64_t> time = quick_.Time(slot);
    SetPointer(KAPLIB_UI_CONFIG_MENU, KAPLIB_UI_MENU_QUICKSAVE, V(slot), time ? &*time : nullptr);
}

KAPLIB_RESULT Player::QuickSave(int slot) {
    if (slot < 0 || slot >= QuickSaves::kSlots) return KAPLIB_RESULT_FAILURE;
    std::vector<uint8_t> state;
    std::string problem;
    if (!canSerialize_ || !core_.SaveState(state)) {
        std::cerr << "kapplay: the core cannot save its state" << std::endl;
        ShowQuickSaveNotice(slot, true, false);
        return KAPLIB_RESULT_FAILURE;
    }
    const bool written = quick_.Write(slot, state, problem);
    if (!written) std::cerr << "kapplay: " << problem << std::endl;
    ReportSlot(slot);
    ShowQuickSaveNotice(slot, true, written);
    return written ? KAPLIB_RESULT_SUCCESS : KAPLIB_RESULT_FAILURE;
}

KAPLIB_RESULT Player::QuickLoad(int slot) {
    if (slot < 0 || slot >= QuickSaves::kSlots) return KAPLIB_RESULT_FAILURE;
    std::vector<uint8_t> state;
    std::string problem = "the core refused it";
    // Room for cores whose states vary in size; never what a file that
    // does not end would give.
    const size_t limit = core_.StateSize() * 2 + 65536;
    if (!canSerialize_ || !quick_.Read(slot, limit, state, problem) || !core_.LoadState(state)) {
        std::cerr << "kapplay: quick save " << slot + 1 << " cannot be loaded: " << problem << std::endl;
        ShowQuickSaveNotice(slot, false, false);
        return KAPLIB_RESULT_FAILURE;
    }
    ShowQuickSaveNotice(slot, false, true);
    return KAPLIB_RESULT_SUCCESS;
}

// Slots are numbered from 1 as the menus show them ("データ 3" is slot 2).
void Player::ShowQuickSaveNotice(int slot, bool save, bool done) {
    const std::string data = "データ" + std::to_string(slot + 1);
    notice_.Show(data + (save ? (done ? "にセーブしました" : "にセーブできませんでした")
                              : (done ? "をロードしました" : "をロードできませんでした")));
}

// The picture at the game's own size, into the folder of the settings or
// the content's own, in the format of the settings.
void Player::CaptureScreen() {
    const Frame& frame = core_.Picture();
    if (frame.width <= 0 || frame.height <= 0) return;
    const std::string chosen = settings_.Text("misc.screen_capture_folder");
    const std::string folder = chosen.empty() ? captureFolder_ : Cp932ToUtf8(chosen);
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const int type = settings_.Int("misc.screen_capture_type");
    const char* extension = type == KAPLIB_UI_GRP_TYPE_PNG ? "png" : type == KAPLIB_UI_GRP_TYPE_JPEG ? "jpg" : "bmp";
    const std::string path = CaptureName(folder, content_.name, extension);
    std::string problem;
    const bool written = type == KAPLIB_UI_GRP_TYPE_PNG ? WritePng(path, frame, settings_.Int("misc.screen_capture_png_level"), problem)
                         : type == KAPLIB_UI_GRP_TYPE_JPEG ? WriteJpeg(path, frame, settings_.Int("misc.screen_capture_jpeg_quality"), problem)
                                                           : WriteBmp(path, frame, problem);
    std::cerr << "kapplay: " << (written ? "captured " + path : problem) << std::endl;
}

// The movie hotkey starts and stops a recording at the size of the
// settings (when resizing is on) or the game's own.
void Player::ToggleMovie() {
    if (movie_.Recording()) {
        std::string problem;
        std::cerr << "kapplay: " << (movie_.Stop(problem) ? "recorded " + moviePath_ : problem) << std::endl;
        return;
    }
    const Frame& frame = core_.Picture();
    int width = frame.width, height = frame.height;
    if (settings_.Int("misc.movie_resize") != 0 && settings_.Int("misc.movie_width") > 0 &&
        settings_.Int("misc.movie_height") > 0) {
        width = settings_.Int("misc.movie_width");
        height = settings_.Int("misc.movie_height");
    }
    if (width <= 0 || height <= 0) return;
    const std::string chosen = settings_.Text("misc.movie_capture_folder");
    const std::string folder = chosen.empty() ? movieFolder_ : Cp932ToUtf8(chosen);
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    moviePath_ = CaptureName(folder, content_.name, "mp4");
    std::string problem;
    if (movie_.Start(moviePath_, width, height, core_.FramesPerSecond(), core_.SampleRate(), problem))
        std::cerr << "kapplay: recording " << moviePath_ << std::endl;
    else
        std::cerr << "kapplay: no recording: " << problem << std::endl;
}

void Player::Stop() {
    if (!started_) return;
    started_ = false;
    if (movie_.Recording()) ToggleMovie();
    SaveChangedSettings();
    battery_.Save();
    audio_.Close();
    ui_.Term();
    for (int slot = 0; slot < KAPLIB_UI_EVENT_SLOT_COUNT; ++slot)
        ui_.DetachEventFunc(static_cast<KAPLIB_UI_EVENT>(slot));
    current = nullptr;
}

KAPLIB_RESULT Player::OnMenu(int item, intptr_t value) {
    switch (item) {
    case KAPLIB_UI_MENU_FULLSCREEN:
    case KAPLIB_UI_MENU_WINDOW:
        targetDirty_ = true;
        RememberDisplayMode(item, value);
        return KAPLIB_RESULT_SUCCESS;
    case KAPLIB_UI_MENU_FRAME:
        frameType_ = static_cast<int>(value);
        return KAPLIB_RESULT_SUCCESS;
    case KAPLIB_UI_MENU_PAUSE:
        SetPaused(value != 0);
        return KAPLIB_RESULT_SUCCESS;
    case KAPLIB_UI_MENU_QUICKSAVE: return QuickSave(static_cast<int>(value));
    case KAPLIB_UI_MENU_QUICKLOAD: return QuickLoad(static_cast<int>(value));
    case KAPLIB_UI_MENU_MOUSE: return KAPLIB_RESULT_SUCCESS;
    case KAPLIB_UI_MENU_RESET:
        core_.Reset();
        return KAPLIB_RESULT_SUCCESS;
    case KAPLIB_UI_MENU_EXIT:
        // WM_QUIT follows; the loop ends on it.
        return KAPLIB_RESULT_SUCCESS;
    default:
        return KAPLIB_RESULT_FAILURE;
    }
}

// The accepted choice, for the next start: full screen keeps the zoom, a
// window size leaves full screen.
void Player::RememberDisplayMode(int item, intptr_t value) {
    const bool fullScreen = item == KAPLIB_UI_MENU_FULLSCREEN;
    settings_.Announce(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_APPLY_FULLSCREEN, fullScreen ? 1 : 0, nullptr);
    if (!fullScreen) settings_.Announce(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_APPLY_ZOOM, value, nullptr);
    SaveSettings();
}

void Player::SaveSettings() {
    std::string problem;
    if (!settings_.Save(problem)) std::cerr << "kapplay: " << problem << std::endl;
}

void Player::SaveChangedSettings() {
    if (!settingsChanged_) return;
    settingsChanged_ = false;
    SaveSettings();
}

void Player::OnSetting(KAPLIB_UI_CONFIG item, intptr_t sub, void* a3, void* a4) {
    if (item == KAPLIB_UI_CONFIG_MISC && sub == KAPLIB_UI_MISC_QUICKSAVE_CLEAR) {
        quick_.Clear();
        for (int slot = 0; slot < QuickSaves::kSlots; ++slot) ReportSlot(slot);
        return;
    }
    if (!settings_.Announce(item, sub, reinterpret_cast<intptr_t>(a3), a4)) return;
    settingsChanged_ = true;
    input_.Assign(settings_);
    if (item == KAPLIB_UI_CONFIG_SOUND && sub == KAPLIB_UI_SOUND_VOLUME) audio_.Volume(settings_.Int("sound.volume"));
}

KAPLIB_RESULT Player::OnEvent(KAPLIB_UI_EVENT event, void* a1, void* a2, void* a3, void* a4) {
    switch (event) {
    case KAPLIB_UI_EVENT_MENU: return OnMenu(Int(a1), Int(a2));
    case KAPLIB_UI_EVENT_CONFIG:
        OnSetting(static_cast<KAPLIB_UI_CONFIG>(Int(a1)), Int(a2), a3, a4);
        return KAPLIB_RESULT_SUCCESS;
    case KAPLIB_UI_EVENT_SOUND_REINIT:
        if (Int(a1) & KAPLIB_UI_SOUND_REINIT_QUALITY) OpenAudio();
        return KAPLIB_RESULT_SUCCESS;
    case KAPLIB_UI_EVENT_WINDOW:
        if (Int(a1) == KAPLIB_UI_WINDOW_EVENT_PAINTED)
            Present();
        else
            targetDirty_ = true;
        return KAPLIB_RESULT_SUCCESS;
    case KAPLIB_UI_EVENT_DRIVE: return OnDrive(Int(a1), Int(a2), Int(a3));
    default: return KAPLIB_RESULT_FAILURE;
    }
}

}  // namespace kapplay
