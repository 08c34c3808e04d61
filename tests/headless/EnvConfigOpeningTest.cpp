#include "EnvConfigFormTest.h"

// The main window's side of the settings dialog: opening it, fitting it to
// the display, holding the game around it, and a host that ends the library
// while it is open.
namespace {

using Events = std::vector<SentEvent>;

class EnvConfigOpeningTest : public EnvConfigFormTest {
protected:
    void TermInside(KAPLIB_UI_EVENT event, intptr_t arg1) {
        host.OnEvent(event, arg1, [] { EXPECT_EQ(KAPUI_Term(), KAPLIB_RESULT_SUCCESS); });
    }
    // Nothing reached the host after the event that ended the library, and
    // a new start works, settings dialog included.
    void ExpectEndedAfter(const SentEvent& last) {
        ASSERT_FALSE(host.events.empty());
        EXPECT_EQ(host.events.back(), last);
        EXPECT_EQ(UI::Owner().Window(), nullptr);
        EXPECT_EQ(UI::Owner().Record(), nullptr);
        host.OnEvent(static_cast<KAPLIB_UI_EVENT>(last.Event), last.Arg1, [] {});
        FreshLibrary();
        Open([](EnvConfigForm& d) { d.OKButton.PerformClick(); });
        EXPECT_TRUE(ScriptRan());
        EXPECT_EQ(Announcements(), Framed({}, 0, 0));
    }
};

TEST_F(EnvConfigOpeningTest, MenuItemAndAltSOpenTheDialogHoldingTheGame) {
    const std::pair<const char*, std::function<void()>> openers[] = {
        {"menu item", [this] { Main().EnvConfigMenuItem->PerformClick(); }},
        {"Alt+S",
         [this] {
             const forms::KeyEventArgs e = PressKey(forms::Keys::Alt | forms::Keys::S);
             EXPECT_TRUE(e.SuppressKeyPress());
         }},
    };
    for (const auto& [what, open] : openers) {
        SCOPED_TRACE(what);
        host.events.clear();
        EnvConfigForm* shown = nullptr;
        backend->QueueDialog([&](forms::Form& form) {
            shown = dynamic_cast<EnvConfigForm*>(&form);
            EXPECT_EQ(Main().Config, shown);
            EXPECT_EQ(PauseState(), std::pair(false, true));
        });
        open();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(Main().Config, nullptr);
        EXPECT_EQ(host.events, (Events{ScreenKey(0), MovieKey(0), Pause(true), ScreenKey(kScreenKey),
                                       MovieKey(kMovieKey), Pause(false)}));
    }

    backend->QueueDialog([](forms::Form&) { ADD_FAILURE() << "opened without Alt"; });
    host.events.clear();
    PressKey(forms::Keys::S);
    EXPECT_EQ(backend->PendingDialogs(), 1u);
    EXPECT_TRUE(host.events.empty());
}

TEST_F(EnvConfigOpeningTest, AUserPauseOutlastsTheDialog) {
    UserPause();
    host.events.clear();
    Open([](EnvConfigForm&) {});
    EXPECT_TRUE(ScriptRan());
    EXPECT_EQ(PauseEvents(), Events{});
    EXPECT_EQ(PauseState(), std::pair(true, true));
}

TEST_F(EnvConfigOpeningTest, RefusedPauseStillOpensTheDialog) {
    host.Answer(KAPLIB_UI_EVENT_MENU, KAPLIB_UI_MENU_PAUSE, KAPLIB_RESULT_FAILURE);
    Open([](EnvConfigForm&) {});
    EXPECT_TRUE(ScriptRan());
    EXPECT_EQ(PauseEvents(), Events{Pause(true)});
    EXPECT_EQ(PauseState(), std::pair(false, false));
}

TEST_F(EnvConfigOpeningTest, SecondOpeningWhileOpenDoesNothing) {
    Open([this](EnvConfigForm& d) {
        backend->QueueDialog([](forms::Form&) { ADD_FAILURE() << "a second dialog opened"; });
        host.events.clear();
        Main().EnvConfigMenuItem->PerformClick();
        PressKey(forms::Keys::Alt | forms::Keys::S);
        EXPECT_EQ(backend->ModalForms().size(), 1u);
        EXPECT_EQ(Main().Config, &d);
        EXPECT_TRUE(host.events.empty());
        d.CancelButton.PerformClick();
    });
    EXPECT_EQ(backend->PendingDialogs(), 1u);
}

// A dialog too large for the primary display is shrunk to it, outer size
// for outer size, and centred on it with truncating division; one that fits
// is centred on the main window.
TEST_F(EnvConfigOpeningTest, FitsThePrimaryDisplay) {
    const forms::Padding frame = backend->FrameInsets(forms::FormBorderStyle::FixedDialog);
    const forms::Size outer{484 + frame.Left + frame.Right, 464 + frame.Top + frame.Bottom};
    const struct {
        forms::Size Display;
        forms::Size Outer;
        forms::Point Location;
    } cases[] = {
        {{outer.Width + 1, 1000}, outer, {0, (1000 - outer.Height) / 2}},
        {{401, 1000}, {401, outer.Height}, {0, (1000 - outer.Height) / 2}},
        {{1001, 301}, {outer.Width, 301}, {(1001 - outer.Width) / 2, 0}},
        {{301, 201}, {301, 201}, {0, 0}},
        // Narrower than the frame: no client area left, and -1 / 2 is 0.
        {{frame.Left + frame.Right - 1, 1000},
         {frame.Left + frame.Right, outer.Height},
         {0, (1000 - outer.Height) / 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Display.Width << "x" << c.Display.Height);
        backend->SetPrimaryDisplaySize(c.Display);
        Open([&](EnvConfigForm& d) {
            EXPECT_EQ(d.OuterSize(), c.Outer);
            if (c.Outer == outer) {
                EXPECT_EQ(d.StartPosition(), forms::FormStartPosition::CenterParent);
                const forms::Size owner = Main().OuterSize();
                EXPECT_EQ(d.Location(), (forms::Point{Main().Location().X + (owner.Width - outer.Width) / 2,
                                                      Main().Location().Y + (owner.Height - outer.Height) / 2}));
            } else {
                EXPECT_EQ(d.StartPosition(), forms::FormStartPosition::Manual);
                EXPECT_EQ(d.Location(), c.Location);
                // The dialog scrolls what no longer fits.
                EXPECT_TRUE(d.ContentSize().Width > d.ClientSize().Width ||
                            d.ContentSize().Height > d.ClientSize().Height);
            }
        });
        EXPECT_TRUE(ScriptRan());
    }
}

// The host ends the library from a callback while the dialog is being
// opened, is open or is closing: the dialog ends, and the host hears
// nothing more.
TEST_F(EnvConfigOpeningTest, TermFromACallback) {
    const struct {
        const char* What;
        KAPLIB_UI_EVENT Event;
        intptr_t Arg1;
        SentEvent Last;
        bool Shown;
    } cases[] = {
        {"switching the capture keys off", KAPLIB_UI_EVENT_CONFIG, KAPLIB_UI_CONFIG_MISC, ScreenKey(0), false},
        {"the pause request", KAPLIB_UI_EVENT_MENU, KAPLIB_UI_MENU_PAUSE, Pause(true), false},
        {"an announcement of Apply", KAPLIB_UI_EVENT_CONFIG, KAPLIB_UI_CONFIG_SYSTEM,
         Cfg(KAPLIB_UI_CONFIG_SYSTEM, KAPLIB_UI_SYSTEM_BACKGROUND_RUN, 1), true},
        {"the notice", KAPLIB_UI_EVENT_SOUND_REINIT, KAPLIB_UI_SOUND_REINIT_QUALITY, Ev(KAPLIB_UI_EVENT_SOUND_REINIT),
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TearDown();
        SetUp();
        TermInside(c.Event, c.Arg1);
        bool shown = false;
        Open([&](EnvConfigForm& d) {
            shown = true;
            d.SystemPage.BackgroundRunCheckBox.PerformClick();
            d.SoundPage.SoundQualityLowRadioButton.PerformClick();
            d.OKButton.PerformClick();
            EXPECT_FALSE(d.Visible());
            // The user cannot reach the dead dialog any more; if it were
            // reached, it would stay silent.
            d.ApplyButton.PerformClick();
            d.PerformClose();
        });
        EXPECT_EQ(shown, c.Shown);
        SentEvent last = c.Last;
        if (c.Event == KAPLIB_UI_EVENT_SOUND_REINIT) last = Notice(KAPLIB_UI_SOUND_REINIT_QUALITY);
        ExpectEndedAfter(last);
    }
}

// A host that starts the library anew inside an announcement gets a new
// record that the old dialog never touches.
TEST_F(EnvConfigOpeningTest, TermAndInitFromAnAnnouncement) {
    host.OnEvent(KAPLIB_UI_EVENT_CONFIG, KAPLIB_UI_CONFIG_SYSTEM, [this] {
        EXPECT_EQ(KAPUI_Term(), KAPLIB_RESULT_SUCCESS);
        ASSERT_EQ(KAPUI_Init(), KAPLIB_RESULT_SUCCESS);
        host.events.clear();
    });
    Open([](EnvConfigForm& d) {
        d.SystemPage.ResetSystemButton.PerformClick();
        d.SoundPage.SoundVolumeTrackBar.PerformScroll(5);
        d.OKButton.PerformClick();
    });
    EXPECT_TRUE(host.events.empty());
    ASSERT_NE(UI::Owner().Window(), nullptr);
    EXPECT_EQ(Main().Config, nullptr);
    EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_SYSTEM, KAPLIB_UI_SYSTEM_RESET_FD_SELECT), 0);
    EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_VOLUME), 100);
}

TEST_F(EnvConfigOpeningTest, TermWhileTheDialogAnnouncesItsClosing) {
    Open([this](EnvConfigForm& d) {
        TermInside(KAPLIB_UI_EVENT_CONFIG, KAPLIB_UI_CONFIG_MISC);
        d.CancelButton.PerformClick();
    });
    ExpectEndedAfter(ScreenKey(kScreenKey));
}

// Print Screen reported by the host reaches the open dialog and is nothing
// to the window otherwise.
TEST_F(EnvConfigOpeningTest, PrintScreenWhileTheDialogOpensAndIsOpen) {
    host.OnEvent(KAPLIB_UI_EVENT_CONFIG, KAPLIB_UI_CONFIG_MISC, [] {
        EXPECT_EQ(Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_PRINTSCREEN), KAPLIB_RESULT_SUCCESS);
    });
    Open([](EnvConfigForm&) {
        EXPECT_EQ(Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_PRINTSCREEN), KAPLIB_RESULT_SUCCESS);
    });
    EXPECT_TRUE(ScriptRan());
    EXPECT_EQ(Announcements(), Framed({}));
}

}  // namespace
