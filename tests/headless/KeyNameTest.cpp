/*
 * Checks the name lookups of four button types and of the key enumeration against tables of codes
 * and expected names. Each test walks its table first; all but the joypad test then run a range of
 * codes through NamedCodes and compare the number of named ones with an exact total. The table
 * catches a wrong name and the total catches an extra or lost one, so giving one more code in that
 * range a name means changing the total too.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "envconfig/HotkeyButton.h"
#include "envconfig/JoypadButton.h"
#include "envconfig/KeyboardButton.h"
#include "envconfig/TenkeyButton.h"
#include "forms/Keys.h"

namespace {

// The name is optional so that one table type serves both TenkeyButton::KeyName, which can return
// no value, and the lookups that return text: an optional holding a string compares equal to that
// plain string.
struct NameCase {
    int Code;
    std::optional<std::string> Name;
};

constexpr std::nullopt_t kNoName = std::nullopt;

// Option values the name must not depend on.
const int kOtherOptions[] = {0, 1, -1, 47, INT_MAX};

// How many codes in a wide range around 0 to 255 have a name of their own.
template <typename Named>
int NamedCodes(Named named) {
    int count = 0;
    // Both ends are included, so 2001 codes are tried. The range goes past one byte on purpose: a
    // lookup that kept only the low byte would name 321 as a second A and raise the count.
    for (int code = -1000; code <= 1000; ++code)
        if (named(code)) ++count;
    return count;
}

TEST(KeyNameTest, TenkeyNamesDigitsLettersPadDigitsAndItsTable) {
    // The cases take the ends of each run and the codes just outside: 47 and 58 around the digits,
    // 64 and 91 around the letters, 95 and 106 around the pad digits. 256 + 65 shares its low byte
    // with A and must still have no name.
    const std::vector<NameCase> cases = {
        {48, "0"}, {57, "9"}, {65, "A"}, {90, "Z"}, {96, "&0"}, {101, "&5"}, {105, "&9"},
        {189, "-"}, {222, "^"}, {220, "\\"}, {192, "@"}, {219, "["}, {187, ";"}, {186, ":"}, {221, "]"},
        {188, ","}, {190, "."}, {191, "/"}, {226, "\\"},
        {38, "\u2191"}, {37, "\u2190"}, {39, "\u2192"}, {40, "\u2193"},
        // No place on a ten-key button.
        {0, kNoName}, {47, kNoName}, {58, kNoName}, {64, kNoName}, {91, kNoName}, {95, kNoName},
        {106, kNoName}, {110, kNoName}, {111, kNoName}, {112, kNoName}, {16, kNoName}, {13, kNoName},
        {-1, kNoName}, {256, kNoName}, {256 + 65, kNoName}, {INT_MIN, kNoName}, {INT_MAX, kNoName},
    };
    for (const NameCase& c : cases) EXPECT_EQ(TenkeyButton::KeyName(c.Code), c.Name) << "code " << c.Code;

    // Digits, letters, pad digits and the table's rows, nothing else.
    EXPECT_EQ(NamedCodes([](int code) { return TenkeyButton::KeyName(code).has_value(); }), 10 + 26 + 10 + 16);
}

TEST(KeyNameTest, KeyboardNamesEveryKeyFromTheKeyCodeAlone) {
    // The same code can be named differently from the ten-key button: 187 is a full-width
    // semicolon here and a plain one there. A code without a name gives a fixed text instead of an
    // empty optional, as for 124, just past F12.
    const std::vector<NameCase> cases = {
        {48, "0"}, {57, "9"}, {65, "A"}, {90, "Z"}, {96, "&0"}, {105, "&9"},
        {112, "F1"}, {117, "F6"}, {123, "F12"},
        {189, "-"}, {222, "^"}, {220, "\\"}, {192, "@"}, {219, "["},
        {187, "\uFF1B"}, {186, "\uFF1A"}, {221, "]"}, {188, "\uFF0C"}, {190, "\uFF0E"}, {191, "/"},
        {226, "\uFF3C"}, {27, "Esc"}, {9, "Tab"}, {240, "Caps"}, {16, "Shift"}, {17, "Ctrl"},
        {29, "無変換"}, {32, "Space"}, {28, "変換"}, {242, "カナ"}, {8, "BS"}, {13, "Enter"},
        {145, "Scrl"}, {19, "Pause"}, {45, "Ins"}, {36, "Home"}, {33, "PgUp"}, {46, "Del"},
        {35, "End"}, {34, "PgDn"}, {38, "\u2191"}, {37, "\u2190"}, {39, "\u2192"}, {40, "\u2193"},
        {111, "&/"}, {106, "&*"}, {109, "&-"}, {107, "&+"}, {110, "&."},
        // Nothing assigned, and keys without a name.
        {0, "なし"}, {124, "なし"}, {135, "なし"}, {18, "なし"}, {44, "なし"}, {20, "なし"},
        {47, "なし"}, {58, "なし"}, {91, "なし"}, {223, "なし"}, {241, "なし"},
        {-1, "なし"}, {256, "なし"}, {256 + 220, "なし"}, {INT_MIN, "なし"}, {INT_MAX, "なし"},
    };
    for (const NameCase& c : cases)
        for (int opt2 : kOtherOptions)
            EXPECT_EQ(KeyboardButton::KeyName(c.Code, opt2), c.Name) << "code " << c.Code << ", option " << opt2;

    // Digits, letters, pad digits, F1 to F12 and the table's rows.
    auto named = [](int code) { return KeyboardButton::KeyName(code, 0) != "なし"; };
    // The total is 98. All 40 rows appear among the cases above, so a new row shows up here even
    // without a case.
    EXPECT_EQ(NamedCodes(named), 10 + 26 + 10 + 12 + 40);
}

TEST(KeyNameTest, JoypadNamesTheInputCodeAlone) {
    // Up to 11, even codes are the minus and odd codes the plus direction of an axis; 12 to 15 go
    // clockwise from up. From 16 on the button number is the code less 15, so 47 gives 32 and
    // INT_MAX gives 2147483632. Negative codes give an empty text.
    const std::vector<NameCase> cases = {
        {0, "X-"}, {1, "X+"}, {2, "Y-"}, {3, "Y+"}, {4, "Z-"}, {5, "Z+"}, {6, "R-"}, {7, "R+"},
        {8, "U-"}, {9, "U+"}, {10, "V-"}, {11, "V+"},
        {12, "Pov\u2191"}, {13, "Pov\u2192"}, {14, "Pov\u2193"}, {15, "Pov\u2190"},
        {16, "ボタン1"}, {17, "ボタン2"}, {47, "ボタン32"}, {INT_MAX, "ボタン2147483632"},
        {-1, ""}, {-2, ""}, {INT_MIN, ""},
    };
    for (const NameCase& c : cases)
        for (int device : kOtherOptions)
            EXPECT_EQ(JoypadButton::KeyName(device, c.Code), c.Name) << "code " << c.Code << ", device " << device;
}

TEST(KeyNameTest, HotkeyNamesFromItsTableThenFromTheKeyEnumeration) {
    // The table wins where both sources know a code: 48 is "0" here but "D0" in the enumeration. A
    // code known to neither comes out as its decimal text, such as 240.
    const std::vector<NameCase> cases = {
        {48, "0"}, {49, "1"}, {50, "2"}, {51, "3"}, {52, "4"}, {53, "5"}, {54, "6"}, {55, "7"},
        {56, "8"}, {57, "9"},
        {189, "-"}, {222, "^"}, {220, "\\"}, {192, "@"}, {219, "["}, {187, ";"}, {186, ":"}, {221, "]"},
        {188, ","}, {190, "."}, {191, "/"}, {226, "\\"}, {29, "無変換"}, {28, "変換"},
        {145, "Scroll Lock"}, {33, "Page Up"}, {34, "Page Down"}, {144, "Num Lock"},
        {96, "Num 0"}, {97, "Num 1"}, {98, "Num 2"}, {99, "Num 3"}, {100, "Num 4"}, {101, "Num 5"},
        {102, "Num 6"}, {103, "Num 7"}, {104, "Num 8"}, {105, "Num 9"},
        {111, "Num /"}, {106, "Num *"}, {109, "Num -"}, {107, "Num +"}, {110, "Num Del"},
        // From the key enumeration.
        {65, "A"}, {90, "Z"}, {112, "F1"}, {116, "F5"}, {135, "F24"}, {19, "Pause"}, {44, "PrintScreen"},
        {13, "Return"}, {20, "Capital"}, {21, "KanaMode"}, {27, "Escape"}, {223, "Oem8"}, {0, "None"},
        {240, "240"}, {242, "242"}, {255, "255"}, {256, "256"}, {-1, "-1"},
    };
    for (const NameCase& c : cases) EXPECT_EQ(HotkeyButton::Key(c.Code), c.Name) << "code " << c.Code;

    // The table's rows are the only names that are not the enumeration's.
    EXPECT_EQ(NamedCodes([](int code) { return HotkeyButton::Key(code) != forms::KeyName(code); }), 43);
}

TEST(KeyNameTest, KeyEnumerationNamesItsMembersAndNumbersTheRest) {
    // Where members share a value, one fixed name is expected, and the choice is not uniform: 33
    // gives PageUp but 34 gives Next.
    const std::vector<NameCase> cases = {
        // Codes with more than one member.
        {13, "Return"}, {20, "Capital"}, {21, "KanaMode"}, {25, "HanjaMode"}, {33, "PageUp"}, {34, "Next"},
        {44, "PrintScreen"}, {186, "Oem1"}, {187, "Oemplus"}, {188, "Oemcomma"}, {189, "OemMinus"},
        {190, "OemPeriod"}, {191, "OemQuestion"}, {192, "Oemtilde"}, {219, "OemOpenBrackets"}, {220, "Oem5"},
        {221, "Oem6"}, {222, "Oem7"}, {223, "Oem8"}, {226, "OemBackslash"},
        // The runs and their neighbours.
        {47, "Help"}, {48, "D0"}, {57, "D9"}, {58, "58"}, {64, "64"}, {65, "A"}, {90, "Z"}, {91, "LWin"},
        {94, "94"}, {95, "Sleep"}, {96, "NumPad0"}, {105, "NumPad9"}, {106, "Multiply"}, {111, "Divide"},
        {112, "F1"}, {135, "F24"}, {136, "136"}, {143, "143"}, {144, "NumLock"}, {145, "Scroll"},
        {0, "None"}, {7, "7"}, {8, "Back"}, {19, "Pause"}, {160, "LShiftKey"}, {183, "LaunchApplication2"},
        {229, "ProcessKey"}, {231, "Packet"}, {246, "Attn"}, {254, "OemClear"},
        // No member.
        {240, "240"}, {242, "242"}, {255, "255"}, {0x10000, "65536"}, {-1, "-1"},
    };
    for (const NameCase& c : cases) EXPECT_EQ(forms::KeyName(c.Code), c.Name) << "code " << c.Code;

    // A code counts as named when the result differs from its own decimal text, so 58 is left out.
    EXPECT_EQ(NamedCodes([](int code) { return forms::KeyName(code) != std::to_string(code); }), 172);
}

}  // namespace
