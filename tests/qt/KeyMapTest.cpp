// Qt key events as a Windows window on the Japanese layout sees them.

#include <gtest/gtest.h>

#include <QKeyEvent>

#include "backend/qt/KeyMap.h"
#include "forms/Keys.h"

namespace {

using forms::Keys::Alt;
using forms::Keys::Control;
using forms::Keys::Shift;

// Each case is a Qt key event and the key data expected for it, and one parameterized test turns
// the table into separate named tests. The expected value joins a virtual key code with modifier
// flags, as in 0x50 | Alt for Alt+P. A separate test covers SideKey, which tells left and right
// modifier keys apart by scan code or key symbol.
struct KeyCase {
    const char* name;
    QEvent::Type type;
    int key;
    Qt::KeyboardModifiers modifiers;
    quint32 scanCode;  // X11 key code, 0 when the platform gives none
    uint32_t keyData;
};

// Lets a failing case show its name in GoogleTest's output instead of raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class KeyMapTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyMapTest, GivesTheJisVirtualKeyWithTheModifierFlags) {
    const KeyCase& c = GetParam();
    // The native key symbol and native modifiers are 0, so the result rests on the Qt key, the
    // modifiers and the scan code alone.
    const QKeyEvent event(c.type, c.key, c.modifiers, c.scanCode, 0, 0);
    EXPECT_EQ(qtbackend::KeyData(event), c.keyData);
}

constexpr QEvent::Type kDown = QEvent::KeyPress;
constexpr QEvent::Type kUp = QEvent::KeyRelease;
constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
// Marks keys of the numeric pad: with it the digit 5 gives 0x65, and the asterisk gives 0x6A
// instead of the colon key's 0xBA.
constexpr Qt::KeyboardModifiers kPad = Qt::KeypadModifier;

// Qt names the character and the result names the key: Shift with an apostrophe is the 7 key, 0x37
// | Shift. Two keys give a backslash, and the scan code separates them: 97 is 0xE2 and 132 is
// 0xDC. A modifier's own event is corrected, since Qt's flags show the state before it: Shift
// going down gains its flag and coming up loses it. A key with no counterpart gives 0. The names
// must be unique and alphanumeric, as they become test names.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyMapTest,
    ::testing::Values(
        KeyCase{"Letter", kDown, Qt::Key_A, kNone, 0, 0x41},
        KeyCase{"AltLetter", kDown, Qt::Key_P, Qt::AltModifier, 0, 0x50 | Alt},
        KeyCase{"ShiftedDigitIsItsKey", kDown, Qt::Key_Exclam, Qt::ShiftModifier, 0, 0x31 | Shift},
        KeyCase{"ShiftedSevenIsTheApostrophe", kDown, Qt::Key_Apostrophe, Qt::ShiftModifier, 0, 0x37 | Shift},
        KeyCase{"Minus", kDown, Qt::Key_Minus, kNone, 0, 0xBD},
        KeyCase{"Caret", kDown, Qt::Key_AsciiCircum, kNone, 0, 0xDE},
        KeyCase{"At", kDown, Qt::Key_At, kNone, 0, 0xC0},
        KeyCase{"LeftBracket", kDown, Qt::Key_BracketLeft, kNone, 0, 0xDB},
        KeyCase{"Semicolon", kDown, Qt::Key_Semicolon, kNone, 0, 0xBB},
        KeyCase{"ShiftedSemicolonIsPlus", kDown, Qt::Key_Plus, Qt::ShiftModifier, 0, 0xBB | Shift},
        KeyCase{"Colon", kDown, Qt::Key_Colon, kNone, 0, 0xBA},
        KeyCase{"ShiftedColonIsAsterisk", kDown, Qt::Key_Asterisk, Qt::ShiftModifier, 0, 0xBA | Shift},
        KeyCase{"RightBracket", kDown, Qt::Key_BracketRight, kNone, 0, 0xDD},
        KeyCase{"Comma", kDown, Qt::Key_Comma, kNone, 0, 0xBC},
        KeyCase{"Period", kDown, Qt::Key_Period, kNone, 0, 0xBE},
        KeyCase{"Slash", kDown, Qt::Key_Slash, kNone, 0, 0xBF},
        KeyCase{"BackslashOfTheRoKey", kDown, Qt::Key_Backslash, kNone, 97, 0xE2},
        KeyCase{"BackslashOfTheYenKey", kDown, Qt::Key_Backslash, kNone, 132, 0xDC},
        KeyCase{"ShiftedYenIsBar", kDown, Qt::Key_Bar, Qt::ShiftModifier, 132, 0xDC | Shift},
        KeyCase{"ShiftedRoIsUnderscore", kDown, Qt::Key_Underscore, Qt::ShiftModifier, 97, 0xE2 | Shift},
        KeyCase{"TildeOfTheZeroKey", kDown, Qt::Key_AsciiTilde, Qt::ShiftModifier, 19, 0x30 | Shift},
        KeyCase{"Muhenkan", kDown, Qt::Key_Muhenkan, kNone, 0, 0x1D},
        KeyCase{"Henkan", kDown, Qt::Key_Henkan, kNone, 0, 0x1C},
        KeyCase{"Kana", kDown, Qt::Key_Hiragana_Katakana, kNone, 0, 0xF2},
        KeyCase{"Eisu", kDown, Qt::Key_Eisu_toggle, kNone, 0, 0xF0},
        KeyCase{"ZenkakuHankaku", kDown, Qt::Key_Zenkaku_Hankaku, kNone, 0, 0xF3},
        KeyCase{"PadDigit", kDown, Qt::Key_5, kPad, 0, 0x65},
        KeyCase{"PadMultiply", kDown, Qt::Key_Asterisk, kPad, 0, 0x6A},
        KeyCase{"PadAdd", kDown, Qt::Key_Plus, kPad, 0, 0x6B},
        KeyCase{"PadSubtract", kDown, Qt::Key_Minus, kPad, 0, 0x6D},
        KeyCase{"PadDecimal", kDown, Qt::Key_Period, kPad, 0, 0x6E},
        KeyCase{"PadDivide", kDown, Qt::Key_Slash, kPad, 0, 0x6F},
        KeyCase{"PadEnter", kDown, Qt::Key_Enter, kPad, 0, 0x0D},
        KeyCase{"PadHomeWithoutNumLock", kDown, Qt::Key_Home, kPad, 0, 0x24},
        KeyCase{"F1", kDown, Qt::Key_F1, kNone, 0, 0x70},
        KeyCase{"F24", kDown, Qt::Key_F24, kNone, 0, 0x87},
        KeyCase{"CtrlArrow", kDown, Qt::Key_Left, Qt::ControlModifier, 0, 0x25 | Control},
        KeyCase{"Backtab", kDown, Qt::Key_Backtab, Qt::ShiftModifier, 0, 0x09 | Shift},
        KeyCase{"ShiftGoesDownWithItsFlag", kDown, Qt::Key_Shift, kNone, 50, 0x10 | Shift},
        KeyCase{"ShiftComesUpWithoutIt", kUp, Qt::Key_Shift, Qt::ShiftModifier, 50, 0x10},
        KeyCase{"AltGoesDownWithItsFlag", kDown, Qt::Key_Alt, kNone, 64, 0x12 | Alt},
        KeyCase{"ControlComesUpWithoutIt", kUp, Qt::Key_Control, Qt::ControlModifier, 105, 0x11},
        KeyCase{"NoWindowsKey", kDown, Qt::Key_MediaPlay, kNone, 0, 0}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST(SideKeyTest, TellsTheRightModifiersBySymbolOrScanCode) {
    // The scan code alone is enough when the key symbol is 0.
    EXPECT_EQ(qtbackend::SideKey(QKeyEvent(kDown, Qt::Key_Control, kNone, 105, 0, 0)), 0xA3u);
    // The key symbol alone is enough too, for a platform that gives no scan code.
    EXPECT_EQ(qtbackend::SideKey(QKeyEvent(kDown, Qt::Key_Control, kNone, 0, 0xffe4, 0)), 0xA3u);
    // With both given for the left key, the result is the left Control code, 0xA2, one below the
    // right one.
    EXPECT_EQ(qtbackend::SideKey(QKeyEvent(kDown, Qt::Key_Control, kNone, 37, 0xffe3, 0)), 0xA2u);
    EXPECT_EQ(qtbackend::SideKey(QKeyEvent(kDown, Qt::Key_Shift, kNone, 62, 0, 0)), 0xA1u);
    EXPECT_EQ(qtbackend::SideKey(QKeyEvent(kDown, Qt::Key_Alt, kNone, 64, 0, 0)), 0xA4u);
    // A key that is not a modifier has no side and gives 0, even with a scan code present.
    EXPECT_EQ(qtbackend::SideKey(QKeyEvent(kDown, Qt::Key_A, kNone, 38, 0, 0)), 0u);
}

}  // namespace
