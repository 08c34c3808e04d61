// The settings dialog on real widgets assigns what an SDL virtual pad does
// to the joypad button the user armed: an axis, a hat direction, a button.

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include <QTest>
#include <QWidget>
#include <QWindow>

#include "VirtualPad.h"
#include "QtLibraryTest.h"
#include "ShownForm.h"
#include "backend/qt/SdlJoystickSource.h"
#include "envconfig/EnvConfigForm.h"
#include "main/MainForm.h"
#include "win32/Joystick.h"

namespace {

// Gives the test an open virtual pad, the source that polls it and a settings dialog showing the
// joypad page. Input set on the pad travels through the source to the dialog's timer, which
// assigns it to the armed button.
class JoypadCaptureTest : public QtLibraryTest {
protected:
    void SetUp() override {
        QtLibraryTest::SetUp();
        // joyGetDevCapsA below asks the installed source, so it has to be in place before the
        // search for the pad.
        win32::JoystickSource::Install(std::make_unique<qtbackend::SdlJoystickSource>());
        const int index = AttachVirtualPad("Capture Pad", 2, 4, 1);
        ASSERT_GE(index, 0) << SDL_GetError();
        // A device index can shift when pads come and go; the instance id stays with this pad, so
        // TearDown detaches by it.
        instance = SDL_JoystickGetDeviceInstanceID(index);
        pad = SDL_JoystickOpen(index);
        ASSERT_NE(pad, nullptr) << SDL_GetError();
        // The pad's id: the one the source names after it.
        for (int id = 0; id < win32::kJoystickIds && padId < 0; ++id) {
            win32::JOYCAPSA caps{};
            // The win32 id need not equal the SDL index, so the pad is found by its name. Setting
            // padId ends the loop at the first match.
            if (win32::joyGetDevCapsA(id, &caps, sizeof caps) == win32::JOYERR_NOERROR &&
                std::string(caps.szPname) == "Capture Pad")
                padId = id;
        }
        ASSERT_GE(padId, 0);

        dialog = std::make_unique<EnvConfigForm>(Main().Link());
        dialog->Tab.PerformSelectTab(4);
        ASSERT_NO_FATAL_FAILURE(ShowForm(*dialog, window, false));
    }
    // The dialog goes first, since its timer polls the source and it was built on the main
    // window's link. The source goes before the library ends.
    void TearDown() override {
        dialog.reset();
        DetachVirtualPad(instance);
        if (pad != nullptr) SDL_JoystickClose(pad);
        win32::JoystickSource::Install(nullptr);
        QtLibraryTest::TearDown();
    }

    // The user clicks the button's widget; the dialog's timer then polls
    // until the pad's input disarms it.
    void Capture(JoypadButton& button, const std::function<void()>& move) {
        QWidget* widget = window->findChild<QWidget*>(QString::fromStdString(button.Name()));
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window, widget->rect().center()));
        // Without this check a click that armed nothing would let the wait below succeed at once.
        ASSERT_TRUE(button.Pushed());
        move();
        // qWaitFor runs the event loop, which lets the dialog's timer fire, and gives up after its
        // default timeout.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !button.Pushed(); }));
    }

    SDL_JoystickID instance = -1;
    SDL_Joystick* pad = nullptr;
    int padId = -1;
    std::unique_ptr<EnvConfigForm> dialog;
    QWidget* window = nullptr;
};

TEST_F(JoypadCaptureTest, AnAxisAHatDirectionAndAButton) {
    JoypadButton& up = dialog->JoypadPage._JoypadButton[0];
    Capture(up, [&] { SDL_JoystickSetVirtualAxis(pad, 1, -32768); });
    EXPECT_EQ(up.Text(), "Y-");
    EXPECT_EQ(up.AssignOption1(), padId);
    EXPECT_EQ(up.AssignOption2(), 2);
    // Back to the centre, or the axis would still be deflected when the next button is armed.
    SDL_JoystickSetVirtualAxis(pad, 1, 0);

    JoypadButton& right = dialog->JoypadPage._JoypadButton[3];
    Capture(right, [&] { SDL_JoystickSetVirtualHat(pad, 0, SDL_HAT_RIGHT); });
    EXPECT_EQ(right.Text(), "Pov\u2192");
    EXPECT_EQ(right.AssignOption2(), 13);
    SDL_JoystickSetVirtualHat(pad, 0, SDL_HAT_CENTERED);

    JoypadButton& first = dialog->JoypadPage._JoypadButton[4];
    Capture(first, [&] { SDL_JoystickSetVirtualButton(pad, 2, SDL_PRESSED); });
    EXPECT_EQ(first.Text(), "ボタン3");
    EXPECT_EQ(first.AssignOption1(), padId);
    // Button index 2 is captioned 3, counted from one, and is stored as 18.
    EXPECT_EQ(first.AssignOption2(), 18);
}

}  // namespace
