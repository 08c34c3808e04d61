#include "KeyMap.h"

#include <QKeyEvent>

#include "forms/Keys.h"

namespace qtbackend {
namespace {

// X11 key codes (evdev + 8) of the keys whose characters the JIS layout
// shares between two keys; the other key of "\" is Ro, beside right Shift.
constexpr quint32 kScanYen = 132;   // "\ |" beside Backspace
constexpr quint32 kScanZero = 19;   // "0 ~" of the jp(106) layout

// X11 keysyms and key codes of the right-hand modifier keys.
constexpr quint32 kSymShiftR = 0xffe2, kSymControlR = 0xffe4, kSymAltR = 0xffea, kSymLevel3 = 0xfe03;
constexpr quint32 kScanShiftR = 62, kScanControlR = 105, kScanAltR = 108;

enum : uint32_t {
    VK_BACK = 0x08, VK_TAB = 0x09, VK_CLEAR = 0x0C, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11,
    VK_MENU = 0x12, VK_PAUSE = 0x13, VK_CAPITAL = 0x14, VK_KANJI = 0x19, VK_ESCAPE = 0x1B, VK_CONVERT = 0x1C,
    VK_NONCONVERT = 0x1D, VK_SPACE = 0x20, VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23, VK_HOME = 0x24,
    VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_SNAPSHOT = 0x2C, VK_INSERT = 0x2D,
    VK_DELETE = 0x2E, VK_HELP = 0x2F, VK_LWIN = 0x5B, VK_RWIN = 0x5C, VK_APPS = 0x5D, VK_NUMPAD0 = 0x60,
    VK_MULTIPLY = 0x6A, VK_ADD = 0x6B, VK_SEPARATOR = 0x6C, VK_SUBTRACT = 0x6D, VK_DECIMAL = 0x6E,
    VK_DIVIDE = 0x6F, VK_F1 = 0x70, VK_NUMLOCK = 0x90, VK_SCROLL = 0x91, VK_LSHIFT = 0xA0, VK_RSHIFT = 0xA1,
    VK_LCONTROL = 0xA2, VK_RCONTROL = 0xA3, VK_LMENU = 0xA4, VK_RMENU = 0xA5, VK_OEM_1 = 0xBA,
    VK_OEM_PLUS = 0xBB, VK_OEM_COMMA = 0xBC, VK_OEM_MINUS = 0xBD, VK_OEM_PERIOD = 0xBE, VK_OEM_2 = 0xBF,
    VK_OEM_3 = 0xC0, VK_OEM_4 = 0xDB, VK_OEM_5 = 0xDC, VK_OEM_6 = 0xDD, VK_OEM_7 = 0xDE, VK_OEM_102 = 0xE2,
    VK_OEM_ATTN = 0xF0, VK_OEM_COPY = 0xF2, VK_OEM_AUTO = 0xF3,
};

// The numeric pad: digits and operators by their character.
uint32_t KeypadKey(int key) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return VK_NUMPAD0 + static_cast<uint32_t>(key - Qt::Key_0);
    switch (key) {
    case Qt::Key_Asterisk: return VK_MULTIPLY;
    case Qt::Key_Plus: return VK_ADD;
    case Qt::Key_Comma: return VK_SEPARATOR;
    case Qt::Key_Minus: return VK_SUBTRACT;
    case Qt::Key_Period: return VK_DECIMAL;
    case Qt::Key_Slash: return VK_DIVIDE;
    default: return 0;  // navigation keys of the pad are the main ones
    }
}

// The character keys of the JIS layout, unshifted and shifted.
uint32_t CharacterKey(int key, quint32 scanCode) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<uint32_t>(key);
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<uint32_t>(key);
    switch (key) {
    case Qt::Key_Exclam: return '1';
    case Qt::Key_QuoteDbl: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_Ampersand: return '6';
    case Qt::Key_Apostrophe: return '7';
    case Qt::Key_ParenLeft: return '8';
    case Qt::Key_ParenRight: return '9';
    case Qt::Key_Minus:
    case Qt::Key_Equal: return VK_OEM_MINUS;
    case Qt::Key_AsciiCircum: return VK_OEM_7;
    case Qt::Key_AsciiTilde: return scanCode == kScanZero ? uint32_t{'0'} : uint32_t{VK_OEM_7};
    case Qt::Key_yen:
    case Qt::Key_Bar: return VK_OEM_5;
    case Qt::Key_Backslash: return scanCode == kScanYen ? uint32_t{VK_OEM_5} : uint32_t{VK_OEM_102};
    case Qt::Key_Underscore: return VK_OEM_102;
    case Qt::Key_At:
    case Qt::Key_QuoteLeft: return VK_OEM_3;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return VK_OEM_4;
    case Qt::Key_Semicolon:
    case Qt::Key_Plus: return VK_OEM_PLUS;
    case Qt::Key_Colon:
    case Qt::Key_Asterisk: return VK_OEM_1;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return VK_OEM_6;
    case Qt::Key_Comma:
    case Qt::Key_Less: return VK_OEM_COMMA;
    case Qt::Key_Period:
    case Qt::Key_Greater: return VK_OEM_PERIOD;
    case Qt::Key_Slash:
    case Qt::Key_Question: return VK_OEM_2;
    case Qt::Key_Space: return VK_SPACE;
    default: return 0;
    }
}

// Keys that do not type a character.
uint32_t CommandKey(int key, quint32 scanCode) {
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return VK_F1 + static_cast<uint32_t>(key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Clear: return VK_CLEAR;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return VK_MENU;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Print:
    case Qt::Key_SysReq: return VK_SNAPSHOT;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Help: return VK_HELP;
    case Qt::Key_Meta:
    case Qt::Key_Super_L: return VK_LWIN;
    case Qt::Key_Super_R: return VK_RWIN;
    case Qt::Key_Menu: return VK_APPS;
    case Qt::Key_NumLock: return VK_NUMLOCK;
    case Qt::Key_ScrollLock: return VK_SCROLL;
    // The Japanese keys.
    case Qt::Key_Muhenkan: return VK_NONCONVERT;
    case Qt::Key_Henkan:
    case Qt::Key_Mode_switch: return VK_CONVERT;
    case Qt::Key_Hiragana_Katakana:
    case Qt::Key_Hiragana:
    case Qt::Key_Katakana: return VK_OEM_COPY;
    case Qt::Key_Zenkaku_Hankaku:
    case Qt::Key_Zenkaku:
    case Qt::Key_Hankaku: return VK_OEM_AUTO;
    case Qt::Key_Kanji: return VK_KANJI;
    case Qt::Key_Eisu_toggle:
    case Qt::Key_Eisu_Shift: return VK_OEM_ATTN;
    default: return CharacterKey(key, scanCode);
    }
}

bool IsRight(const QKeyEvent& event, quint32 symbol, quint32 scanCode) {
    return event.nativeVirtualKey() == symbol || event.nativeScanCode() == scanCode;
}

}  // namespace

uint32_t VirtualKey(const QKeyEvent& event) {
    if (event.modifiers() & Qt::KeypadModifier) {
        if (uint32_t key = KeypadKey(event.key())) return key;
    }
    return CommandKey(event.key(), event.nativeScanCode());
}

uint32_t KeyData(const QKeyEvent& event) {
    const uint32_t code = VirtualKey(event);
    if (code == 0) return 0;
    uint32_t data = code;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (modifiers & Qt::ShiftModifier) data |= forms::Keys::Shift;
    if (modifiers & Qt::ControlModifier) data |= forms::Keys::Control;
    if (modifiers & Qt::AltModifier) data |= forms::Keys::Alt;
    // Window systems disagree whether a modifier's own event carries its
    // flag; Windows sets it on the way down and clears it on the way up.
    uint32_t own = 0;
    if (code == VK_SHIFT) own = forms::Keys::Shift;
    if (code == VK_CONTROL) own = forms::Keys::Control;
    if (code == VK_MENU) own = forms::Keys::Alt;
    if (event.type() == QEvent::KeyPress)
        data |= own;
    else
        data &= ~own;
    return data;
}

uint32_t SideKey(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Shift: return IsRight(event, kSymShiftR, kScanShiftR) ? VK_RSHIFT : VK_LSHIFT;
    case Qt::Key_Control: return IsRight(event, kSymControlR, kScanControlR) ? VK_RCONTROL : VK_LCONTROL;
    case Qt::Key_Alt:
        return IsRight(event, kSymAltR, kScanAltR) || event.nativeVirtualKey() == kSymLevel3 ? VK_RMENU : VK_LMENU;
    case Qt::Key_AltGr: return VK_RMENU;
    default: return 0;
    }
}

}  // namespace qtbackend
