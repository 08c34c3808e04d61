// The SDL joystick source through the joystick calls, on SDL's virtual pads.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "VirtualPad.h"
#include "backend/qt/SdlJoystickSource.h"
#include "win32/Joystick.h"

namespace {

// A null Handle marks a pad that is already detached; Instance names the device when it is taken
// away.
struct Pad {
    SDL_JoystickID Instance = -1;
    SDL_Joystick* Handle = nullptr;
};

class SdlJoystickTest : public ::testing::Test {
protected:
    void SetUp() override {
        win32::JoystickSource::Install(std::make_unique<qtbackend::SdlJoystickSource>());
        // The machine's own devices keep their ids; the test's pads come after.
        for (int id = 0; id < win32::kJoystickIds; ++id)
            if (!Caps(id)) free.push_back(id);
        // Names reads free[0] to free[2], so a machine with fewer than three unused ids fails
        // here, before the test body runs.
        ASSERT_GE(free.size(), 3u);
    }
    void TearDown() override {
        // Pads that a test detached itself are still in the list; Detach passes over them.
        for (Pad& pad : pads) Detach(pad);
        win32::JoystickSource::Install(nullptr);
    }

    Pad& Attach(const char* name, int axes, int buttons, int hats) {
        const int index = AttachVirtualPad(name, axes, buttons, hats);
        EXPECT_GE(index, 0) << SDL_GetError();
        Pad& pad = pads.emplace_back();
        // A device index can shift as devices come and go, while the instance id stays with the
        // pad, so the id is what Detach gets.
        pad.Instance = SDL_JoystickGetDeviceInstanceID(index);
        pad.Handle = SDL_JoystickOpen(index);
        EXPECT_NE(pad.Handle, nullptr) << SDL_GetError();
        return pad;
    }
    static void Detach(Pad& pad) {
        if (pad.Handle == nullptr) return;
        DetachVirtualPad(pad.Instance);
        SDL_JoystickClose(pad.Handle);
        pad.Handle = nullptr;
    }

    static std::optional<win32::JOYCAPSA> Caps(int id) {
        win32::JOYCAPSA caps{};
        // Any error code counts as no device, which is how SetUp finds the unused ids.
        if (win32::joyGetDevCapsA(id, &caps, sizeof caps) != win32::JOYERR_NOERROR) return std::nullopt;
        return caps;
    }
    static win32::JOYINFOEX Position(int id) {
        win32::JOYINFOEX info{};
        info.dwSize = sizeof info;
        info.dwFlags = win32::JOY_RETURNALL;
        EXPECT_EQ(win32::joyGetPosEx(id, &info), win32::JOYERR_NOERROR);
        return info;
    }
    // The names of the devices on the test's first three ids, "" for none.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (int i = 0; i < 3; ++i) {
            const auto caps = Caps(free[i]);
            names.push_back(caps ? caps->szPname : "");
        }
        return names;
    }

    // In ascending order, since SetUp tries the ids from 0 up; the tests expect a new pad on the
    // lowest of these without a device.
    std::vector<int> free;
    // A list keeps its elements in place as it grows, so the reference from Attach stays valid
    // while further pads are attached.
    std::list<Pad> pads;
};

TEST_F(SdlJoystickTest, UsesTheJoystickSubsystemAloneAndReadsInTheBackground) {
    Attach("Pad", 2, 4, 0);
    EXPECT_TRUE(Caps(free[0]));
    EXPECT_NE(SDL_WasInit(SDL_INIT_JOYSTICK), 0u);
    // The joystick subsystem must not bring the video subsystem up with it.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS), "1");
    EXPECT_NE(dynamic_cast<qtbackend::SdlJoystickSource*>(win32::CreateDefaultJoystickSource().get()), nullptr);
}

TEST_F(SdlJoystickTest, CapsCountAxesHatsAndAllButtons) {
    // In the expected wCaps the first two axes set no bit, the third to sixth add 1, 2, 4 and 8,
    // and hats add 0x10 once, however many there are. Four axes and two hats give 1 + 2 + 0x10 =
    // 0x13; eight axes are reported as six, with 0x0F.
    struct {
        int Axes, Buttons, Hats;
        uint32_t Caps, NumAxes;
    } const kCases[] = {
        {0, 0, 0, 0x00, 0},  {1, 1, 0, 0x00, 1},  {2, 8, 1, 0x10, 2},  {3, 10, 0, 0x01, 3},
        {4, 12, 2, 0x13, 4}, {5, 32, 0, 0x07, 5}, {6, 40, 1, 0x1F, 6}, {8, 64, 0, 0x0F, 6},
    };
    for (const auto& c : kCases) {
        Pad& pad = Attach("Virtual Pad", c.Axes, c.Buttons, c.Hats);
        const auto caps = Caps(free[0]);
        ASSERT_TRUE(caps) << c.Axes << " axes";
        EXPECT_STREQ(caps->szPname, "Virtual Pad");
        EXPECT_EQ(caps->wCaps, c.Caps) << c.Axes << " axes, " << c.Hats << " hats";
        EXPECT_EQ(caps->wNumAxes, c.NumAxes);
        EXPECT_EQ(caps->wNumButtons, static_cast<uint32_t>(c.Buttons));
        const uint32_t ranges[] = {caps->wXmin, caps->wXmax, caps->wYmin, caps->wYmax, caps->wZmin, caps->wZmax,
                                   caps->wRmin, caps->wRmax, caps->wUmin, caps->wUmax, caps->wVmin, caps->wVmax};
        // The array holds a minimum and a maximum for each axis, so Z, axis 2, is at entries 4 and
        // 5. An axis the pad lacks has 0 for both.
        for (uint32_t axis = 0; axis < 6; ++axis) {
            EXPECT_EQ(ranges[2 * axis], 0u);
            EXPECT_EQ(ranges[2 * axis + 1], axis < c.NumAxes ? 0xFFFFu : 0u) << "axis " << axis;
        }
        // Gives the id back, so that the next case's pad is found on free[0] again.
        Detach(pad);
    }
}

TEST_F(SdlJoystickTest, AxesAreXYZRUVFromZeroTo65535) {
    Pad& pad = Attach("Pad", 6, 2, 0);
    // The second round is the first reversed, so each axis must also follow a change of its value.
    const Sint16 kRounds[][6] = {{-32768, -16384, -1, 0, 16384, 32767}, {32767, 16384, 0, -1, -16384, -32768}};
    for (const auto& values : kRounds) {
        for (int axis = 0; axis < 6; ++axis) SDL_JoystickSetVirtualAxis(pad.Handle, axis, values[axis]);
        const win32::JOYINFOEX info = Position(free[0]);
        const uint32_t read[] = {info.dwXpos, info.dwYpos, info.dwZpos, info.dwRpos, info.dwUpos, info.dwVpos};
        // The sum is unsigned and wraps to the shifted value: -32768 becomes 0, -1 becomes 32767
        // and 32767 becomes 65535.
        for (int axis = 0; axis < 6; ++axis) EXPECT_EQ(read[axis], values[axis] + 32768u) << "axis " << axis;
    }
}

TEST_F(SdlJoystickTest, TheFirstHatIsThePointOfView) {
    Pad& pad = Attach("Pad", 2, 2, 2);
    // Angles are in hundredths of a degree, clockwise from up: right and down together is 135
    // degrees, 13500. 0xFFFF means no direction, which opposite directions pressed together also
    // give.
    const struct {
        Uint8 Hat;
        uint32_t Angle;
    } kCases[] = {
        {SDL_HAT_UP, 0},
        {SDL_HAT_RIGHTUP, 4500},
        {SDL_HAT_RIGHT, 9000},
        {SDL_HAT_RIGHTDOWN, 13500},
        {SDL_HAT_DOWN, 18000},
        {SDL_HAT_LEFTDOWN, 22500},
        {SDL_HAT_LEFT, 27000},
        {SDL_HAT_LEFTUP, 31500},
        {SDL_HAT_CENTERED, 0xFFFF},
        {SDL_HAT_UP | SDL_HAT_DOWN, 0xFFFF},
    };
    for (const auto& c : kCases) {
        SDL_JoystickSetVirtualHat(pad.Handle, 0, c.Hat);
        // The second hat is held left in every case, so reading it instead of the first would show
        // as 27000.
        SDL_JoystickSetVirtualHat(pad.Handle, 1, SDL_HAT_LEFT);
        EXPECT_EQ(Position(free[0]).dwPOV, c.Angle) << int(c.Hat);
    }
    // The first pad is still attached, so this one gets the next id.
    Attach("Hatless", 2, 2, 0);
    EXPECT_EQ(Position(free[1]).dwPOV, 0xFFFFu);
}

TEST_F(SdlJoystickTest, ButtonsPastThe32ndAreCountedButHaveNoBit) {
    Pad& pad = Attach("Forty", 2, 40, 0);
    for (int button : {0, 5, 31, 32, 39}) SDL_JoystickSetVirtualButton(pad.Handle, button, SDL_PRESSED);
    win32::JOYINFOEX info = Position(free[0]);
    // Buttons 0, 5 and 31 give 0x1 + 0x20 + 0x80000000. Buttons 32 and 39 have no bit but still
    // count towards the five held.
    EXPECT_EQ(info.dwButtons, 0x80000021u);
    EXPECT_EQ(info.dwButtonNumber, 5u);
    for (int button : {0, 31, 32, 39}) SDL_JoystickSetVirtualButton(pad.Handle, button, SDL_RELEASED);
    info = Position(free[0]);
    EXPECT_EQ(info.dwButtons, 0x20u);
    EXPECT_EQ(info.dwButtonNumber, 1u);
}

TEST_F(SdlJoystickTest, IdsStayWithTheirPadsAcrossHotPlug) {
    // A leaves a gap that C fills, while B keeps its id throughout; D then takes the third id
    // because the first two are in use.
    Pad& a = Attach("A", 2, 2, 0);
    Attach("B", 2, 2, 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", ""}));
    Detach(a);
    EXPECT_EQ(Names(), (std::vector<std::string>{"", "B", ""}));
    Attach("C", 2, 2, 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"C", "B", ""}));
    Attach("D", 2, 2, 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"C", "B", "D"}));
    win32::JOYINFOEX info{};
    info.dwSize = sizeof info;
    info.dwFlags = win32::JOY_RETURNALL;
    // The last pad is D, on free[2]. The call is made directly because Position expects success.
    Detach(pads.back());
    EXPECT_EQ(win32::joyGetPosEx(free[2], &info), win32::JOYERR_UNPLUGGED);
}

}  // namespace
