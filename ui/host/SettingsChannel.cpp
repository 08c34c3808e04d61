#include "SettingsChannel.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "ChannelArgs.h"
#include "main/MainForm.h"
#include "main/UI.h"
#include "settings/EnvConfig.h"
#include "settings/PackedButton.h"
#include "win32/Cp932.h"

namespace {

constexpr KAPLIB_RESULT kOk = KAPLIB_RESULT_SUCCESS;
constexpr KAPLIB_RESULT kFail = KAPLIB_RESULT_FAILURE;
constexpr size_t kMidiNameMax = KAPLIB_MIDI_DEVICE_NAME_SIZE - 1;

std::string Narrow(const std::optional<std::string>& text) { return text ? win32::EncodeAnsi(*text) : std::string(); }

// Writes a scalar result; a null output fails and writes nothing.
template <class T>
KAPLIB_RESULT Out(void* out, T value) {
    if (out == nullptr) return kFail;
    channel::Write(out, value);
    return kOk;
}

// The bounded copy of a path: a path that does not fit leaves the empty
// string (or nothing in a zero-sized buffer), and the call still succeeds.
KAPLIB_RESULT CopyPath(const std::optional<std::string>& path, void* buffer, uint32_t size) {
    if (buffer == nullptr) return kFail;
    const std::string narrow = Narrow(path);
    char* out = static_cast<char*>(buffer);
    if (narrow.size() + 1 <= size)
        std::memcpy(out, narrow.c_str(), narrow.size() + 1);
    else if (size >= 1)
        out[0] = '\0';
    return kOk;
}

// The host's buffer holds KAPLIB_MIDI_DEVICE_NAME_SIZE bytes; a longer name
// is cut.
KAPLIB_RESULT CopyMidiName(const std::optional<std::string>& name, void* buffer) {
    if (buffer == nullptr) return kFail;
    const std::string narrow = Narrow(name);
    const size_t length = std::min(narrow.size(), kMidiNameMax);
    char* out = static_cast<char*>(buffer);
    std::memcpy(out, narrow.data(), length);
    out[length] = '\0';
    return kOk;
}

PackedButton Button(void* packed) { return PackedButton::Unpack(channel::Unsigned(packed)); }

KAPLIB_RESULT GetSound(EnvConfig& c, void* Arg1, void* Arg2, void* Arg3) {
    switch (channel::Int(Arg1)) {
    case KAPLIB_UI_SOUND_QUALITY: return Out(Arg2, static_cast<int32_t>(c.SoundQuality()));
    case KAPLIB_UI_SOUND_FDDSEEK: return Out(Arg2, c.SoundFddSeek());
    case KAPLIB_UI_SOUND_VOLUME: return Out(Arg2, static_cast<int32_t>(c.SoundVolume()));
    case KAPLIB_UI_SOUND_SOURCE:
        switch (channel::Int(Arg2)) {
        case KAPLIB_UI_SOUND_SOURCE_BEEP: return Out(Arg3, c.SoundSourceBeep());
        case KAPLIB_UI_SOUND_SOURCE_FM: return Out(Arg3, c.SoundSourceFM());
        case KAPLIB_UI_SOUND_SOURCE_MIDI: return Out(Arg3, c.SoundSourceMidi());
        case KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE: return CopyMidiName(c.SoundSourceMidiDeviceName(), Arg3);
        default: return kFail;
        }
    default: return kFail;
    }
}

KAPLIB_RESULT SetSound(EnvConfig& c, void* Arg1, void* Arg2, void* Arg3) {
    switch (channel::Int(Arg1)) {
    case KAPLIB_UI_SOUND_QUALITY:
        c.SoundQuality(static_cast<KAPLIB_UI_SOUND_QUALITY_VALUE>(channel::Int(Arg2)));
        return kOk;
    case KAPLIB_UI_SOUND_FDDSEEK: c.SoundFddSeek(channel::Bool(Arg2)); return kOk;
    case KAPLIB_UI_SOUND_VOLUME: c.SoundVolume(channel::Int(Arg2)); return kOk;
    case KAPLIB_UI_SOUND_SOURCE:
        switch (channel::Int(Arg2)) {
        case KAPLIB_UI_SOUND_SOURCE_BEEP: c.SoundSourceBeep(channel::Bool(Arg3)); return kOk;
        case KAPLIB_UI_SOUND_SOURCE_FM: c.SoundSourceFM(channel::Bool(Arg3)); return kOk;
        case KAPLIB_UI_SOUND_SOURCE_MIDI: c.SoundSourceMidi(channel::Bool(Arg3)); return kOk;
        case KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE_LIST: c.SoundSourceMidiDeviceNameList(channel::TextList(Arg3)); return kOk;
        case KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE: c.SoundSourceMidiDeviceName(channel::Text(Arg3)); return kOk;
        case KAPLIB_UI_SOUND_SOURCE_DISABLE_BEEP: c.SetSoundSourceBeep(false); return kOk;
        default: return kFail;
        }
    default: return kFail;
    }
}

KAPLIB_RESULT GetKeyboard(EnvConfig& c, void* Arg1, void* Arg2, void* Arg3) {
    const PackedButton b = Button(Arg2);
    switch (channel::Int(Arg1)) {
    case KAPLIB_UI_KEYBOARD_ASSIGN_OPTION1:
        return Out(Arg3, static_cast<uint32_t>(c.KeyboardAssignOption1(b.Controller, b.Button)));
    case KAPLIB_UI_KEYBOARD_ASSIGN_OPTION2:
        return Out(Arg3, static_cast<uint32_t>(c.KeyboardAssignOption2(b.Controller, b.Button)));
    case KAPLIB_UI_KEYBOARD_SUCC: return Out(Arg3, c.KeyboardSucc(b.Controller, b.Button));
    default: return kFail;
    }
}

KAPLIB_RESULT SetKeyboard(EnvConfig& c, void* Arg1, void* Arg2, void* Arg3) {
    const PackedButton b = Button(Arg2);
    switch (channel::Int(Arg1)) {
    case KAPLIB_UI_KEYBOARD_ASSIGN_OPTION1: c.KeyboardAssignOption1(b.Controller, b.Button, channel::Unsigned(Arg3)); return kOk;
    case KAPLIB_UI_KEYBOARD_ASSIGN_OPTION2: c.KeyboardAssignOption2(b.Controller, b.Button, channel::Unsigned(Arg3)); return kOk;
    case KAPLIB_UI_KEYBOARD_SUCC: c.KeyboardSucc(b.Controller, b.Button, channel::Bool(Arg3)); return kOk;
    default: return kFail;
    }
}

KAPLIB_RESULT GetJoypad(EnvConfig& c, void* Arg1, void* Arg2, void* Arg3) {
    const PackedButton b = Button(Arg2);
    switch (channel::Int(Arg1)) {
    case KAPLIB_UI_JOYPAD_ENABLE: return Out(Arg2, c.Joypad());
    case KAPLIB_UI_JOYPAD_NUM: return Out(Arg2, static_cast<int32_t>(c.JoypadNum()));
    case KAPLIB_UI_JOYPAD_BUTTONS: return Out(Arg2, static_cast<int32_t>(c.JoypadButtons()));
    case KAPLIB_UI_JOYPAD_ASSIGN_OPTION1:
        return Out(Arg3, static_cast<uint32_t>(c.JoypadAssignOption1(b.Controller, b.Button)));
    case KAPLIB_UI_JOYPAD_ASSIGN_OPTION2:
        return Out(Arg3, static_cast<uint32_t>(c.JoypadAssignOption2(b.Controller, b.Button)));
    case KAPLIB_UI_JOYPAD_SUCC: return Out(Arg3, c.JoypadSucc(b.Controller, b.Button));
    default: return kFail;
    }
}

KAPLIB_RESULT SetJoypad(EnvConfig& c, void* Arg1, void* Arg2, void* Arg3) {
    const PackedButton b = Button(Arg2);
    switch (channel::Int(Arg1)) {
    case KAPLIB_UI_JOYPAD_ENABLE: c.Joypad(channel::Bool(Arg2)); return kOk;
    case KAPLIB_UI_JOYPAD_NUM: c.JoypadNum(channel::Int(Arg2)); return kOk;
    case KAPLIB_UI_JOYPAD_BUTTONS: c.JoypadButtons(channel::Int(Arg2)); return kOk;
    case KAPLIB_UI_JOYPAD_ASSIGN_OPTION1: c.JoypadAssignOption1(b.Controller, b.Button, channel::Unsigned(Arg3)); return kOk;
    case KAPLIB_UI_JOYPAD_ASSIGN_OPTION2: c.JoypadAssignOption2(b.Controller, b.Button, channel::Unsigned(Arg3)); return kOk;
    case KAPLIB_UI_JOYPAD_SUCC: c.JoypadSucc(b.Controller, b.Button, channel::Bool(Arg3)); return kOk;
    default: return kFail;
    }
}

KAPLIB_RESULT GetMisc(EnvConfig& c, void* Arg1, void* Arg2, void* Arg3) {
    switch (channel::Int(Arg1)) {
    case KAPLIB_UI_MISC_QUICKSAVE: return Out(Arg2, c.QuickSave());
    case KAPLIB_UI_MISC_SCREENCAPTURE_KEY: return Out(Arg2, static_cast<uint32_t>(c.ScreenCaptureKeyCode()));
    case KAPLIB_UI_MISC_SCREENCAPTURE_TYPE: return Out(Arg2, static_cast<int32_t>(c.ScreenCaptureFileType()));
    case KAPLIB_UI_MISC_SCREENCAPTURE_PNG: return Out(Arg2, static_cast<uint32_t>(c.ScreenCapturePngOption()));
    case KAPLIB_UI_MISC_SCREENCAPTURE_JPEG: return Out(Arg2, static_cast<uint32_t>(c.ScreenCaptureJpegOption()));
    case KAPLIB_UI_MISC_SCREENCAPTURE_PATH: return CopyPath(c.ScreenCapturePath(), Arg2, channel::Unsigned(Arg3));
    case KAPLIB_UI_MISC_MOVIECAPTURE_KEY: return Out(Arg2, static_cast<uint32_t>(c.MovieCaptureKeyCode()));
    case KAPLIB_UI_MISC_MOVIECAPTURE_PATH: return CopyPath(c.MovieCapturePath(), Arg2, channel::Unsigned(Arg3));
    case KAPLIB_UI_MISC_MOVIECAPTURE_RESIZE: return Out(Arg2, c.MovieCaptureResize());
    case KAPLIB_UI_MISC_MOVIECAPTURE_WIDTH: return Out(Arg2, static_cast<int32_t>(c.MovieCaptureWidth()));
    case KAPLIB_UI_MISC_MOVIECAPTURE_HEIGHT: return Out(Arg2, static_cast<int32_t>(c.MovieCaptureHeight()));
    default: return kFail;
    }
}

KAPLIB_RESULT SetMisc(EnvConfig& c, void* Arg1, void* Arg2, void*) {
    switch (channel::Int(Arg1)) {
    case KAPLIB_UI_MISC_QUICKSAVE:
        c.QuickSave(channel::Bool(Arg2));
        if (UI::Main != nullptr) UI::Main->EnableQuickMenu(c.QuickSave());
        return kOk;
    case KAPLIB_UI_MISC_SCREENCAPTURE_KEY: c.ScreenCaptureKeyCode(channel::Unsigned(Arg2)); return kOk;
    case KAPLIB_UI_MISC_SCREENCAPTURE_TYPE:
        c.ScreenCaptureFileType(static_cast<KAPLIB_UI_GRP_TYPE>(channel::Int(Arg2)));
        return kOk;
    case KAPLIB_UI_MISC_SCREENCAPTURE_PNG: c.ScreenCapturePngOption(channel::Unsigned(Arg2)); return kOk;
    case KAPLIB_UI_MISC_SCREENCAPTURE_JPEG: c.ScreenCaptureJpegOption(channel::Unsigned(Arg2)); return kOk;
    case KAPLIB_UI_MISC_SCREENCAPTURE_PATH: c.ScreenCapturePath(channel::Text(Arg2)); return kOk;
    case KAPLIB_UI_MISC_MOVIECAPTURE_KEY: c.MovieCaptureKeyCode(channel::Unsigned(Arg2)); return kOk;
    case KAPLIB_UI_MISC_MOVIECAPTURE_PATH: c.MovieCapturePath(channel::Text(Arg2)); return kOk;
    case KAPLIB_UI_MISC_PRINTSCREEN:
        // Reaches a hotkey box of an open settings dialog; nothing is recorded.
        if (UI::Main != nullptr) UI::Main->PressPrintScreenKey();
        return kOk;
    case KAPLIB_UI_MISC_MOVIECAPTURE_RESIZE: c.MovieCaptureResize(channel::Bool(Arg2)); return kOk;
    case KAPLIB_UI_MISC_MOVIECAPTURE_WIDTH: c.MovieCaptureWidth(channel::Int(Arg2)); return kOk;
    case KAPLIB_UI_MISC_MOVIECAPTURE_HEIGHT: c.MovieCaptureHeight(channel::Int(Arg2)); return kOk;
    case KAPLIB_UI_MISC_HIDE_QUICKSAVE: c.HideQuickSave(true); return kOk;
    default: return kFail;
    }
}

KAPLIB_RESULT GetSystem(EnvConfig& c, void* Arg1, void* Arg2) {
    switch (channel::Int(Arg1)) {
    case KAPLIB_UI_SYSTEM_BACKGROUND_RUN: return Out(Arg2, c.BackgroundRun());
    case KAPLIB_UI_SYSTEM_RESET_FD_SELECT: return Out(Arg2, c.ResetFDSelect());
    default: return kFail;
    }
}

KAPLIB_RESULT SetSystem(EnvConfig& c, void* Arg1, void* Arg2) {
    switch (channel::Int(Arg1)) {
    case KAPLIB_UI_SYSTEM_BACKGROUND_RUN: c.BackgroundRun(channel::Bool(Arg2)); return kOk;
    case KAPLIB_UI_SYSTEM_RESET_FD_SELECT: c.ResetFDSelect(channel::Bool(Arg2)); return kOk;
    default: return kFail;
    }
}

KAPLIB_RESULT GetGraphics(EnvConfig& c, void* Arg1, void* Arg2) {
    switch (channel::Int(Arg1)) {
    case KAPLIB_UI_GRAPHICS_FULLSCREEN_MODE: return Out(Arg2, static_cast<int32_t>(c.FullScreenMode()));
    case KAPLIB_UI_GRAPHICS_DIRECTDRAW_SYSTEM_MEMORY: return Out(Arg2, c.DirectDrawSystemMemory());
    default: return kFail;
    }
}

KAPLIB_RESULT SetGraphics(EnvConfig& c, void* Arg1, void* Arg2) {
    switch (channel::Int(Arg1)) {
    case KAPLIB_UI_GRAPHICS_FULLSCREEN_MODE_LIST: c.FullScreenModeList(channel::TextList(Arg2)); return kOk;
    case KAPLIB_UI_GRAPHICS_FULLSCREEN_MODE: c.FullScreenMode(channel::Int(Arg2)); return kOk;
    case KAPLIB_UI_GRAPHICS_DIRECTDRAW_SYSTEM_MEMORY: c.DirectDrawSystemMemory(channel::Bool(Arg2)); return kOk;
    default: return kFail;
    }
}

KAPLIB_RESULT SetSaveFileManager(EnvConfig& c, void* Arg1, void* Arg2) {
    switch (channel::Int(Arg1)) {
    case KAPLIB_UI_SAVEFILE_CLEAR_LIST: c.ClearSaveFileManagerList(); return kOk;
    case KAPLIB_UI_SAVEFILE_ADD_LIST: c.AddSaveFileManagerList(channel::TextList(Arg2)); return kOk;
    case KAPLIB_UI_SAVEFILE_SET: c.SelectSaveFile(channel::Unsigned(Arg2)); return kOk;
    case KAPLIB_UI_SAVEFILE_DISABLE:
        if (UI::Main != nullptr) UI::Main->DisableSaveFileManager();
        return kOk;
    default: return kFail;
    }
}

}  // namespace

KAPLIB_RESULT SettingsChannel::Get(EnvConfig& config, KAPLIB_UI_CONFIG item, void* Arg1, void* Arg2, void* Arg3) {
    switch (item) {
    case KAPLIB_UI_CONFIG_SOUND: return GetSound(config, Arg1, Arg2, Arg3);
    case KAPLIB_UI_CONFIG_TENKEY: return Out(Arg2, static_cast<uint32_t>(config.Tenkey(channel::Int(Arg1))));
    case KAPLIB_UI_CONFIG_KEYBOARD: return GetKeyboard(config, Arg1, Arg2, Arg3);
    case KAPLIB_UI_CONFIG_JOYPAD: return GetJoypad(config, Arg1, Arg2, Arg3);
    case KAPLIB_UI_CONFIG_MISC: return GetMisc(config, Arg1, Arg2, Arg3);
    case KAPLIB_UI_CONFIG_SYSTEM: return GetSystem(config, Arg1, Arg2);
    case KAPLIB_UI_CONFIG_GRAPHICS: return GetGraphics(config, Arg1, Arg2);
    default: return kFail;  // the save-file list has no getter
    }
}

KAPLIB_RESULT SettingsChannel::Set(EnvConfig& config, KAPLIB_UI_CONFIG item, void* Arg1, void* Arg2, void* Arg3) {
    switch (item) {
    case KAPLIB_UI_CONFIG_SOUND: return SetSound(config, Arg1, Arg2, Arg3);
    case KAPLIB_UI_CONFIG_TENKEY: config.Tenkey(channel::Int(Arg1), channel::Unsigned(Arg2)); return kOk;
    case KAPLIB_UI_CONFIG_KEYBOARD: return SetKeyboard(config, Arg1, Arg2, Arg3);
    case KAPLIB_UI_CONFIG_JOYPAD: return SetJoypad(config, Arg1, Arg2, Arg3);
    case KAPLIB_UI_CONFIG_MISC: return SetMisc(config, Arg1, Arg2, Arg3);
    case KAPLIB_UI_CONFIG_SYSTEM: return SetSystem(config, Arg1, Arg2);
    case KAPLIB_UI_CONFIG_GRAPHICS: return SetGraphics(config, Arg1, Arg2);
    case KAPLIB_UI_CONFIG_SAVEFILEMANAGER: return SetSaveFileManager(config, Arg1, Arg2);
    default: return kFail;
    }
}
