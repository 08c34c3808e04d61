/*
 * Pairs texts in UTF-8 with their code page 932 bytes, in one table for each direction. The
 * encodings take the UTF-8 side as input and the other as the expected result; the decodings run
 * the opposite way. What cannot be converted becomes '?', so such pairs hold in their own table's
 * direction only.
 */
#pragma once

// The code page 932 rules as cases, which every converter in the tree is
// held to: the library's, the demo host's and a C host's, all through
// kapui_text.h.
struct Cp932Case {
    // Some names appear in both tables, so a name alone does not tell the direction.
    const char* what;
    const char* utf8;
    const char* cp932;
};

// UTF-8 to code page 932.
inline constexpr Cp932Case kCp932Encodings[] = {
    {"kana and the long vowel mark", "ゲーム", "\x83\x51\x81\x5B\x83\x80"},
    {"a path", "/tmp/画面", "/tmp/\x89\xE6\x96\xCA"},
    {"half-width katakana", "\xEF\xBD\xB1", "\xB1"},
    {"a character the code page lacks", "caf\xC3\xA9", "caf?"},
    {"one '?' for a four-byte character", "\xF0\x9F\x98\x80!", "?!"},
    {"U+301C, which Windows lacks", "\xE3\x80\x9C", "?"},
    {"U+2016, which Windows lacks", "\xE2\x80\x96", "?"},
    {"U+2212, which Windows lacks", "\xE2\x88\x92", "?"},
    {"U+2014, which Windows lacks", "\xE2\x80\x94", "?"},
    {"U+203E, which Windows lacks", "\xE2\x80\xBE", "?"},
    {"U+FF5E, U+2225, U+FF0D, U+2015, U+FFE3, which it has", "\xEF\xBD\x9E\xE2\x88\xA5\xEF\xBC\x8D\xE2\x80\x95\xEF\xBF\xA3",
     "\x81\x60\x81\x61\x81\x7C\x81\x5C\x81\x50"},
    {"no best fit for the yen sign, cent, pound and not signs", "\xC2\xA5\xC2\xA2\xC2\xA3\xC2\xAC", "????"},
    {"a byte that is no UTF-8", "a\xFF" "b", "a?b"},
    {"a character cut short", "\xE3\x83", "??"},
    {"a broken character keeps what follows", "\xE3" "A/b", "?A/b"},
    {"nothing", "", ""},
};

// Code page 932 to UTF-8.
inline constexpr Cp932Case kCp932Decodings[] = {
    {"kana and the long vowel mark", "ゲーム", "\x83\x51\x81\x5B\x83\x80"},
    {"0x8160 as Windows reads it", "\xEF\xBD\x9E", "\x81\x60"},
    {"half-width katakana", "\xEF\xBD\xB1", "\xB1"},
    {"a lead byte at the end", "ab?", "ab\x82"},
    {"a lead byte without its trail byte keeps what follows", "?/x", "\x82/x"},
    {"a double-byte code the code page does not assign", "?x", "\x85\x40x"},
    {"single bytes it does not assign", "?z???", "\xA0z\xFD\xFE\xFF"},
    {"an NEC-selected duplicate", "\xE7\xBA\x8A", "\xED\x40"},
    {"nothing", "", ""},
};
