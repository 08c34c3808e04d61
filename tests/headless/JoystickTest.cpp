// The multimedia joystick calls over a scripted source.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "backend/headless/HeadlessJoystickSource.h"
#include "win32/Cp932.h"
#include "win32/Joystick.h"

namespace {

using headless::HeadlessJoystickSource;

// Records are filled with this byte before a call, so that any write shows, even a write of zero.
constexpr unsigned char kJunk = 0xAB;
// A 32-bit field made of four kJunk bytes; the two constants must be changed together.
constexpr uint32_t kJunkWord = 0xABABABAB;

// Overwrites the raw bytes, so it suits only plain records without constructors or owned members.
template <typename Record>
Record Junk() {
    Record record;
    std::memset(&record, kJunk, sizeof record);
    return record;
}

// Everything except the size and the flags stays junk. The size has to be exact, because
// joyGetPosEx refuses a record whose dwSize is 51 or 53 instead of 52.
win32::JOYINFOEX Request(uint32_t flags) {
    auto info = Junk<win32::JOYINFOEX>();
    info.dwSize = sizeof info;
    info.dwFlags = flags;
    return info;
}

// Compares bytes and not fields, so a change anywhere in the record is noticed, including in
// members that no test names.
template <typename Record>
bool Untouched(const Record& record, const Record& before) {
    return std::memcmp(&record, &before, sizeof record) == 0;
}

class JoystickTest : public ::testing::Test {
protected:
    void SetUp() override { source = &HeadlessJoystickSource::Install(); }
    // The source is installed for the whole process; removing it keeps scripted pads from reaching
    // later tests.
    void TearDown() override { win32::JoystickSource::Install(nullptr); }

    HeadlessJoystickSource* source = nullptr;
};

// The count is the number of ids that can be asked for, not the number of pads present. It stays
// 16 with one pad, and even with no source installed.
TEST_F(JoystickTest, SixteenIdsWhateverIsPluggedIn) {
    EXPECT_EQ(win32::joyGetNumDevs(), 16u);
    source->Plug(15, HeadlessJoystickSource::Gamepad(2, 4, false));
    // The first id out of range; plugging a pad there must not raise the count.
    source->Plug(16, HeadlessJoystickSource::Gamepad(2, 4, false));
    EXPECT_EQ(win32::joyGetNumDevs(), 16u);
    win32::JOYCAPSA caps{};
    EXPECT_EQ(win32::joyGetDevCapsA(15, &caps, sizeof caps), win32::JOYERR_NOERROR);
    win32::JoystickSource::Install(nullptr);
    EXPECT_EQ(win32::joyGetNumDevs(), 16u);
}

struct BadCall {
    const char* Name;
    // Calls that concern only the capabilities leave this at the valid 52.
    uint32_t PosSize;  // dwSize of the position record
    // Makes the call on the records and gives its result.
    std::function<uint32_t(win32::JOYCAPSA&, win32::JOYINFOEX&)> Call;
    // A null record gives MMSYSERR_INVALPARAM; a wrong size or id gives JOYERR_PARMS.
    uint32_t Result;
};

// These two helpers fix the id at 0, where a pad is present, so that the size is the only thing
// wrong with the call.
uint32_t Caps0(win32::JOYCAPSA& caps, uint32_t size) { return win32::joyGetDevCapsA(0, &caps, size); }
uint32_t Pos0(win32::JOYINFOEX& info) { return win32::joyGetPosEx(0, &info); }

// Each entry spoils one argument and keeps the others valid. The sizes are tried one byte to
// either side of the true 404 and 52, and the ids just past 15 and at the wrapped value of -1.
const BadCall kBadCalls[] = {
    {"CapsNull", 52, [](auto&, auto&) { return win32::joyGetDevCapsA(0, nullptr, 404); }, win32::MMSYSERR_INVALPARAM},
    {"CapsSizeShort", 52, [](auto& c, auto&) { return Caps0(c, 403); }, win32::JOYERR_PARMS},
    {"CapsSizeLong", 52, [](auto& c, auto&) { return Caps0(c, 405); }, win32::JOYERR_PARMS},
    {"CapsSizeZero", 52, [](auto& c, auto&) { return Caps0(c, 0); }, win32::JOYERR_PARMS},
    {"CapsId16", 52, [](auto& c, auto&) { return win32::joyGetDevCapsA(16, &c, 404); }, win32::JOYERR_PARMS},
    {"CapsIdMinus1", 52, [](auto& c, auto&) { return win32::joyGetDevCapsA(UINTPTR_MAX, &c, 404); },
     win32::JOYERR_PARMS},
    {"PosNull", 52, [](auto&, auto&) { return win32::joyGetPosEx(0, nullptr); }, win32::MMSYSERR_INVALPARAM},
    {"PosSizeZero", 0, [](auto&, auto& p) { return Pos0(p); }, win32::JOYERR_PARMS},
    {"PosSizeShort", 51, [](auto&, auto& p) { return Pos0(p); }, win32::JOYERR_PARMS},
    {"PosSizeLong", 53, [](auto&, auto& p) { return Pos0(p); }, win32::JOYERR_PARMS},
    {"PosId16", 52, [](auto&, auto& p) { return win32::joyGetPosEx(16, &p); }, win32::JOYERR_PARMS},
    {"PosIdMinus1", 52, [](auto&, auto& p) { return win32::joyGetPosEx(UINT32_MAX, &p); }, win32::JOYERR_PARMS},
};

// Deriving from the fixture as well as the parameter interface gives each case its own fresh
// source.
class JoystickBadCallTest : public JoystickTest, public ::testing::WithParamInterface<BadCall> {};

TEST_P(JoystickBadCallTest, FailsAndLeavesTheRecordsAlone) {
    // Every id has a working pad, so a failure can only come from the bad argument.
    for (int id = 0; id < 16; ++id) source->Plug(id, HeadlessJoystickSource::Gamepad(6, 12, true));
    auto caps = Junk<win32::JOYCAPSA>();
    auto info = Request(win32::JOY_RETURNALL);
    // Replaces the valid size from Request. It must happen before the copies below are taken, or
    // the comparison would report the test's own change.
    info.dwSize = GetParam().PosSize;
    const auto capsBefore = caps;
    const auto infoBefore = info;
    EXPECT_EQ(GetParam().Call(caps, info), GetParam().Result);
    EXPECT_TRUE(Untouched(caps, capsBefore));
    EXPECT_TRUE(Untouched(info, infoBefore));
}

// The name becomes part of the test name, so it must be unique and consist of letters and digits
// only.
INSTANTIATE_TEST_SUITE_P(Calls, JoystickBadCallTest, ::testing::ValuesIn(kBadCalls),
                         [](const auto& info) { return std::string(info.param.Name); });

struct Absence {
    const char* Name;
    bool Plugged;  // a pad is on the id first
    // Brings about the condition on id 3, the id the test plugs and queries.
    std::function<void(HeadlessJoystickSource&)> Make;
    // Kept apart from PosFails because the two calls can fail independently: an unreadable
    // description leaves the position readable, and the other way round.
    bool CapsFail;
    bool PosFails;
};

// The ReadableAgain entry sets both failures and clears them again, to show that neither leaves a
// trace.
const Absence kAbsences[] = {
    {"NeverPlugged", false, [](auto&) {}, true, true},
    {"Unplugged", true, [](auto& s) { s.Unplug(3); }, true, true},
    {"CapsUnreadable", true, [](auto& s) { s.FailInfo(3, true); }, true, false},
    {"PositionUnreadable", true, [](auto& s) { s.FailRead(3, true); }, false, true},
    {"ReadableAgain", true,
     [](auto& s) {
         s.FailInfo(3, true);
         s.FailRead(3, true);
         s.FailInfo(3, false);
         s.FailRead(3, false);
     },
     false, false},
    {"NoSource", true, [](auto&) { win32::JoystickSource::Install(nullptr); }, true, true},
};

class JoystickAbsenceTest : public JoystickTest, public ::testing::WithParamInterface<Absence> {};

TEST_P(JoystickAbsenceTest, AnIdWithoutAWorkingDeviceFails) {
    if (GetParam().Plugged) source->Plug(3, HeadlessJoystickSource::Gamepad(2, 4, false));
    // Make may remove the source altogether, so the test uses only the joystick calls after this
    // point.
    GetParam().Make(*source);
    auto caps = Junk<win32::JOYCAPSA>();
    auto info = Request(win32::JOY_RETURNALL);
    const auto capsBefore = caps;
    const auto infoBefore = info;
    const uint32_t capsResult = win32::joyGetDevCapsA(3, &caps, sizeof caps);
    const uint32_t posResult = win32::joyGetPosEx(3, &info);
    // The same missing pad is reported differently: JOYERR_PARMS for the capabilities,
    // JOYERR_UNPLUGGED for the position.
    EXPECT_EQ(capsResult, GetParam().CapsFail ? win32::JOYERR_PARMS : win32::JOYERR_NOERROR);
    EXPECT_EQ(posResult, GetParam().PosFails ? win32::JOYERR_UNPLUGGED : win32::JOYERR_NOERROR);
    // Checked in both directions: a failed call must leave the junk alone, and a successful one
    // must have written something.
    EXPECT_EQ(Untouched(caps, capsBefore), GetParam().CapsFail);
    EXPECT_EQ(Untouched(info, infoBefore), GetParam().PosFails);
}

INSTANTIATE_TEST_SUITE_P(Devices, JoystickAbsenceTest, ::testing::ValuesIn(kAbsences),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(JoystickTest, CapsFlagsFollowTheAxesAndTheHat) {
    // Indexed by the number of axes. X and Y have no flag; the third to sixth axes add 1, 2, 4 and
    // 8, so five axes give 0x07. A seventh adds nothing.
    const uint32_t kFlags[] = {0, 0, 0, 0x01, 0x03, 0x07, 0x0F, 0x0F};
    for (int axes = 0; axes <= 7; ++axes) {
        for (bool pov : {false, true}) {
            source->Plug(0, HeadlessJoystickSource::Gamepad(axes, 4, pov));
            win32::JOYCAPSA caps{};
            ASSERT_EQ(win32::joyGetDevCapsA(0, &caps, sizeof caps), win32::JOYERR_NOERROR);
            EXPECT_EQ(caps.wCaps, kFlags[axes] | (pov ? win32::JOYCAPS_HASPOV : 0)) << axes << " axes";
            EXPECT_EQ(caps.wNumAxes, static_cast<uint32_t>(std::min(axes, 6)));
        }
    }
}

TEST_F(JoystickTest, CapsFillTheWholeRecord) {
    win32::JoystickInfo info;
    info.Name = "Arcade Stick";
    info.Manufacturer = 0x045E;
    info.Product = 0x028E;
    info.Axes = 4;
    // Twelve different numbers, so that a swapped minimum and maximum or a wrong axis cannot go
    // unnoticed.
    info.Range = {{{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 12}}};
    info.Buttons = 40;
    source->Plug(2, info);
    auto caps = Junk<win32::JOYCAPSA>();
    ASSERT_EQ(win32::joyGetDevCapsA(2, &caps, sizeof caps), win32::JOYERR_NOERROR);

    // Starts as all zeros while caps starts as junk. The call must therefore also clear what it
    // has no value for, such as the rest of the name buffer.
    auto expected = win32::JOYCAPSA{};
    expected.wMid = 0x045E;
    expected.wPid = 0x028E;
    std::strcpy(expected.szPname, "Arcade Stick");
    expected.wXmin = 1, expected.wXmax = 2, expected.wYmin = 3, expected.wYmax = 4;
    expected.wZmin = 5, expected.wZmax = 6, expected.wRmin = 7, expected.wRmax = 8;  // U and V absent: 0
    // The count is passed on uncapped, although wMaxButtons stays at 32.
    expected.wNumButtons = 40;
    expected.wPeriodMin = 10;
    expected.wPeriodMax = 1000;
    expected.wCaps = win32::JOYCAPS_HASZ | win32::JOYCAPS_HASR;
    expected.wMaxAxes = 6;
    expected.wNumAxes = 4;
    expected.wMaxButtons = 32;
    EXPECT_TRUE(Untouched(caps, expected));
}

TEST_F(JoystickTest, TheNameIsCutInTheCodePageWithoutSplittingACharacter) {
    const std::string kana = "ゲームパッド";  // two bytes each in the code page
    // At most 31 bytes fit before the terminator. Three times the kana is 36 bytes, so 15
    // characters, 30 bytes, remain and the last byte goes unused. With a leading A the same 15
    // characters fill all 31.
    struct {
        std::string Name;
        std::string Shown;
    } const kCases[] = {
        {std::string(40, 'A'), std::string(31, 'A')},
        {kana + kana + kana, kana + kana + "ゲーム"},
        {"A" + kana + kana + kana, "A" + kana + kana + "ゲーム"},
        {"", ""},
    };
    for (const auto& c : kCases) {
        auto info = HeadlessJoystickSource::Gamepad(2, 4, false);
        info.Name = c.Name;
        source->Plug(0, info);
        auto caps = Junk<win32::JOYCAPSA>();
        ASSERT_EQ(win32::joyGetDevCapsA(0, &caps, sizeof caps), win32::JOYERR_NOERROR);
        EXPECT_LE(std::strlen(caps.szPname), 31u);
        // Decoding back makes a split character visible, since half of one would not give the
        // expected text.
        EXPECT_EQ(win32::DecodeAnsi(caps.szPname), c.Shown) << c.Name;
    }
}

TEST_F(JoystickTest, APositionHasWhatTheFlagsAskFor) {
    source->Plug(1, HeadlessJoystickSource::Gamepad(6, 40, true));
    // Six axes, the hat angle, the button mask and the number pressed. The mask has three bits set
    // but the number is 4, so a count derived from the mask would be caught.
    const win32::JoystickReading reading{{10, 20, 30, 40, 50, 60}, 13500, 0x80000021, 4};
    source->Set(1, reading);
    struct {
        uint32_t Flags;
        // A pointer to member, so that one loop can check every field against its flag.
        uint32_t win32::JOYINFOEX::*Field;
    } const kFields[] = {
        {win32::JOY_RETURNX, &win32::JOYINFOEX::dwXpos},
        {win32::JOY_RETURNY, &win32::JOYINFOEX::dwYpos},
        {win32::JOY_RETURNZ, &win32::JOYINFOEX::dwZpos},
        {win32::JOY_RETURNR, &win32::JOYINFOEX::dwRpos},
        {win32::JOY_RETURNU, &win32::JOYINFOEX::dwUpos},
        {win32::JOY_RETURNV, &win32::JOYINFOEX::dwVpos},
        {win32::JOY_RETURNPOV, &win32::JOYINFOEX::dwPOV},
        {win32::JOY_RETURNBUTTONS, &win32::JOYINFOEX::dwButtons},
        {win32::JOY_RETURNBUTTONS, &win32::JOYINFOEX::dwButtonNumber},
    };
    // Runs parallel to kFields, so the order of both lists must match. The last two entries share
    // one flag and are filled together.
    const uint32_t kValues[] = {10, 20, 30, 40, 50, 60, 13500, 0x80000021, 4};
    // With flags of 0 the call still succeeds but fills in nothing.
    for (uint32_t flags : {win32::JOY_RETURNALL, win32::JOY_RETURNX, win32::JOY_RETURNV | win32::JOY_RETURNPOV,
                           win32::JOY_RETURNBUTTONS, 0u}) {
        // A fresh junk record for each round; a reused one would still hold the values of the
        // round before.
        auto info = Request(flags);
        ASSERT_EQ(win32::joyGetPosEx(1, &info), win32::JOYERR_NOERROR);
        for (size_t i = 0; i < std::size(kFields); ++i)
            EXPECT_EQ(info.*kFields[i].Field, (flags & kFields[i].Flags) ? kValues[i] : kJunkWord)
                << "flags " << flags << " field " << i;
        // The caller's size and flags, like the reserved fields, are left as they were.
        EXPECT_EQ(info.dwSize, 52u);
        EXPECT_EQ(info.dwFlags, flags);
        EXPECT_EQ(info.dwReserved1, kJunkWord);
        EXPECT_EQ(info.dwReserved2, kJunkWord);
    }
}

TEST_F(JoystickTest, AScriptedPadRestsMovesAndCountsItsButtons) {
    auto info = HeadlessJoystickSource::Gamepad(3, 40, true);
    // The pad rests at the midpoint, rounded down: (100 + 301) / 2 gives 200, and 0 to 65535 gives
    // 32767.
    info.Range[1] = {100, 301};
    source->Plug(0, info);
    auto pos = Request(win32::JOY_RETURNALL);
    ASSERT_EQ(win32::joyGetPosEx(0, &pos), win32::JOYERR_NOERROR);
    EXPECT_EQ(pos.dwXpos, 32767u);
    EXPECT_EQ(pos.dwYpos, 200u);
    EXPECT_EQ(pos.dwZpos, 32767u);
    EXPECT_EQ(pos.dwRpos, 0u);  // absent
    EXPECT_EQ(pos.dwPOV, win32::JOY_POVCENTERED);
    EXPECT_EQ(pos.dwButtons, 0u);
    EXPECT_EQ(pos.dwButtonNumber, 0u);

    source->Move(0, 0, 0);
    source->Hat(0, win32::JOY_POVLEFT);
    // The pad has buttons 0 to 39, so 40 and -1 are ignored.
    for (int button : {0, 5, 31, 35, 39, 40, -1}) source->Press(0, button, true);
    source->Press(0, 5, false);
    // Pressing a button that is already down must not count twice. With 5 released, 0, 31, 35 and
    // 39 remain, and only 0 and 31 show in the mask.
    source->Press(0, 0, true);
    // The record can be passed again, because the first call left its size and flags intact.
    ASSERT_EQ(win32::joyGetPosEx(0, &pos), win32::JOYERR_NOERROR);
    EXPECT_EQ(pos.dwXpos, 0u);
    EXPECT_EQ(pos.dwPOV, win32::JOY_POVLEFT);
    EXPECT_EQ(pos.dwButtons, 0x80000001u);  // only the first 32 have a bit
    EXPECT_EQ(pos.dwButtonNumber, 4u);      // 1, 32, 36 and 40
}

TEST_F(JoystickTest, EveryCallReachesTheSourceOnlyForAValidRecord) {
    win32::JOYCAPSA caps{};
    auto pos = Request(win32::JOY_RETURNALL);
    win32::joyGetNumDevs();
    win32::joyGetDevCapsA(16, &caps, sizeof caps);
    win32::joyGetDevCapsA(0, &caps, 0);
    win32::joyGetPosEx(0, nullptr);
    // The id, the size and the null pointer are checked before the source is asked, and the number
    // of ids needs no source at all.
    EXPECT_EQ(source->Calls(), 0);
    win32::joyGetDevCapsA(0, &caps, sizeof caps);
    win32::joyGetPosEx(15, &pos);
    // No pad is plugged in, yet each call counts once: a valid request reaches the source even
    // when it then fails.
    EXPECT_EQ(source->Calls(), 2);
}

}  // namespace
