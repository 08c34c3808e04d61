/*
 * Assigns the next key pressed on an armed keyboard button and names it. The key arrives through
 * the preview event, goes to Assign, which asks KeyName for the caption, and the button is then
 * released.
 */
#include "KeyboardButton.h"

#include "KeyNameTable.h"
#include "forms/Keys.h"

namespace {

namespace Keys = forms::Keys;

// After the JIS punctuation, full-width.
constexpr KeyNameRow assign_jkeys[] = {
    {Keys::Escape, "Esc"},
    {Keys::Tab, "Tab"},
    {Keys::OemAttn, "Caps"},
    {Keys::ShiftKey, "Shift"},
    {Keys::ControlKey, "Ctrl"},
    {Keys::IMENonconvert, "無変換"},
    {Keys::Space, "Space"},
    {Keys::IMEConvert, "変換"},
    {Keys::OemCopy, "カナ"},
    {Keys::Back, "BS"},
    {Keys::Return, "Enter"},
    {Keys::Scroll, "Scrl"},
    {Keys::Pause, "Pause"},
    {Keys::Insert, "Ins"},
    {Keys::Home, "Home"},
    {Keys::PageUp, "PgUp"},
    {Keys::Delete, "Del"},
    {Keys::End, "End"},
    {Keys::Next, "PgDn"},
    {Keys::Up, "\u2191"},
    {Keys::Left, "\u2190"},
    {Keys::Right, "\u2192"},
    {Keys::Down, "\u2193"},
    {Keys::Divide, "&/"},
    {Keys::Multiply, "&*"},
    {Keys::Subtract, "&-"},
    {Keys::Add, "&+"},
    {Keys::Decimal, "&."},
};

}  // namespace

KeyboardButton::KeyboardButton() : OptionAssignButton(&KeyName) {
    PreviewKeyDown += [this](forms::PreviewKeyDownEventArgs& e) { PreviewKeyDownEvent(e); };
}

std::string KeyboardButton::KeyName(int Opt1, [[maybe_unused]] int Opt2) {
    if (auto name = CharacterKeyName(Opt1)) return *name;
    // Counted from F1, so F1 + 4 becomes "F5"; F13 and above fall through to "なし".
    if (Keys::InRun(Opt1, Keys::F1, Keys::F12))
        return "F" + std::to_string(Opt1 - static_cast<int>(Keys::F1) + 1);
    if (const char* name = JisPunctuationName(Opt1, true)) return name;
    if (const char* name = FindKeyName(assign_jkeys, Opt1)) return name;
    return "なし";
}

void KeyboardButton::PreviewKeyDownEvent(forms::PreviewKeyDownEventArgs& e) {
    // An unarmed button leaves the event untouched, so Tab and the arrows keep their usual use in
    // the dialog.
    if (!Pushed()) return;
    // Keyboard captions ignore the second option, so it is stored as 0.
    Assign(static_cast<int>(e.KeyCode()), 0);
    Pull();
    // Claims the key as input; otherwise the dialog could also act on it.
    e.IsInputKey = true;
}
