#include "Keys.h"

#include <algorithm>
#include <iterator>

namespace forms {

namespace {

struct KeyMember {
    int32_t Code;
    const char* Name;
};

// The members outside the runs of digits, letters, numeric-pad digits and
// function keys, in code order.
constexpr KeyMember kMembers[] = {
    {0x00, "None"},
    {0x01, "LButton"},
    {0x02, "RButton"},
    {0x03, "Cancel"},
    {0x04, "MButton"},
    {0x05, "XButton1"},
    {0x06, "XButton2"},
    {0x08, "Back"},
    {0x09, "Tab"},
    {0x0A, "LineFeed"},
    {0x0C, "Clear"},
    {0x0D, "Return"},
    {0x10, "ShiftKey"},
    {0x11, "ControlKey"},
    {0x12, "Menu"},
    {0x13, "Pause"},
    {0x14, "Capital"},
    {0x15, "KanaMode"},
    {0x17, "JunjaMode"},
    {0x18, "FinalMode"},
    {0x19, "HanjaMode"},
    {0x1B, "Escape"},
    {0x1C, "IMEConvert"},
    {0x1D, "IMENonconvert"},
    {0x1E, "IMEAccept"},
    {0x1F, "IMEModeChange"},
    {0x20, "Space"},
    {0x21, "PageUp"},
    {0x22, "Next"},
    {0x23, "End"},
    {0x24, "Home"},
    {0x25, "Left"},
    {0x26, "Up"},
    {0x27, "Right"},
    {0x28, "Down"},
    {0x29, "Select"},
    {0x2A, "Print"},
    {0x2B, "Execute"},
    {0x2C, "PrintScreen"},
    {0x2D, "Insert"},
    {0x2E, "Delete"},
    {0x2F, "Help"},
    {0x5B, "LWin"},
    {0x5C, "RWin"},
    {0x5D, "Apps"},
    {0x5F, "Sleep"},
    {0x6A, "Multiply"},
    {0x6B, "Add"},
    {0x6C, "Separator"},
    {0x6D, "Subtract"},
    {0x6E, "Decimal"},
    {0x6F, "Divide"},
    {0x90, "NumLock"},
    {0x91, "Scroll"},
    {0xA0, "LShiftKey"},
    {0xA1, "RShiftKey"},
    {0xA2, "LControlKey"},
    {0xA3, "RControlKey"},
    {0xA4, "LMenu"},
    {0xA5, "RMenu"},
    {0xA6, "BrowserBack"},
    {0xA7, "BrowserForward"},
    {0xA8, "BrowserRefresh"},
    {0xA9, "BrowserStop"},
    {0xAA, "BrowserSearch"},
    {0xAB, "BrowserFavorites"},
    {0xAC, "BrowserHome"},
    {0xAD, "VolumeMute"},
    {0xAE, "VolumeDown"},
    {0xAF, "VolumeUp"},
    {0xB0, "MediaNextTrack"},
    {0xB1, "MediaPreviousTrack"},
    {0xB2, "MediaStop"},
    {0xB3, "MediaPlayPause"},
    {0xB4, "LaunchMail"},
    {0xB5, "SelectMedia"},
    {0xB6, "LaunchApplication1"},
    {0xB7, "LaunchApplication2"},
    {0xBA, "Oem1"},
    {0xBB, "Oemplus"},
    {0xBC, "Oemcomma"},
    {0xBD, "OemMinus"},
    {0xBE, "OemPeriod"},
    {0xBF, "OemQuestion"},
    {0xC0, "Oemtilde"},
    {0xDB, "OemOpenBrackets"},
    {0xDC, "Oem5"},
    {0xDD, "Oem6"},
    {0xDE, "Oem7"},
    {0xDF, "Oem8"},
    {0xE2, "OemBackslash"},
    {0xE5, "ProcessKey"},
    {0xE7, "Packet"},
    {0xF6, "Attn"},
    {0xF7, "Crsel"},
    {0xF8, "Exsel"},
    {0xF9, "EraseEof"},
    {0xFA, "Play"},
    {0xFB, "Zoom"},
    {0xFC, "NoName"},
    {0xFD, "Pa1"},
    {0xFE, "OemClear"},
};

}  // namespace

std::string KeyName(int32_t keyCode) {
    if (keyCode >= '0' && keyCode <= '9') return "D" + std::to_string(keyCode - '0');
    if (keyCode >= 'A' && keyCode <= 'Z') return std::string(1, static_cast<char>(keyCode));
    if (keyCode >= 0x60 && keyCode <= 0x69) return "NumPad" + std::to_string(keyCode - 0x60);
    if (keyCode >= 0x70 && keyCode <= 0x87) return "F" + std::to_string(keyCode - 0x6F);
    const auto* member = std::ranges::find(kMembers, keyCode, &KeyMember::Code);
    if (member != std::end(kMembers)) return member->Name;
    return std::to_string(keyCode);
}

}  // namespace forms
