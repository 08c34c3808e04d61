#pragma once

#include <span>

#include "SettingRow.h"

// Every setting of the channel's items 4 to 11, one row each. The channel
// finds a host's call among All(); a page of the settings dialog binds a
// control to a row by its name here.
namespace Setting {

extern const SettingRow BackgroundRun, ResetFDSelect;
extern const SettingRow FullScreenModeList, FullScreenMode, DirectDrawSystemMemory;
extern const SettingRow SoundQuality, SoundVolume, SoundFddSeek, SoundSourceBeep, SoundSourceFM, SoundSourceMidi,
    SoundSourceMidiDeviceNameList, SoundSourceMidiDeviceName, DisableSoundSourceBeep;
extern const SettingRow Tenkey;
extern const SettingRow KeyboardAssignOption1, KeyboardAssignOption2, KeyboardSucc;
extern const SettingRow Joypad, JoypadNum, JoypadButtons, JoypadAssignOption1, JoypadAssignOption2, JoypadSucc;
extern const SettingRow QuickSave, HideQuickSave, PrintScreen, ScreenCaptureKeyCode, ScreenCaptureFileType,
    ScreenCapturePngOption, ScreenCaptureJpegOption, ScreenCapturePath, MovieCaptureResize, MovieCaptureWidth,
    MovieCaptureHeight, MovieCaptureKeyCode, MovieCapturePath;
extern const SettingRow ClearSaveFileManagerList, AddSaveFileManagerList, SelectSaveFile, DisableSaveFileManager;

std::span<const SettingRow* const> All();

}  // namespace Setting
