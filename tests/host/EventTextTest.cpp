// How the demo host names and prints events, and converts text.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Cp932Cases.h"
#include "EventText.h"
#include "kapui_text.h"

namespace {

using kapdemo::DescribeEvent;

void* V(intptr_t value) { return reinterpret_cast<void*>(value); }

// One event as the library sends it, with four untyped arguments, and the two texts expected for
// it. What an argument means depends on the event and its code.
struct EventCase {
    KAPLIB_UI_EVENT event;
    void* a1;
    void* a2;
    void* a3;
    void* a4;
    // The short name that refusal entries are matched against; it goes no deeper than the first
    // code.
    const char* key;
    const char* text;
};

// "内蔵" in code page 932.
char kNarrowName[] = "\x93\xe0\x91\xa0";
// An array and not a const pointer, because it has to convert to the void* of an event argument.
char kPath[] = "/tmp/a.ksv";

TEST(EventTextTest, EveryEventIsOneLineWithNames) {
    // Codes without a name print as # and the number, as in "#3 7". A button argument carries the
    // pad in its upper 16 bits, so (2 << 16) | BUTTON_1 reads as pad=2. SOUND_REINIT holds a set
    // of bits: 3 is QUALITY+MIDI, while 6 is MIDI and an unnamed 4. Export passes the path before
    // the number and import the other way round.
    const EventCase cases[] = {
        {KAPLIB_UI_EVENT_MENU, V(KAPLIB_UI_MENU_PAUSE), V(1), V(0), V(0), "MENU:PAUSE", "MENU: PAUSE 1"},
        {KAPLIB_UI_EVENT_MENU, V(KAPLIB_UI_MENU_WINDOW), V(2), V(0), V(0), "MENU:WINDOW", "MENU: WINDOW XGA x1.6"},
        {KAPLIB_UI_EVENT_MENU, V(KAPLIB_UI_MENU_FRAME), V(0), V(0), V(0), "MENU:FRAME", "MENU: FRAME AUTO"},
        {KAPLIB_UI_EVENT_MENU, V(KAPLIB_UI_MENU_QUICKLOAD), V(9), V(0), V(0), "MENU:QUICKLOAD",
         "MENU: QUICKLOAD slot=9"},
        {KAPLIB_UI_EVENT_MENU, V(KAPLIB_UI_MENU_FULLSCREEN), V(0), V(0), V(0), "MENU:FULLSCREEN", "MENU: FULLSCREEN"},
        {KAPLIB_UI_EVENT_MENU, V(3), V(7), V(0), V(0), "MENU:#3", "MENU: #3 7"},
        {KAPLIB_UI_EVENT_DRIVE, V(KAPLIB_UI_DRIVE_SELECT), V(1), V(-1), V(0), "DRIVE:SELECT",
         "DRIVE: SELECT drive=1 index=-1"},
        {KAPLIB_UI_EVENT_STATUS, V(KAPLIB_UI_STATUS_TYPE_KANA), V(0), V(0), V(0), "STATUS:KANA", "STATUS: KANA"},
        {KAPLIB_UI_EVENT_WINDOW, V(KAPLIB_UI_WINDOW_EVENT_MOVED), V(0), V(0), V(0), "WINDOW:MOVED", "WINDOW: MOVED"},
        {KAPLIB_UI_EVENT_CONFIG, V(KAPLIB_UI_CONFIG_SOUND), V(KAPLIB_UI_SOUND_QUALITY), V(2), V(0), "CONFIG:SOUND",
         "CONFIG: SOUND QUALITY 2"},
        {KAPLIB_UI_EVENT_CONFIG, V(KAPLIB_UI_CONFIG_SOUND), V(KAPLIB_UI_SOUND_SOURCE),
         V(KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE), kNarrowName, "CONFIG:SOUND",
         "CONFIG: SOUND SOURCE MIDI_DEVICE \"内蔵\""},
        {KAPLIB_UI_EVENT_CONFIG, V(KAPLIB_UI_CONFIG_SOUND), V(KAPLIB_UI_SOUND_SOURCE), V(KAPLIB_UI_SOUND_SOURCE_FM),
         V(0), "CONFIG:SOUND", "CONFIG: SOUND SOURCE FM 0"},
        {KAPLIB_UI_EVENT_CONFIG, V(KAPLIB_UI_CONFIG_KEYBOARD), V(KAPLIB_UI_KEYBOARD_ASSIGN_OPTION1),
         V((2 << 16) | KAPLIB_UI_JOYPAD_BUTTON_1), V(0x5A), "CONFIG:KEYBOARD",
         "CONFIG: KEYBOARD ASSIGN_OPTION1 pad=2 button=BUTTON1 0x5a"},
        {KAPLIB_UI_EVENT_CONFIG, V(KAPLIB_UI_CONFIG_JOYPAD), V(KAPLIB_UI_JOYPAD_ASSIGN_OPTION2),
         V(KAPLIB_UI_JOYPAD_BUTTON_UP), V(-1), "CONFIG:JOYPAD", "CONFIG: JOYPAD ASSIGN_OPTION2 pad=0 button=UP -1"},
        {KAPLIB_UI_EVENT_CONFIG, V(KAPLIB_UI_CONFIG_TENKEY), V(3), V(0x63), V(0), "CONFIG:TENKEY",
         "CONFIG: TENKEY key=3 code=0x63"},
        {KAPLIB_UI_EVENT_CONFIG, V(KAPLIB_UI_CONFIG_MISC), V(KAPLIB_UI_MISC_SCREENCAPTURE_TYPE),
         V(KAPLIB_UI_GRP_TYPE_JPEG), V(0), "CONFIG:MISC", "CONFIG: MISC SCREENCAPTURE_TYPE JPEG"},
        {KAPLIB_UI_EVENT_CONFIG, V(KAPLIB_UI_CONFIG_MISC), V(KAPLIB_UI_MISC_MOVIECAPTURE_KEY), V(0x17B), V(0),
         "CONFIG:MISC", "CONFIG: MISC MOVIECAPTURE_KEY 0x17b"},
        {KAPLIB_UI_EVENT_CONFIG, V(KAPLIB_UI_CONFIG_MISC), V(KAPLIB_UI_MISC_QUICKSAVE_CLEAR), V(0), V(0),
         "CONFIG:MISC", "CONFIG: MISC QUICKSAVE_CLEAR"},
        {KAPLIB_UI_EVENT_CONFIG, V(KAPLIB_UI_CONFIG_MISC), V(KAPLIB_UI_MISC_SCREENCAPTURE_PATH), nullptr, V(0),
         "CONFIG:MISC", "CONFIG: MISC SCREENCAPTURE_PATH (null)"},
        {KAPLIB_UI_EVENT_CONFIG, V(KAPLIB_UI_CONFIG_SYSTEM), V(99), V(1), V(2), "CONFIG:SYSTEM",
         "CONFIG: SYSTEM #99 1 2"},
        {KAPLIB_UI_EVENT_MOVIE_VIDEO_CONFIG, V(0x42), V(0), V(0), V(0), "MOVIE_VIDEO_CONFIG",
         "MOVIE_VIDEO_CONFIG: dialog=0x42"},
        {KAPLIB_UI_EVENT_SOUND_REINIT, V(3), V(0x1234), V(0), V(0), "SOUND_REINIT",
         "SOUND_REINIT: QUALITY+MIDI dialog=0x1234"},
        {KAPLIB_UI_EVENT_SOUND_REINIT, V(6), V(0), V(0), V(0), "SOUND_REINIT", "SOUND_REINIT: MIDI+#4 dialog=0x0"},
        {KAPLIB_UI_EVENT_SAVEFILE, V(KAPLIB_UI_SAVEFILE_EXPORT), kPath, V(3), V(0), "SAVEFILE:EXPORT",
         "SAVEFILE: EXPORT path=\"/tmp/a.ksv\" number=3"},
        {KAPLIB_UI_EVENT_SAVEFILE, V(KAPLIB_UI_SAVEFILE_IMPORT), V(5), kPath, V(0), "SAVEFILE:IMPORT",
         "SAVEFILE: IMPORT number=5 path=\"/tmp/a.ksv\""},
        {KAPLIB_UI_EVENT_SAVEFILE, V(KAPLIB_UI_SAVEFILE_COMMENT), V(2), kNarrowName, V(0), "SAVEFILE:COMMENT",
         "SAVEFILE: COMMENT number=2 comment=\"内蔵\""},
        {KAPLIB_UI_EVENT_SAVEFILE, V(KAPLIB_UI_SAVEFILE_DELETE), V(4), V(0), V(0), "SAVEFILE:DELETE",
         "SAVEFILE: DELETE number=4"},
        {static_cast<KAPLIB_UI_EVENT>(12), V(1), V(2), V(3), V(4), "#12", "#12: 1 2 3 4"},
    };
    for (const EventCase& c : cases) {
        // The expected text names the case, so a failure in the long table can be found at once.
        SCOPED_TRACE(c.text);
        const kapdemo::EventDescription d = DescribeEvent(c.event, c.a1, c.a2, c.a3, c.a4);
        // Several cases share a key: all three sound settings give "CONFIG:SOUND", so a host can
        // refuse the group but not a single setting in it. Events without sub codes use their bare
        // name.
        EXPECT_EQ(d.key, c.key);
        // Text arguments arrive in code page 932 and must be printed as UTF-8 in quotes, and a
        // null path as (null) without being read.
        EXPECT_EQ(d.text, c.text);
    }
}

TEST(EventTextTest, RefusalEntriesNameAnEventOrOneOfItsSubCodes) {
    // Sub codes count only under their own event, so STATUS:PAUSE is wrong although MENU:PAUSE is
    // right. SOUND_REINIT has none to name, and a colon must be followed by one.
    const struct {
        const char* entry;
        bool valid;
    } cases[] = {
        {"MENU", true},           {"MENU:PAUSE", true},          {"CONFIG:SOUND", true},
        {"SOUND_REINIT", true},   {"SAVEFILE:SET", true},        {"SOUND_REINIT:QUALITY", false},
        {"MENU:", false},         {"MENU:BOGUS", false},         {"menu", false},
        {"", false},              {"STATUS:PAUSE", false},
    };
    // Names are compared exactly here, so "menu" is not valid. Refuse() accepts lower case, which
    // means the change of case happens before this check.
    for (const auto& c : cases) EXPECT_EQ(kapdemo::IsEventKey(c.entry), c.valid) << c.entry;

    // The first argument is the refusal entry, the second the event's key. An entry without a sub
    // code covers every code of its event.
    EXPECT_TRUE(kapdemo::KeyMatches("MENU", "MENU:PAUSE"));
    EXPECT_TRUE(kapdemo::KeyMatches("MENU:PAUSE", "MENU:PAUSE"));
    // An event without sub codes has no colon in its key, so the entry has to match as a whole.
    EXPECT_TRUE(kapdemo::KeyMatches("SOUND_REINIT", "SOUND_REINIT"));
    EXPECT_FALSE(kapdemo::KeyMatches("MENU:EXIT", "MENU:PAUSE"));
    // A plain prefix is not enough: the entry must end where the event's name ends, at the colon
    // or at the end of the key.
    EXPECT_FALSE(kapdemo::KeyMatches("MEN", "MENU:PAUSE"));
    EXPECT_FALSE(kapdemo::KeyMatches("CONFIG", "MENU:PAUSE"));
}

TEST(EventTextTest, TextCrossesAsCodePage932WithQuestionMarksForTheRest) {
    // Each character takes two bytes, and the second may lie in the ASCII range, as 0x5B does
    // here. A converter must therefore step by whole characters and not by bytes.
    EXPECT_EQ(KapUiUtf8ToCp932("ゲーム"), "\x83\x51\x81\x5B\x83\x80");
    EXPECT_EQ(KapUiCp932ToUtf8("\x83\x51\x81\x5B\x83\x80"), "ゲーム");
    // The four UTF-8 bytes are one character and give one question mark, not four. The literal is
    // split because the b would otherwise be read as a further hex digit of \x80.
    EXPECT_EQ(KapUiUtf8ToCp932("a\xF0\x9F\x98\x80" "b"), "a?b");
    // A byte that starts no character is replaced alone, and the letter after it survives.
    EXPECT_EQ(KapUiCp932ToUtf8("a\xFF" "b"), "a?b");
    // A lead byte at the very end has no second byte to read. It becomes a question mark instead
    // of running past the string.
    EXPECT_EQ(KapUiCp932ToUtf8("a\x83"), "a?");
}

// The demo host converts with the host kit, by the library's rules.
TEST(EventTextTest, TextConvertsByTheLibrarysRules) {
    // Each table is checked in one direction only, so a case here need not convert back to the
    // same text.
    for (const Cp932Case& c : kCp932Encodings) EXPECT_EQ(KapUiUtf8ToCp932(c.utf8), c.cp932) << c.what;
    // The same kind of check for bytes to text; c.what names the failing case.
    for (const Cp932Case& c : kCp932Decodings) EXPECT_EQ(KapUiCp932ToUtf8(c.cp932), c.utf8) << c.what;
}

}  // namespace
