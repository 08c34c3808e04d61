/*
 * Turns Qt key events into Windows virtual-key codes as a Japanese keyboard would give them.
 * VirtualKey tries the numeric pad first, then the keys that type nothing, and last the character
 * keys, where a shifted character leads back to the key that types it. KeyData adds the modifier
 * flags to that code, and SideKey tells left from right modifiers by the native X11 codes. Nothing
 * here keeps state: each result follows from the event alone, and 0 means that no key was found.
 */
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

namespace Keys = forms::Keys;

// The numeric pad: digits and operators by their character.
uint32_t KeypadKey(int key) {
    // Works by offset, so the model's pad codes must be consecutive: Qt::Key_7 gives NumPad0 + 7.
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return Keys::NumPad0 + static_cast<uint32_t>(key - Qt::Key_0);
    switch (key) {
    case Qt::Key_Asterisk: return Keys::Multiply;
    case Qt::Key_Plus: return Keys::Add;
    case Qt::Key_Comma: return Keys::Separator;
    case Qt::Key_Minus: return Keys::Subtract;
    case Qt::Key_Period: return Keys::Decimal;
    case Qt::Key_Slash: return Keys::Divide;
    default: return 0;  // navigation keys of the pad are the main ones
    }
}

// The character keys of the JIS layout, unshifted and shifted.
uint32_t CharacterKey(int key, quint32 scanCode) {
    // Qt's values for digits and capital letters are their ASCII codes, and so are the Windows
    // codes, so they pass unchanged: Qt::Key_A is 0x41 in both.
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
    case Qt::Key_Equal: return Keys::OemMinus;
    case Qt::Key_AsciiCircum: return Keys::Oem7;
    // Shift and "^" types "~" on a JIS keyboard, but jp(106) also has "~" on the 0 key. Only the
    // scan code separates them: 19 gives '0', any other gives Oem7.
    case Qt::Key_AsciiTilde: return scanCode == kScanZero ? uint32_t{'0'} : uint32_t{Keys::Oem7};
    case Qt::Key_yen:
    case Qt::Key_Bar: return Keys::Oem5;
    // Two keys type a backslash. Scan code 132 is the Yen key and gives Oem5; any other is taken
    // for the Ro key.
    case Qt::Key_Backslash: return scanCode == kScanYen ? uint32_t{Keys::Oem5} : uint32_t{Keys::OemBackslash};
    case Qt::Key_Underscore: return Keys::OemBackslash;
    case Qt::Key_At:
    case Qt::Key_QuoteLeft: return Keys::Oemtilde;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return Keys::OemOpenBrackets;
    case Qt::Key_Semicolon:
    case Qt::Key_Plus: return Keys::Oemplus;
    case Qt::Key_Colon:
    case Qt::Key_Asterisk: return Keys::Oem1;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return Keys::Oem6;
    case Qt::Key_Comma:
    case Qt::Key_Less: return Keys::Oemcomma;
    case Qt::Key_Period:
    case Qt::Key_Greater: return Keys::OemPeriod;
    case Qt::Key_Slash:
    case Qt::Key_Question: return Keys::OemQuestion;
    case Qt::Key_Space: return Keys::Space;
    default: return 0;
    }
}

// Keys that do not type a character.
uint32_t CommandKey(int key, quint32 scanCode) {
    // Another offset: Qt::Key_F5 gives F1 + 4, which needs F1 to F24 to be consecutive in the
    // model too.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return Keys::F1 + static_cast<uint32_t>(key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return Keys::Back;
    // Qt reports Shift+Tab as Backtab. It is still the Tab key here, and KeyData adds the Shift
    // from the event's modifiers.
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return Keys::Tab;
    case Qt::Key_Clear: return Keys::Clear;
    case Qt::Key_Return:
    case Qt::Key_Enter: return Keys::Return;
    case Qt::Key_Shift: return Keys::ShiftKey;
    case Qt::Key_Control: return Keys::ControlKey;
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return Keys::Menu;
    case Qt::Key_Pause: return Keys::Pause;
    case Qt::Key_CapsLock: return Keys::Capital;
    case Qt::Key_Escape: return Keys::Escape;
    case Qt::Key_PageUp: return Keys::PageUp;
    case Qt::Key_PageDown: return Keys::Next;
    case Qt::Key_End: return Keys::End;
    case Qt::Key_Home: return Keys::Home;
    case Qt::Key_Left: return Keys::Left;
    case Qt::Key_Up: return Keys::Up;
    case Qt::Key_Right: return Keys::Right;
    case Qt::Key_Down: return Keys::Down;
    case Qt::Key_Print:
    case Qt::Key_SysReq: return Keys::PrintScreen;
    case Qt::Key_Insert: return Keys::Insert;
    case Qt::Key_Delete: return Keys::Delete;
    case Qt::Key_Help: return Keys::Help;
    // Key_Meta does not name a side, so it counts as the left Windows key.
    case Qt::Key_Meta:
    case Qt::Key_Super_L: return Keys::LWin;
    case Qt::Key_Super_R: return Keys::RWin;
    case Qt::Key_Menu: return Keys::Apps;
    case Qt::Key_NumLock: return Keys::NumLock;
    case Qt::Key_ScrollLock: return Keys::Scroll;
    // The Japanese keys.
    case Qt::Key_Muhenkan: return Keys::IMENonconvert;
    case Qt::Key_Henkan:
    case Qt::Key_Mode_switch: return Keys::IMEConvert;
    case Qt::Key_Hiragana_Katakana:
    case Qt::Key_Hiragana:
    case Qt::Key_Katakana: return Keys::OemCopy;
    case Qt::Key_Zenkaku_Hankaku:
    case Qt::Key_Zenkaku:
    case Qt::Key_Hankaku: return Keys::OemAuto;
    case Qt::Key_Kanji: return Keys::HanjaMode;
    case Qt::Key_Eisu_toggle:
    case Qt::Key_Eisu_Shift: return Keys::OemAttn;
    default: return CharacterKey(key, scanCode);
    }
}

// Either sign is enough: the keysym, or the scan code when the layout gives the key another
// symbol.
bool IsRight(const QKeyEvent& event, quint32 symbol, quint32 scanCode) {
    return event.nativeVirtualKey() == symbol || event.nativeScanCode() == scanCode;
}

}  // namespace

// The pad has to come first, because Qt uses the same key value for a pad key and the main key
// with that character. A "+" with the keypad flag is Add, while without it CharacterKey would make
// it Oemplus. Pad keys that KeypadKey does not know, such as Enter or the arrows, go on to
// CommandKey.
uint32_t VirtualKey(const QKeyEvent& event) {
    if (event.modifiers() & Qt::KeypadModifier) {
        if (uint32_t key = KeypadKey(event.key())) return key;
    }
    return CommandKey(event.key(), event.nativeScanCode());
}

// Returns before any flag is added when there is no code, so that a held Ctrl with an unknown key
// still gives 0, which FeedKey takes as nothing to hand on.
uint32_t KeyData(const QKeyEvent& event) {
    const uint32_t code = VirtualKey(event);
    if (code == 0) return 0;
    uint32_t data = code;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (modifiers & Qt::ShiftModifier) data |= Keys::Shift;
    if (modifiers & Qt::ControlModifier) data |= Keys::Control;
    if (modifiers & Qt::AltModifier) data |= Keys::Alt;
    // Window systems disagree whether a modifier's own event carries its
    // flag; Windows sets it on the way down and clears it on the way up.
    uint32_t own = 0;
    // AltGr has the code Menu as well, so it is treated as carrying the Alt flag.
    if (code == Keys::ShiftKey) own = Keys::Shift;
    if (code == Keys::ControlKey) own = Keys::Control;
    if (code == Keys::Menu) own = Keys::Alt;
    // Only the key's own flag is forced; those of other held modifiers stay. With Ctrl held,
    // pressing Shift gives ShiftKey with Shift and Control, and releasing it gives ShiftKey with
    // Control alone.
    if (event.type() == QEvent::KeyPress)
        data |= own;
    else
        data &= ~own;
    return data;
}

uint32_t SideKey(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Shift: return IsRight(event, kSymShiftR, kScanShiftR) ? Keys::RShiftKey : Keys::LShiftKey;
    case Qt::Key_Control: return IsRight(event, kSymControlR, kScanControlR) ? Keys::RControlKey : Keys::LControlKey;
    // A key that Qt calls Alt can carry the third-level keysym when the layout uses right Alt to
    // reach more characters, so that symbol counts as the right side too.
    case Qt::Key_Alt:
        return IsRight(event, kSymAltR, kScanAltR) || event.nativeVirtualKey() == kSymLevel3 ? Keys::RMenu : Keys::LMenu;
    case Qt::Key_AltGr: return Keys::RMenu;
    default: return 0;
    }
}

}  // namespace qtbackend
