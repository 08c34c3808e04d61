#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

// One row of a key-name table. Codes are unique within a table.
struct KeyNameRow {
    int32_t KeyCode;
    const char* Name;
};

// The name of the row with the code, or null when the table has none.
const char* FindKeyName(std::span<const KeyNameRow> Table, int32_t KeyCode);

// The names ten-key and keyboard buttons share, ahead of their tables: a digit
// or letter key as its character, a numeric-pad digit as the "&" marker and
// the digit. No value for any other code.
std::optional<std::string> CharacterKeyName(int32_t KeyCode);

// The punctuation keys of the JIS layout as their character, which the
// keyboard buttons show full-width where the ten-key and hotkey boxes show
// it half-width; null for any other code.
const char* JisPunctuationName(int32_t KeyCode, bool FullWidth);
