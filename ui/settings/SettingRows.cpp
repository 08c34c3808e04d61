#include "SettingRows.h"

#include "EnvConfig.h"
#include "PackedButton.h"
#include "forms/Keys.h"

namespace Setting {
namespace {

namespace Keys = forms::Keys;
using Shape = SettingRow::Shape;
using Window = SettingRow::Window;
using Button = KAPLIB_UI_JOYPAD_BUTTON;

// A value of one name in the record, and its row.
template <class T, T (EnvConfig::*Getter)() const, void (EnvConfig::*Setter)(T)>
constexpr SettingRow Value(KAPLIB_UI_CONFIG item, intptr_t sub, std::optional<int32_t> fallback, int32_t reset,
                           uint32_t soundReinit = 0, intptr_t selector = SettingRow::kNoSelector) {
    using Access = RecordValue<T, Getter, Setter>;
    return {.Item = item,
            .SubItem = sub,
            .Kind = std::is_same_v<T, bool> ? Shape::Boolean : Shape::Integer,
            .Selector = selector,
            .Get = Access::Get,
            .Set = Access::Set,
            .Default = fallback,
            .Reset = reset,
            .SoundReinit = soundReinit};
}

// A cell of the keyboard's or the joypad's controller-by-button tables, at
// its packed button.
template <class T, T (EnvConfig::*Getter)(int, Button) const, void (EnvConfig::*Setter)(int, Button, T)>
struct PadCell {
    static int32_t Get(const EnvConfig& config, int32_t address) {
        const PackedButton b = PackedButton::Unpack(static_cast<uint32_t>(address));
        return static_cast<int32_t>((config.*Getter)(b.Controller, b.Button));
    }
    static void Set(EnvConfig& config, int32_t address, int32_t value) {
        const PackedButton b = PackedButton::Unpack(static_cast<uint32_t>(address));
        if constexpr (std::is_same_v<T, bool>)
            (config.*Setter)(b.Controller, b.Button, value != 0);
        else
            (config.*Setter)(b.Controller, b.Button, static_cast<uint32_t>(value));
    }
};

template <class T, T (EnvConfig::*Getter)(int, Button) const, void (EnvConfig::*Setter)(int, Button, T)>
constexpr SettingRow Pad(KAPLIB_UI_CONFIG item, intptr_t sub, int32_t (*resetAt)(int32_t) = nullptr) {
    using Access = PadCell<T, Getter, Setter>;
    return {.Item = item, .SubItem = sub, .Kind = Shape::Packed, .Get = Access::Get, .Set = Access::Set,
            .ResetAt = resetAt};
}

template <const std::optional<std::string>& (EnvConfig::*Getter)() const, void (EnvConfig::*Setter)(const char*)>
constexpr SettingRow Text(KAPLIB_UI_CONFIG item, intptr_t sub, Shape shape, uint32_t soundReinit = 0,
                          intptr_t selector = SettingRow::kNoSelector) {
    return {.Item = item,
            .SubItem = sub,
            .Kind = shape,
            .Selector = selector,
            .GetText = [](const EnvConfig& config) -> const std::optional<std::string>& { return (config.*Getter)(); },
            .SetText = [](EnvConfig& config, const char* text) { (config.*Setter)(text); },
            .SoundReinit = soundReinit,
            .TextSize = KAPLIB_MIDI_DEVICE_NAME_SIZE};
}

template <void (EnvConfig::*Setter)(const char**)>
constexpr SettingRow List(KAPLIB_UI_CONFIG item, intptr_t sub, intptr_t selector = SettingRow::kNoSelector) {
    return {.Item = item,
            .SubItem = sub,
            .Kind = Shape::List,
            .Selector = selector,
            .SetList = [](EnvConfig& config, const char** texts) { (config.*Setter)(texts); }};
}

constexpr SettingRow Command(KAPLIB_UI_CONFIG item, intptr_t sub, void (*run)(EnvConfig&, int32_t, int32_t),
                             Window after = Window::None, intptr_t selector = SettingRow::kNoSelector) {
    return {.Item = item, .SubItem = sub, .Kind = Shape::Command, .Selector = selector, .Set = run,
            .AfterSet = after};
}

constexpr intptr_t kSource = KAPLIB_UI_SOUND_SOURCE;
// Init leaves the value as it is.
constexpr std::nullopt_t kKept = std::nullopt;

// The keyboard's reset: virtual-key codes per controller and button.
constexpr int kKeyboardReset[KAPLIB_CONTROLLER_COUNT][KAPLIB_CONTROLLER_BUTTON_COUNT] = {
    {Keys::Y, Keys::H, Keys::G, Keys::J, Keys::Z, Keys::X, Keys::C, Keys::V, Keys::W, 0, Keys::Q, 0},
    {Keys::Up, Keys::Down, Keys::Left, Keys::Right, Keys::Oemcomma, Keys::OemPeriod, Keys::OemQuestion,
     Keys::OemBackslash, Keys::OemOpenBrackets, 0, Keys::Oemtilde, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};
// The joypad's reset: input codes per button, the same for every
// controller, which takes the joystick of its own index.
constexpr int kJoypadReset[KAPLIB_CONTROLLER_BUTTON_COUNT] = {2, 3, 0, 1, 16, 17, 18, 19, 21, -1, 20, -1};

int32_t KeyboardReset(int32_t address) {
    const PackedButton b = PackedButton::Unpack(static_cast<uint32_t>(address));
    return kKeyboardReset[b.Controller][b.Button];
}
int32_t JoypadResetId(int32_t address) { return PackedButton::Unpack(static_cast<uint32_t>(address)).Controller; }
int32_t JoypadResetCode(int32_t address) {
    return kJoypadReset[PackedButton::Unpack(static_cast<uint32_t>(address)).Button];
}

int32_t TenkeyGet(const EnvConfig& config, int32_t digit) { return static_cast<int32_t>(config.Tenkey(digit)); }
void TenkeySet(EnvConfig& config, int32_t digit, int32_t key) { config.Tenkey(digit, static_cast<uint32_t>(key)); }
int32_t TenkeyReset(int32_t digit) { return static_cast<int32_t>(Keys::NumPad0) + digit; }

}  // namespace

constexpr SettingRow BackgroundRun = Value<bool, &EnvConfig::BackgroundRun, &EnvConfig::BackgroundRun>(
    KAPLIB_UI_CONFIG_SYSTEM, KAPLIB_UI_SYSTEM_BACKGROUND_RUN, kKept, true);
constexpr SettingRow ResetFDSelect = Value<bool, &EnvConfig::ResetFDSelect, &EnvConfig::ResetFDSelect>(
    KAPLIB_UI_CONFIG_SYSTEM, KAPLIB_UI_SYSTEM_RESET_FD_SELECT, kKept, true);

constexpr SettingRow FullScreenModeList =
    List<&EnvConfig::FullScreenModeList>(KAPLIB_UI_CONFIG_GRAPHICS, KAPLIB_UI_GRAPHICS_FULLSCREEN_MODE_LIST);
constexpr SettingRow FullScreenMode = Value<int, &EnvConfig::FullScreenMode, &EnvConfig::FullScreenMode>(
    KAPLIB_UI_CONFIG_GRAPHICS, KAPLIB_UI_GRAPHICS_FULLSCREEN_MODE, kKept, 0);
constexpr SettingRow DirectDrawSystemMemory =
    Value<bool, &EnvConfig::DirectDrawSystemMemory, &EnvConfig::DirectDrawSystemMemory>(
        KAPLIB_UI_CONFIG_GRAPHICS, KAPLIB_UI_GRAPHICS_DIRECTDRAW_SYSTEM_MEMORY, false, false);

constexpr SettingRow SoundQuality =
    Value<KAPLIB_UI_SOUND_QUALITY_VALUE, &EnvConfig::SoundQuality, &EnvConfig::SoundQuality>(
        KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_QUALITY, KAPLIB_UI_SOUND_QUALITY_HIGH, KAPLIB_UI_SOUND_QUALITY_HIGH,
        KAPLIB_UI_SOUND_REINIT_QUALITY);
constexpr SettingRow SoundVolume = Value<int, &EnvConfig::SoundVolume, &EnvConfig::SoundVolume>(
    KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_VOLUME, 100, 100);
constexpr SettingRow SoundFddSeek = Value<bool, &EnvConfig::SoundFddSeek, &EnvConfig::SoundFddSeek>(
    KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_FDDSEEK, kKept, false);
constexpr SettingRow SoundSourceBeep = Value<bool, &EnvConfig::SoundSourceBeep, &EnvConfig::SoundSourceBeep>(
    KAPLIB_UI_CONFIG_SOUND, kSource, true, true, 0, KAPLIB_UI_SOUND_SOURCE_BEEP);
constexpr SettingRow SoundSourceFM = Value<bool, &EnvConfig::SoundSourceFM, &EnvConfig::SoundSourceFM>(
    KAPLIB_UI_CONFIG_SOUND, kSource, true, true, 0, KAPLIB_UI_SOUND_SOURCE_FM);
constexpr SettingRow SoundSourceMidi = Value<bool, &EnvConfig::SoundSourceMidi, &EnvConfig::SoundSourceMidi>(
    KAPLIB_UI_CONFIG_SOUND, kSource, true, true, KAPLIB_UI_SOUND_REINIT_MIDI, KAPLIB_UI_SOUND_SOURCE_MIDI);
constexpr SettingRow SoundSourceMidiDeviceNameList = List<&EnvConfig::SoundSourceMidiDeviceNameList>(
    KAPLIB_UI_CONFIG_SOUND, kSource, KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE_LIST);
constexpr SettingRow SoundSourceMidiDeviceName =
    Text<&EnvConfig::SoundSourceMidiDeviceName, &EnvConfig::SoundSourceMidiDeviceName>(
        KAPLIB_UI_CONFIG_SOUND, kSource, Shape::Text, KAPLIB_UI_SOUND_REINIT_MIDI, KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE);
constexpr SettingRow DisableSoundSourceBeep = Command(
    KAPLIB_UI_CONFIG_SOUND, kSource, [](EnvConfig& config, int32_t, int32_t) { config.SetSoundSourceBeep(false); },
    Window::None, KAPLIB_UI_SOUND_SOURCE_DISABLE_BEEP);

constexpr SettingRow Tenkey = {.Item = KAPLIB_UI_CONFIG_TENKEY,
                               .SubItem = 0,
                               .Kind = Shape::Keyed,
                               .Get = TenkeyGet,
                               .Set = TenkeySet,
                               .ResetAt = TenkeyReset};

constexpr SettingRow KeyboardAssignOption1 =
    Pad<unsigned long, &EnvConfig::KeyboardAssignOption1, &EnvConfig::KeyboardAssignOption1>(
        KAPLIB_UI_CONFIG_KEYBOARD, KAPLIB_UI_KEYBOARD_ASSIGN_OPTION1, KeyboardReset);
constexpr SettingRow KeyboardAssignOption2 =
    Pad<unsigned long, &EnvConfig::KeyboardAssignOption2, &EnvConfig::KeyboardAssignOption2>(
        KAPLIB_UI_CONFIG_KEYBOARD, KAPLIB_UI_KEYBOARD_ASSIGN_OPTION2);
constexpr SettingRow KeyboardSucc = Pad<bool, &EnvConfig::KeyboardSucc, &EnvConfig::KeyboardSucc>(
    KAPLIB_UI_CONFIG_KEYBOARD, KAPLIB_UI_KEYBOARD_SUCC);

constexpr SettingRow Joypad =
    Value<bool, &EnvConfig::Joypad, &EnvConfig::Joypad>(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_ENABLE, kKept, false);
constexpr SettingRow JoypadNum =
    Value<int, &EnvConfig::JoypadNum, &EnvConfig::JoypadNum>(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_NUM, 1, 1);
constexpr SettingRow JoypadButtons = Value<int, &EnvConfig::JoypadButtons, &EnvConfig::JoypadButtons>(
    KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_BUTTONS, 2, 2);
constexpr SettingRow JoypadAssignOption1 =
    Pad<unsigned long, &EnvConfig::JoypadAssignOption1, &EnvConfig::JoypadAssignOption1>(
        KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_ASSIGN_OPTION1, JoypadResetId);
constexpr SettingRow JoypadAssignOption2 =
    Pad<unsigned long, &EnvConfig::JoypadAssignOption2, &EnvConfig::JoypadAssignOption2>(
        KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_ASSIGN_OPTION2, JoypadResetCode);
constexpr SettingRow JoypadSucc =
    Pad<bool, &EnvConfig::JoypadSucc, &EnvConfig::JoypadSucc>(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_SUCC);

constexpr SettingRow QuickSave = [] {
    SettingRow row = Value<bool, &EnvConfig::QuickSave, &EnvConfig::QuickSave>(
        KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_QUICKSAVE, kKept, false);
    row.AfterSet = Window::QuickMenu;
    return row;
}();
constexpr SettingRow HideQuickSave =
    Command(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_HIDE_QUICKSAVE,
            [](EnvConfig& config, int32_t, int32_t) { config.HideQuickSave(true); });
// Reaches a hotkey box of an open settings dialog; nothing is recorded.
constexpr SettingRow PrintScreen =
    Command(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_PRINTSCREEN, nullptr, Window::PrintScreenKey);
constexpr SettingRow ScreenCaptureKeyCode =
    Value<unsigned long, &EnvConfig::ScreenCaptureKeyCode, &EnvConfig::ScreenCaptureKeyCode>(
        KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_SCREENCAPTURE_KEY, kKept, static_cast<int32_t>(Keys::PrintScreen));
constexpr SettingRow ScreenCaptureFileType =
    Value<KAPLIB_UI_GRP_TYPE, &EnvConfig::ScreenCaptureFileType, &EnvConfig::ScreenCaptureFileType>(
        KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_SCREENCAPTURE_TYPE, kKept, KAPLIB_UI_GRP_TYPE_PNG);
constexpr SettingRow ScreenCapturePngOption =
    Value<unsigned long, &EnvConfig::ScreenCapturePngOption, &EnvConfig::ScreenCapturePngOption>(
        KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_SCREENCAPTURE_PNG, kKept, 6);
constexpr SettingRow ScreenCaptureJpegOption =
    Value<unsigned long, &EnvConfig::ScreenCaptureJpegOption, &EnvConfig::ScreenCaptureJpegOption>(
        KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_SCREENCAPTURE_JPEG, kKept, 80);
constexpr SettingRow ScreenCapturePath = Text<&EnvConfig::ScreenCapturePath, &EnvConfig::ScreenCapturePath>(
    KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_SCREENCAPTURE_PATH, Shape::Path);
constexpr SettingRow MovieCaptureResize = Value<bool, &EnvConfig::MovieCaptureResize, &EnvConfig::MovieCaptureResize>(
    KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_MOVIECAPTURE_RESIZE, kKept, false);
constexpr SettingRow MovieCaptureWidth = Value<int, &EnvConfig::MovieCaptureWidth, &EnvConfig::MovieCaptureWidth>(
    KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_MOVIECAPTURE_WIDTH, kKept, 0);
constexpr SettingRow MovieCaptureHeight = Value<int, &EnvConfig::MovieCaptureHeight, &EnvConfig::MovieCaptureHeight>(
    KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_MOVIECAPTURE_HEIGHT, kKept, 0);
constexpr SettingRow MovieCaptureKeyCode =
    Value<unsigned long, &EnvConfig::MovieCaptureKeyCode, &EnvConfig::MovieCaptureKeyCode>(
        KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_MOVIECAPTURE_KEY, kKept, static_cast<int32_t>(Keys::Pause));
constexpr SettingRow MovieCapturePath = Text<&EnvConfig::MovieCapturePath, &EnvConfig::MovieCapturePath>(
    KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_MOVIECAPTURE_PATH, Shape::Path);

constexpr SettingRow ClearSaveFileManagerList =
    Command(KAPLIB_UI_CONFIG_SAVEFILEMANAGER, KAPLIB_UI_SAVEFILE_CLEAR_LIST,
            [](EnvConfig& config, int32_t, int32_t) { config.ClearSaveFileManagerList(); });
constexpr SettingRow AddSaveFileManagerList =
    List<&EnvConfig::AddSaveFileManagerList>(KAPLIB_UI_CONFIG_SAVEFILEMANAGER, KAPLIB_UI_SAVEFILE_ADD_LIST);
// Set only: the host cannot read the list's selection back.
constexpr SettingRow SelectSaveFile = {
    .Item = KAPLIB_UI_CONFIG_SAVEFILEMANAGER,
    .SubItem = KAPLIB_UI_SAVEFILE_SET,
    .Kind = Shape::Integer,
    .Set = [](EnvConfig& config, int32_t, int32_t value) { config.SelectSaveFile(static_cast<uint32_t>(value)); }};
constexpr SettingRow DisableSaveFileManager =
    Command(KAPLIB_UI_CONFIG_SAVEFILEMANAGER, KAPLIB_UI_SAVEFILE_DISABLE, nullptr, Window::DisableSaveFileManager);

std::span<const SettingRow* const> All() {
    static constexpr const SettingRow* kRows[] = {
        &BackgroundRun, &ResetFDSelect, &FullScreenModeList, &FullScreenMode, &DirectDrawSystemMemory,
        &SoundQuality, &SoundVolume, &SoundFddSeek, &SoundSourceBeep, &SoundSourceFM, &SoundSourceMidi,
        &SoundSourceMidiDeviceNameList, &SoundSourceMidiDeviceName, &DisableSoundSourceBeep, &Tenkey,
        &KeyboardAssignOption1, &KeyboardAssignOption2, &KeyboardSucc, &Joypad, &JoypadNum, &JoypadButtons,
        &JoypadAssignOption1, &JoypadAssignOption2, &JoypadSucc, &QuickSave, &HideQuickSave, &PrintScreen,
        &ScreenCaptureKeyCode, &ScreenCaptureFileType, &ScreenCapturePngOption, &ScreenCaptureJpegOption,
        &ScreenCapturePath, &MovieCaptureResize, &MovieCaptureWidth, &MovieCaptureHeight, &MovieCaptureKeyCode,
        &MovieCapturePath, &ClearSaveFileManagerList, &AddSaveFileManagerList, &SelectSaveFile,
        &DisableSaveFileManager,
    };
    return kRows;
}

}  // namespace Setting
