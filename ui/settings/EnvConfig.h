#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kapui.h"

// The in-memory copy of the host's user settings and of the lists it supplies.
// Text is UTF-8; a text or list that was never set is absent (no value), which
// the settings dialog must tell apart from an empty one. 32-bit values are
// kept as 32 bits, as the host interface carries them.
class EnvConfig {
public:
    // One save file: number, creator, last update, last updater, comment.
    using SaveFileRow = std::array<std::optional<std::string>, 5>;
    using SaveFileList = std::vector<SaveFileRow>;
    using TextList = std::vector<std::string>;

    EnvConfig();

    // Puts back the defaults the settings rows name, and shows the parts of
    // the dialog the host hid; members it does not name keep their values.
    void Init();

    // The save number of a row: its first text as a decimal int32 (an optional
    // minus sign, then digits only), or no value when it is absent, empty,
    // carries anything else, or does not fit in 32 bits.
    static std::optional<int32_t> SaveFileNumber(const SaveFileRow& Row);
    static std::optional<int32_t> SaveFileNumber(std::string_view Text);

    void Title(const char* Title);
    const std::optional<std::string>& Title() const;

    void BackgroundRun(bool Enable);
    bool BackgroundRun() const;
    void ResetFDSelect(bool Enable);
    bool ResetFDSelect() const;

    void FullScreenModeList(const char** FullScreenModeList);
    const std::optional<TextList>& FullScreenModeList() const;
    void FullScreenMode(int Mode);
    int FullScreenMode() const;
    void DirectDrawSystemMemory(bool Enable);
    bool DirectDrawSystemMemory() const;

    void SoundQuality(KAPLIB_UI_SOUND_QUALITY_VALUE Quality);
    KAPLIB_UI_SOUND_QUALITY_VALUE SoundQuality() const;
    void SoundVolume(int Volume);
    int SoundVolume() const;
    // Whether the dialog offers the beep source at all (false hides its box);
    // not the beep source's own setting, which SoundSourceBeep holds.
    void SetSoundSourceBeep(bool Enable);
    bool DisableSoundSourceBeep() const;
    void SoundSourceBeep(bool Enable);
    bool SoundSourceBeep() const;
    void SoundSourceFM(bool Enable);
    bool SoundSourceFM() const;
    void SoundSourceMidi(bool Enable);
    bool SoundSourceMidi() const;
    void SoundSourceMidiDeviceNameList(const char** DeviceNameList);
    const std::optional<TextList>& SoundSourceMidiDeviceNameList() const;
    void SoundSourceMidiDeviceName(const char* DeviceName);
    const std::optional<std::string>& SoundSourceMidiDeviceName() const;
    void SoundFddSeek(bool Enable);
    bool SoundFddSeek() const;

    void Tenkey(int KeyNum, unsigned long KeyCode);
    unsigned long Tenkey(int KeyNum) const;

    void KeyboardAssignOption1(int JoypadNum, KAPLIB_UI_JOYPAD_BUTTON ButtonNum, unsigned long AssignOpt1);
    unsigned long KeyboardAssignOption1(int JoypadNum, KAPLIB_UI_JOYPAD_BUTTON ButtonNum) const;
    void KeyboardAssignOption2(int JoypadNum, KAPLIB_UI_JOYPAD_BUTTON ButtonNum, unsigned long AssignOpt2);
    unsigned long KeyboardAssignOption2(int JoypadNum, KAPLIB_UI_JOYPAD_BUTTON ButtonNum) const;
    void KeyboardSucc(int JoypadNum, KAPLIB_UI_JOYPAD_BUTTON ButtonNum, bool Enable);
    bool KeyboardSucc(int JoypadNum, KAPLIB_UI_JOYPAD_BUTTON ButtonNum) const;

    void Joypad(bool Enable);
    bool Joypad() const;
    void JoypadNum(int Num);
    int JoypadNum() const;
    void JoypadButtons(int Buttons);
    int JoypadButtons() const;
    void JoypadAssignOption1(int JoypadNum, KAPLIB_UI_JOYPAD_BUTTON ButtonNum, unsigned long AssignOpt1);
    unsigned long JoypadAssignOption1(int JoypadNum, KAPLIB_UI_JOYPAD_BUTTON ButtonNum) const;
    void JoypadAssignOption2(int JoypadNum, KAPLIB_UI_JOYPAD_BUTTON ButtonNum, unsigned long AssignOpt2);
    unsigned long JoypadAssignOption2(int JoypadNum, KAPLIB_UI_JOYPAD_BUTTON ButtonNum) const;
    void JoypadSucc(int JoypadNum, KAPLIB_UI_JOYPAD_BUTTON ButtonNum, bool Enable);
    bool JoypadSucc(int JoypadNum, KAPLIB_UI_JOYPAD_BUTTON ButtonNum) const;

    void HideQuickSave(bool Enable);
    bool HideQuickSave() const;
    void QuickSave(bool Enable);
    bool QuickSave() const;

    void ScreenCaptureKeyCode(unsigned long KeyCode);
    unsigned long ScreenCaptureKeyCode() const;
    void ScreenCaptureFileType(KAPLIB_UI_GRP_TYPE FileType);
    KAPLIB_UI_GRP_TYPE ScreenCaptureFileType() const;
    void ScreenCapturePngOption(unsigned long Option);
    unsigned long ScreenCapturePngOption() const;
    void ScreenCaptureJpegOption(unsigned long Option);
    unsigned long ScreenCaptureJpegOption() const;
    void ScreenCapturePath(const char* Path);
    const std::optional<std::string>& ScreenCapturePath() const;

    void MovieCaptureResize(bool Enable);
    bool MovieCaptureResize() const;
    void MovieCaptureWidth(int Width);
    int MovieCaptureWidth() const;
    void MovieCaptureHeight(int Height);
    int MovieCaptureHeight() const;
    void MovieCaptureKeyCode(unsigned long KeyCode);
    unsigned long MovieCaptureKeyCode() const;
    void MovieCapturePath(const char* Path);
    const std::optional<std::string>& MovieCapturePath() const;

    // The rows themselves: the save-file manager sorts them in place.
    SaveFileList& SaveFileManagerList();
    void SelectSaveFile(unsigned long Num);
    unsigned long SelectSaveFile() const;
    void ClearSaveFileManagerList();
    void AddSaveFileManagerList(const char** Inf);
    void SaveFileComment(unsigned long Num, const char* Comment);

private:
    static constexpr int kControllers = KAPLIB_CONTROLLER_COUNT;
    static constexpr int kButtons = KAPLIB_CONTROLLER_BUTTON_COUNT;
    template <typename Cell>
    using PadTable = std::array<std::array<Cell, kButtons>, kControllers>;

    // Both options of a controller button's assignment.
    struct _Assign {
        uint32_t Option1 = 0;
        uint32_t Option2 = 0;
    };
    // What the keyboard and the joypad keep alike per controller button.
    struct _PadAssignments {
        PadTable<_Assign> Assign{};
        PadTable<bool> Succ{};
    };

    struct _Window {
        std::optional<std::string> Title;
    };
    struct _SystemSettings {
        bool BackgroundRun = false;
        bool ResetFDSelect = false;
    };
    struct _Graphics {
        std::optional<TextList> FullScreenModeList;
        int32_t FullScreenMode = 0;
        bool UseDirectDrawSystemMemory = false;
    };
    struct _Sound {
        struct _Source {
            bool DisableBeep = false;
            bool Beep = false;
            bool FM = false;
            bool Midi = false;
            std::optional<TextList> MidiDeviceNameList;
            std::optional<std::string> MidiDeviceName;
        };
        KAPLIB_UI_SOUND_QUALITY_VALUE Quality = KAPLIB_UI_SOUND_QUALITY_NONE;
        int32_t Volume = 0;
        _Source Source;
        bool FddSeek = false;
    };
    struct _JoypadSettings : _PadAssignments {
        bool Enable = false;
        int32_t Num = 0;
        int32_t Buttons = 0;
    };
    struct _Misc {
        struct _ScreenCapture {
            struct _File {
                // Kept as its integer: the type is stored unchecked, and an
                // enumeration object must not hold a value it does not name.
                int32_t Type = KAPLIB_UI_GRP_TYPE_BMP;
                uint32_t PngOption = 0;
                uint32_t JpegOption = 0;
            };
            uint32_t ShortCut = 0;
            _File File;
            std::optional<std::string> Path;
        };
        struct _MovieCapture {
            bool Resize = false;
            int32_t Width = 0;
            int32_t Height = 0;
            uint32_t ShortCut = 0;
            std::optional<std::string> Path;
        };
        bool HideQuickSave = false;
        bool QuickSave = false;
        _ScreenCapture ScreenCapture;
        _MovieCapture MovieCapture;
    };
    struct _SaveFileManager {
        SaveFileList FileList;
        uint32_t Select = 0;
    };

    _Window Window;
    _SystemSettings _System;
    _Graphics Graphics;
    _Sound Sound;
    std::array<uint32_t, 10> _Tenkey{};
    _PadAssignments _Keyboard;
    _JoypadSettings _Joypad;
    _Misc Misc;
    _SaveFileManager SaveFileManager;

    // The accessors of the keyboard's and the joypad's assignments: out of
    // range, a setter does nothing and a getter reads zero.
    static void Option(_PadAssignments& Pad, uint32_t _Assign::*Option, int JoypadNum,
                       KAPLIB_UI_JOYPAD_BUTTON ButtonNum, unsigned long Value);
    static unsigned long Option(const _PadAssignments& Pad, uint32_t _Assign::*Option, int JoypadNum,
                                KAPLIB_UI_JOYPAD_BUTTON ButtonNum);
    static void Succ(_PadAssignments& Pad, int JoypadNum, KAPLIB_UI_JOYPAD_BUTTON ButtonNum, bool Enable);
    static bool Succ(const _PadAssignments& Pad, int JoypadNum, KAPLIB_UI_JOYPAD_BUTTON ButtonNum);
};
