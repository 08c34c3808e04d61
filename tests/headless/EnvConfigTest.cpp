/*
 * Exercises the EnvConfig settings record on its own: the values it starts with, what each setter
 * accepts, and what the getters then return. Most tests set values through an accessor and read
 * them back through its counterpart. Tables of accessor pairs let one loop check many properties,
 * so crossed storage shows up as a wrong value elsewhere. Three kinds of input recur: numbers
 * outside their range, null or empty texts, and texts in code page 932 that must come back as
 * UTF-8. The save list has its own rules for rows, numbers and comments, and the last test fixes
 * which values Init puts back and which it leaves alone.
 */
#include "settings/EnvConfig.h"

#include <gtest/gtest.h>

#include "LibraryTest.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using Text = std::optional<std::string>;
using TextList = std::optional<std::vector<std::string>>;

// "ゲーム" in code page 932, as a host hands it over.
constexpr const char* kGameAnsi = "\x83\x51\x81\x5B\x83\x80";
// Getters are compared with this text, so a setter that stored the host's bytes undecoded would
// fail: the six bytes above become nine in UTF-8.
constexpr const char* kGameUtf8 = "ゲーム";

// Copies a row into a vector, so that it can be compared with a literal list in which std::nullopt
// marks an absent text.
std::vector<Text> Row(const EnvConfig::SaveFileRow& row) { return {row.begin(), row.end()}; }

// Collects the fifth text of each row, the one SaveFileComment writes. An absent comment stays
// std::nullopt, which keeps it distinct from an empty one.
std::vector<Text> Comments(EnvConfig& config) {
    std::vector<Text> comments;
    for (const auto& row : config.SaveFileManagerList()) comments.push_back(row[4]);
    return comments;
}

TEST(EnvConfigTest, NewRecordHoldsDefaults) {
    EnvConfig config;
    // Title and the other texts and lists are optionals, so EXPECT_FALSE here asks for absence. A
    // present but empty string would fail.
    EXPECT_FALSE(config.Title());
    EXPECT_FALSE(config.BackgroundRun());
    EXPECT_FALSE(config.ResetFDSelect());
    EXPECT_FALSE(config.FullScreenModeList());
    EXPECT_EQ(config.FullScreenMode(), 0);
    EXPECT_FALSE(config.DirectDrawSystemMemory());
    EXPECT_EQ(config.SoundQuality(), KAPLIB_UI_SOUND_QUALITY_HIGH);
    EXPECT_EQ(config.SoundVolume(), 100);
    EXPECT_FALSE(config.DisableSoundSourceBeep());
    EXPECT_TRUE(config.SoundSourceBeep());
    EXPECT_TRUE(config.SoundSourceFM());
    EXPECT_TRUE(config.SoundSourceMidi());
    EXPECT_FALSE(config.SoundSourceMidiDeviceNameList());
    EXPECT_FALSE(config.SoundSourceMidiDeviceName());
    EXPECT_FALSE(config.SoundFddSeek());
    for (int key = 0; key < 10; ++key) EXPECT_EQ(config.Tenkey(key), 0u) << key;
    for (int pad = 0; pad < 4; ++pad) {
        for (int button = 0; button < 12; ++button) {
            SCOPED_TRACE(testing::Message() << "controller " << pad << " button " << button);
            EXPECT_EQ(config.KeyboardAssignOption1(pad, Button(button)), 0u);
            EXPECT_EQ(config.KeyboardAssignOption2(pad, Button(button)), 0u);
            EXPECT_FALSE(config.KeyboardSucc(pad, Button(button)));
            EXPECT_EQ(config.JoypadAssignOption1(pad, Button(button)), 0u);
            EXPECT_EQ(config.JoypadAssignOption2(pad, Button(button)), 0u);
            EXPECT_FALSE(config.JoypadSucc(pad, Button(button)));
        }
    }
    EXPECT_FALSE(config.Joypad());
    EXPECT_EQ(config.JoypadNum(), 1);
    EXPECT_EQ(config.JoypadButtons(), 2);
    EXPECT_FALSE(config.HideQuickSave());
    EXPECT_FALSE(config.QuickSave());
    EXPECT_EQ(config.ScreenCaptureKeyCode(), 0u);
    EXPECT_EQ(config.ScreenCaptureFileType(), KAPLIB_UI_GRP_TYPE_BMP);
    EXPECT_EQ(config.ScreenCapturePngOption(), 0u);
    EXPECT_EQ(config.ScreenCaptureJpegOption(), 0u);
    EXPECT_FALSE(config.ScreenCapturePath());
    EXPECT_FALSE(config.MovieCaptureResize());
    EXPECT_EQ(config.MovieCaptureWidth(), 0);
    EXPECT_EQ(config.MovieCaptureHeight(), 0);
    EXPECT_EQ(config.MovieCaptureKeyCode(), 0u);
    EXPECT_FALSE(config.MovieCapturePath());
    EXPECT_TRUE(config.SaveFileManagerList().empty());
    // A new record selects 0, whereas clearing the save list leaves 0xFFFFFFFF, so the two states
    // can be told apart.
    EXPECT_EQ(config.SelectSaveFile(), 0u);
}

// Every scalar accessor pair, with a value other than its default.
struct ScalarCase {
    const char* name;
    // Writes one fixed value; the case is only useful if that value differs from the default, or a
    // setter that does nothing would pass.
    std::function<void(EnvConfig&)> set;
    // Widens the result to long long so that flags, enums, signed and unsigned values can share
    // one table and one comparison. An unsigned 0xFFFFFFFE stays positive this way.
    std::function<long long(const EnvConfig&)> get;
    // What the getter must return after set, which need not be the argument:
    // SetSoundSourceBeep(false) is read through DisableSoundSourceBeep and so gives 1.
    long long stored;
};

// Returns the same static vector on every call. The test below recognises its target by address,
// which would stop working if each call built a new vector.
const std::vector<ScalarCase>& Scalars() {
    // Values such as a volume of 250, -1 joypad buttons or a height of -240 must come back
    // unchanged: the record does not limit these, unlike the PNG and JPEG options.
    static const std::vector<ScalarCase> cases = {
        {"BackgroundRun", [](EnvConfig& c) { c.BackgroundRun(true); }, [](const EnvConfig& c) -> long long { return c.BackgroundRun(); }, 1},
        {"ResetFDSelect", [](EnvConfig& c) { c.ResetFDSelect(true); }, [](const EnvConfig& c) -> long long { return c.ResetFDSelect(); }, 1},
        {"FullScreenMode", [](EnvConfig& c) { c.FullScreenMode(-7); }, [](const EnvConfig& c) -> long long { return c.FullScreenMode(); }, -7},
        {"DirectDrawSystemMemory", [](EnvConfig& c) { c.DirectDrawSystemMemory(true); }, [](const EnvConfig& c) -> long long { return c.DirectDrawSystemMemory(); }, 1},
        {"SoundQuality", [](EnvConfig& c) { c.SoundQuality(KAPLIB_UI_SOUND_QUALITY_LOW); }, [](const EnvConfig& c) -> long long { return c.SoundQuality(); }, 1},
        {"SoundVolume", [](EnvConfig& c) { c.SoundVolume(250); }, [](const EnvConfig& c) -> long long { return c.SoundVolume(); }, 250},
        {"SetSoundSourceBeep", [](EnvConfig& c) { c.SetSoundSourceBeep(false); }, [](const EnvConfig& c) -> long long { return c.DisableSoundSourceBeep(); }, 1},
        {"SoundSourceBeep", [](EnvConfig& c) { c.SoundSourceBeep(false); }, [](const EnvConfig& c) -> long long { return c.SoundSourceBeep(); }, 0},
        {"SoundSourceFM", [](EnvConfig& c) { c.SoundSourceFM(false); }, [](const EnvConfig& c) -> long long { return c.SoundSourceFM(); }, 0},
        {"SoundSourceMidi", [](EnvConfig& c) { c.SoundSourceMidi(false); }, [](const EnvConfig& c) -> long long { return c.SoundSourceMidi(); }, 0},
        {"SoundFddSeek", [](EnvConfig& c) { c.SoundFddSeek(true); }, [](const EnvConfig& c) -> long long { return c.SoundFddSeek(); }, 1},
        {"Joypad", [](EnvConfig& c) { c.Joypad(true); }, [](const EnvConfig& c) -> long long { return c.Joypad(); }, 1},
        {"JoypadNum", [](EnvConfig& c) { c.JoypadNum(9); }, [](const EnvConfig& c) -> long long { return c.JoypadNum(); }, 9},
        {"JoypadButtons", [](EnvConfig& c) { c.JoypadButtons(-1); }, [](const EnvConfig& c) -> long long { return c.JoypadButtons(); }, -1},
        {"HideQuickSave", [](EnvConfig& c) { c.HideQuickSave(true); }, [](const EnvConfig& c) -> long long { return c.HideQuickSave(); }, 1},
        {"QuickSave", [](EnvConfig& c) { c.QuickSave(true); }, [](const EnvConfig& c) -> long long { return c.QuickSave(); }, 1},
        {"ScreenCaptureKeyCode", [](EnvConfig& c) { c.ScreenCaptureKeyCode(0x753); }, [](const EnvConfig& c) -> long long { return c.ScreenCaptureKeyCode(); }, 0x753},
        {"ScreenCaptureFileType", [](EnvConfig& c) { c.ScreenCaptureFileType(KAPLIB_UI_GRP_TYPE_JPEG); }, [](const EnvConfig& c) -> long long { return c.ScreenCaptureFileType(); }, 2},
        {"ScreenCapturePngOption", [](EnvConfig& c) { c.ScreenCapturePngOption(6); }, [](const EnvConfig& c) -> long long { return c.ScreenCapturePngOption(); }, 6},
        {"ScreenCaptureJpegOption", [](EnvConfig& c) { c.ScreenCaptureJpegOption(85); }, [](const EnvConfig& c) -> long long { return c.ScreenCaptureJpegOption(); }, 85},
        {"MovieCaptureResize", [](EnvConfig& c) { c.MovieCaptureResize(true); }, [](const EnvConfig& c) -> long long { return c.MovieCaptureResize(); }, 1},
        {"MovieCaptureWidth", [](EnvConfig& c) { c.MovieCaptureWidth(320); }, [](const EnvConfig& c) -> long long { return c.MovieCaptureWidth(); }, 320},
        {"MovieCaptureHeight", [](EnvConfig& c) { c.MovieCaptureHeight(-240); }, [](const EnvConfig& c) -> long long { return c.MovieCaptureHeight(); }, -240},
        {"MovieCaptureKeyCode", [](EnvConfig& c) { c.MovieCaptureKeyCode(0x477); }, [](const EnvConfig& c) -> long long { return c.MovieCaptureKeyCode(); }, 0x477},
        {"SelectSaveFile", [](EnvConfig& c) { c.SelectSaveFile(0xFFFFFFFEul); }, [](const EnvConfig& c) -> long long { return c.SelectSaveFile(); }, 0xFFFFFFFE},
    };
    return cases;
}

// Runs each setter on a fresh record and then reads every scalar in the table, so a setter that
// also touches a neighbour's value is caught. A new scalar accessor is covered once it has an
// entry in Scalars().
TEST(EnvConfigTest, EachScalarSetterChangesOnlyItsOwnValue) {
    for (const auto& target : Scalars()) {
        SCOPED_TRACE(target.name);
        EnvConfig config;
        std::vector<long long> before;
        // The snapshot comes from the getters rather than from a second list of defaults, so this
        // test keeps working if a default changes to another value that no case stores.
        for (const auto& scalar : Scalars()) before.push_back(scalar.get(config));
        target.set(config);
        for (size_t i = 0; i < Scalars().size(); ++i) {
            const auto& scalar = Scalars()[i];
            // With SoundVolume as the target, the SoundVolume getter must give 250 and the other
            // getters must repeat their snapshot.
            EXPECT_EQ(scalar.get(config), &scalar == &target ? target.stored : before[i]) << scalar.name;
        }
    }
}

// A value that is not one of the enum's is dropped and the previous quality stays. The test first
// stores NONE and later MIDDLE, not the default HIGH, so falling back to the default would fail
// too.
TEST(EnvConfigTest, SoundQualityOutsideItsValuesIsIgnored) {
    EnvConfig config;
    config.SoundQuality(KAPLIB_UI_SOUND_QUALITY_NONE);
    config.SoundQuality(static_cast<KAPLIB_UI_SOUND_QUALITY_VALUE>(4));
    EXPECT_EQ(config.SoundQuality(), KAPLIB_UI_SOUND_QUALITY_NONE);
    config.SoundQuality(KAPLIB_UI_SOUND_QUALITY_MIDDLE);
    config.SoundQuality(static_cast<KAPLIB_UI_SOUND_QUALITY_VALUE>(-1));
    EXPECT_EQ(config.SoundQuality(), KAPLIB_UI_SOUND_QUALITY_MIDDLE);
}

// Whether the beep is offered and whether it is switched on are two separate flags. Withdrawing
// the offer leaves SoundSourceBeep true, and the getter for the offer has the opposite sense of
// its setter.
TEST(EnvConfigTest, SetSoundSourceBeepControlsOnlyWhetherBeepIsOffered) {
    EnvConfig config;
    config.SetSoundSourceBeep(false);
    EXPECT_TRUE(config.DisableSoundSourceBeep());
    EXPECT_TRUE(config.SoundSourceBeep());
    config.SetSoundSourceBeep(true);
    EXPECT_FALSE(config.DisableSoundSourceBeep());
}

// The PNG option stops at 9 and the JPEG option at 100; larger values are cut down rather than
// ignored. The same input goes to both setters, so 12 becomes 9 for PNG and stays 12 for JPEG.
TEST(EnvConfigTest, CaptureOptionsAreClampedToTheirMaximum) {
    struct Case {
        unsigned long given;
        unsigned long png;
        unsigned long jpeg;
    };
    // Values on and just past a limit show where clamping starts. 0xFFFFFFFF must end at the
    // maximum, so it may not be treated as -1 on the way.
    for (const Case& c : {Case{0, 0, 0}, Case{9, 9, 9}, Case{12, 9, 12}, Case{100, 9, 100}, Case{101, 9, 100},
                          Case{0xFFFFFFFFul, 9, 100}}) {
        SCOPED_TRACE(c.given);
        EnvConfig config;
        config.ScreenCapturePngOption(c.given);
        config.ScreenCaptureJpegOption(c.given);
        EXPECT_EQ(config.ScreenCapturePngOption(), c.png);
        EXPECT_EQ(config.ScreenCaptureJpegOption(), c.jpeg);
    }
}

// An empty title replaces the old one and is stored as a present, empty string. This differs from
// the device name and the capture paths, which an empty text leaves as they were.
TEST(EnvConfigTest, TitleIsDecodedAndMayBeEmpty) {
    EnvConfig config;
    config.Title(kGameAnsi);
    EXPECT_EQ(config.Title(), kGameUtf8);
    config.Title("");
    // Compared with std::string() and not with absence: an optional without a value would not be
    // equal to it.
    EXPECT_EQ(config.Title(), std::string());
}

// The texts that a null or empty value never clears.
struct TextCase {
    const char* name;
    // Setter and getter share one name, so the types of these two members are what selects the
    // right overload in the table.
    void (EnvConfig::*set)(const char*);
    const Text& (EnvConfig::*get)() const;
};

constexpr TextCase kKeptTexts[] = {
    {"SoundSourceMidiDeviceName", &EnvConfig::SoundSourceMidiDeviceName, &EnvConfig::SoundSourceMidiDeviceName},
    {"ScreenCapturePath", &EnvConfig::ScreenCapturePath, &EnvConfig::ScreenCapturePath},
    {"MovieCapturePath", &EnvConfig::MovieCapturePath, &EnvConfig::MovieCapturePath},
};

// Checks the rule from both starting points: an absent text stays absent after an empty one, and a
// stored text survives both an empty string and a null pointer.
TEST(EnvConfigTest, NullOrEmptyTextKeepsDeviceNameAndPaths) {
    for (const TextCase& text : kKeptTexts) {
        SCOPED_TRACE(text.name);
        EnvConfig config;
        (config.*text.set)("");
        EXPECT_FALSE((config.*text.get)());
        (config.*text.set)(kGameAnsi);
        EXPECT_EQ((config.*text.get)(), kGameUtf8);
        (config.*text.set)("");
        (config.*text.set)(nullptr);
        EXPECT_EQ((config.*text.get)(), kGameUtf8);
    }
}

// The list counterpart of TextCase. The setter takes an array of C strings that ends with a null
// pointer, and the getter returns an optional that is absent until a list has been accepted.
struct ListCase {
    const char* name;
    void (EnvConfig::*set)(const char**);
    const TextList& (EnvConfig::*get)() const;
};

constexpr ListCase kLists[] = {
    {"FullScreenModeList", &EnvConfig::FullScreenModeList, &EnvConfig::FullScreenModeList},
    {"SoundSourceMidiDeviceNameList", &EnvConfig::SoundSourceMidiDeviceNameList,
     &EnvConfig::SoundSourceMidiDeviceNameList},
};

// Storing a second list discards the first instead of appending to it, and an empty entry ends a
// list just as null does: from "C", "", "D" only "C" remains.
TEST(EnvConfigTest, ListIsReplacedUpToItsFirstNullOrEmptyEntry) {
    for (const ListCase& list : kLists) {
        SCOPED_TRACE(list.name);
        EnvConfig config;
        const char* first[] = {"A", kGameAnsi, nullptr};
        (config.*list.set)(first);
        EXPECT_EQ((config.*list.get)(), (std::vector<std::string>{"A", kGameUtf8}));
        const char* second[] = {"C", "", "D", nullptr};
        (config.*list.set)(second);
        EXPECT_EQ((config.*list.get)(), std::vector<std::string>{"C"});
    }
}

// A null array, or one whose first entry is null or empty, is ignored as a whole. It creates no
// empty list and does not clear a stored one, and the "X" behind the bad entry is not picked up.
TEST(EnvConfigTest, ListWithoutFirstEntryChangesNothing) {
    const char* nullFirst[] = {nullptr, "X", nullptr};
    const char* emptyFirst[] = {"", "X", nullptr};
    for (const ListCase& list : kLists) {
        // The cast gives the null pointer the same type as the two decayed arrays; with a bare
        // nullptr the element type of the braced list could not be deduced.
        for (const char** ignored : {static_cast<const char**>(nullptr), nullFirst, emptyFirst}) {
            SCOPED_TRACE(list.name);
            EnvConfig config;
            (config.*list.set)(ignored);
            EXPECT_FALSE((config.*list.get)());
            const char* kept[] = {"K", nullptr};
            (config.*list.set)(kept);
            (config.*list.set)(ignored);
            EXPECT_EQ((config.*list.get)(), std::vector<std::string>{"K"});
        }
    }
}

// Keys run from 0 to 9. Outside that range a write is dropped and a read gives 0.
TEST(EnvConfigTest, TenkeyIgnoresIndexesOutsideTheKeys) {
    EnvConfig config;
    // The keys hold 0x60 to 0x69, so a stray 0x41 from the writes below would be visible in
    // whichever key it hit.
    for (int key = 0; key < 10; ++key) config.Tenkey(key, 0x60ul + key);
    for (int outside : {-1, 10, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(outside);
        config.Tenkey(outside, 0x41);
        EXPECT_EQ(config.Tenkey(outside), 0u);
    }
    for (int key = 0; key < 10; ++key) EXPECT_EQ(config.Tenkey(key), 0x60ul + key) << key;
}

// The six accessor pairs of the controller-by-button tables.
struct PadCase {
    const char* name;
    // Takes a number for the flag tables too; their entries store v != 0, so only 0 and 1 survive
    // a round trip there.
    std::function<void(EnvConfig&, int, int, unsigned long)> set;
    std::function<unsigned long(const EnvConfig&, int, int)> get;
};

// An entry's position is passed to CellValue as the accessor number, which is what gives each
// table different contents.
const std::vector<PadCase>& PadAccessors() {
    static const std::vector<PadCase> cases = {
        {"KeyboardAssignOption1",
         [](EnvConfig& c, int p, int b, unsigned long v) { c.KeyboardAssignOption1(p, Button(b), v); },
         [](const EnvConfig& c, int p, int b) { return c.KeyboardAssignOption1(p, Button(b)); }},
        {"KeyboardAssignOption2",
         [](EnvConfig& c, int p, int b, unsigned long v) { c.KeyboardAssignOption2(p, Button(b), v); },
         [](const EnvConfig& c, int p, int b) { return c.KeyboardAssignOption2(p, Button(b)); }},
        {"KeyboardSucc", [](EnvConfig& c, int p, int b, unsigned long v) { c.KeyboardSucc(p, Button(b), v != 0); },
         [](const EnvConfig& c, int p, int b) -> unsigned long { return c.KeyboardSucc(p, Button(b)); }},
        {"JoypadAssignOption1",
         [](EnvConfig& c, int p, int b, unsigned long v) { c.JoypadAssignOption1(p, Button(b), v); },
         [](const EnvConfig& c, int p, int b) { return c.JoypadAssignOption1(p, Button(b)); }},
        {"JoypadAssignOption2",
         [](EnvConfig& c, int p, int b, unsigned long v) { c.JoypadAssignOption2(p, Button(b), v); },
         [](const EnvConfig& c, int p, int b) { return c.JoypadAssignOption2(p, Button(b)); }},
        {"JoypadSucc", [](EnvConfig& c, int p, int b, unsigned long v) { c.JoypadSucc(p, Button(b), v != 0); },
         [](const EnvConfig& c, int p, int b) -> unsigned long { return c.JoypadSucc(p, Button(b)); }},
    };
    return cases;
}

// A value per accessor and cell, so that a crossed cell or table shows.
unsigned long CellValue(size_t accessor, int pad, int button, bool isFlag) {
    // Cell offsets within a table reach 3 * 12 + 11 = 47, below the step of 100, so no two numeric
    // cells share a value: accessor 1, controller 2, button 3 gets 0xFFFF0000 + 127. Flags can
    // only alternate, so a shift by one button or controller shows. The two flag tables sit at
    // positions 2 and 5, whose different parity makes their patterns opposite.
    return isFlag ? (pad + button + accessor) % 2 : 0xFFFF0000ul + accessor * 100 + pad * 12 + button;
}

// Decides by the entry's name. A flag pair whose name did not end in "Succ" would be given large
// numbers, read back 1 and fail.
bool IsFlag(const PadCase& accessor) { return std::string(accessor.name).ends_with("Succ"); }

TEST(EnvConfigTest, EachPadCellHoldsItsOwnValue) {
    EnvConfig config;
    const auto& accessors = PadAccessors();
    for (size_t a = 0; a < accessors.size(); ++a)
        for (int pad = 0; pad < 4; ++pad)
            for (int button = 0; button < 12; ++button)
                accessors[a].set(config, pad, button, CellValue(a, pad, button, IsFlag(accessors[a])));
    // Reading begins only after the six tables are full, so a later write that lands in another
    // cell or table overwrites a value that is still to be checked.
    for (size_t a = 0; a < accessors.size(); ++a)
        for (int pad = 0; pad < 4; ++pad)
            for (int button = 0; button < 12; ++button)
                EXPECT_EQ(accessors[a].get(config, pad, button), CellValue(a, pad, button, IsFlag(accessors[a])))
                    << accessors[a].name << " controller " << pad << " button " << button;
}

// With 1 in each valid cell, the ignored 0 would leave a visible mark if it were stored, and the 0
// read from a bad index cannot have come from a real cell.
TEST(EnvConfigTest, PadAccessorsIgnoreIndexesOutOfRange) {
    struct Index {
        int pad;
        int button;
    };
    // Controller and button must be checked separately. In a table laid out as controller * 12 +
    // button, {0, 12} would land on controller 1, button 0, so a check of the combined position
    // alone would miss it.
    const Index outside[] = {{4, 0}, {-1, 0}, {0, 12}, {0, -1}, {3, 15}, {INT_MIN, 11}, {INT_MAX, 0}, {-1, -1}};
    for (const PadCase& accessor : PadAccessors()) {
        EnvConfig config;
        for (int pad = 0; pad < 4; ++pad)
            for (int button = 0; button < 12; ++button) accessor.set(config, pad, button, 1);
        for (const Index& index : outside) {
            SCOPED_TRACE(testing::Message() << accessor.name << " controller " << index.pad << " button " << index.button);
            accessor.set(config, index.pad, index.button, 0);
            EXPECT_EQ(accessor.get(config, index.pad, index.button), 0u);
        }
        for (int pad = 0; pad < 4; ++pad)
            for (int button = 0; button < 12; ++button)
                EXPECT_EQ(accessor.get(config, pad, button), 1u) << accessor.name << " " << pad << "/" << button;
    }
}

// A row holds five texts: the sixth is dropped, and places after the terminating null stay absent.
// An empty text after the first is kept as empty and does not end the row, unlike in the mode and
// device lists.
TEST(EnvConfigTest, SaveRowKeepsAtMostFiveTextsAndLeavesMissingOnesAbsent) {
    EnvConfig config;
    const char* six[] = {"1", "a", "b", "c", "d", "e", nullptr};
    const char* two[] = {"2", kGameAnsi, nullptr};
    const char* emptyInside[] = {"3", "", "x", nullptr};
    config.AddSaveFileManagerList(six);
    config.AddSaveFileManagerList(two);
    config.AddSaveFileManagerList(emptyInside);
    const auto& rows = config.SaveFileManagerList();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(Row(rows[0]), (std::vector<Text>{"1", "a", "b", "c", "d"}));
    EXPECT_EQ(Row(rows[1]), (std::vector<Text>{"2", kGameUtf8, std::nullopt, std::nullopt, std::nullopt}));
    EXPECT_EQ(Row(rows[2]), (std::vector<Text>{"3", "", "x", std::nullopt, std::nullopt}));
}

// The first text carries the save's number, so a row where it is null or empty is refused, as is a
// null array. Code that reads the list may therefore rely on the first text of rows added this
// way.
TEST(EnvConfigTest, SaveRowWithoutFirstTextIsNotAdded) {
    EnvConfig config;
    const char* nullFirst[] = {nullptr, "a", nullptr};
    const char* emptyFirst[] = {"", "a", nullptr};
    config.AddSaveFileManagerList(nullptr);
    config.AddSaveFileManagerList(nullFirst);
    config.AddSaveFileManagerList(emptyFirst);
    EXPECT_TRUE(config.SaveFileManagerList().empty());
}

TEST(EnvConfigTest, SaveListIsLiveAndClearingItSelectsNoSave) {
    EnvConfig config;
    const char* two[] = {"2", nullptr};
    const char* one[] = {"1", nullptr};
    config.AddSaveFileManagerList(two);
    config.AddSaveFileManagerList(one);
    // The getter hands out the record's own list, so sorting through this reference changes what
    // the next call returns.
    auto& rows = config.SaveFileManagerList();
    // Dereferencing the first text needs it to be present, which AddSaveFileManagerList ensures.
    // The order is that of text, not of numbers: "10" would come before "2".
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return *a[0] < *b[0]; });
    EXPECT_EQ(config.SaveFileManagerList().front()[0], "1");

    config.SelectSaveFile(2);
    config.ClearSaveFileManagerList();
    EXPECT_TRUE(config.SaveFileManagerList().empty());
    // Clearing must also drop the selection of save 2, which would otherwise refer to a row that
    // is gone.
    EXPECT_EQ(config.SelectSaveFile(), 0xFFFFFFFFul);
}

// The whole text has to be a decimal number that fits int32_t. Leading zeros and a minus sign are
// accepted; spaces, trailing letters, a hex prefix and a lone minus are not. 2147483648, one past
// the maximum, gives no number rather than a wrapped one.
TEST(EnvConfigTest, SaveFileNumberReadsOnlyWholeDecimalInt32) {
    struct Case {
        Text text;
        std::optional<int32_t> number;
    };
    const Case cases[] = {
        {"12", 12},          {"007", 7},          {"-3", -3},        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},               {"2147483648", std::nullopt},
        {"2x", std::nullopt}, {" 2", std::nullopt}, {"2 ", std::nullopt}, {"0x10", std::nullopt},
        {"", std::nullopt},   {"-", std::nullopt},  {std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.value_or("(absent)"));
        EXPECT_EQ(EnvConfig::SaveFileNumber({c.text, "creator"}), c.number);
    }
}

// The search compares parsed numbers and stops at the first match: for 2 it passes over "2x",
// changes the third row and leaves the second "2" alone.
TEST(EnvConfigTest, CommentGoesToTheFirstRowWithThatNumber) {
    EnvConfig config;
    for (const char* number : {"1", "2x", "2", "2"}) {
        const char* row[] = {number, "a", "b", "c", "old", nullptr};
        config.AddSaveFileManagerList(row);
    }
    config.SaveFileComment(2, kGameAnsi);
    EXPECT_EQ(Comments(config), (std::vector<Text>{"old", "old", kGameUtf8, "old"}));
    // An empty comment is a valid text and replaces "old"; only a null pointer means no change.
    config.SaveFileComment(1, "");
    EXPECT_EQ(Comments(config), (std::vector<Text>{"", "old", kGameUtf8, "old"}));
}

// Each call fails for a different reason: 3 exists but the text is null, 4 has no row, and 2 must
// not match "2x". The comments stay absent instead of becoming empty.
TEST(EnvConfigTest, CommentWithoutMatchOrTextChangesNothing) {
    EnvConfig config;
    for (const char* number : {"2x", "3"}) {
        const char* row[] = {number, nullptr};
        config.AddSaveFileManagerList(row);
    }
    config.SaveFileComment(3, nullptr);
    config.SaveFileComment(4, "x");
    config.SaveFileComment(2, "x");
    EXPECT_EQ(Comments(config), (std::vector<Text>{std::nullopt, std::nullopt}));
}

// Row numbers are signed while the argument is unsigned long, so both are compared by their low 32
// bits: 0xFFFFFFFF finds "-1".
TEST(EnvConfigTest, CommentNumbersCompareAsThirtyTwoBitValues) {
    EnvConfig config;
    for (const char* number : {"-1", "3"}) {
        const char* row[] = {number, nullptr};
        config.AddSaveFileManagerList(row);
    }
    config.SaveFileComment(0xFFFFFFFFul, "a");
    // 0x100000003 has 3 in its low 32 bits. Where unsigned long is 64 bits wide the call must drop
    // the upper part; where it is 32 bits, as on Windows, the cast has already done so.
    config.SaveFileComment(static_cast<unsigned long>(0x100000003ull), "b");
    EXPECT_EQ(Comments(config), (std::vector<Text>{"a", "b"}));
}

// Init is a partial reset, not a return to a new record. Code that needs every value at its
// default cannot get there by calling Init on a used record.
TEST(EnvConfigTest, InitResetsOnlyTheDefaultsItNames) {
    EnvConfig config;
    // This first group must return to its defaults, so each value is set to something else
    // beforehand.
    config.DirectDrawSystemMemory(true);
    config.SoundQuality(KAPLIB_UI_SOUND_QUALITY_LOW);
    config.SoundVolume(5);
    config.SetSoundSourceBeep(false);
    config.SoundSourceBeep(false);
    config.SoundSourceFM(false);
    config.SoundSourceMidi(false);
    config.JoypadNum(4);
    config.JoypadButtons(8);
    config.HideQuickSave(true);

    // This second group must survive Init. These values also differ from the defaults, since
    // otherwise a full wipe would go unnoticed.
    config.BackgroundRun(true);
    config.FullScreenMode(2);
    config.SoundFddSeek(true);
    config.Joypad(true);
    config.QuickSave(true);
    config.Tenkey(3, 0x63);
    config.KeyboardAssignOption1(1, KAPLIB_UI_JOYPAD_BUTTON_2, 0x5A);
    config.ScreenCapturePath("shots");
    config.SelectSaveFile(7);
    const char* row[] = {"7", nullptr};
    config.AddSaveFileManagerList(row);

    config.Init();

    // The expected values match those of a new record, so a changed default has to be updated here
    // as well as in NewRecordHoldsDefaults.
    EXPECT_FALSE(config.DirectDrawSystemMemory());
    EXPECT_EQ(config.SoundQuality(), KAPLIB_UI_SOUND_QUALITY_HIGH);
    EXPECT_EQ(config.SoundVolume(), 100);
    EXPECT_FALSE(config.DisableSoundSourceBeep());
    EXPECT_TRUE(config.SoundSourceBeep());
    EXPECT_TRUE(config.SoundSourceFM());
    EXPECT_TRUE(config.SoundSourceMidi());
    EXPECT_EQ(config.JoypadNum(), 1);
    EXPECT_EQ(config.JoypadButtons(), 2);
    EXPECT_FALSE(config.HideQuickSave());

    // Host and user data such as key assignments, the capture path, the save rows and the selected
    // save are still in place. The selection remains 7, so Init neither clears the save list nor
    // resets the selection.
    EXPECT_TRUE(config.BackgroundRun());
    EXPECT_EQ(config.FullScreenMode(), 2);
    EXPECT_TRUE(config.SoundFddSeek());
    EXPECT_TRUE(config.Joypad());
    EXPECT_TRUE(config.QuickSave());
    EXPECT_EQ(config.Tenkey(3), 0x63u);
    EXPECT_EQ(config.KeyboardAssignOption1(1, KAPLIB_UI_JOYPAD_BUTTON_2), 0x5Au);
    EXPECT_EQ(config.ScreenCapturePath(), "shots");
    EXPECT_EQ(config.SelectSaveFile(), 7u);
    EXPECT_EQ(config.SaveFileManagerList().size(), 1u);
}

}  // namespace
