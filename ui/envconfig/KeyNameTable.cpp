/*
 * Finds key captions in three independent ways: by searching a caller's table, by computing them
 * for digits, letters and numeric-pad digits, and from a fixed table of JIS punctuation. Each
 * function reports an unknown code as null or no value, so a caller can try one after another.
 */
#include "KeyNameTable.h"

#include <algorithm>

#include "forms/Keys.h"

namespace {

namespace Keys = forms::Keys;

struct JisPunctuation {
    int32_t KeyCode;
    const char* Half;
    const char* Full;
};

// Oem5 and OemBackslash look alike half-width; only the full-width column tells them apart.
constexpr JisPunctuation kJisPunctuation[] = {
    {Keys::OemMinus, "-", "-"},
    {Keys::Oem7, "^", "^"},
    {Keys::Oem5, "\\", "\\"},
    {Keys::Oemtilde, "@", "@"},
    {Keys::OemOpenBrackets, "[", "["},
    {Keys::Oemplus, ";", "\uFF1B"},
    {Keys::Oem1, ":", "\uFF1A"},
    {Keys::Oem6, "]", "]"},
    {Keys::Oemcomma, ",", "\uFF0C"},
    {Keys::OemPeriod, ".", "\uFF0E"},
    {Keys::OemQuestion, "/", "/"},
    {Keys::OemBackslash, "\\", "\uFF3C"},
};

}  // namespace

const char* FindKeyName(std::span<const KeyNameRow> Table, int32_t KeyCode) {
    auto row = std::ranges::find(Table, KeyCode, &KeyNameRow::KeyCode);
    return row != Table.end() ? row->Name : nullptr;
}

std::optional<std::string> CharacterKeyName(int32_t KeyCode) {
    // These key codes equal their ASCII characters: 0x41 becomes "A".
    if (Keys::InRun(KeyCode, Keys::D0, Keys::D9) || Keys::InRun(KeyCode, Keys::A, Keys::Z))
        return std::string(1, static_cast<char>(KeyCode));
    // NumPad0 + 5 becomes "&5".
    if (Keys::InRun(KeyCode, Keys::NumPad0, Keys::NumPad9))
        return "&" + std::to_string(KeyCode - static_cast<int32_t>(Keys::NumPad0));
    return std::nullopt;
}

const char* JisPunctuationName(int32_t KeyCode, bool FullWidth) {
    auto row = std::ranges::find(kJisPunctuation, KeyCode, &JisPunctuation::KeyCode);
    if (row == std::end(kJisPunctuation)) return nullptr;
    return FullWidth ? row->Full : row->Half;
}
