#include "KeyNameTable.h"

#include <algorithm>

const char* FindKeyName(std::span<const KeyNameRow> Table, int32_t KeyCode) {
    auto row = std::ranges::find(Table, KeyCode, &KeyNameRow::KeyCode);
    return row != Table.end() ? row->Name : nullptr;
}

std::optional<std::string> CharacterKeyName(int32_t KeyCode) {
    if ((KeyCode >= '0' && KeyCode <= '9') || (KeyCode >= 'A' && KeyCode <= 'Z'))
        return std::string(1, static_cast<char>(KeyCode));
    if (KeyCode >= 96 && KeyCode <= 105) return "&" + std::to_string(KeyCode - 96);
    return std::nullopt;
}
