// Which joystick input a poll finds first, over the scripted joystick source.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "backend/headless/HeadlessJoystickSource.h"
#include "envconfig/JoypadInput.h"
#include "kapui.h"

namespace {

using headless::HeadlessJoystickSource;

constexpr int kX = 0, kY = 1, kZ = 2, kV = 5;
constexpr uint32_t kFull = 0xFFFF;  // the scripted pads' axes run from 0 to this

std::optional<int> FirstCode() {
    const auto input = JoypadInput::First();
    return input ? std::optional<int>(input->Code) : std::nullopt;
}

class JoypadInputTest : public ::testing::Test {
protected:
    void SetUp() override { source = &HeadlessJoystickSource::Install(); }
    void TearDown() override { win32::JoystickSource::Install(nullptr); }

    // A pad with all six axes, 12 buttons and a hat, at rest.
    void PlugPad(int id) { source->Plug(id, HeadlessJoystickSource::Gamepad(6, 12, true)); }

    HeadlessJoystickSource* source = nullptr;
};

TEST_F(JoypadInputTest, NothingWhileNoJoystickIsActiveAndEveryIdIsTried) {
    EXPECT_EQ(JoypadInput::First(), std::nullopt);
    EXPECT_EQ(source->Calls(), 16);  // the capabilities of every id, which all fail

    PlugPad(3);
    EXPECT_EQ(JoypadInput::First(), std::nullopt);
    EXPECT_EQ(source->Calls(), 16 + 17);  // and the position of the one that is there
}

TEST_F(JoypadInputTest, AnAxisIsActiveInTheOuterQuarterAtEitherEnd) {
    struct AxisCase {
        int Axis;
        uint32_t Pos;
        std::optional<int> Code;
    };
    const uint32_t quarter = kFull >> 2;
    const std::vector<AxisCase> cases = {
        {kX, 0, 0},
        {kX, quarter - 1, 0},
        {kX, quarter, std::nullopt},
        {kX, kFull - quarter, std::nullopt},
        {kX, kFull - quarter + 1, 1},
        {kX, kFull, 1},
        {kY, 0, 2},
        {kY, kFull, 3},
        {kZ, 0, 4},
        {3, kFull, 7},
        {4, 0, 8},
        {kV, kFull, 11},
        {kV, 0xFFFFFFFF, 11},  // beyond the range still counts
    };
    for (const AxisCase& c : cases) {
        PlugPad(0);
        source->Move(0, c.Axis, c.Pos);
        EXPECT_EQ(FirstCode(), c.Code) << "axis " << c.Axis << " at " << c.Pos;
    }
}

TEST_F(JoypadInputTest, AxesOutsideTheCapabilitiesOrWithoutARangeAreNotExamined) {
    // Two axes only: Z to V are not looked at, whatever they read.
    source->Plug(0, HeadlessJoystickSource::Gamepad(2, 4, false));
    win32::JoystickReading reading;
    reading.Axis = {kFull / 2, kFull / 2, 0, 0, 0, 0};
    source->Set(0, reading);
    EXPECT_EQ(FirstCode(), std::nullopt);

    // Equal minimum and maximum: the axis is passed over, the next one counts.
    auto info = HeadlessJoystickSource::Gamepad(2, 4, false);
    info.Range[kX] = {500, 500};
    source->Plug(0, info);
    reading.Axis[kX] = 0;
    source->Set(0, reading);
    EXPECT_EQ(FirstCode(), std::nullopt);
    source->Move(0, kY, kFull);
    EXPECT_EQ(FirstCode(), 3);
}

TEST_F(JoypadInputTest, AxisBoundsAreComputedUnsigned) {
    struct RangeCase {
        win32::JoystickAxisRange Range;
        uint32_t Pos;
        std::optional<int> Code;
    };
    const std::vector<RangeCase> cases = {
        // The whole 32-bit range: a quarter is 0x3FFFFFFF.
        {{0, 0xFFFFFFFF}, 0x3FFFFFFE, 0},
        {{0, 0xFFFFFFFF}, 0x3FFFFFFF, std::nullopt},
        {{0, 0xFFFFFFFF}, 0xC0000000, std::nullopt},
        {{0, 0xFFFFFFFF}, 0xC0000001, 1},
        // A reversed range wraps: its "quarter" is (100 - 60000 + 2^32) / 4.
        {{60000, 100}, 30000, 0},
        {{60000, 100}, 60000 + (uint32_t{100} - 60000) / 4, std::nullopt},
        // A range of 1 to 3 has no quarter: only readings beyond it count.
        {{1, 3}, 0, 0},
        {{1, 3}, 1, std::nullopt},
        {{1, 3}, 3, std::nullopt},
        {{1, 3}, 4, 1},
    };
    for (const RangeCase& c : cases) {
        auto info = HeadlessJoystickSource::Gamepad(2, 0, false);
        info.Range[kX] = c.Range;
        info.Range[kY] = {0, 0};
        source->Plug(0, info);
        source->Move(0, kX, c.Pos);
        EXPECT_EQ(FirstCode(), c.Code) << c.Range.Min << ".." << c.Range.Max << " at " << c.Pos;
    }
}

TEST_F(JoypadInputTest, TheHatGivesItsDirectionBySector) {
    struct HatCase {
        uint32_t Angle;
        std::optional<int> Code;
    };
    const std::vector<HatCase> cases = {
        {0, 12},
        {4499, 12},
        {4500, 13},
        {13499, 13},
        {13500, 14},
        {22499, 14},
        {22500, 15},
        {31500, 15},
        {31501, 12},
        {35999, 12},
        {0xFFFF, std::nullopt},
        {0x1FFFF, std::nullopt},
        {0xABCDFFFF, std::nullopt},
        {0x10000, 12},  // past the circle, it is up
    };
    for (const HatCase& c : cases) {
        PlugPad(0);
        source->Hat(0, c.Angle);
        EXPECT_EQ(FirstCode(), c.Code) << "angle " << c.Angle;
    }

    // Without the capability the hat is not looked at.
    source->Plug(0, HeadlessJoystickSource::Gamepad(2, 4, false));
    source->Hat(0, 0);
    EXPECT_EQ(FirstCode(), std::nullopt);
}

TEST_F(JoypadInputTest, TheLowestPressedButtonOfTheFirst32Counts) {
    source->Plug(0, HeadlessJoystickSource::Gamepad(2, 40, false));
    source->Press(0, 32, true);  // button 33 has no bit in the mask
    EXPECT_EQ(FirstCode(), std::nullopt);
    source->Press(0, 31, true);
    EXPECT_EQ(FirstCode(), KAPLIB_JOYINPUT_BUTTON_FIRST + 31);
    source->Press(0, 4, true);
    EXPECT_EQ(FirstCode(), KAPLIB_JOYINPUT_BUTTON_FIRST + 4);

    // A mask bit beyond the buttons the capabilities count is ignored, and
    // so is a mask while the count of pressed buttons is 0.
    source->Plug(0, HeadlessJoystickSource::Gamepad(2, 4, false));
    win32::JoystickReading reading;
    reading.Axis = {kFull / 2, kFull / 2, 0, 0, 0, 0};
    reading.Buttons = 1u << 4;
    reading.Pressed = 1;
    source->Set(0, reading);
    EXPECT_EQ(FirstCode(), std::nullopt);
    reading.Buttons = 1u << 2;
    reading.Pressed = 0;
    source->Set(0, reading);
    EXPECT_EQ(FirstCode(), std::nullopt);
    reading.Pressed = 1;
    source->Set(0, reading);
    EXPECT_EQ(FirstCode(), KAPLIB_JOYINPUT_BUTTON_FIRST + 2);
}

TEST_F(JoypadInputTest, LowerIdsFirstThenAxesThenTheHatThenButtons) {
    PlugPad(2);
    PlugPad(5);
    source->Press(5, 0, true);
    source->Press(2, 3, true);
    EXPECT_EQ(JoypadInput::First(), (JoypadInput{2, KAPLIB_JOYINPUT_BUTTON_FIRST + 3}));

    source->Hat(2, 18000);
    EXPECT_EQ(JoypadInput::First(), (JoypadInput{2, 14}));
    source->Move(2, kV, 0);
    EXPECT_EQ(JoypadInput::First(), (JoypadInput{2, 10}));
    source->Move(2, kY, kFull);
    EXPECT_EQ(JoypadInput::First(), (JoypadInput{2, 3}));
    source->Move(2, kX, kFull);
    EXPECT_EQ(JoypadInput::First(), (JoypadInput{2, 1}));

    // A pad that cannot be read, or is gone, is passed over.
    source->FailInfo(2, true);
    EXPECT_EQ(JoypadInput::First(), (JoypadInput{5, KAPLIB_JOYINPUT_BUTTON_FIRST}));
    source->FailInfo(2, false);
    source->FailRead(2, true);
    EXPECT_EQ(JoypadInput::First(), (JoypadInput{5, KAPLIB_JOYINPUT_BUTTON_FIRST}));
    source->Unplug(5);
    EXPECT_EQ(JoypadInput::First(), std::nullopt);
}

}  // namespace
