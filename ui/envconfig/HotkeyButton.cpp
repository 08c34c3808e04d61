#include "HotkeyButton.h"

#include "KeyNameTable.h"
#include "forms/Keys.h"

namespace {

constexpr KeyNameRow keys[] = {
    {48, "0"},
    {49, "1"},
    {50, "2"},
    {51, "3"},
    {52, "4"},
    {53, "5"},
    {54, "6"},
    {55, "7"},
    {56, "8"},
    {57, "9"},
    {189, "-"},
    {222, "^"},
    {220, "\\"},
    {192, "@"},
    {219, "["},
    {187, ";"},
    {186, ":"},
    {221, "]"},
    {188, ","},
    {190, "."},
    {191, "/"},
    {226, "\\"},
    {29, "無変換"},
    {28, "変換"},
    {145, "Scroll Lock"},
    {33, "Page Up"},
    {34, "Page Down"},
    {144, "Num Lock"},
    {96, "Num 0"},
    {97, "Num 1"},
    {98, "Num 2"},
    {99, "Num 3"},
    {100, "Num 4"},
    {101, "Num 5"},
    {102, "Num 6"},
    {103, "Num 7"},
    {104, "Num 8"},
    {105, "Num 9"},
    {111, "Num /"},
    {106, "Num *"},
    {109, "Num -"},
    {107, "Num +"},
    {110, "Num Del"},
};

}  // namespace

std::string HotkeyButton::Key(int key) {
    if (const char* name = FindKeyName(keys, key)) return name;
    return forms::KeyName(key);
}
