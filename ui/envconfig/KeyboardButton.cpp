#include "KeyboardButton.h"

#include "KeyNameTable.h"

namespace {

constexpr KeyNameRow assign_jkeys[] = {
    {189, "-"},
    {222, "^"},
    {220, "\\"},
    {192, "@"},
    {219, "["},
    {187, "\uFF1B"},
    {186, "\uFF1A"},
    {221, "]"},
    {188, "\uFF0C"},
    {190, "\uFF0E"},
    {191, "/"},
    {226, "\uFF3C"},
    {27, "Esc"},
    {9, "Tab"},
    {240, "Caps"},
    {16, "Shift"},
    {17, "Ctrl"},
    {29, "無変換"},
    {32, "Space"},
    {28, "変換"},
    {242, "カナ"},
    {8, "BS"},
    {13, "Enter"},
    {145, "Scrl"},
    {19, "Pause"},
    {45, "Ins"},
    {36, "Home"},
    {33, "PgUp"},
    {46, "Del"},
    {35, "End"},
    {34, "PgDn"},
    {38, "\u2191"},
    {37, "\u2190"},
    {39, "\u2192"},
    {40, "\u2193"},
    {111, "&/"},
    {106, "&*"},
    {109, "&-"},
    {107, "&+"},
    {110, "&."},
};

}  // namespace

KeyboardButton::KeyboardButton() : OptionAssignButton(&KeyName) {
    PreviewKeyDown += [this](forms::PreviewKeyDownEventArgs& e) { PreviewKeyDownEvent(e); };
}

std::string KeyboardButton::KeyName(int Opt1, [[maybe_unused]] int Opt2) {
    if (auto name = CharacterKeyName(Opt1)) return *name;
    if (Opt1 >= 112 && Opt1 <= 123) return "F" + std::to_string(Opt1 - 111);
    if (const char* name = FindKeyName(assign_jkeys, Opt1)) return name;
    return "なし";
}

void KeyboardButton::PreviewKeyDownEvent(forms::PreviewKeyDownEventArgs& e) {
    if (!Pushed()) return;
    Assign(static_cast<int>(e.KeyCode()), 0);
    Pull();
    e.IsInputKey = true;
}
