/*
 * Drives the settings dialog headlessly and checks what it shows, what it writes into the
 * library's record and what it tells the host. SetUp loads known settings through Set and hooks
 * the host's callbacks. Open then queues a script for the dialog and clicks the menu item, and the
 * script plays the user. Events pile up in host.events, which Announcements filters and the tests
 * compare with rows wrapped by Framed; device names are gathered apart in midiTexts. Events must
 * be cleared before an opening whose full list is compared, and a test that restarts the library
 * has to go through FreshLibrary so that backend points at the new one.
 */
#include "EnvConfigFormTest.h"

#include <climits>

#include "win32/Cp932.h"

// The position in this list is the mode number kept in the record, so a stored 1 means 800x600 and
// 3 is the first number past the end.
const std::vector<std::string> EnvConfigFormTest::kModes = {"640x480", "800x600", "1024x768"};
// Names differing only in case are different devices.
const std::vector<std::string> EnvConfigFormTest::kDevices = {"Microsoft GS Wavetable", "SC-88", "sc-88"};

// Picks a start value for each setting that a later click, scroll or reset can be seen to change.
// The exception is the beep source: it starts at 1, which is also its reset value, so a sound
// reset announces no beep row from here. The expected rows throughout the tests are differences
// from these values; changing one here changes which rows appear.
void EnvConfigFormTest::SetUp() {
    MainWindowTest::SetUp();
    const HostList modes(kModes);
    const HostList devices(kDevices);
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_SYSTEM, KAPLIB_UI_SYSTEM_BACKGROUND_RUN, 0), KAPLIB_RESULT_SUCCESS);
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_SYSTEM, KAPLIB_UI_SYSTEM_RESET_FD_SELECT, 0), KAPLIB_RESULT_SUCCESS);
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_GRAPHICS, KAPLIB_UI_GRAPHICS_FULLSCREEN_MODE_LIST, modes.Arg()),
              KAPLIB_RESULT_SUCCESS);
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_GRAPHICS, KAPLIB_UI_GRAPHICS_FULLSCREEN_MODE, 1), KAPLIB_RESULT_SUCCESS);
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_GRAPHICS, KAPLIB_UI_GRAPHICS_DIRECTDRAW_SYSTEM_MEMORY, 1), KAPLIB_RESULT_SUCCESS);
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_QUALITY, KAPLIB_UI_SOUND_QUALITY_MIDDLE),
              KAPLIB_RESULT_SUCCESS);
    // Neither end of the slider and not the reset value of 100, so a scroll to 40 and a reset both
    // count as changes.
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_VOLUME, 80), KAPLIB_RESULT_SUCCESS);
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_SOURCE, KAPLIB_UI_SOUND_SOURCE_BEEP, 1),
              KAPLIB_RESULT_SUCCESS);
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_SOURCE, KAPLIB_UI_SOUND_SOURCE_FM, 0), KAPLIB_RESULT_SUCCESS);
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_SOURCE, KAPLIB_UI_SOUND_SOURCE_MIDI, 0),
              KAPLIB_RESULT_SUCCESS);
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_SOURCE, KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE_LIST,
                  devices.Arg()),
              KAPLIB_RESULT_SUCCESS);
    // Selects index 1. The list also holds "sc-88" at index 2, so a lookup that ignored case could
    // not tell the two apart.
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_SOURCE, KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE, TextArg("SC-88")),
              KAPLIB_RESULT_SUCCESS);
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_FDDSEEK, 1), KAPLIB_RESULT_SUCCESS);
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_SCREENCAPTURE_KEY, kScreenKey), KAPLIB_RESULT_SUCCESS);
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_MOVIECAPTURE_KEY, kMovieKey), KAPLIB_RESULT_SUCCESS);
    LoadCapturePaths();
    // Hooked after the values are loaded, so the check watches what the dialog announces and not
    // the loading above. All four items are covered because the capture keys are announced around
    // the dialog even when no page is touched.
    for (KAPLIB_UI_CONFIG item :
         {KAPLIB_UI_CONFIG_SYSTEM, KAPLIB_UI_CONFIG_GRAPHICS, KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_CONFIG_MISC})
        CheckStoredBeforeAnnounced(item);
    // Tests compare whole event lists, so anything recorded during the setup must be gone.
    host.events.clear();
}

// Kept apart from SetUp because FreshLibrary needs the paths again after a restart. A failed
// ASSERT_EQ returns from this helper alone; the caller runs on.
void EnvConfigFormTest::LoadCapturePaths() {
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_SCREENCAPTURE_PATH, TextArg(kScreenPath)),
              KAPLIB_RESULT_SUCCESS);
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_MOVIECAPTURE_PATH, TextArg(kMoviePath)),
              KAPLIB_RESULT_SUCCESS);
}

// Restarts the library so that a test can see settings that were never loaded: SetUp's lists, keys
// and values are not set again here. fill supplies the few the test wants and runs before this
// method returns, so it may capture the caller's locals by reference.
void EnvConfigFormTest::FreshLibrary(const std::function<void()>& fill, bool capturePaths) {
    KAPUI_Term();
    // Goes between Term and Init so that the new library starts on the new backend. Open queues
    // its scripts through this pointer, so it must be replaced along with the library.
    backend = &headless::HeadlessBackend::Install();
    ASSERT_EQ(KAPUI_Init(), KAPLIB_RESULT_SUCCESS);
    if (capturePaths) LoadCapturePaths();
    fill();
    // Shown after fill, so the settings are in place before the window that Open clicks in
    // appears.
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_SHOW), KAPLIB_RESULT_SUCCESS);
    host.events.clear();
}

// Runs act against the dialog as if the user were working in it. The tests read their results
// straight after Open, so they rely on the dialog being finished by then. A caller that must know
// act really ran checks ScriptRan.
void EnvConfigFormTest::Open(std::function<void(EnvConfigForm&)> act) {
    // Queued before the click below, since the click is what brings the modal dialog up and
    // nothing after it runs while the dialog is open. act is captured by value, so the script does
    // not depend on the parameter's lifetime.
    backend->QueueDialog([this, act](forms::Form& form) {
        auto* dialog = dynamic_cast<EnvConfigForm*>(&form);
        // A different form would make every expectation in act meaningless. The assertion leaves
        // just this lambda, so act is skipped while Open itself carries on.
        ASSERT_NE(dialog, nullptr);
        dialogHandle = dialog->Handle();
        act(*dialog);
    });
    Main().EnvConfigMenuItem->PerformClick();
}

// Leaves out events of other kinds, such as the pauses around the dialog, and keeps the rest in
// the order of arrival. Tests that care about the pauses compare host.events directly.
std::vector<SentEvent> EnvConfigFormTest::Announcements() const {
    std::vector<SentEvent> announcements;
    for (const SentEvent& e : host.events)
        if (e.Event == KAPLIB_UI_EVENT_CONFIG || e.Event == KAPLIB_UI_EVENT_SOUND_REINIT) announcements.push_back(e);
    return announcements;
}

// Builds the full list expected from one opening: both keys announced as 0, then the rows of
// Apply, then both keys given back. With an empty middle this is four events. Tests on a fresh
// library pass 0, 0 for the keys, as none were loaded there.
std::vector<SentEvent> EnvConfigFormTest::Framed(std::vector<SentEvent> middle, intptr_t screenKey,
                                                 intptr_t movieKey) {
    std::vector<SentEvent> all = {ScreenKey(0), MovieKey(0)};
    all.insert(all.end(), middle.begin(), middle.end());
    all.push_back(ScreenKey(screenKey));
    all.push_back(MovieKey(movieKey));
    return all;
}

// Reads back from the record the setting that an event names, so that the two can be compared. The
// checks are EXPECT_EQ because the fatal ASSERT forms cannot be used in a function that returns a
// value.
intptr_t EnvConfigFormTest::Stored(const SentEvent& e) {
    const auto item = static_cast<KAPLIB_UI_CONFIG>(e.Arg1);
    // An unlikely start value, so that a Get which reports success without writing shows up as a
    // mismatch.
    int32_t value = -12345;
    // A sound source needs one more selector: Arg3 says which source is meant, and the value comes
    // after it. For other settings Arg3 is already the value.
    if (item == KAPLIB_UI_CONFIG_SOUND && e.Arg2 == KAPLIB_UI_SOUND_SOURCE)
        EXPECT_EQ(Get(item, e.Arg2, P(e.Arg3), &value), KAPLIB_RESULT_SUCCESS);
    else
        EXPECT_EQ(Get(item, e.Arg2, &value), KAPLIB_RESULT_SUCCESS);
    return value;
}

// Makes the host look into the record from inside the callback for one item. The order is what is
// tested: a dialog that announced first and stored afterwards would end with the same record, but
// fail here.
void EnvConfigFormTest::CheckStoredBeforeAnnounced(KAPLIB_UI_CONFIG item) {
    host.OnEvent(KAPLIB_UI_EVENT_CONFIG, item, [this] {
        // The event being delivered is the last one recorded. It is taken by reference because the
        // device branch below alters the recorded entry.
        SentEvent& e = host.events.back();
        const bool source = e.Arg1 == KAPLIB_UI_CONFIG_SOUND && e.Arg2 == KAPLIB_UI_SOUND_SOURCE;
        if (source && e.Arg3 == KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE) {
            // For the device Arg4 carries a pointer to text, not a number. The text is copied
            // while the callback runs, and the tests later compare the copies in midiTexts.
            const std::string text = reinterpret_cast<const char*>(e.Arg4);
            midiTexts.push_back(text);
            char stored[1024] = {};
            EXPECT_EQ(Get(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_SOURCE,
                          P(intptr_t{KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE}), stored),
                      KAPLIB_RESULT_SUCCESS);
            EXPECT_EQ(stored, text);
            // An address differs from run to run. Zeroing it lets the recorded event be compared
            // with the constant row from MidiDevice(), while the name itself is checked through
            // midiTexts.
            e.Arg4 = 0;
            return;
        }
        // The value sits one place later for a sound source. Volume 40 arrives with 40 in Arg3,
        // whereas switching FM on arrives with the source in Arg3 and 1 in Arg4.
        EXPECT_EQ(Stored(e), source ? e.Arg4 : e.Arg3) << "the record before the announcement of item " << e.Arg1
                                                        << ", " << e.Arg2;
    });
}

namespace {

using Events = std::vector<SentEvent>;
using Act = std::function<void(EnvConfigForm&)>;

// Every control of a page that the user sees lies inside its parent, and
// the group boxes of a page stand one under the other below the reset
// button at the top right.
void ExpectLaidOut(const forms::Control& page) {
    // Starts as the place of the reset button, whose bottom is 8 + 23 = 31, so the first group box
    // must begin at 31 or lower. The check follows the order of Controls(), so group boxes have to
    // be added from top to bottom.
    forms::Rectangle previous{323, 8, 120, 23};
    for (const forms::Control* child : page.Controls()) {
        SCOPED_TRACE(child->Name());
        // Hidden controls are passed over, and a hidden group box does not push the limit for the
        // next one down.
        if (!child->Visible()) continue;
        const forms::Rectangle b = child->Bounds();
        EXPECT_GE(b.X, 0);
        EXPECT_GE(b.Y, 0);
        EXPECT_LE(b.Right(), page.Width());
        EXPECT_LE(b.Bottom(), page.Height());
        if (child->Kind() == forms::Kind::GroupBox) {
            EXPECT_GE(b.Y, previous.Bottom());
            previous = b;
            // Coordinates are relative to the parent, so the contents of a box are measured
            // against the box and not the page.
            ExpectLaidOut(*child);
        }
    }
}

}  // namespace

// Pins the dialog's outer frame: window style, button row and the order of the pages.
TEST_F(EnvConfigFormTest, FrameAndPages) {
    Open([&](EnvConfigForm& d) {
        EXPECT_EQ(d.Text(), "環境設定");
        EXPECT_EQ(d.ClientSize(), (forms::Size{484, 464}));
        EXPECT_EQ(d.BorderStyle(), forms::FormBorderStyle::FixedDialog);
        EXPECT_FALSE(d.MinimizeBox());
        EXPECT_FALSE(d.MaximizeBox());
        EXPECT_FALSE(d.ShowIcon());
        EXPECT_EQ(d.StartPosition(), forms::FormStartPosition::CenterParent);
        EXPECT_TRUE(d.AutoScroll());
        EXPECT_TRUE(d.Modal());
        EXPECT_EQ(d.Owner(), &Main());

        // The numbers hang together: the tab ends at 12 + 460 = 472, as does the Apply button at
        // 397 + 75, which leaves 12 of the client width of 484. Downwards the buttons end at 429 +
        // 23 = 452, again 12 short of 464.
        const struct {
            const char* Path;
            const forms::Control* Member;
            const char* Caption;
            forms::Rectangle Place;
        } frame[] = {
            {"Tab", &d.Tab, "", {12, 12, 460, 411}},
            {"OKButton", &d.OKButton, "OK", {235, 429, 75, 23}},
            {"CancelButton", &d.CancelButton, "キャンセル", {316, 429, 75, 23}},
            {"ApplyButton", &d.ApplyButton, "適用", {397, 429, 75, 23}},
        };
        for (const auto& part : frame) {
            SCOPED_TRACE(part.Path);
            // Compares addresses, so the name must lead to this very member and not to another
            // control with the same look.
            EXPECT_EQ(d.Find(part.Path), part.Member);
            EXPECT_EQ(part.Member->Text(), part.Caption);
            EXPECT_EQ(part.Member->Bounds(), part.Place);
        }

        const std::vector<std::pair<const forms::TabPage*, std::string>> pages = {
            {&d.SystemPage, "システム設定"},   {&d.GraphicsPage, "グラフィック設定"}, {&d.SoundPage, "サウンド設定"},
            {&d.KeyboardPage, "キーボード設定"}, {&d.JoypadPage, "ゲームパッド設定"}, {&d.MiscPage, "その他設定"},
        };
        // Fatal on a mismatch, because the loop below indexes the tab's controls by the positions
        // of this list.
        ASSERT_EQ(d.Tab.TabCount(), pages.size());
        for (size_t i = 0; i < pages.size(); ++i) {
            EXPECT_EQ(&d.Tab.Controls()[i], pages[i].first);
            EXPECT_EQ(d.Tab.Controls()[i].Text(), pages[i].second);
        }
        EXPECT_EQ(d.Tab.SelectedIndex(), 0);
        // This page is built and captioned like the others but is not put into the tab, so the
        // user cannot reach it.
        EXPECT_FALSE(d.Tab.Controls().Contains(d.TenkeyPage));
        EXPECT_EQ(d.TenkeyPage.Name(), "TenkeyPage");
        EXPECT_EQ(d.TenkeyPage.Text(), "仮想テンキー設定");
    });
    // Without this the test would pass with no dialog at all, since the expectations above sit in
    // the script.
    EXPECT_TRUE(ScriptRan());
}

// The theme decides how much of the tab control its border and row of tabs take. What is left must
// still hold the pages, so the tab grows by the shortfall and the dialog and buttons follow.
TEST_F(EnvConfigFormTest, ATallerRowOfTabsGrowsTheDialogUntilEveryPageHoldsItsControls) {
    // The pages need 446 by 384. The first row leaves 460 - 8 = 452 by 411 - 26 = 385, enough as
    // it is. The second leaves 411 - 31 = 380 in height, so tab, client area and buttons gain 4.
    // The third leaves 440 by 371, so they gain 6 across and 13 down: 466 by 424, with OK moving
    // from 235, 429 to 241, 442.
    const struct {
        const char* Desktop;
        forms::Padding Pages;
        forms::Size Tab, Client;
        forms::Point Ok;
    } cases[] = {
        // The row the pages were laid out for: everything as laid out.
        {"18-pixel row", {4, 22, 4, 4}, {460, 411}, {484, 464}, {235, 429}},
        // The joypad page's lower group ends at 384.
        {"Qt's row", {2, 29, 2, 2}, {460, 415}, {484, 468}, {235, 433}},
        // The groups end at 446 on the right.
        {"wide border", {10, 30, 10, 10}, {466, 424}, {490, 477}, {241, 442}},
    };
    // Unlike ExpectLaidOut this takes in hidden controls too and stays on the page's top level,
    // where the room left by the tab matters.
    auto expectHeld = [](const forms::Control& page) {
        for (const forms::Control* control : page.Controls()) {
            SCOPED_TRACE(control->Name());
            const forms::Rectangle place = control->Bounds();
            EXPECT_GE(place.X, 0);
            EXPECT_GE(place.Y, 0);
            EXPECT_LE(place.Right(), page.Width());
            EXPECT_LE(place.Bottom(), page.Height());
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Desktop);
        // Set before opening, as the dialog takes its size from these insets when it comes up.
        backend->SetTabPageInsets(c.Pages);
        Open([&](EnvConfigForm& d) {
            EXPECT_EQ(d.Tab.Location(), (forms::Point{12, 12}));
            EXPECT_EQ(d.Tab.Size(), c.Tab);
            EXPECT_EQ(d.ClientSize(), c.Client);
            EXPECT_EQ(d.OKButton.Location(), c.Ok);
            // The buttons keep their spacing of 75 + 6 = 81 and move as one row.
            EXPECT_EQ(d.CancelButton.Location(), (forms::Point{c.Ok.X + 81, c.Ok.Y}));
            EXPECT_EQ(d.ApplyButton.Location(), (forms::Point{c.Ok.X + 162, c.Ok.Y}));
            for (const forms::Control* page : d.Tab.Controls()) {
                SCOPED_TRACE(page->Name());
                EXPECT_EQ(page->Bounds(), d.Tab.DisplayRectangle());
                expectHeld(*page);
            }
            // Not among the tab's controls, so the loop above misses it; it must be sized along
            // with the others all the same.
            EXPECT_EQ(d.TenkeyPage.Bounds(), d.Tab.DisplayRectangle());
            expectHeld(d.TenkeyPage);
        });
        EXPECT_TRUE(ScriptRan());
    }
}

// Checks the three pages that mirror the record for their controls, placement and styles once Init
// has run.
TEST_F(EnvConfigFormTest, PageControlsAfterInit) {
    Open([&](EnvConfigForm& d) {
        ExpectFoundByName(d, {
            &d.SystemPage.ResetSystemButton,
            &d.SystemPage.SystemRunGroup,
            &d.SystemPage.BackgroundRunCheckBox,
            &d.SystemPage.ResetFDSelectCheckBox,
            &d.GraphicsPage.ResetGraphicsButton,
            &d.GraphicsPage.GraphicsFullscreenModeGroup,
            &d.GraphicsPage.GraphicsFullscreenModeCommentLabel,
            &d.GraphicsPage.GraphicsFullscreenModeComboBox,
            &d.GraphicsPage.GraphicsDirectDrawModeGroup,
            &d.GraphicsPage.UseDirectDrawSystemMemoryCheckBox,
            &d.GraphicsPage.UseDirectDrawSystemMemoryCommentLabel,
            &d.SoundPage.ResetSoundButton,
            &d.SoundPage.SoundQualityGroup,
            &d.SoundPage.SoundQualityCommentLabel,
            &d.SoundPage.SoundQualityHighRadioButton,
            &d.SoundPage.SoundQualityMiddleRadioButton,
            &d.SoundPage.SoundQualityLowRadioButton,
            &d.SoundPage.SoundQualityNoneRadioButton,
            &d.SoundPage.SoundVolumeGroup,
            &d.SoundPage.SoundVolumeCommentLabel,
            &d.SoundPage.SoundVolumeTrackBar,
            &d.SoundPage.SoundVolumeLabel,
            &d.SoundPage.SoundSourceGroup,
            &d.SoundPage.SoundSourceCommnetLabel,
            &d.SoundPage.SoundSourceBeepCheckBox,
            &d.SoundPage.SoundSourceFMCheckBox,
            &d.SoundPage.SoundSourceMidiCheckBox,
            &d.SoundPage.SoundSourceMidiDeviceComboBox,
            &d.SoundPage.SoundFMMixerGroup,
            &d.SoundPage.SoundFMMixerCommentLabel,
            &d.SoundPage.SoundFMMixerButton,
            &d.SoundPage.FDDSeekSoundCheckBox,
        });
        for (const forms::Button* reset :
             {&d.SystemPage.ResetSystemButton, &d.GraphicsPage.ResetGraphicsButton, &d.SoundPage.ResetSoundButton})
            EXPECT_EQ(reset->Bounds(), (forms::Rectangle{323, 8, 120, 23}));
        EXPECT_EQ(d.SystemPage.SystemRunGroup.Size(), (forms::Size{440, 68}));
        // The element type is spelled out because the pages are of different classes, and a bare
        // braced list could not settle on one.
        for (const forms::TabPage* page :
             std::initializer_list<const forms::TabPage*>{&d.SystemPage, &d.GraphicsPage, &d.SoundPage}) {
            SCOPED_TRACE(page->Name());
            ExpectLaidOut(*page);
        }
        EXPECT_EQ(d.GraphicsPage.GraphicsFullscreenModeComboBox.DropDownStyle(), forms::ComboBoxStyle::DropDownList);
        EXPECT_EQ(d.SoundPage.SoundSourceMidiDeviceComboBox.DropDownStyle(), forms::ComboBoxStyle::DropDownList);

        const EnvConfigSoundPage::_SoundVolumeTrackBar& volume = d.SoundPage.SoundVolumeTrackBar;
        EXPECT_EQ(volume.BackColor(), forms::SystemColor::Transparent);
        EXPECT_EQ(volume.Minimum(), 0);
        EXPECT_EQ(volume.Maximum(), 100);
        EXPECT_EQ(volume.TickFrequency(), 10);
        EXPECT_EQ(volume.TickStyle(), forms::TickStyle::TopLeft);
        EXPECT_EQ(volume.Bounds(), (forms::Rectangle{268, 12, 120, 45}));
        // The slider comes between its two labels in the tab order, so the comment label must stay
        // below 1 and the percentage label above it.
        EXPECT_EQ(volume.TabIndex(), 1);
        EXPECT_LT(d.SoundPage.SoundVolumeCommentLabel.TabIndex(), 1);
        EXPECT_GT(d.SoundPage.SoundVolumeLabel.TabIndex(), 1);
    });
    EXPECT_TRUE(ScriptRan());
}

// Opens the dialog on two opposite sets of values, so that a control stuck in either state fails
// one of them. Quality takes more than two values and has its own loop.
TEST_F(EnvConfigFormTest, InitFillsTheControlsFromTheRecord) {
    // The cases share one library and run in order: the first depends on what SetUp loaded, and
    // the second leaves its values in the record for the quality loop.
    const struct {
        const char* What;
        std::function<void()> Host;
        Act Check;
    } cases[] = {
        {"baseline", [] {},
         [](EnvConfigForm& d) {
             EXPECT_FALSE(d.SystemPage.BackgroundRunCheckBox.Checked());
             EXPECT_FALSE(d.SystemPage.ResetFDSelectCheckBox.Checked());
             EXPECT_EQ(d.GraphicsPage.GraphicsFullscreenModeComboBox.Items(), kModes);
             EXPECT_EQ(d.GraphicsPage.GraphicsFullscreenModeComboBox.SelectedIndex(), 1);
             EXPECT_TRUE(d.GraphicsPage.GraphicsFullscreenModeComboBox.Enabled());
             EXPECT_TRUE(d.GraphicsPage.UseDirectDrawSystemMemoryCheckBox.Checked());
             EXPECT_TRUE(d.SoundPage.SoundQualityMiddleRadioButton.Checked());
             EXPECT_EQ(d.SoundPage.SoundVolumeTrackBar.Value(), 80);
             EXPECT_TRUE(d.SoundPage.SoundSourceBeepCheckBox.Checked());
             EXPECT_FALSE(d.SoundPage.SoundSourceFMCheckBox.Checked());
             EXPECT_FALSE(d.SoundPage.SoundSourceMidiCheckBox.Checked());
             EXPECT_EQ(d.SoundPage.SoundSourceMidiDeviceComboBox.Items(), kDevices);
             EXPECT_EQ(d.SoundPage.SoundSourceMidiDeviceComboBox.SelectedIndex(), 1);
             EXPECT_TRUE(d.SoundPage.FDDSeekSoundCheckBox.Checked());
         }},
        {"the other way",
         [] {
             Set(KAPLIB_UI_CONFIG_SYSTEM, KAPLIB_UI_SYSTEM_BACKGROUND_RUN, 1);
             Set(KAPLIB_UI_CONFIG_SYSTEM, KAPLIB_UI_SYSTEM_RESET_FD_SELECT, 1);
             Set(KAPLIB_UI_CONFIG_GRAPHICS, KAPLIB_UI_GRAPHICS_FULLSCREEN_MODE, 2);
             Set(KAPLIB_UI_CONFIG_GRAPHICS, KAPLIB_UI_GRAPHICS_DIRECTDRAW_SYSTEM_MEMORY, 0);
             Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_VOLUME, 0);
             Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_SOURCE, KAPLIB_UI_SOUND_SOURCE_BEEP, 0);
             Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_SOURCE, KAPLIB_UI_SOUND_SOURCE_FM, 1);
             Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_SOURCE, KAPLIB_UI_SOUND_SOURCE_MIDI, 1);
             // Picks index 2, where the baseline's "SC-88" picks 1, which shows that the lookup
             // respects case.
             Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_SOURCE, KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE, TextArg("sc-88"));
             Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_FDDSEEK, 0);
         },
         [](EnvConfigForm& d) {
             EXPECT_TRUE(d.SystemPage.BackgroundRunCheckBox.Checked());
             EXPECT_TRUE(d.SystemPage.ResetFDSelectCheckBox.Checked());
             EXPECT_EQ(d.GraphicsPage.GraphicsFullscreenModeComboBox.SelectedIndex(), 2);
             EXPECT_FALSE(d.GraphicsPage.UseDirectDrawSystemMemoryCheckBox.Checked());
             EXPECT_EQ(d.SoundPage.SoundVolumeTrackBar.Value(), 0);
             EXPECT_EQ(d.SoundPage.SoundVolumeLabel.Text(), "0%");
             EXPECT_FALSE(d.SoundPage.SoundSourceBeepCheckBox.Checked());
             EXPECT_TRUE(d.SoundPage.SoundSourceFMCheckBox.Checked());
             EXPECT_TRUE(d.SoundPage.SoundSourceMidiCheckBox.Checked());
             EXPECT_EQ(d.SoundPage.SoundSourceMidiDeviceComboBox.SelectedIndex(), 2);
             EXPECT_FALSE(d.SoundPage.FDDSeekSoundCheckBox.Checked());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // Must come before Open, because Init copies the record into the controls as the dialog
        // opens.
        c.Host();
        Open(c.Check);
        EXPECT_TRUE(ScriptRan());
    }

    // Pointers to members, since the dialog does not exist yet when this table is built; they are
    // applied to the page inside the script.
    const std::pair<KAPLIB_UI_SOUND_QUALITY_VALUE, forms::RadioButton EnvConfigSoundPage::*> qualities[] = {
        {KAPLIB_UI_SOUND_QUALITY_NONE, &EnvConfigSoundPage::SoundQualityNoneRadioButton},
        {KAPLIB_UI_SOUND_QUALITY_LOW, &EnvConfigSoundPage::SoundQualityLowRadioButton},
        {KAPLIB_UI_SOUND_QUALITY_MIDDLE, &EnvConfigSoundPage::SoundQualityMiddleRadioButton},
        {KAPLIB_UI_SOUND_QUALITY_HIGH, &EnvConfigSoundPage::SoundQualityHighRadioButton},
    };
    for (const auto& [quality, radio] : qualities) {
        SCOPED_TRACE(quality);
        Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_QUALITY, quality);
        // radio is copied under its own name because a lambda cannot capture a structured binding
        // directly before C++20.
        Open([&, radio = radio](EnvConfigForm& d) {
            // Looks at all four buttons, so exactly one may be checked: the one that belongs to
            // the stored quality.
            for (const auto& [other, button] : qualities) EXPECT_EQ((d.SoundPage.*button).Checked(), button == radio);
        });
    }
}

// Closing untouched, whichever way, hands the host its capture keys back
// and nothing else; the keys are 0 while it is told they are off.
TEST_F(EnvConfigFormTest, UntouchedClosingAnnouncesOnlyTheCaptureKeys) {
    const std::pair<const char*, Act> closers[] = {
        {"OK", [](EnvConfigForm& d) { d.OKButton.PerformClick(); }},
        {"Cancel", [](EnvConfigForm& d) { d.CancelButton.PerformClick(); }},
        {"close box", [](EnvConfigForm& d) { d.PerformClose(); }},
        {"Apply, then OK",
         [](EnvConfigForm& d) {
             d.ApplyButton.PerformClick();
             d.OKButton.PerformClick();
         }},
    };
    for (const auto& [what, close] : closers) {
        SCOPED_TRACE(what);
        // The four ways share one host, so the events of the previous round have to go before the
        // whole list is compared.
        host.events.clear();
        bool closed = false;
        Open([&, close = close](EnvConfigForm& d) {
            // The keys were announced as 0 just before, yet the record already holds the real ones
            // again when the script runs. The zero therefore lasts no longer than its
            // announcement, during which the hooked check does find it in the record.
            EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_SCREENCAPTURE_KEY), kScreenKey);
            EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_MOVIECAPTURE_KEY), kMovieKey);
            close(d);
            // Taken inside the script, right after the click, so it shows that this way of closing
            // did the work.
            closed = !d.Visible();
        });
        EXPECT_TRUE(closed);
        // Compares the raw events, pauses included: keys off, pause, then keys back before the
        // pause ends. The list is the same for Apply followed by OK, so an Apply without changes
        // adds nothing.
        EXPECT_EQ(host.events, (Events{ScreenKey(0), MovieKey(0), Pause(true), ScreenKey(kScreenKey),
                                       MovieKey(kMovieKey), Pause(false)}));
        for (const SentEvent& e : Announcements()) EXPECT_EQ(e.Slot, KAPLIB_UI_EVENT_CONFIG);
        EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_VOLUME), 80);
    }
}

// Each change reaches the record before its announcement (checked by the
// host in every callback), in the order of Apply, with one notice after
// the sound values when quality or MIDI changed.
TEST_F(EnvConfigFormTest, ChangesAreStoredThenAnnouncedInOrder) {
    using S = KAPLIB_UI_SOUND_SOURCE_TYPE;
    // Rows are the settings expected in between the capture keys, Flags the reasons in the closing
    // sound notice, with 0 for no notice, and Devices the names sent along with the MidiDevice()
    // rows.
    const struct {
        const char* What;
        Act Change;
        Events Rows;
        intptr_t Flags;
        std::vector<std::string> Devices;
    } cases[] = {
        {"background run",
         [](EnvConfigForm& d) { d.SystemPage.BackgroundRunCheckBox.PerformClick(); },
         {Cfg(KAPLIB_UI_CONFIG_SYSTEM, KAPLIB_UI_SYSTEM_BACKGROUND_RUN, 1)},
         0,
         {}},
        {"full-screen mode",
         [](EnvConfigForm& d) { d.GraphicsPage.GraphicsFullscreenModeComboBox.PerformSelect(2); },
         {Cfg(KAPLIB_UI_CONFIG_GRAPHICS, KAPLIB_UI_GRAPHICS_FULLSCREEN_MODE, 2)},
         0,
         {}},
        {"volume only",
         [](EnvConfigForm& d) {
             d.SoundPage.SoundVolumeTrackBar.PerformScroll(40);
             EXPECT_EQ(d.SoundPage.SoundVolumeLabel.Text(), "40%");
         },
         {Cfg(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_VOLUME, 40)},
         0,
         {}},
        {"quality",
         [](EnvConfigForm& d) { d.SoundPage.SoundQualityLowRadioButton.PerformClick(); },
         {Cfg(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_QUALITY, KAPLIB_UI_SOUND_QUALITY_LOW)},
         KAPLIB_UI_SOUND_REINIT_QUALITY,
         {}},
        {"quality and MIDI together",
         [](EnvConfigForm& d) {
             // Two reasons for a notice in one Apply must give a single notice with both flags,
             // not one notice for each.
             d.SoundPage.SoundQualityNoneRadioButton.PerformClick();
             d.SoundPage.SoundSourceMidiCheckBox.PerformClick();
         },
         {Cfg(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_QUALITY, KAPLIB_UI_SOUND_QUALITY_NONE),
          Source(S::KAPLIB_UI_SOUND_SOURCE_MIDI, 1)},
         KAPLIB_UI_SOUND_REINIT_QUALITY | KAPLIB_UI_SOUND_REINIT_MIDI,
         {}},
        {"a device differing only in case",
         [](EnvConfigForm& d) { d.SoundPage.SoundSourceMidiDeviceComboBox.PerformSelect(2); },
         {MidiDevice()},
         KAPLIB_UI_SOUND_REINIT_MIDI,
         {"sc-88"}},
        {"system reset",
         [](EnvConfigForm& d) { d.SystemPage.ResetSystemButton.PerformClick(); },
         {Cfg(KAPLIB_UI_CONFIG_SYSTEM, KAPLIB_UI_SYSTEM_BACKGROUND_RUN, 1),
          Cfg(KAPLIB_UI_CONFIG_SYSTEM, KAPLIB_UI_SYSTEM_RESET_FD_SELECT, 1)},
         0,
         {}},
        {"graphics reset",
         [](EnvConfigForm& d) { d.GraphicsPage.ResetGraphicsButton.PerformClick(); },
         {Cfg(KAPLIB_UI_CONFIG_GRAPHICS, KAPLIB_UI_GRAPHICS_FULLSCREEN_MODE, 0),
          Cfg(KAPLIB_UI_CONFIG_GRAPHICS, KAPLIB_UI_GRAPHICS_DIRECTDRAW_SYSTEM_MEMORY, 0)},
         0,
         {}},
        {"sound reset",
         [](EnvConfigForm& d) {
             // Beep has no row below because it is already 1 from SetUp. The device moves from
             // "SC-88" to the first of the list, so it is announced along with the MIDI switch.
             d.SoundPage.ResetSoundButton.PerformClick();
             EXPECT_EQ(d.SoundPage.SoundVolumeLabel.Text(), "100%");
         },
         {Cfg(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_QUALITY, KAPLIB_UI_SOUND_QUALITY_HIGH),
          Cfg(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_VOLUME, 100), Source(S::KAPLIB_UI_SOUND_SOURCE_FM, 1),
          Source(S::KAPLIB_UI_SOUND_SOURCE_MIDI, 1), MidiDevice(),
          Cfg(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_FDDSEEK, 0)},
         KAPLIB_UI_SOUND_REINIT_QUALITY | KAPLIB_UI_SOUND_REINIT_MIDI,
         {"Microsoft GS Wavetable"}},
        {"everything at once, pages visited backwards",
         [](EnvConfigForm& d) {
             // The pages are touched as sound, graphics, system, while the rows below run system,
             // graphics, sound: the order comes from Apply and not from the user. The scroll to 7
             // follows the reset's 100 before anything is applied, so just the 7 is announced.
             d.SoundPage.ResetSoundButton.PerformClick();
             d.SoundPage.SoundVolumeTrackBar.PerformScroll(7);
             d.Tab.PerformSelectTab(1);
             d.GraphicsPage.ResetGraphicsButton.PerformClick();
             d.Tab.PerformSelectTab(0);
             d.SystemPage.ResetSystemButton.PerformClick();
         },
         {Cfg(KAPLIB_UI_CONFIG_SYSTEM, KAPLIB_UI_SYSTEM_BACKGROUND_RUN, 1),
          Cfg(KAPLIB_UI_CONFIG_SYSTEM, KAPLIB_UI_SYSTEM_RESET_FD_SELECT, 1),
          Cfg(KAPLIB_UI_CONFIG_GRAPHICS, KAPLIB_UI_GRAPHICS_FULLSCREEN_MODE, 0),
          Cfg(KAPLIB_UI_CONFIG_GRAPHICS, KAPLIB_UI_GRAPHICS_DIRECTDRAW_SYSTEM_MEMORY, 0),
          Cfg(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_QUALITY, KAPLIB_UI_SOUND_QUALITY_HIGH),
          Cfg(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_VOLUME, 7), Source(S::KAPLIB_UI_SOUND_SOURCE_FM, 1),
          Source(S::KAPLIB_UI_SOUND_SOURCE_MIDI, 1), MidiDevice(),
          Cfg(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_FDDSEEK, 0)},
         KAPLIB_UI_SOUND_REINIT_QUALITY | KAPLIB_UI_SOUND_REINIT_MIDI,
         {"Microsoft GS Wavetable"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // Each case starts from the host's full settings.
        TearDown();
        // Runs the fixture's own setup again within one test, after the TearDown above. The pairs
        // stay balanced, as the framework's closing TearDown matches the last SetUp.
        SetUp();
        // The fixture object outlives the cases, so names collected by an earlier one would still
        // be here.
        midiTexts.clear();
        Open([&](EnvConfigForm& d) {
            c.Change(d);
            d.OKButton.PerformClick();
        });
        Events rows = c.Rows;
        // The notice goes behind the values, so the host has received all of them by the time it
        // is told to act.
        if (c.Flags != 0) rows.push_back(Notice(c.Flags));
        EXPECT_EQ(Announcements(), Framed(rows));
        EXPECT_EQ(midiTexts, c.Devices);
        // The sound notice is a different event, but it too must arrive through the callback
        // attached for settings.
        for (const SentEvent& e : Announcements()) EXPECT_EQ(e.Slot, KAPLIB_UI_EVENT_CONFIG);
    }
}

// One Apply stores 40, the second finds the record equal to the slider and stays silent, and the
// 60 is dropped by Cancel. One row is left from the four actions.
TEST_F(EnvConfigFormTest, ApplyKeepsTheDialogOpenAndAnnouncesOnlyNewDifferences) {
    Open([&](EnvConfigForm& d) {
        d.SoundPage.SoundVolumeTrackBar.PerformScroll(40);
        d.ApplyButton.PerformClick();
        EXPECT_TRUE(d.Visible());
        d.ApplyButton.PerformClick();
        d.SoundPage.SoundVolumeTrackBar.PerformScroll(60);
        d.CancelButton.PerformClick();
    });
    EXPECT_EQ(Announcements(), Framed({Cfg(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_VOLUME, 40)}));
    EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_VOLUME), 40);
}

// A reset fills the controls and nothing more. The record still says 80 while the slider shows
// 100, and Cancel throws the difference away.
TEST_F(EnvConfigFormTest, ResetsReachNothingBeforeApply) {
    Open([&](EnvConfigForm& d) {
        d.SystemPage.ResetSystemButton.PerformClick();
        d.GraphicsPage.ResetGraphicsButton.PerformClick();
        d.SoundPage.ResetSoundButton.PerformClick();
        EXPECT_TRUE(d.SystemPage.BackgroundRunCheckBox.Checked());
        EXPECT_EQ(d.SoundPage.SoundVolumeTrackBar.Value(), 100);
        EXPECT_EQ(d.SoundPage.SoundSourceMidiDeviceComboBox.SelectedIndex(), 0);
        EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_VOLUME), 80);
        d.CancelButton.PerformClick();
    });
    // Three resets, yet the list holds nothing but the capture keys.
    EXPECT_EQ(Announcements(), Framed({}));
    EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_SYSTEM, KAPLIB_UI_SYSTEM_BACKGROUND_RUN), 0);
    EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_GRAPHICS, KAPLIB_UI_GRAPHICS_FULLSCREEN_MODE), 1);
    EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_QUALITY), KAPLIB_UI_SOUND_QUALITY_MIDDLE);
    EXPECT_EQ(Config().SoundSourceMidiDeviceName(), "SC-88");
    // A new opening shows the record, not the discarded reset.
    Open([](EnvConfigForm& d) { EXPECT_FALSE(d.SystemPage.BackgroundRunCheckBox.Checked()); });
    EXPECT_TRUE(ScriptRan());
}

// The record must not depend on anyone listening. Quality is changed as well because it would
// normally bring the sound notice, which has to stay away too.
TEST_F(EnvConfigFormTest, WithoutSettingsCallbackTheRecordStillChanges) {
    ASSERT_EQ(KAPUI_DetachEventFunc(KAPLIB_UI_EVENT_CONFIG), KAPLIB_RESULT_SUCCESS);
    Open([](EnvConfigForm& d) {
        d.SoundPage.SoundVolumeTrackBar.PerformScroll(40);
        d.SoundPage.SoundQualityLowRadioButton.PerformClick();
        d.OKButton.PerformClick();
    });
    // Neither the settings nor the notice go anywhere, slot 7 included.
    EXPECT_EQ(Announcements(), Events{});
    EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_VOLUME), 40);
    EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_QUALITY), KAPLIB_UI_SOUND_QUALITY_LOW);
    // The keys are switched off and on around the dialog without a listener as well, and the
    // record has to end with the real key.
    EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_SCREENCAPTURE_KEY), kScreenKey);
}

// With no list there is nothing to choose from: neither a selection by the user nor the reset,
// which otherwise goes to mode 0, may move the index away from -1.
TEST_F(EnvConfigFormTest, WithoutModeListTheComboIsDisabledAndEmpty) {
    FreshLibrary();
    Open([](EnvConfigForm& d) {
        forms::ComboBox& modes = d.GraphicsPage.GraphicsFullscreenModeComboBox;
        EXPECT_FALSE(modes.Enabled());
        EXPECT_TRUE(modes.Items().empty());
        modes.PerformSelect(0);
        d.GraphicsPage.ResetGraphicsButton.PerformClick();
        EXPECT_EQ(modes.SelectedIndex(), -1);
        EXPECT_TRUE(d.SoundPage.SoundSourceMidiDeviceComboBox.Items().empty());
        d.OKButton.PerformClick();
    });
    // No mode row, although OK applied the page. The keys are 0 at both ends because the fresh
    // library never got any.
    EXPECT_EQ(Announcements(), Framed({}, 0, 0));
}

// A device list without a recorded device selects the first device, which
// every Apply then finds different.
TEST_F(EnvConfigFormTest, DeviceListWithoutDeviceNameAnnouncesTheFirstDevice) {
    const HostList devices(kDevices);
    FreshLibrary([&] {
        Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_SOURCE, KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE_LIST, devices.Arg());
    });
    // Hooked after the restart and the loading of the list. This handler is what fills midiTexts
    // and zeroes the text pointer that the comparison below needs.
    CheckStoredBeforeAnnounced(KAPLIB_UI_CONFIG_SOUND);
    Open([](EnvConfigForm& d) {
        EXPECT_EQ(d.SoundPage.SoundSourceMidiDeviceComboBox.SelectedIndex(), 0);
        d.OKButton.PerformClick();
    });
    // Nobody touched the combo box, but its first entry differs from the missing name in the
    // record, so OK alone announces the device and the MIDI notice.
    EXPECT_EQ(Announcements(), Framed({MidiDevice(), Notice(KAPLIB_UI_SOUND_REINIT_MIDI)}, 0, 0));
    EXPECT_EQ(midiTexts, (std::vector<std::string>{kDevices[0]}));
}

// Follows a Japanese name both ways: the host hands over narrow text, the dialog and the
// configuration hold the decoded name, and the callback gets the narrow bytes back.
TEST_F(EnvConfigFormTest, DeviceNamesTravelAsTheHostsNarrowText) {
    const std::string device = "ＭＩＤＩマッパー";
    const std::string narrow = win32::EncodeAnsi(device);
    // The recorded device is still "SC-88", now at index 0, so selecting index 1 is a real change.
    const HostList devices({"SC-88", narrow});
    Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_SOURCE, KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE_LIST, devices.Arg());
    Open([&](EnvConfigForm& d) {
        EXPECT_EQ(d.SoundPage.SoundSourceMidiDeviceComboBox.Items()[1], device);
        d.SoundPage.SoundSourceMidiDeviceComboBox.PerformSelect(1);
        d.OKButton.PerformClick();
    });
    // Compared as bytes with the encoded form, so sending the internal text unconverted would fail
    // here.
    EXPECT_EQ(midiTexts, (std::vector<std::string>{narrow}));
    EXPECT_EQ(Config().SoundSourceMidiDeviceName(), device);
}

// Values the host loaded that the controls cannot show.
TEST_F(EnvConfigFormTest, OutOfRangeRecordValues) {
    // A volume outside the slider shows as its nearest end, and that is what
    // the record holds after the first Apply.
    for (const auto& [volume, shown] : std::vector<std::pair<int, int>>{{150, 100}, {-5, 0}, {INT_MAX, 100}, {INT_MIN, 0}}) {
        SCOPED_TRACE(volume);
        Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_VOLUME, volume);
        host.events.clear();
        // The limits of int are among the values so that a clamp which overflows or wraps would be
        // caught. For 150 the slider shows 100, and OK finds 100 against 150 in the record and
        // announces the 100.
        Open([shown = shown](EnvConfigForm& d) {
            EXPECT_EQ(d.SoundPage.SoundVolumeTrackBar.Value(), shown);
            EXPECT_EQ(d.SoundPage.SoundVolumeLabel.Text(), std::to_string(shown) + "%");
            d.OKButton.PerformClick();
        });
        EXPECT_EQ(Announcements(), Framed({Cfg(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_VOLUME, shown)}));
    }

    // A mode number or device name outside the lists selects nothing, and
    // the record keeps it.
    Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_SOURCE, KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE, TextArg("SC-55"));
    // 3 is one past the last of the three modes, and -1 is the same number the combo box uses for
    // no selection.
    for (int mode : {3, -1, INT_MAX}) {
        SCOPED_TRACE(mode);
        Set(KAPLIB_UI_CONFIG_GRAPHICS, KAPLIB_UI_GRAPHICS_FULLSCREEN_MODE, mode);
        host.events.clear();
        Open([](EnvConfigForm& d) {
            EXPECT_EQ(d.GraphicsPage.GraphicsFullscreenModeComboBox.SelectedIndex(), -1);
            EXPECT_EQ(d.SoundPage.SoundSourceMidiDeviceComboBox.SelectedIndex(), -1);
            d.OKButton.PerformClick();
        });
        // No volume row turns up either: the last round above left the record at 0, which is what
        // the slider shows.
        EXPECT_EQ(Announcements(), Framed({}));
        EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_GRAPHICS, KAPLIB_UI_GRAPHICS_FULLSCREEN_MODE), mode);
        EXPECT_EQ(Config().SoundSourceMidiDeviceName(), "SC-55");
    }

}

// The host's answer is not a veto. The value stays in the record and the box stays checked, and
// since the two agree, the OK after Apply does not announce it a second time.
TEST_F(EnvConfigFormTest, RefusedAnnouncementsChangeNothing) {
    host.AnswerAll(KAPLIB_RESULT_FAILURE);
    Open([](EnvConfigForm& d) {
        d.SystemPage.BackgroundRunCheckBox.PerformClick();
        d.ApplyButton.PerformClick();
        EXPECT_TRUE(d.SystemPage.BackgroundRunCheckBox.Checked());
        d.OKButton.PerformClick();
    });
    EXPECT_EQ(Announcements(), Framed({Cfg(KAPLIB_UI_CONFIG_SYSTEM, KAPLIB_UI_SYSTEM_BACKGROUND_RUN, 1)}));
    EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_SYSTEM, KAPLIB_UI_SYSTEM_BACKGROUND_RUN), 1);
}

// Each row compares when its turn comes: a value the host set inside an
// earlier announcement is what the later row finds in the record.
TEST_F(EnvConfigFormTest, HostSettingValuesInsideAnAnnouncement) {
    // Runs in the middle of Apply, after the system value is stored and before the sound rows are
    // compared. The host's own Set calls add no events to the expected list.
    host.OnEvent(KAPLIB_UI_EVENT_CONFIG, KAPLIB_UI_CONFIG_SYSTEM, [this] {
        EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_SYSTEM, KAPLIB_UI_SYSTEM_BACKGROUND_RUN), 1);
        // The same 40 the slider was moved to. The record held 80 at the opening, but by the time
        // the volume is compared there is no difference left and so no row.
        Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_VOLUME, 40);
        Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_FDDSEEK, 0);
    });
    Open([](EnvConfigForm& d) {
        d.SystemPage.BackgroundRunCheckBox.PerformClick();
        d.SoundPage.SoundVolumeTrackBar.PerformScroll(40);
        d.OKButton.PerformClick();
    });
    // The FDD seek box still says on, so the host's 0 is overwritten.
    EXPECT_EQ(Announcements(), Framed({Cfg(KAPLIB_UI_CONFIG_SYSTEM, KAPLIB_UI_SYSTEM_BACKGROUND_RUN, 1),
                                       Cfg(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_FDDSEEK, 1)}));
    EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_VOLUME), 40);
    EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_FDDSEEK), 1);
}

// The boxes the user never sees still carry their values through Init, the
// reset and Apply, also when Init hides them for a disabled beep source or
// a missing device list.
TEST_F(EnvConfigFormTest, HiddenBoxesHoldTheirValues) {
    FreshLibrary([] {
        // Disables the beep source first and then stores a value for it, so the box is hidden
        // while its setting still exists. No device list is loaded, which hides the MIDI side.
        Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_SOURCE, KAPLIB_UI_SOUND_SOURCE_DISABLE_BEEP);
        Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_SOURCE, KAPLIB_UI_SOUND_SOURCE_BEEP, 0);
        Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_SOURCE, KAPLIB_UI_SOUND_SOURCE_MIDI, 0);
        Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_FDDSEEK, 1);
    });
    // Lets the hidden values be checked in the record at the moment they are announced, as for
    // visible ones.
    CheckStoredBeforeAnnounced(KAPLIB_UI_CONFIG_SOUND);
    Open([](EnvConfigForm& d) {
        EXPECT_FALSE(d.SoundPage.SoundSourceBeepCheckBox.Checked());
        EXPECT_FALSE(d.SoundPage.SoundSourceMidiCheckBox.Checked());
        EXPECT_TRUE(d.SoundPage.FDDSeekSoundCheckBox.Checked());
        // Turns beep and MIDI on and FDD seek off, the opposite of what was loaded. The record
        // thus differs in these three although the user sees none of the boxes.
        d.SoundPage.ResetSoundButton.PerformClick();
        d.OKButton.PerformClick();
    });
    // Quality, volume and FM have no rows because the fresh library already holds their reset
    // values, and without a list there is no device to send. The notice names MIDI alone, so a
    // change of beep does not call for one.
    EXPECT_EQ(Announcements(), Framed({Source(KAPLIB_UI_SOUND_SOURCE_BEEP, 1), Source(KAPLIB_UI_SOUND_SOURCE_MIDI, 1),
                                       Cfg(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_FDDSEEK, 0),
                                       Notice(KAPLIB_UI_SOUND_REINIT_MIDI)},
                                      0, 0));
}
