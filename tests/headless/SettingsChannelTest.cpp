/*
 * Drives the settings channel as a host does and compares what a call returns, what a getter
 * writes into the host's memory and what the record behind Config() holds. Outputs are filled with
 * a marker beforehand, so a getter that writes nothing, too little or too much is noticed. Text
 * goes in as code page 932, is kept as UTF-8 and comes back as code page 932. The tests walk
 * through the items by group, then check rules common to them, and end with the text conversion,
 * partly by calling the converter without the library.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Cp932Cases.h"
#include "LibraryTest.h"
#include "win32/Cp932.h"

// Items 4 to 11 of the channel: what each setter stores, what each getter
// writes, and the text rules at the boundary.

namespace {

// "テスト" as the host hands it over, in code page 932.
constexpr const char* kTestAnsi = "\x83\x65\x83\x58\x83\x67";
// This must compile to UTF-8 bytes, because it is compared with the record's text byte for byte.
constexpr const char* kTestUtf8 = "テスト";

// The reading helpers check the result with EXPECT, since ASSERT can only be used in functions
// that return void. After a failed read the test therefore goes on with the marker value, and the
// comparison that follows fails as well.
class SettingsChannelTest : public LibraryTest {
protected:
    // A getter whose output goes in Arg3 (the sound sources, keyboard and
    // joypad entries).
    int32_t GetInt3(KAPLIB_UI_CONFIG item, intptr_t a1, intptr_t a2) {
        // No test here stores -12345, so a getter that reports success without writing cannot pass
        // for one that works.
        int32_t value = -12345;
        EXPECT_EQ(Get(item, a1, P(a2), &value), KAPLIB_RESULT_SUCCESS);
        return value;
    }
    // The sub-item travels in Arg1, the buffer in Arg2 and its size in bytes in Arg3. Because the
    // buffer is filled with 'x' and the length search is bounded, a missing terminator gives 512
    // characters instead of a read past the end.
    std::string GetPath(KAPLIB_UI_MISC sub) {
        char buffer[512];
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(Get(KAPLIB_UI_CONFIG_MISC, sub, buffer, P(sizeof buffer)), KAPLIB_RESULT_SUCCESS);
        return std::string(buffer, strnlen(buffer, sizeof buffer));
    }
    // The selector takes Arg2 and the buffer Arg3, which leaves no argument for a size. The caller
    // must therefore bring room for the longest name the getter can write, 257 bytes with its
    // terminator; 300 is enough.
    std::string GetMidiName() {
        char buffer[300];
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(Get(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_SOURCE, P(KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE), buffer),
                  KAPLIB_RESULT_SUCCESS);
        return std::string(buffer, strnlen(buffer, sizeof buffer));
    }
    // Sound sources need one argument more than the other sound settings: the selector sits in
    // Arg2, so the value moves on to Arg3.
    KAPLIB_RESULT SetSource(KAPLIB_UI_SOUND_SOURCE_TYPE selector, intptr_t value) {
        return Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_SOURCE, selector, value);
    }
};

// ---------------------------------------------------------------------------
// Sound

TEST_F(SettingsChannelTest, SoundScalarsRoundTrip) {
    // The last pass leaves 3 stored, and the out-of-range check below builds on that.
    for (int quality = 0; quality <= 3; ++quality) {
        EXPECT_EQ(Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_QUALITY, quality), KAPLIB_RESULT_SUCCESS);
        EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_QUALITY), quality);
    }
    // Out of range: ignored, still success.
    EXPECT_EQ(Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_QUALITY, 4), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_QUALITY, -1), KAPLIB_RESULT_SUCCESS);
    // A setter that clamped would also give 3 for the value 4, so it is -1 that tells the two
    // apart: clamped it would have become 0, ignored it leaves 3.
    EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_QUALITY), 3);

    // The volume is stored unchecked.
    for (int volume : {0, 37, 100, 150, -5}) {
        // 150 and -5 lie outside a percentage and still come back unchanged, so whoever uses the
        // volume cannot count on 0 to 100.
        EXPECT_EQ(Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_VOLUME, volume), KAPLIB_RESULT_SUCCESS);
        EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_VOLUME), volume);
    }

    // Booleans: any non-zero value is true, and is read back as 1.
    EXPECT_EQ(Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_FDDSEEK, 7), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_FDDSEEK), 1);
    EXPECT_EQ(Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_FDDSEEK, 0), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_FDDSEEK), 0);
}

TEST_F(SettingsChannelTest, SoundSourcesRoundTripAsBooleans) {
    for (auto selector : {KAPLIB_UI_SOUND_SOURCE_BEEP, KAPLIB_UI_SOUND_SOURCE_FM, KAPLIB_UI_SOUND_SOURCE_MIDI}) {
        SCOPED_TRACE(selector);
        EXPECT_EQ(GetInt3(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_SOURCE, selector), 1);  // default on
        EXPECT_EQ(SetSource(selector, 0), KAPLIB_RESULT_SUCCESS);
        EXPECT_EQ(GetInt3(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_SOURCE, selector), 0);
        // The low byte of 0x100 is zero. A setter that looked at one byte only would store false
        // here, so the whole value has to be tested against zero.
        EXPECT_EQ(SetSource(selector, 0x100), KAPLIB_RESULT_SUCCESS);
        EXPECT_EQ(GetInt3(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_SOURCE, selector), 1);
    }
}

// The seek sound is tried both on and off while the beep is switched on. With one state alone, a
// setter that forced the seek sound to that same state would go unnoticed.
TEST_F(SettingsChannelTest, EachSoundSubItemChangesOnlyItsOwnSetting) {
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_FDDSEEK, 1), KAPLIB_RESULT_SUCCESS);
    ASSERT_EQ(SetSource(KAPLIB_UI_SOUND_SOURCE_BEEP, 0), KAPLIB_RESULT_SUCCESS);

    // Beep on keeps the floppy seek sound as it was, on or off.
    EXPECT_EQ(SetSource(KAPLIB_UI_SOUND_SOURCE_BEEP, 1), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_FDDSEEK), 1);
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_FDDSEEK, 0), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(SetSource(KAPLIB_UI_SOUND_SOURCE_BEEP, 1), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_FDDSEEK), 0);

    // So does the MIDI device list.
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_FDDSEEK, 1), KAPLIB_RESULT_SUCCESS);
    // A text list carries no count; the null pointer marks its end.
    static const char* const devices[] = {"Synth", nullptr};
    EXPECT_EQ(SetSource(KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE_LIST, T(devices)), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_FDDSEEK), 1);

    // Every other sound setting is where each step left it.
    EXPECT_EQ(Config().SoundQuality(), KAPLIB_UI_SOUND_QUALITY_HIGH);
    // Quality and volume were never set in this test, so these are the values a new record starts
    // with. The device name is still absent at the end because publishing a device list does not
    // choose a device from it.
    EXPECT_EQ(Config().SoundVolume(), 100);
    EXPECT_TRUE(Config().SoundSourceBeep());
    EXPECT_TRUE(Config().SoundSourceFM());
    EXPECT_TRUE(Config().SoundSourceMidi());
    EXPECT_FALSE(Config().DisableSoundSourceBeep());
    EXPECT_FALSE(Config().SoundSourceMidiDeviceName());
}

TEST_F(SettingsChannelTest, DisableBeepHidesTheBeepChoiceWithoutReadingArg3) {
    // Arg3 is not read: a pointer that must not be followed.
    EXPECT_EQ(SetSource(KAPLIB_UI_SOUND_SOURCE_DISABLE_BEEP, 1), KAPLIB_RESULT_SUCCESS);
    // Hiding the choice is a flag of its own. The beep setting stays on in the record and still
    // reads as 1, so the two must not be merged into one value.
    EXPECT_TRUE(Config().DisableSoundSourceBeep());
    EXPECT_TRUE(Config().SoundSourceBeep());
    EXPECT_EQ(GetInt3(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_SOURCE, KAPLIB_UI_SOUND_SOURCE_BEEP), 1);
}

TEST_F(SettingsChannelTest, MidiDeviceListAndNameReachTheRecord) {
    // Single-byte and double-byte characters are mixed, so that a conversion that treats the text
    // as plain ASCII, or handles only its first part, shows up.
    const std::string second = std::string("MIDI ") + kTestAnsi;
    const char* const devices[] = {"MIDI Mapper", second.c_str(), nullptr};
    EXPECT_EQ(SetSource(KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE_LIST, T(devices)), KAPLIB_RESULT_SUCCESS);
    ASSERT_TRUE(Config().SoundSourceMidiDeviceNameList());
    EXPECT_EQ(*Config().SoundSourceMidiDeviceNameList(),
              (std::vector<std::string>{"MIDI Mapper", std::string("MIDI ") + kTestUtf8}));

    // The list has been published by now, yet the name reads as empty: an absent name reaches the
    // host as an empty string with success, not as a failure.
    EXPECT_EQ(GetMidiName(), "");  // never set
    EXPECT_EQ(SetSource(KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE, T(second.c_str())), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(Config().SoundSourceMidiDeviceName(), std::string("MIDI ") + kTestUtf8);
    EXPECT_EQ(GetMidiName(), second);  // back in code page 932
}

// The getter is not told how large the buffer is, so it must keep to a fixed limit: 256 bytes of
// text and one terminator. A longer name is cut, and the call still succeeds.
TEST_F(SettingsChannelTest, MidiNameCopyNeverWritesPast257Bytes) {
    std::string name;
    for (int i = 0; i < 300; ++i) name.push_back(static_cast<char>('A' + i % 26));
    ASSERT_EQ(SetSource(KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE, T(name.c_str())), KAPLIB_RESULT_SUCCESS);

    // The buffer is larger than the whole name, so even an unlimited copy stays inside it and can
    // be seen. It would show at once, since byte 257 of the name is 'X' (257 % 26 = 23) and not
    // the 0x5A marker.
    std::array<char, 400> buffer;
    buffer.fill('\x5A');
    ASSERT_EQ(Get(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_SOURCE, P(KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE), buffer.data()),
              KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(std::string(buffer.data(), 256), name.substr(0, 256));
    EXPECT_EQ(buffer[256], '\0');
    for (size_t i = 257; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], '\x5A') << "byte " << i;
}

// The longest name that is not cut: its text fills bytes 0 to 255, the terminator goes into byte
// 256, and byte 257 still has the marker. Together with the test above this pins the limit from
// both sides.
TEST_F(SettingsChannelTest, MidiNameOf256BytesFitsWithItsTerminator) {
    const std::string name(256, 'n');
    ASSERT_EQ(SetSource(KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE, T(name.c_str())), KAPLIB_RESULT_SUCCESS);
    std::array<char, 300> buffer;
    buffer.fill('\x5A');
    ASSERT_EQ(Get(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_SOURCE, P(KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE), buffer.data()),
              KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(std::string(buffer.data()), name);
    EXPECT_EQ(buffer[257], '\x5A');
}

// Only the terminator may be written. A getter that cleared the full 257 bytes would overrun this
// buffer of 8, which a host that expects a short answer might also use.
TEST_F(SettingsChannelTest, MidiNameNeverSetIsTheEmptyStringAndNothingMore) {
    std::array<char, 8> buffer;
    buffer.fill('\x5A');
    ASSERT_EQ(Get(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_SOURCE, P(KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE), buffer.data()),
              KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(buffer[1], '\x5A');
}

// ---------------------------------------------------------------------------
// Ten-key, keyboard and joypad

TEST_F(SettingsChannelTest, TenkeyEntriesRoundTrip) {
    // Each key gets its own value, 0x60 to 0x69, and reading starts after the last write. A value
    // stored under the wrong key, or overwritten by a later one, would then differ.
    for (int key = 0; key < 10; ++key)
        ASSERT_EQ(Set(KAPLIB_UI_CONFIG_TENKEY, key, 0x60 + key), KAPLIB_RESULT_SUCCESS);
    for (int key = 0; key < 10; ++key) EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_TENKEY, key), 0x60 + key) << key;
}

TEST_F(SettingsChannelTest, TenkeyEntry10ReadsZeroAndANullOutputFails) {
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_TENKEY, 10, 0x41), KAPLIB_RESULT_SUCCESS);  // ignored
    // The marker tells a written zero from an output that was left alone, which a variable
    // starting at 0 could not do.
    uint32_t value = 0xDEADBEEF;
    EXPECT_EQ(Get(KAPLIB_UI_CONFIG_TENKEY, 10, &value), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(value, 0u);  // written, not left alone
    value = 0xDEADBEEF;
    EXPECT_EQ(Get(KAPLIB_UI_CONFIG_TENKEY, -1, &value), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(value, 0u);
    // The null check does not depend on the key: entry 10 and the valid entry 0 both fail without
    // an output, although entry 10 succeeds with one.
    EXPECT_EQ(Get(KAPLIB_UI_CONFIG_TENKEY, 10, nullptr), KAPLIB_RESULT_FAILURE);
    EXPECT_EQ(Get(KAPLIB_UI_CONFIG_TENKEY, 0, nullptr), KAPLIB_RESULT_FAILURE);
    // The ignored write to entry 10 must not have landed in one of the ten real entries.
    for (int key = 0; key < 10; ++key) EXPECT_EQ(Config().Tenkey(key), 0u);
}

TEST_F(SettingsChannelTest, PackedControllerButtonRoundTrips) {
    // Controller 2 and button 11 share one argument, which leaves Arg3 for the value. Button 11 is
    // the last valid one, so this also tries the upper edge of the table.
    const intptr_t packed = Packed(2, 11);
    EXPECT_EQ(Set(KAPLIB_UI_CONFIG_KEYBOARD, KAPLIB_UI_KEYBOARD_ASSIGN_OPTION1, packed, 0x5A), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(Set(KAPLIB_UI_CONFIG_KEYBOARD, KAPLIB_UI_KEYBOARD_ASSIGN_OPTION2, packed, 0x10), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(Set(KAPLIB_UI_CONFIG_KEYBOARD, KAPLIB_UI_KEYBOARD_SUCC, packed, 3), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(GetInt3(KAPLIB_UI_CONFIG_KEYBOARD, KAPLIB_UI_KEYBOARD_ASSIGN_OPTION1, packed), 0x5A);
    EXPECT_EQ(GetInt3(KAPLIB_UI_CONFIG_KEYBOARD, KAPLIB_UI_KEYBOARD_ASSIGN_OPTION2, packed), 0x10);
    EXPECT_EQ(GetInt3(KAPLIB_UI_CONFIG_KEYBOARD, KAPLIB_UI_KEYBOARD_SUCC, packed), 1);

    // Exactly that controller and button.
    for (int pad = 0; pad < 4; ++pad) {
        for (int button = 0; button < 12; ++button) {
            // Of the 4 x 12 = 48 cells only this one may have changed. Looking through them all
            // catches a swapped or shifted index, which the round trip alone would hide if setter
            // and getter made the same mistake.
            const bool target = pad == 2 && button == 11;
            EXPECT_EQ(Config().KeyboardAssignOption1(pad, Button(button)), target ? 0x5Au : 0u);
            EXPECT_EQ(Config().KeyboardAssignOption2(pad, Button(button)), target ? 0x10u : 0u);
            EXPECT_EQ(Config().KeyboardSucc(pad, Button(button)), target);
        }
    }
}

// Controllers run from 0 to 3, so 4 is the first one outside. Setting it is no error for the host,
// but the value is dropped.
TEST_F(SettingsChannelTest, ControllerFourIsAcceptedChangesNothingAndReadsZero) {
    const intptr_t packed = Packed(4, 11);
    for (auto sub : {KAPLIB_UI_KEYBOARD_ASSIGN_OPTION1, KAPLIB_UI_KEYBOARD_ASSIGN_OPTION2, KAPLIB_UI_KEYBOARD_SUCC})
        EXPECT_EQ(Set(KAPLIB_UI_CONFIG_KEYBOARD, sub, packed, 0x41), KAPLIB_RESULT_SUCCESS);
    for (auto sub : {KAPLIB_UI_JOYPAD_ASSIGN_OPTION1, KAPLIB_UI_JOYPAD_ASSIGN_OPTION2, KAPLIB_UI_JOYPAD_SUCC})
        EXPECT_EQ(Set(KAPLIB_UI_CONFIG_JOYPAD, sub, packed, 0x41), KAPLIB_RESULT_SUCCESS);
    // The record is searched cell by cell because the channel's getter answers 0 for controller 4
    // in any case, and so could not reveal a value that went to another controller.
    for (int pad = 0; pad < 4; ++pad) {
        for (int button = 0; button < 12; ++button) {
            EXPECT_EQ(Config().KeyboardAssignOption1(pad, Button(button)), 0u);
            EXPECT_EQ(Config().KeyboardAssignOption2(pad, Button(button)), 0u);
            EXPECT_FALSE(Config().KeyboardSucc(pad, Button(button)));
            EXPECT_EQ(Config().JoypadAssignOption1(pad, Button(button)), 0u);
            EXPECT_EQ(Config().JoypadAssignOption2(pad, Button(button)), 0u);
            EXPECT_FALSE(Config().JoypadSucc(pad, Button(button)));
        }
    }
    // Also with something in range to read: the getter writes 0.
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_KEYBOARD, KAPLIB_UI_KEYBOARD_ASSIGN_OPTION1, Packed(0, 11), 0x41),
              KAPLIB_RESULT_SUCCESS);
    // Controller 0 now holds 0x41 for the same button. An index that wrapped from 4 round to 0
    // would return that value, so the 0 expected here proves a real range check.
    EXPECT_EQ(GetInt3(KAPLIB_UI_CONFIG_KEYBOARD, KAPLIB_UI_KEYBOARD_ASSIGN_OPTION1, packed), 0);
    EXPECT_EQ(GetInt3(KAPLIB_UI_CONFIG_KEYBOARD, KAPLIB_UI_KEYBOARD_SUCC, packed), 0);
    EXPECT_EQ(GetInt3(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_ASSIGN_OPTION2, packed), 0);
    // Button 12 is out of range too, and a half is never read as signed.
    EXPECT_EQ(GetInt3(KAPLIB_UI_CONFIG_KEYBOARD, KAPLIB_UI_KEYBOARD_ASSIGN_OPTION1, Packed(0, 12)), 0);
    // 0xFFFF counts as controller 65535 and is out of range. Taken as a signed half it would be
    // -1, which passes a check that only looks at the upper limit and then indexes in front of the
    // table.
    EXPECT_EQ(GetInt3(KAPLIB_UI_CONFIG_KEYBOARD, KAPLIB_UI_KEYBOARD_ASSIGN_OPTION1, Packed(0xFFFF, 11)), 0);
    EXPECT_EQ(Config().KeyboardAssignOption1(0, Button(11)), 0x41u);
}

TEST_F(SettingsChannelTest, JoypadItemsRoundTrip) {
    // The enable setting is a boolean, so 5 is read back as 1; the two settings after it are
    // numbers and keep the value they were given.
    EXPECT_EQ(Set(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_ENABLE, 5), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_ENABLE), 1);
    EXPECT_EQ(Set(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_NUM, 4), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_NUM), 4);
    EXPECT_EQ(Set(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_BUTTONS, 9), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_BUTTONS), 9);

    const intptr_t packed = Packed(3, 4);
    // Option2 -1 is "nothing assigned": stored and read back unchanged.
    EXPECT_EQ(Set(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_ASSIGN_OPTION1, packed, 1), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(Set(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_ASSIGN_OPTION2, packed, -1), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(Set(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_SUCC, packed, 2), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(GetInt3(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_ASSIGN_OPTION1, packed), 1);
    EXPECT_EQ(GetInt3(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_ASSIGN_OPTION2, packed), -1);
    EXPECT_EQ(GetInt3(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_SUCC, packed), 1);
    // The same 32 bits seen from both sides: the record holds them unsigned as 0xFFFFFFFF, the
    // host reads them as -1. Code that tests for the unassigned state has to use the matching
    // type.
    EXPECT_EQ(Config().JoypadAssignOption2(3, Button(4)), 0xFFFFFFFFu);
    // The keyboard side is a table of its own.
    EXPECT_EQ(Config().KeyboardAssignOption1(3, Button(4)), 0u);
}

// ---------------------------------------------------------------------------
// Misc

TEST_F(SettingsChannelTest, QuickSaveWithOneShowsBothMenusWhateverHideQuickSaveDid) {
    // Both items start hidden, so their being visible later can only come from the setting. The
    // hide flag is set first to show that it does not hold the menus back.
    EXPECT_FALSE(Main().QuickSaveMenuItem->Visible());
    EXPECT_FALSE(Main().QuickLoadMenuItem->Visible());
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_HIDE_QUICKSAVE, 1), KAPLIB_RESULT_SUCCESS);

    EXPECT_EQ(Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_QUICKSAVE, 1), KAPLIB_RESULT_SUCCESS);
    EXPECT_TRUE(Main().QuickSaveMenuItem->Visible());
    EXPECT_TRUE(Main().QuickLoadMenuItem->Visible());
    EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_QUICKSAVE), 1);

    EXPECT_EQ(Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_QUICKSAVE, 0), KAPLIB_RESULT_SUCCESS);
    EXPECT_FALSE(Main().QuickSaveMenuItem->Visible());
    EXPECT_FALSE(Main().QuickLoadMenuItem->Visible());
    EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_QUICKSAVE), 0);
}

TEST_F(SettingsChannelTest, HideQuickSaveSetsTheFlagWhateverArg2HoldsAndLeavesTheMenus) {
    // The 0 in Arg2 does not clear the flag: the call itself is the command, and its argument is
    // not used as a boolean.
    EXPECT_EQ(Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_HIDE_QUICKSAVE, 0), KAPLIB_RESULT_SUCCESS);
    EXPECT_TRUE(Config().HideQuickSave());
    EXPECT_FALSE(Main().QuickSaveMenuItem->Visible());

    // With the menus shown, they stay shown.
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_QUICKSAVE, 1), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_HIDE_QUICKSAVE, 1), KAPLIB_RESULT_SUCCESS);
    EXPECT_TRUE(Config().HideQuickSave());
    EXPECT_TRUE(Main().QuickSaveMenuItem->Visible());
    EXPECT_TRUE(Main().QuickLoadMenuItem->Visible());
    // The hide flag changes neither the menus nor the quick-save setting; it is only recorded for
    // others to look at.
    EXPECT_TRUE(Config().QuickSave());
}

TEST_F(SettingsChannelTest, MiscScalarsRoundTrip) {
    // One call and its answer: Value is what the host sets, Read what it gets back. They differ
    // where the setter limits the value or turns it into a boolean.
    struct Row {
        KAPLIB_UI_MISC Sub;
        intptr_t Value;
        int32_t Read;
    };
    // PNG values are limited to 9, so 12 gives 9, and JPEG values to 100. 0xFFFFFFFF becomes 100
    // and not a small number, so it is taken as a large unsigned value rather than as -1. Resize
    // is a boolean, 9 giving 1. Width accepts even -4. Where a sub-item appears twice, the second
    // value has to replace the first.
    const Row rows[] = {
        {KAPLIB_UI_MISC_SCREENCAPTURE_KEY, 0x17B, 0x17B},
        {KAPLIB_UI_MISC_SCREENCAPTURE_TYPE, KAPLIB_UI_GRP_TYPE_JPEG, KAPLIB_UI_GRP_TYPE_JPEG},
        {KAPLIB_UI_MISC_SCREENCAPTURE_TYPE, 7, 7},  // stored unchecked
        {KAPLIB_UI_MISC_SCREENCAPTURE_PNG, 5, 5},
        {KAPLIB_UI_MISC_SCREENCAPTURE_PNG, 12, 9},
        {KAPLIB_UI_MISC_SCREENCAPTURE_JPEG, 85, 85},
        {KAPLIB_UI_MISC_SCREENCAPTURE_JPEG, 0xFFFFFFFF, 100},
        {KAPLIB_UI_MISC_MOVIECAPTURE_KEY, 0x27A, 0x27A},
        {KAPLIB_UI_MISC_MOVIECAPTURE_RESIZE, 9, 1},
        {KAPLIB_UI_MISC_MOVIECAPTURE_RESIZE, 0, 0},
        {KAPLIB_UI_MISC_MOVIECAPTURE_WIDTH, 320, 320},
        {KAPLIB_UI_MISC_MOVIECAPTURE_WIDTH, -4, -4},
        {KAPLIB_UI_MISC_MOVIECAPTURE_HEIGHT, 240, 240},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "sub-item " << row.Sub << " value " << row.Value);
        EXPECT_EQ(Set(KAPLIB_UI_CONFIG_MISC, row.Sub, row.Value), KAPLIB_RESULT_SUCCESS);
        EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_MISC, row.Sub), row.Read);
    }
}

TEST_F(SettingsChannelTest, CapturePathsRoundTrip) {
    EXPECT_EQ(GetPath(KAPLIB_UI_MISC_SCREENCAPTURE_PATH), "");  // never set
    EXPECT_EQ(GetPath(KAPLIB_UI_MISC_MOVIECAPTURE_PATH), "");
    const std::string path = std::string("/home/") + kTestAnsi + "/shots";
    // Both paths are set before either is read, so that a setter which stored one in the other's
    // place would be caught.
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_SCREENCAPTURE_PATH, T(path.c_str())), KAPLIB_RESULT_SUCCESS);
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_MOVIECAPTURE_PATH, T("/movies")), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(Config().ScreenCapturePath(), std::string("/home/") + kTestUtf8 + "/shots");
    EXPECT_EQ(GetPath(KAPLIB_UI_MISC_SCREENCAPTURE_PATH), path);
    EXPECT_EQ(GetPath(KAPLIB_UI_MISC_MOVIECAPTURE_PATH), "/movies");
    // Null and empty are ignored.
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_MOVIECAPTURE_PATH, T("")), KAPLIB_RESULT_SUCCESS);
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_MOVIECAPTURE_PATH, 0), KAPLIB_RESULT_SUCCESS);
    // The earlier path survives both calls. An empty text therefore cannot be used to remove a
    // path once it is set.
    EXPECT_EQ(GetPath(KAPLIB_UI_MISC_MOVIECAPTURE_PATH), "/movies");
}

// A path is given whole or not at all. Unlike the MIDI name it is never cut, since a shortened
// path could name a different place; the host has to recognise the empty string, because the
// result code is success either way.
TEST_F(SettingsChannelTest, APathThatDoesNotFitGivesTheEmptyStringAndSuccess) {
    const std::string path = "/0123456789/abcdefg";  // 19 bytes and the terminator
    ASSERT_EQ(path.size() + 1, 20u);
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_SCREENCAPTURE_PATH, T(path.c_str())), KAPLIB_RESULT_SUCCESS);

    // The library is told size while the real buffer has 32 bytes, so a write past the stated end
    // lands in memory that can be checked.
    auto read = [&](uint32_t size) {
        std::array<char, 32> buffer;
        buffer.fill('\x5A');
        EXPECT_EQ(Get(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_SCREENCAPTURE_PATH, buffer.data(), P(uintptr_t{size})),
                  KAPLIB_RESULT_SUCCESS);
        return buffer;
    };
    auto small = read(10);
    EXPECT_EQ(small[0], '\0');
    // Not even the start of the path may be left behind the terminator.
    for (size_t i = 1; i < small.size(); ++i) EXPECT_EQ(small[i], '\x5A') << "byte " << i;

    // The size counts the terminator: 19 characters and one zero byte fit into 20 exactly.
    auto exact = read(20);
    EXPECT_EQ(std::string(exact.data()), path);
    EXPECT_EQ(exact[20], '\x5A');

    // 19 bytes would hold every character but not the terminator, so the path counts as not
    // fitting. A check that compared the size with the text length alone would fail here.
    auto shortByOne = read(19);
    EXPECT_EQ(shortByOne[0], '\0');
    EXPECT_EQ(shortByOne[1], '\x5A');

    // A zero-sized buffer receives nothing at all.
    auto none = read(0);
    // With size 0 there is no room for the terminator either, so the getter must look at the size
    // before it writes the empty string.
    for (size_t i = 0; i < none.size(); ++i) EXPECT_EQ(none[i], '\x5A') << "byte " << i;

    // The same rules hold for the movie path.
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_MOVIECAPTURE_PATH, T(path.c_str())), KAPLIB_RESULT_SUCCESS);
    std::array<char, 10> buffer;
    buffer.fill('\x5A');
    EXPECT_EQ(Get(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_MOVIECAPTURE_PATH, buffer.data(), P(10)),
              KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(buffer[0], '\0');
    EXPECT_EQ(buffer[1], '\x5A');
}

TEST_F(SettingsChannelTest, PrintScreenWithoutASettingsDialogDoesNothing) {
    EXPECT_EQ(Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_PRINTSCREEN, 1, 1), KAPLIB_RESULT_SUCCESS);
    // The call succeeds, yet neither capture key is assigned by it; both codes are still 0, as in
    // a new record.
    EXPECT_EQ(Config().ScreenCaptureKeyCode(), 0u);
    EXPECT_EQ(Config().MovieCaptureKeyCode(), 0u);
    EXPECT_TRUE(host.events.empty());
}

// ---------------------------------------------------------------------------
// System, graphics, save-file list

TEST_F(SettingsChannelTest, SystemAndGraphicsRoundTrip) {
    for (auto sub : {KAPLIB_UI_SYSTEM_BACKGROUND_RUN, KAPLIB_UI_SYSTEM_RESET_FD_SELECT}) {
        // Reading 0 first shows that the settings start out off, so the 1 below comes from the
        // call. The 2 that is set comes back as 1, since both are booleans.
        EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_SYSTEM, sub), 0);
        EXPECT_EQ(Set(KAPLIB_UI_CONFIG_SYSTEM, sub, 2), KAPLIB_RESULT_SUCCESS);
        EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_SYSTEM, sub), 1);
    }
    EXPECT_TRUE(Config().BackgroundRun());
    EXPECT_TRUE(Config().ResetFDSelect());

    static const char* const modes[] = {"640x480", "800x600", nullptr};
    EXPECT_EQ(Set(KAPLIB_UI_CONFIG_GRAPHICS, KAPLIB_UI_GRAPHICS_FULLSCREEN_MODE_LIST, T(modes)),
              KAPLIB_RESULT_SUCCESS);
    ASSERT_TRUE(Config().FullScreenModeList());
    EXPECT_EQ(*Config().FullScreenModeList(), (std::vector<std::string>{"640x480", "800x600"}));
    // The mode is an index, stored without a range check.
    EXPECT_EQ(Set(KAPLIB_UI_CONFIG_GRAPHICS, KAPLIB_UI_GRAPHICS_FULLSCREEN_MODE, 5), KAPLIB_RESULT_SUCCESS);
    // Only two modes were published, so index 5 names none of them and is kept all the same. Code
    // that looks the mode up in the list has to check the index itself.
    EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_GRAPHICS, KAPLIB_UI_GRAPHICS_FULLSCREEN_MODE), 5);
    EXPECT_EQ(Set(KAPLIB_UI_CONFIG_GRAPHICS, KAPLIB_UI_GRAPHICS_DIRECTDRAW_SYSTEM_MEMORY, 1), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_GRAPHICS, KAPLIB_UI_GRAPHICS_DIRECTDRAW_SYSTEM_MEMORY), 1);
}

TEST_F(SettingsChannelTest, SaveFileListIsPublishedRowByRow) {
    // Row 2 is sent before row 1 on purpose: the list keeps the order of arrival and does not sort
    // by number.
    static const char* const row2[] = {"2", "B", "2024/01/02", "B", "second", nullptr};
    // A row may end early. Its missing texts are absent in the record, which is not the same as
    // empty, so they must be tested before use.
    static const char* const row1[] = {"1", "A", nullptr};
    EXPECT_EQ(Set(KAPLIB_UI_CONFIG_SAVEFILEMANAGER, KAPLIB_UI_SAVEFILE_CLEAR_LIST), KAPLIB_RESULT_SUCCESS);
    EXPECT_TRUE(Config().SaveFileManagerList().empty());
    EXPECT_EQ(Config().SelectSaveFile(), 0xFFFFFFFFu);
    EXPECT_EQ(Set(KAPLIB_UI_CONFIG_SAVEFILEMANAGER, KAPLIB_UI_SAVEFILE_ADD_LIST, T(row2)), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(Set(KAPLIB_UI_CONFIG_SAVEFILEMANAGER, KAPLIB_UI_SAVEFILE_ADD_LIST, T(row1)), KAPLIB_RESULT_SUCCESS);
    // The value is stored as given. It matches the first text of a row and is not a position: the
    // row "2" stands at index 0 here.
    EXPECT_EQ(Set(KAPLIB_UI_CONFIG_SAVEFILEMANAGER, KAPLIB_UI_SAVEFILE_SET, 2), KAPLIB_RESULT_SUCCESS);

    auto& list = Config().SaveFileManagerList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0][0], "2");
    EXPECT_EQ(list[0][4], "second");
    EXPECT_EQ(list[1][0], "1");
    EXPECT_EQ(list[1][1], "A");
    EXPECT_FALSE(list[1][2]);
    EXPECT_EQ(Config().SelectSaveFile(), 2u);
}

TEST_F(SettingsChannelTest, AddingANullRowSucceedsAndAddsNothing) {
    // A null list means there is nothing to add, and must not leave an empty row behind.
    EXPECT_EQ(Set(KAPLIB_UI_CONFIG_SAVEFILEMANAGER, KAPLIB_UI_SAVEFILE_ADD_LIST, 0), KAPLIB_RESULT_SUCCESS);
    EXPECT_TRUE(Config().SaveFileManagerList().empty());
}

TEST_F(SettingsChannelTest, DisableHidesTheSaveFileManagerItem) {
    // The item is shown first, because a check on an item that was already hidden would prove
    // nothing.
    Main().SaveFileManagerMenuItem->Visible(true);
    EXPECT_EQ(Set(KAPLIB_UI_CONFIG_SAVEFILEMANAGER, KAPLIB_UI_SAVEFILE_DISABLE), KAPLIB_RESULT_SUCCESS);
    EXPECT_FALSE(Main().SaveFileManagerMenuItem->Visible());
}

// ---------------------------------------------------------------------------
// Common rules

TEST_F(SettingsChannelTest, ScalarResultsAre32BitsWide) {
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_VOLUME, -2), KAPLIB_RESULT_SUCCESS);
    // Byte 0 guards the front, bytes 1 to 4 receive the value, and bytes 5 to 8 are where the
    // upper half of a 64-bit write would land. With -2 that half would be 0xFF bytes, which differ
    // from the marker.
    std::array<unsigned char, 9> buffer;
    buffer.fill(0x5A);
    // Also into an unaligned place.
    ASSERT_EQ(Get(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_VOLUME, buffer.data() + 1), KAPLIB_RESULT_SUCCESS);
    int32_t value = 0;
    // The value is copied out because its address is odd, and reading an int32_t through such a
    // pointer is not allowed.
    std::memcpy(&value, buffer.data() + 1, sizeof value);
    EXPECT_EQ(value, -2);
    EXPECT_EQ(buffer[0], 0x5A);
    for (size_t i = 5; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], 0x5A) << "byte " << i;

    buffer.fill(0x5A);
    ASSERT_EQ(Get(KAPLIB_UI_CONFIG_SYSTEM, KAPLIB_UI_SYSTEM_BACKGROUND_RUN, buffer.data()), KAPLIB_RESULT_SUCCESS);
    // A boolean also fills four bytes, not one: bytes 0 to 3 are zero and byte 4 is untouched. A
    // host that reads it into a 32-bit variable gets no leftover bytes.
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(buffer[3], 0);
    EXPECT_EQ(buffer[4], 0x5A);
}

TEST_F(SettingsChannelTest, NoSettingSendsAnEvent) {
    static const char* const list[] = {"A", nullptr};
    static const char* const row[] = {"1", nullptr};
    // The results are left unchecked from here on, because only the host's list of events matters.
    // A new setting belongs in this sequence too.
    Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_QUALITY, 1);
    Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_VOLUME, 10);
    Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_FDDSEEK, 1);
    for (auto selector : {KAPLIB_UI_SOUND_SOURCE_BEEP, KAPLIB_UI_SOUND_SOURCE_FM, KAPLIB_UI_SOUND_SOURCE_MIDI})
        SetSource(selector, 0);
    SetSource(KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE_LIST, T(list));
    SetSource(KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE, T("A"));
    SetSource(KAPLIB_UI_SOUND_SOURCE_DISABLE_BEEP, 0);
    Set(KAPLIB_UI_CONFIG_TENKEY, 1, 0x61);
    Set(KAPLIB_UI_CONFIG_KEYBOARD, KAPLIB_UI_KEYBOARD_ASSIGN_OPTION1, Packed(0, 0), 0x26);
    Set(KAPLIB_UI_CONFIG_JOYPAD, KAPLIB_UI_JOYPAD_ENABLE, 1);
    // The loop relies on the misc codes being consecutive from the first name to the last, and so
    // reaches the sub-items in between without listing them.
    for (int sub = KAPLIB_UI_MISC_QUICKSAVE; sub <= KAPLIB_UI_MISC_HIDE_QUICKSAVE; ++sub) {
        // These two take a pointer to text. The plain 1 that suits the others would be followed as
        // an address.
        const bool path = sub == KAPLIB_UI_MISC_SCREENCAPTURE_PATH || sub == KAPLIB_UI_MISC_MOVIECAPTURE_PATH;
        Set(KAPLIB_UI_CONFIG_MISC, sub, path ? T("/p") : 1);
    }
    Set(KAPLIB_UI_CONFIG_SYSTEM, KAPLIB_UI_SYSTEM_BACKGROUND_RUN, 1);
    Set(KAPLIB_UI_CONFIG_GRAPHICS, KAPLIB_UI_GRAPHICS_FULLSCREEN_MODE_LIST, T(list));
    Set(KAPLIB_UI_CONFIG_SAVEFILEMANAGER, KAPLIB_UI_SAVEFILE_CLEAR_LIST);
    Set(KAPLIB_UI_CONFIG_SAVEFILEMANAGER, KAPLIB_UI_SAVEFILE_ADD_LIST, T(row));
    Set(KAPLIB_UI_CONFIG_SAVEFILEMANAGER, KAPLIB_UI_SAVEFILE_SET, 1);
    Set(KAPLIB_UI_CONFIG_SAVEFILEMANAGER, KAPLIB_UI_SAVEFILE_DISABLE);
    EXPECT_TRUE(host.events.empty());
}

TEST_F(SettingsChannelTest, ANewRecordAfterTermAndInitHoldsTheDefaults) {
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_VOLUME, 12), KAPLIB_RESULT_SUCCESS);
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_TENKEY, 0, 0x30), KAPLIB_RESULT_SUCCESS);
    // The changed volume and key do not outlive the shutdown: Init starts with a new record, so a
    // host has to send its settings again.
    KAPUI_Term();
    ASSERT_EQ(KAPUI_Init(), KAPLIB_RESULT_SUCCESS);
    EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_VOLUME), 100);
    EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_TENKEY, 0), 0);
}

// ---------------------------------------------------------------------------
// Text at the boundary

TEST_F(SettingsChannelTest, TextThatIsNotValidCodePage932StillConverts) {
    // Bad text is no error at the boundary. What cannot be converted becomes '?' in the record,
    // and since '?' is an ordinary character it comes back as '?'; the original byte is lost.
    // Reading a text back may thus give other bytes than were set.
    struct Row {
        const char* Ansi;
        const char* Stored;  // UTF-8 in the record
        const char* ReadBack;
    };
    const Row rows[] = {
        {"ab\x82", "ab?", "ab?"},          // a lead byte without its trail byte
        {"\x85\x40x", "?x", "?x"},         // a double-byte code the code page does not assign
        {"\xA0z", "?z", "?z"},             // a single byte it does not assign
        {"\xFD\xFE\xFF", "???", "???"},    // neither
        {"\xED\x40", "\xE7\xBA\x8A", "\xFA\x5C"},  // an NEC-selected duplicate comes back in its IBM form
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Stored);
        ASSERT_EQ(Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_SCREENCAPTURE_PATH, T(row.Ansi)), KAPLIB_RESULT_SUCCESS);
        EXPECT_EQ(Config().ScreenCapturePath(), row.Stored);
        EXPECT_EQ(GetPath(KAPLIB_UI_MISC_SCREENCAPTURE_PATH), row.ReadBack);
        // The MIDI name takes a different way through the channel than the path, so the same texts
        // are sent through it to show that both follow one conversion.
        ASSERT_EQ(SetSource(KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE, T(row.Ansi)), KAPLIB_RESULT_SUCCESS);
        EXPECT_EQ(GetMidiName(), row.ReadBack);
    }
}

TEST(ChannelTextTest, EncodingReplacesWhatTheCodePageLacksWithItsDefaultCharacter) {
    EXPECT_EQ(win32::EncodeAnsi(kTestUtf8), kTestAnsi);
    EXPECT_EQ(win32::EncodeAnsi("caf\xC3\xA9"), "caf?");                // é
    EXPECT_EQ(win32::EncodeAnsi("\xF0\x9F\x98\x80!"), "?!");             // an emoji, one '?' for it
    EXPECT_EQ(win32::EncodeAnsi("\xE3\x80\x9C"), "?");                   // U+301C, which Windows does not map
    EXPECT_EQ(win32::EncodeAnsi("\xEF\xBD\x9E"), "\x81\x60");            // U+FF5E, which it does
    EXPECT_EQ(win32::EncodeAnsi("\xEF\xBD\xB1"), "\xB1");                // half-width katakana
    // The literal is split because 'b' is a hexadecimal digit and would otherwise be read as part
    // of the escape.
    EXPECT_EQ(win32::EncodeAnsi("a\xFF" "b"), "a?b");                    // not UTF-8 at all
    EXPECT_EQ(win32::EncodeAnsi("\xE3\x83"), "??");                      // cut short
    EXPECT_EQ(win32::EncodeAnsi(""), "");
}

// The library converts with the host kit: a host that converts with it
// gives and reads the texts the library holds.
TEST_F(SettingsChannelTest, TextConvertsAsTheHostKitConverts) {
    // Encoding and decoding have separate tables because one is not always the reverse of the
    // other: bytes ED 40 decode to a character that encodes as FA 5C.
    for (const Cp932Case& c : kCp932Encodings) EXPECT_EQ(win32::EncodeAnsi(c.utf8), c.cp932) << c.what;
    for (const Cp932Case& c : kCp932Decodings) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(win32::DecodeAnsi(c.cp932), c.utf8);
        // The setter ignores an empty path, so the record would still hold the text of the case
        // before and the comparison would fail.
        if (*c.cp932 == '\0') continue;  // an empty path has a rule of its own
        ASSERT_EQ(Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_MOVIECAPTURE_PATH, T(c.cp932)), KAPLIB_RESULT_SUCCESS);
        EXPECT_EQ(Config().MovieCapturePath(), c.utf8);
    }
}

TEST(ChannelTextTest, DecodingNeverFails) {
    EXPECT_EQ(win32::DecodeAnsi(kTestAnsi), kTestUtf8);
    // A null pointer decodes to an empty text, so callers need no check of their own before
    // converting.
    EXPECT_EQ(win32::DecodeAnsi(nullptr), "");
    EXPECT_EQ(win32::DecodeAnsi("\x82"), "?");
    EXPECT_EQ(win32::DecodeAnsi("\xB1"), "\xEF\xBD\xB1");
    // Every single byte and every pair decodes to something without a crash.
    for (int first = 1; first < 256; ++first) {
        // The second byte is tried at the edges of the trail-byte ranges, 0x40 to 0x7E and 0x80 to
        // 0xFC: 0x7F falls in the gap and 0xFF lies beyond. A 0 ends the text after the first
        // byte, which covers the single bytes.
        for (int second : {0, 0x40, 0x7F, 0x80, 0xFC, 0xFF}) {
            const char text[3] = {static_cast<char>(first), static_cast<char>(second), 0};
            EXPECT_FALSE(win32::DecodeAnsi(text).empty());
        }
    }
}

}  // namespace
