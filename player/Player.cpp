#include "Player.h"

#include <algorithm>
#include <iostream>

#include "Control.h"
#include "GameSize.h"
#include "Signals.h"
#include "Text.h"
#include "kapmsg.h"

namespace kapplay {
namespace {

int32_t Int(void* arg) { return static_cast<int32_t>(reinterpret_cast<intptr_t>(arg)); }

// The emulation runs ahead of the sound card by this much.
constexpr double kQueueTargetFrames = 3;

// The keep-alive timer: its id and period.
constexpr uintptr_t kKeepAliveTimer = 1;
constexpr unsigned kKeepAliveMs = 50;

int IgnoreXError(Display*, XErrorEvent*) { return 0; }

}  // namespace

Player::Player(UiConnection& ui, Core& core, const Content& content, Display* display, std::string settingsPath,
               const std::string& dataFolder)
    : ui_(ui),
      core_(core),
      content_(content),
      video_(display),
      input_(display),
      settingsPath_(std::move(settingsPath)),
      quick_(dataFolder),
      battery_(core, dataFolder + "/battery.srm"),
      drives_(ui, core, content.name),
      recorder_(core, view_, content.name, dataFolder),
      notice_([this](const std::string& title) {
                  ui_.SetPointer(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_TITLE, title.c_str());
              },
              Utf8ToCp932(content.name)),
      stats_(display) {
    std::vector<std::string> problems;
    settings_.Load(settingsPath_, problems);
    for (const std::string& problem : problems) std::cerr << "kapplay: " << problem << std::endl;
    view_ = SettingsView::Of(settings_);
    input_.Assign(settings_);
    core_.SetInput([this](unsigned port) { return input_.Buttons(port); },
                   [this](unsigned key) { return input_.Key(key); });
}

Player::~Player() { Stop(); }

bool Player::Start(std::string& error) {
    if (!ui_.Start(*this)) {
        error = "the ui library cannot start (KAPUI_Init failed)";
        return false;
    }
    started_ = true;
    // The library says when it has painted over the picture, also while its
    // dialogs and message boxes hold the loop.
    paintNotice_ = ui_.Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_PAINT_NOTICE, 1);
    // Players who use the keyboard alone, or a screen reader, reach the
    // settings dialog's assignment buttons with Tab and arm them with Space.
    ui_.Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_KEYBOARD_REACH, 1);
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
        ui_.Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_HIDE_QUICKSAVE, 1);
        ui_.Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_QUICKSAVE, 0);
    }
    ui_.Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_SHOW);
    // Full screen as chosen last time, from the window's place on the desktop.
    if (view_.fullScreen) ui_.Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_APPLY_FULLSCREEN, 1);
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
            ui_.Set(value.item, value.sub, value.a, value.b);
        else if (value.item == KAPLIB_UI_CONFIG_SOUND)  // the device name after its selector
            ui_.SetPointer(value.item, value.sub, reinterpret_cast<const void*>(value.a), value.text->c_str());
        else
            ui_.SetPointer(value.item, value.sub, value.text->c_str());
    }
    // The library takes its texts in code page 932.
    const std::string name = Utf8ToCp932(content_.name);
    ui_.SetPointer(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_TITLE, name.c_str());
    ShowGameSize();
    // The zoom chosen last time, as if chosen again; a library without the
    // window commands gets the standard size's mark.
    if (!ui_.Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_APPLY_ZOOM, view_.zoom))
        ui_.Set(KAPLIB_UI_CONFIG_MENU, KAPLIB_UI_MENU_WINDOW, KAPLIB_UI_MENU_WINDOW_TYPE_VGA);
    ui_.Set(KAPLIB_UI_CONFIG_MENU, KAPLIB_UI_MENU_FRAME, frameType_);
    // The cores played here take no mouse.
    ui_.Set(KAPLIB_UI_CONFIG_MENU, KAPLIB_UI_MENU_MOUSE, 0);
    ui_.Set(KAPLIB_UI_CONFIG_SAVEFILEMANAGER, KAPLIB_UI_SAVEFILE_DISABLE);
    drives_.Show();
}

void Player::ShowGameSize() {
    const GameSize size = GameSizeFor(core_.AvInfo().geometry);
    if (size.width > 0) ui_.Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_GAME_SIZE, size.width, size.height);
    targetDirty_ = true;
}

void Player::ReadTarget() {
    uintptr_t handle = 0;
    Rect rect;
    if (!ui_.Get(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_HANDLE, &handle)) handle = 0;
    if (!ui_.Get(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_GAME_RECT, &rect)) rect = {};
    video_.Target(handle, rect);
    targetDirty_ = false;
}

void Player::OpenAudio() {
    audio_.Volume(view_.volume);
    if (!audio_.Open(view_.soundQuality, core_.SampleRate(), core_.FramesPerSecond()))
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
// these three; the processor time they take is its cost, idle waiting takes
// none.
bool Player::Drain() {
    const double start = LoopStats::ThreadCpuUs();
    const bool more = DrainMessages();
    stats_.AddLibrary(LoopStats::ThreadCpuUs() - start);
    return more;
}

void Player::Wait(unsigned ms) {
    const double start = LoopStats::ThreadCpuUs();
    KapWaitMessage(ms);
    stats_.AddLibrary(LoopStats::ThreadCpuUs() - start);
}

bool Player::WaitUntilDue() {
    const double start = LoopStats::ThreadCpuUs();
    const uint64_t due = static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(due_.time_since_epoch()).count());
    const bool message = KapWaitMessageUntil(due) != 0;
    stats_.AddLibrary(LoopStats::ThreadCpuUs() - start);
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
    if (input_.HotkeyPressed(Input::Hotkey::ScreenCapture)) recorder_.CaptureScreen();
    if (input_.HotkeyPressed(Input::Hotkey::MovieCapture)) recorder_.ToggleMovie();
    recorder_.AddFrame(core_.Samples());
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
    if (!(a ? ui_.Get(config, sub, *a, &value) : ui_.Get(config, sub, &value))) return std::nullopt;
    return value;
}

ControlPort::LoopState Player::Step(int frames) {
    for (int i = 0; i < frames; ++i) RunFrame();
    // Whoever asked may look at the window next.
    video_.Finish();
    return {frames_, paused_, audio_.QueuedMs()};
}

std::optional<uint8_t> Player::Ram(size_t address) const {
    size_t size = 0;
    const uint8_t* memory = core_.Memory(RETRO_MEMORY_SYSTEM_RAM, size);
    if (memory == nullptr || address >= size) return std::nullopt;
    return memory[address];
}

bool Player::ChooseDisk(int drive, intptr_t index) {
    return drives_.Choose(KAPLIB_UI_DRIVE_SELECT, drive, index) == KAPLIB_RESULT_SUCCESS;
}

void Player::KeepAlive(void* player, uintptr_t) {
    auto* self = static_cast<Player*>(player);
    // The loop turns: it does this itself.
    if (self->turns_ != self->turnsSeen_) {
        self->turnsSeen_ = self->turns_;
        return;
    }
    self->input_.Follow(self->video_.Window());
    self->Present();
    if (self->control_ != nullptr) self->control_->Poll(static_cast<ControlPort&>(*self));
}

void Player::PostponeKeepAlive() {
    const Clock::time_point now = Clock::now();
    if (now - keepAliveSet_ < std::chrono::milliseconds(kKeepAliveMs / 2)) return;
    KapSetTimer(kKeepAliveTimer, kKeepAliveMs, &Player::KeepAlive, this);
    keepAliveSet_ = now;
}

void Player::Play(Control* control) {
    control_ = control;
    keepAliveSet_ = {};
    while (!quit_ && EndSignal() == 0 && Drain()) {
        ++turns_;
        PostponeKeepAlive();
        SaveChangedSettings();
        notice_.Tick();
        if (control != nullptr) control->Poll(static_cast<ControlPort&>(*this));
        if (quit_) break;
        battery_.SaveWhenDue();
        if (paused_ || held_) {
            stats_.Interrupted();
            input_.Follow(video_.Window());
            if (!paintNotice_ && Clock::now() - presented_ > std::chrono::milliseconds(50)) Present();
            Wait(control != nullptr ? 5 : 50);
            continue;
        }
        // The window's events are processed in every turn, also when the
        // core cannot keep up and every frame is late.
        if (WaitUntilDue()) continue;
        stats_.FrameStarted(Clock::now(), due_, audio_.IsOpen() && audio_.QueuedMs() <= 0);
        NextDue();
        RunFrame();
    }
    KapKillTimer(kKeepAliveTimer);
    control_ = nullptr;
}

void Player::ReportSlot(int slot) {
    const std::optional<int64_t> time = quick_.Time(slot);
    ui_.SetPointer(KAPLIB_UI_CONFIG_MENU, KAPLIB_UI_MENU_QUICKSAVE, reinterpret_cast<const void*>(static_cast<intptr_t>(slot)),
                   time ? &*time : nullptr);
}

bool Player::QuickSave(int slot) {
    if (slot < 0 || slot >= QuickSaves::kSlots) return false;
    std::vector<uint8_t> state;
    std::string problem;
    if (!canSerialize_ || !core_.SaveState(state)) {
        std::cerr << "kapplay: the core cannot save its state" << std::endl;
        ShowQuickSaveNotice(slot, true, false);
        return false;
    }
    const bool written = quick_.Write(slot, state, problem);
    if (!written) std::cerr << "kapplay: " << problem << std::endl;
    ReportSlot(slot);
    ShowQuickSaveNotice(slot, true, written);
    return written;
}

bool Player::QuickLoad(int slot) {
    if (slot < 0 || slot >= QuickSaves::kSlots) return false;
    std::vector<uint8_t> state;
    std::string problem = "the core refused it";
    // Room for cores whose states vary in size; never what a file that
    // does not end would give.
    const size_t limit = core_.StateSize() * 2 + 65536;
    if (!canSerialize_ || !quick_.Read(slot, limit, state, problem) || !core_.LoadState(state)) {
        std::cerr << "kapplay: quick save " << slot + 1 << " cannot be loaded: " << problem << std::endl;
        ShowQuickSaveNotice(slot, false, false);
        return false;
    }
    ShowQuickSaveNotice(slot, false, true);
    return true;
}

// Slots are numbered from 1 as the menus show them ("データ 3" is slot 2).
void Player::ShowQuickSaveNotice(int slot, bool save, bool done) {
    const std::string data = "データ" + std::to_string(slot + 1);
    notice_.Show(data + (save ? (done ? "にセーブしました" : "にセーブできませんでした")
                              : (done ? "をロードしました" : "をロードできませんでした")));
}

void Player::Stop() {
    if (!started_) return;
    started_ = false;
    recorder_.Stop();
    SaveChangedSettings();
    battery_.Save();
    audio_.Close();
    ui_.Stop();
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
    case KAPLIB_UI_MENU_QUICKSAVE: return QuickSave(static_cast<int>(value)) ? KAPLIB_RESULT_SUCCESS : KAPLIB_RESULT_FAILURE;
    case KAPLIB_UI_MENU_QUICKLOAD: return QuickLoad(static_cast<int>(value)) ? KAPLIB_RESULT_SUCCESS : KAPLIB_RESULT_FAILURE;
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
    view_ = SettingsView::Of(settings_);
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
    view_ = SettingsView::Of(settings_);
    input_.Assign(settings_);
    if (item == KAPLIB_UI_CONFIG_SOUND && sub == KAPLIB_UI_SOUND_VOLUME) audio_.Volume(view_.volume);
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
    case KAPLIB_UI_EVENT_DRIVE: return drives_.Choose(Int(a1), Int(a2), Int(a3));
    default: return KAPLIB_RESULT_FAILURE;
    }
}

}  // namespace kapplay
