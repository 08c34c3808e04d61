/*
 * Takes a pressed key for an armed ten-key button, provided that KeyName has a caption for it.
 * KeyDownEvent offers the key to KeyCode, which refuses nameless keys and passes others to
 * HoldKeyCode.
 */
#include "TenkeyButton.h"

#include "KeyNameTable.h"
#include "forms/Keys.h"

namespace {

// After the JIS punctuation: the arrows.
constexpr KeyNameRow assign_tkeys[] = {
    {forms::Keys::Up, "\u2191"},
    {forms::Keys::Left, "\u2190"},
    {forms::Keys::Right, "\u2192"},
    {forms::Keys::Down, "\u2193"},
};

}  // namespace

TenkeyButton::TenkeyButton() {
    KeyDown += [this](forms::KeyEventArgs& e) { KeyDownEvent(e); };
}

std::optional<std::string> TenkeyButton::KeyName(int KeyCode) {
    if (auto name = CharacterKeyName(KeyCode)) return name;
    if (const char* name = JisPunctuationName(KeyCode, false)) return name;
    if (const char* name = FindKeyName(assign_tkeys, KeyCode)) return name;
    return std::nullopt;
}

bool TenkeyButton::KeyCode(int KeyCode) {
    if (!KeyName(KeyCode)) return false;
    HoldKeyCode(KeyCode);
    return true;
}

// Does no check of its own, unlike KeyCode: a nameless code is kept and the caption emptied.
void TenkeyButton::HoldKeyCode(int KeyCode) {
    _KeyCode = KeyCode;
    Text(KeyName(KeyCode).value_or(""));
}

void TenkeyButton::KeyDownEvent(const forms::KeyEventArgs& e) {
    // A refused key skips Pull, so the button stays armed for another try.
    if (Pushed() && KeyCode(static_cast<int>(e.KeyCode()))) Pull();
}
