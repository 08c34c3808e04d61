#include "TenkeyButton.h"

#include "KeyNameTable.h"

namespace {

constexpr KeyNameRow assign_tkeys[] = {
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
    {38, "\u2191"},
    {37, "\u2190"},
    {39, "\u2192"},
    {40, "\u2193"},
};

}  // namespace

TenkeyButton::TenkeyButton() {
    KeyDown += [this](forms::KeyEventArgs& e) { KeyDownEvent(e); };
}

std::optional<std::string> TenkeyButton::KeyName(int KeyCode) {
    if (auto name = CharacterKeyName(KeyCode)) return name;
    if (const char* name = FindKeyName(assign_tkeys, KeyCode)) return name;
    return std::nullopt;
}

bool TenkeyButton::KeyCode(int KeyCode) {
    if (!KeyName(KeyCode)) return false;
    HoldKeyCode(KeyCode);
    return true;
}

void TenkeyButton::HoldKeyCode(int KeyCode) {
    _KeyCode = KeyCode;
    Text(KeyName(KeyCode).value_or(""));
}

void TenkeyButton::KeyDownEvent(const forms::KeyEventArgs& e) {
    if (Pushed() && KeyCode(static_cast<int>(e.KeyCode()))) Pull();
}
