// Real Qt input reaches the model and sends the host the right events.

#include <thread>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "QtLibraryTest.h"
#include "QuickClicks.h"
#include "forms/Backend.h"
#include "kapmsg.h"
#include "main/MainForm.h"

namespace {

// Drives a main window with Qt mouse, key and window events and checks what comes out at the host.
// Input enters through the widgets or their native window, passes through the form model, and
// arrives as entries in host.events, the record the tests share with the fixture. Some tests
// compare that list whole, so order and extra events count; others look for one entry with
// Received, or at the first or last. Later tests answer message boxes, end the library from inside
// a callback, and run the host's message loop. Where a test needs a fresh list midway, it clears
// host.events itself.
constexpr QRgb kRed = 0xFFFF0000;

// Pause and resume are one menu event that differs in its last value: 1 pauses, 0 resumes.
const SentEvent kPause = Ev(KAPLIB_UI_EVENT_MENU, KAPLIB_UI_MENU_PAUSE, 1);
const SentEvent kResume = Ev(KAPLIB_UI_EVENT_MENU, KAPLIB_UI_MENU_PAUSE, 0);

class InputTest : public QtLibraryTest {
protected:
    bool PausePictureRed() const {
        // One pixel stands for the whole picture. The comparison includes alpha, so only fully
        // opaque pure red counts, and PauseStatus has to be a QLabel because the cast is
        // unchecked.
        return static_cast<QLabel*>(Child("PauseStatus"))->pixmap().toImage().pixel(7, 8) == kRed;
    }
    void ClickTitle(QMenuBar* bar, const forms::ToolStripMenuItem& item) const {
        // actionGeometry is in the bar's own coordinates, so the click is aimed relative to the
        // bar, not the window.
        Click(bar, bar->actionGeometry(Action(item)).center());
    }
    // A key of the right-hand Control key, as X11 reports it.
    void RightControl(QEvent::Type type) const {
        // Qt::Key_Control is the same for both Control keys; the native codes tell the sides
        // apart. The modifiers are those held before the event: none at the press, Control at the
        // release.
        QKeyEvent key(type, Qt::Key_Control, type == QEvent::KeyPress ? Qt::NoModifier : Qt::ControlModifier,
                      105, 0xffe4, 0);
        // sendEvent delivers before it returns and takes no ownership, so the event can live on
        // the stack.
        QApplication::sendEvent(Window(), &key);
    }
};

TEST_F(InputTest, ClickOnThePauseItemPausesTheGame) {
    ClickTitle(RightBar(), *Main().PauseMenuItem);
    Settle();

    EXPECT_TRUE(host.Received(kPause));
    EXPECT_FALSE(host.Received(kResume));
    EXPECT_TRUE(PausePictureRed());
}

TEST_F(InputTest, PressOnThePausePictureTogglesThePause) {
    Click(Child("PauseStatus"));
    // Picture and label share one toggle: the click on the picture pauses, and the next one, on
    // the label, resumes.
    EXPECT_EQ(host.events, (Events{kPause}));
    Click(Child("PauseLabel"));
    EXPECT_EQ(host.events, (Events{kPause, kResume}));
}

// Qt reports the second press of a quick pair as a double click, so handling plain presses alone
// would lose the resume. Each pair ends resumed, which lets the next indicator start from the same
// state.
TEST_F(InputTest, AQuickPairOfClicksOnThePauseIndicatorPausesAndResumes) {
    for (const char* name : {"PauseStatus", "PauseLabel"}) {
        host.events.clear();
        QWidget* indicator = Child(name);
        ASSERT_TRUE(QuickClicks(Window()->windowHandle(), indicator->mapTo(Window(), indicator->rect().center())))
            << name;
        EXPECT_EQ(host.events, (Events{kPause, kResume})) << name;
    }
}

struct ShortcutCase {
    const char* name;
    Qt::Key key;
    SentEvent expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ShortcutCase.
void PrintTo(const ShortcutCase& c, std::ostream* os) { *os << c.name; }

class ShortcutTest : public InputTest, public ::testing::WithParamInterface<ShortcutCase> {};

TEST_P(ShortcutTest, AltKeyReachesTheWindowPastTheMenuBar) {
    Set(KAPLIB_UI_CONFIG_MENU, KAPLIB_UI_MENU_MOUSE, 1);
    // Whatever was recorded up to here must not stand in front of the key's own event, since the
    // first entry is the one compared.
    host.events.clear();
    Type(GetParam().key, Qt::AltModifier);
    ASSERT_FALSE(host.events.empty());
    EXPECT_EQ(host.events.front(), GetParam().expected);
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Keys, ShortcutTest,
    ::testing::Values(ShortcutCase{"Pause", Qt::Key_P, kPause},
                      ShortcutCase{"FullScreen", Qt::Key_Return, Ev(KAPLIB_UI_EVENT_MENU, KAPLIB_UI_MENU_FULLSCREEN, 0)},
                      ShortcutCase{"Mouse", Qt::Key_Backspace, Ev(KAPLIB_UI_EVENT_MENU, KAPLIB_UI_MENU_MOUSE, 1)}),
    [](const ::testing::TestParamInfo<ShortcutCase>& info) { return std::string(info.param.name); });

TEST_F(InputTest, FullScreenLayoutIsFramelessTopMostOverTheDisplayAndBack) {
    const QSize windowed = Window()->size();
    Type(Qt::Key_Return, Qt::AltModifier);

    Settle();
    ASSERT_TRUE(host.Received(Ev(KAPLIB_UI_EVENT_MENU, KAPLIB_UI_MENU_FULLSCREEN, 0)));
    EXPECT_FALSE(host.Received(kPause));  // the window stayed the active one
    const QRect display = QGuiApplication::primaryScreen()->geometry();
    // The widget and its native window each keep flags; checking both shows that the request also
    // reached the window underneath.
    for (Qt::WindowFlags flags : {Window()->windowFlags(), Window()->windowHandle()->flags()}) {
        EXPECT_TRUE(flags & Qt::FramelessWindowHint);
        EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
    }
    // Changing a widget's window flags hides it in Qt, so it has to be shown again after the
    // switch, here and on the way back.
    EXPECT_TRUE(Window()->isVisible());
    EXPECT_EQ(Window()->geometry(), display);
    EXPECT_EQ(static_cast<uintptr_t>(Window()->winId()), handle);  // the host keeps drawing into it
    EXPECT_FALSE(Bar()->isVisible());
    EXPECT_FALSE(Child("MainStatus")->isVisible());

    Type(Qt::Key_Return, Qt::AltModifier);

    EXPECT_TRUE(host.Received(Ev(KAPLIB_UI_EVENT_MENU, KAPLIB_UI_MENU_WINDOW, KAPLIB_UI_MENU_WINDOW_TYPE_VGA)));
    EXPECT_FALSE(Window()->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(Window()->windowHandle()->flags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(Window()->isVisible());
    EXPECT_EQ(Window()->size(), windowed);
    EXPECT_TRUE(Bar()->isVisible());
    EXPECT_TRUE(Child("MainStatus")->isVisible());
}

TEST_F(InputTest, WindowMovedByTheWindowSystemIsReported) {
    // Moving the native window, not the widget, makes the change arrive from below. The wait then
    // processes events until the model has the new location, or fails on timeout.
    Window()->windowHandle()->setFramePosition({100, 120});
    ASSERT_TRUE(QTest::qWaitFor([this] { return Main().Location() == forms::Point{100, 120}; }));
    Settle();
    const SentEvent moved = Ev(KAPLIB_UI_EVENT_WINDOW, KAPLIB_UI_WINDOW_EVENT_MOVED);
    ASSERT_FALSE(host.events.empty());
    // The number of move reports is left open, but nothing else, such as a pause, may be among
    // them.
    for (const SentEvent& event : host.events) EXPECT_EQ(event, moved);
    EXPECT_EQ(Window()->pos(), QPoint(100, 120));  // the model did not move it elsewhere
}

TEST_F(InputTest, WindowActivationPausesAndResumes) {
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(Window(), &deactivate);
    EXPECT_EQ(host.events, (Events{kPause}));

    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(Window(), &activate);
    EXPECT_EQ(host.events, (Events{kPause, kResume}));
}

TEST_F(InputTest, MenuBarPausesUntilItsLastMenuHasClosed) {
    ClickTitle(Bar(), *Main().ConfigMenuItem);
    Settle();
    QMenu* config = Action(*Main().ConfigMenuItem)->menu();
    ASSERT_TRUE(config->isVisible());
    // The order matters: the mouse is released first, then the game pauses.
    EXPECT_EQ(host.events, (Events{Ev(KAPLIB_UI_EVENT_MENU, KAPLIB_UI_MENU_MOUSE, 0), kPause}));

    // Over to the next title: one menu closes, the other opens.
    const QPoint display = Bar()->actionGeometry(Action(*Main().DisplayModeMenuItem)).center();
    // The move goes to the open popup's window, so the title's centre is taken from the bar to the
    // screen and then into the menu's coordinates.
    QTest::mouseMove(config->windowHandle(), config->mapFromGlobal(Bar()->mapToGlobal(display)));
    Settle();
    QMenu* mode = Action(*Main().DisplayModeMenuItem)->menu();
    ASSERT_TRUE(mode->isVisible());
    ASSERT_FALSE(config->isVisible());
    // A resume here would mean that the closing of the first menu was taken for the end of the
    // menu.
    EXPECT_FALSE(host.Received(kResume));

    // Escape closes the last menu and ends the menu there: Qt would keep
    // the bar in keyboard mode with nothing lit. A second one sends nothing.
    QTest::keyClick(mode, Qt::Key_Escape);
    Settle();
    EXPECT_FALSE(mode->isVisible());
    EXPECT_FALSE(Bar()->hasFocus());
    EXPECT_EQ(host.events.back(), kResume);
    const size_t sent = host.events.size();
    Type(Qt::Key_Escape);
    Settle();
    EXPECT_EQ(host.events.size(), sent);
}

TEST_F(InputTest, AfterAClickOnTheGameKeysGoThroughTheHiddenDriveToolStrip) {
    Click(Child("GameArea"), {200, 200});
    EXPECT_TRUE(Main().DriveTool.Focused());

    Type(Qt::Key_P, Qt::AltModifier);
    // The list was not cleared after the click, so this also shows that focusing the game area
    // sent nothing.
    EXPECT_EQ(host.events, (Events{kPause}));
}

TEST_F(InputTest, AltAloneTakesTheMenuBarAndEscapeGivesItBack) {
    // No other key comes between press and release; otherwise Alt would count as part of a
    // shortcut.
    QTest::keyPress(Window()->windowHandle(), Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(Window()->windowHandle(), Qt::Key_Alt, Qt::NoModifier);
    Settle();
    EXPECT_TRUE(Bar()->hasFocus());
    EXPECT_EQ(host.events, (Events{Ev(KAPLIB_UI_EVENT_MENU, KAPLIB_UI_MENU_MOUSE, 0), kPause}));

    Type(Qt::Key_Escape);
    Settle();
    EXPECT_TRUE(Window()->hasFocus());
    EXPECT_EQ(host.events.back(), kResume);
}

TEST_F(InputTest, RightControlWithAPointerMoveReleasesTheMouseCapture) {
    Set(KAPLIB_UI_CONFIG_MENU, KAPLIB_UI_MENU_MOUSE, 1);
    Type(Qt::Key_Backspace, Qt::AltModifier);
    ASSERT_TRUE(host.Received(Ev(KAPLIB_UI_EVENT_MENU, KAPLIB_UI_MENU_MOUSE, 1)));
    host.events.clear();

    QWindow* native = Window()->windowHandle();
    QTest::mouseMove(native, {100, 100});
    EXPECT_TRUE(host.events.empty());  // without the key a move keeps the capture

    RightControl(QEvent::KeyPress);
    // A held key reads negative and a released one 0. Only the right-hand code may change, or the
    // left Control key would seem pressed as well.
    EXPECT_LT(forms::Backend::Current().KeyState(0xA3), 0);
    EXPECT_EQ(forms::Backend::Current().KeyState(0xA2), 0);
    QTest::mouseMove(native, {120, 110});
    // The list was empty before the key press, so key and move together sent exactly one event.
    EXPECT_EQ(host.events, (Events{Ev(KAPLIB_UI_EVENT_MENU, KAPLIB_UI_MENU_MOUSE, 0)}));

    RightControl(QEvent::KeyRelease);
    EXPECT_EQ(forms::Backend::Current().KeyState(0xA3), 0);
}

TEST_F(InputTest, ReturnToTheTitleAsksWithAQuestionBox) {
    SeenBox seen;
    // The answer is arranged before the key is typed, because the box is shown and answered before
    // Type returns.
    AnswerNextBox(QMessageBox::Yes, &seen);
    Type(Qt::Key_R, Qt::AltModifier);

    ASSERT_TRUE(seen.Shown);
    EXPECT_EQ(seen.Text, "タイトルに戻ります");
    EXPECT_EQ(seen.Caption, "リセット");
    EXPECT_EQ(seen.Icon, QMessageBox::Question);
    EXPECT_EQ(seen.Buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_TRUE(host.Received(Ev(KAPLIB_UI_EVENT_MENU, KAPLIB_UI_MENU_RESET, 0)));
    EXPECT_EQ(host.events.back(), kResume);
}

TEST_F(InputTest, CloseBoxAnsweredNoKeepsTheWindow) {
    SeenBox seen;
    AnswerNextBox(QMessageBox::No, &seen);
    Window()->close();

    ASSERT_TRUE(seen.Shown);
    EXPECT_EQ(seen.Text, "ゲームを終了します");
    EXPECT_TRUE(Window()->isVisible());
    EXPECT_FALSE(host.Received(Ev(KAPLIB_UI_EVENT_MENU, KAPLIB_UI_MENU_EXIT, 0)));
    // The game pauses before the question and resumes after a No, with no exit event in between.
    EXPECT_EQ(host.events.front(), kPause);
    EXPECT_EQ(host.events.back(), kResume);
}

TEST_F(InputTest, ExitConfirmationEndsTheHostsLoop) {
    AnswerNextBox(QMessageBox::Yes);
    Type(Qt::Key_E, Qt::AltModifier);

    EXPECT_TRUE(host.Received(Ev(KAPLIB_UI_EVENT_MENU, KAPLIB_UI_MENU_EXIT, 0)));
    KAPMSG msg{};
    // A return of 0 marks the quit message, yet msg is still filled in, as the next two checks
    // rely on.
    EXPECT_EQ(KapGetMessage(&msg), 0);
    EXPECT_EQ(msg.message, KAPMSG_WM_QUIT);
    EXPECT_EQ(msg.hwnd, handle);
}

// Declared ahead because EndCase holds a pointer to its members, while the class itself takes
// EndCase as its parameter type.
class EndInsideInputTest;

struct EndCase {
    const char* name;
    void (EndInsideInputTest::*trigger)();
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

// The triggers are public so that their addresses can be taken in the case list outside the class.
// They enter through a menu item, a picture and a key, so the library ends beneath different Qt
// handlers.
class EndInsideInputTest : public InputTest, public ::testing::WithParamInterface<EndCase> {
public:
    void ClickPauseItem() { ClickTitle(RightBar(), *Main().PauseMenuItem); }
    void PressPausePicture() { Click(Child("PauseStatus")); }
    void TypeAltP() { Type(Qt::Key_P, Qt::AltModifier); }
};

TEST_P(EndInsideInputTest, HostEndingTheLibraryFromTheCallbackLeavesQtSound) {
    // QPointer turns null once the widget is destroyed, so the later check tells deletion from
    // mere hiding.
    QPointer<QWidget> window = Window();
    host.OnEvent(KAPLIB_UI_EVENT_MENU, KAPLIB_UI_MENU_PAUSE, [this] {
        // The callback is set for the pause item whatever its value, so the last recorded event
        // decides: 1 ends the library, 0 does not.
        if (host.events.back() == kPause) KAPUI_Term();
    });
    (this->*GetParam().trigger)();
    KapWaitMessage(1);  // the host's loop runs on: what Qt still used is gone then

    EXPECT_TRUE(host.Received(kPause));
    EXPECT_TRUE(window.isNull());
    // Once the library has ended, a call into it must report failure.
    EXPECT_EQ(Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_SHOW), KAPLIB_RESULT_FAILURE);
}

INSTANTIATE_TEST_SUITE_P(
    Triggers, EndInsideInputTest,
    ::testing::Values(EndCase{"MenuItem", &EndInsideInputTest::ClickPauseItem},
                      EndCase{"Picture", &EndInsideInputTest::PressPausePicture},
                      EndCase{"Key", &EndInsideInputTest::TypeAltP}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST_F(InputTest, HostLoopWaitsInQtAndWakesForEveryPoster) {
    // Posted by a Qt timer while the loop waits in Qt's event processing.
    QTimer::singleShot(0, [this] { KapPostMessage(handle, KAPMSG_WM_APP + 1, 0, 0); });
    KAPMSG msg{};
    // The zero timer can fire only while Qt processes events, so the message cannot be waiting
    // before this call. A return of 1 means an ordinary message, unlike the 0 for quit.
    ASSERT_EQ(KapGetMessage(&msg), 1);
    EXPECT_EQ(msg.message, KAPMSG_WM_APP + 1);

    // Posted from another thread: the wait is woken.
    std::thread poster([this] { KapPostMessage(handle, KAPMSG_WM_APP + 2, 0, 0); });
    ASSERT_EQ(KapGetMessage(&msg), 1);
    EXPECT_EQ(msg.message, KAPMSG_WM_APP + 2);
    poster.join();

    EXPECT_EQ(KapWaitMessage(1), 0);  // nothing more came
}

}  // namespace
