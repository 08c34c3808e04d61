// The Misc tab of the settings dialog: quick save, screen and movie capture,
// the folder chooser, Print Screen reports and the default capture paths.

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "EnvConfigFormTest.h"
#include "win32/Cp932.h"
#include "win32/Shell.h"

namespace {

namespace fs = std::filesystem;
using Act = std::function<void(EnvConfigForm&)>;

// Builds an expected announcement of one Misc row. The value stays 0 for rows whose Arg3 is not
// compared as a number, such as the path rows, where CheckMiscAnnouncements has set Arg3 to 0 by
// the time events are compared.
inline SentEvent Misc(KAPLIB_UI_MISC sub, intptr_t value = 0) { return Cfg(KAPLIB_UI_CONFIG_MISC, sub, value); }
// A path announcement; its text is checked apart (paths).
inline SentEvent ScreenPath() { return Misc(KAPLIB_UI_MISC_SCREENCAPTURE_PATH); }
inline SentEvent MoviePath() { return Misc(KAPLIB_UI_MISC_MOVIECAPTURE_PATH); }

// The question expected when the library has no MIDI list. The line breaks are part of the
// comparison, so a change of wrapping in the dialog fails the test too.
const char* const kWarning =
    "クイックセーブ機能を有効にした後に発生した問題は、\nサポート対象外となります。\nそれでもよろしいですか?";
// The question expected while the fixture's settings include a MIDI list; it adds a line about
// music playback to kWarning.
const char* const kMidiWarning =
    "クイックセーブ機能を有効にした後に発生した問題は、\nサポート対象外となります。\n"
    "また、MIDIを使用した場合音楽が一時的に正常に再生されません。\nそれでもよろしいですか?";
const char* const kEraseQuestion = "クイックセーブをすべて消去します。\nよろしいですか?";

// A home of its own with a documents folder, for the default paths.
class TemporaryHome {
public:
    // Makes a fresh folder and points HOME at it for as long as the object lives. The variables
    // belong to the whole process, so two of these objects must not overlap except strictly
    // nested.
    TemporaryHome() {
        // mkdtemp replaces the six X characters in place, so the pattern needs a writable buffer,
        // and root_ takes it over only on success. After a failure root_ stays empty, which the
        // destructor relies on.
        std::string pattern = (fs::temp_directory_path() / "kapui-misc-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) root_ = pattern;
        // Both old values are copied before anything is changed, since the pointer from getenv may
        // not survive a later setenv. A missing variable is kept as nullopt, apart from one that
        // was set to an empty text.
        for (const char* name : {"HOME", "XDG_CONFIG_HOME"}) {
            const char* value = std::getenv(name);
            saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
        }
        setenv("HOME", root_.c_str(), 1);
        // With XDG_CONFIG_HOME unset, the configuration folder falls back to $HOME/.config, which
        // is where Documents writes its file. A value inherited from the desktop would lead the
        // lookup away from the temporary home.
        unsetenv("XDG_CONFIG_HOME");
    }
    // Puts the environment back first and then deletes the folder, so HOME does not name a folder
    // already removed. A variable that did not exist before is unset again instead of being left
    // empty.
    ~TemporaryHome() {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        // An empty root_ means that no folder was made, so there is nothing to delete.
        if (!root_.empty()) fs::remove_all(root_);
    }
    const std::string& Root() const { return root_; }
    // The documents folder the desktop names, made.
    std::string Documents(const std::string& relative) const {
        // Can be called again on the same home: existing folders are no error, and opening the
        // stream truncates user-dirs.dirs, so the last call decides the documents folder. Folders
        // made by earlier calls stay on disk.
        fs::create_directories(root_ + "/.config");
        fs::create_directories(root_ + "/" + relative);
        // $HOME is written literally, for the reader of the file to expand. The stream is a
        // temporary, so the file is flushed and closed at the end of this statement, before a test
        // can look the folder up. A relative name of "Docs/" keeps its trailing separator in the
        // entry.
        std::ofstream(root_ + "/.config/user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/" << relative << "\"\n";
        return root_ + "/" + relative;
    }

private:
    std::string root_;
    // The name and earlier value of each variable changed above; nullopt means it was not set.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Adds to the form fixture a check that runs inside each Misc announcement, and Applied, which
// reduces one run of the dialog to the rows it announced. Tests that need a clean record between
// cases call TearDown and SetUp themselves, which also puts the check in place again.
class EnvConfigMiscTest : public EnvConfigFormTest {
protected:
    // The base set-up has to come first, because the check is registered on the host it prepares.
    void SetUp() override {
        EnvConfigFormTest::SetUp();
        CheckMiscAnnouncements();
    }

    // Inside every announcement of the Misc item: the value is already in
    // the record (for a path that is not empty), quick save has shown or
    // hidden the quick menus first, and a path's narrow text is kept.
    void CheckMiscAnnouncements() {
        // The callback runs while the library is still inside the announcement. That is what lets
        // it prove the order of steps: a record or menu updated only afterwards would still hold
        // the old value here.
        host.OnEvent(KAPLIB_UI_EVENT_CONFIG, KAPLIB_UI_CONFIG_MISC, [this] {
            // Taken by reference on purpose: the path rows below change the recorded event itself.
            SentEvent& e = host.events.back();
            switch (e.Arg2) {
            case KAPLIB_UI_MISC_SCREENCAPTURE_PATH:
            case KAPLIB_UI_MISC_MOVIECAPTURE_PATH: {
                // For path rows Arg3 is a pointer to narrow text. The text is copied to paths and
                // Arg3 set to 0, so that the events can be compared with ScreenPath() and
                // MoviePath() whatever address was passed.
                const std::string text = reinterpret_cast<const char*>(e.Arg3);
                paths.push_back(text);
                e.Arg3 = 0;
                // An emptied path is announced but not stored, so the record would still give the
                // earlier path, or none at all, and comparing it would fail.
                if (text.empty()) return;
                char stored[1024] = {};
                // The row number of the event is also the number under which the record is asked,
                // so one call serves both paths. The buffer size goes in as the last argument, and
                // the text must come back byte for byte as announced.
                EXPECT_EQ(Get(KAPLIB_UI_CONFIG_MISC, e.Arg2, stored, P(sizeof stored)), KAPLIB_RESULT_SUCCESS);
                EXPECT_EQ(stored, text);
                return;
            }
            // Erasing is a request, not a setting: there is no stored value to compare it with.
            case KAPLIB_UI_MISC_QUICKSAVE_CLEAR: return;
            case KAPLIB_UI_MISC_QUICKSAVE:
                // The menu items must already match the announced value. The break, unlike the
                // returns above, leads on to the comparison with the record after the switch.
                EXPECT_EQ(Main().QuickSaveMenuItem->Visible(), e.Arg3 != 0);
                EXPECT_EQ(Main().QuickLoadMenuItem->Visible(), e.Arg3 != 0);
                break;
            default: break;
            }
            // Reached by the rows that carry a number, quick save included. The row number is
            // printed because several rows may be announced in one Apply.
            EXPECT_EQ(Stored(e), e.Arg3) << "the record before the announcement of misc " << e.Arg2;
        });
    }

    // The dialog is opened, changed by act, applied with OK; the
    // announcements between the capture keys are returned.
    Events Applied(const Act& act) {
        // Cleared here so that the result holds one run of the dialog only, and a test can call
        // Applied several times and look at paths after each.
        host.events.clear();
        paths.clear();
        Open([&](EnvConfigForm& d) {
            act(d);
            d.OKButton.PerformClick();
        });
        // Opening sends two capture key announcements and closing sends two more. With one changed
        // setting there are five in all, and cutting two from either end leaves that one row.
        Events all = Announcements();
        EXPECT_GE(all.size(), 4u);
        // EXPECT_GE only reports and carries on, and an ASSERT cannot be used in a function that
        // returns a value. Without this return, fewer than four events would make the two
        // iterators cross.
        if (all.size() < 4) return {};
        return Events(all.begin() + 2, all.end() - 2);
    }

    // Replaces the whole text of the box in the way a user's edit does; an empty text clears it.
    static void Type(forms::TextBox& box, const std::string& text) { box.PerformEdit(text); }

    // The narrow texts of the path announcements, in order.
    std::vector<std::string> paths;
};

// Checks the page's controls for visibility, position and tab order against the fixture's loaded
// settings. A control added to the page has to be added to the list by hand to be covered.
TEST_F(EnvConfigMiscTest, PageHoldsEveryControlShownAndInsideItsGroup) {
    Open([&](EnvConfigForm& d) {
        const std::initializer_list<const forms::Control*> controls = {
            &d.MiscPage.ResetMiscButton,
            &d.MiscPage.QuickSaveGroup,
            &d.MiscPage.EnableQuickSaveCheckBox,
            &d.MiscPage.ResetQuickSaveButton,
            &d.MiscPage.ScreenCaptureGroup,
            &d.MiscPage.ScreenCaptureCommentLabel,
            &d.MiscPage.ScreenCaptureShortcutLabel,
            &d.MiscPage.ScreenCaptureHotkey,
            &d.MiscPage.ScreenCaptureConfigButton,
            &d.MiscPage.ScreenCapturePathLabel,
            &d.MiscPage.ScreenCapturePathTextBox,
            &d.MiscPage.ScreenCapturePathButton,
            &d.MiscPage.MovieCaptureGroup,
            &d.MiscPage.MovieCaptureCommentLabel,
            &d.MiscPage.MovieCaptureResizeCheckBox,
            &d.MiscPage.MovieCaptureResizeWidthTextBox,
            &d.MiscPage.MovieCaptureResizeLabel,
            &d.MiscPage.MovieCaptureResizeHeightTextBox,
            &d.MiscPage.MovieCaptureShortcutLabel,
            &d.MiscPage.MovieCaptureHotkey,
            &d.MiscPage.MovieCaptureVideoConfigButton,
            &d.MiscPage.MovieCaptureSoundConfigButton,
            &d.MiscPage.MovieCapturePathLabel,
            &d.MiscPage.MovieCapturePathTextBox,
            &d.MiscPage.MovieCapturePathButton,
        };
        ExpectFoundByName(d, controls);
        for (const forms::Control* control : controls) {
            SCOPED_TRACE(control->Name());
            EXPECT_TRUE(control->Visible());
            EXPECT_TRUE(control->Enabled());
            // Bounds are relative to the parent, so the right and bottom edges are compared with
            // the parent's size and not with that of the dialog. Controls inside a group are
            // thereby held to the group.
            const forms::Control* parent = control->Parent();
            EXPECT_LE(control->Bounds().Right(), parent->Width());
            EXPECT_LE(control->Bounds().Bottom(), parent->Height());
        }
        // What the loaded record shows; the captions are in the kept layout dump.
        EXPECT_EQ(d.MiscPage.ScreenCaptureHotkey.Text(), "Ctrl + S");
        EXPECT_EQ(d.MiscPage.MovieCaptureHotkey.Text(), "Alt + F9");
        EXPECT_EQ(d.MiscPage.ScreenCapturePathTextBox.Text(), kScreenPath);
        EXPECT_EQ(d.MiscPage.MovieCapturePathTextBox.Text(), kMoviePath);
        EXPECT_EQ(d.MiscPage.MovieCaptureResizeWidthTextBox.Text(), "0");
        EXPECT_EQ(d.MiscPage.MovieCaptureResizeHeightTextBox.Text(), "0");
        EXPECT_EQ(d.MiscPage.ResetMiscButton.Bounds(), (forms::Rectangle{323, 8, 120, 23}));
        EXPECT_EQ(d.MiscPage.ScreenCaptureHotkey.Bounds(), (forms::Rectangle{198, 41, 119, 23}));
        EXPECT_EQ(d.MiscPage.MovieCaptureHotkey.Bounds(), (forms::Rectangle{158, 78, 119, 23}));
        EXPECT_EQ(d.MiscPage.MovieCaptureResizeWidthTextBox.TextAlign(), forms::HorizontalAlignment::Right);
        EXPECT_EQ(d.MiscPage.MovieCaptureResizeHeightTextBox.TextAlign(), forms::HorizontalAlignment::Right);
        EXPECT_EQ(d.MiscPage.ScreenCapturePathTextBox.TextAlign(), forms::HorizontalAlignment::Left);

        // The hotkey boxes take their places in the tab order of their groups.
        d.Tab.PerformSelectTab(5);
        // The caption label serves as the starting point, so the next stop in the tab order must
        // be the hotkey box beside it.
        d.MiscPage.ScreenCaptureShortcutLabel.Focus();
        EXPECT_TRUE(d.SelectNextControl(true));
        EXPECT_EQ(d.ActiveControl(), &d.MiscPage.ScreenCaptureHotkey);
        EXPECT_TRUE(d.SelectNextControl(true));
        EXPECT_EQ(d.ActiveControl(), &d.MiscPage.ScreenCaptureConfigButton);
        d.MiscPage.MovieCaptureHotkey.Focus();
        EXPECT_TRUE(d.SelectNextControl(true));
        EXPECT_EQ(d.ActiveControl(), &d.MiscPage.MovieCaptureVideoConfigButton);
        // Two steps back from the video button: the first returns to the hotkey box, the second
        // reaches the height box, passing over the caption label.
        EXPECT_TRUE(d.SelectNextControl(false));
        EXPECT_TRUE(d.SelectNextControl(false));
        EXPECT_EQ(d.ActiveControl(), &d.MiscPage.MovieCaptureResizeHeightTextBox);
    });
    // The expectations stand inside the script given to Open. If the dialog never ran it, they
    // would be skipped in silence, and this line is what turns that into a failure.
    EXPECT_TRUE(ScriptRan());
}

TEST_F(EnvConfigMiscTest, InitFillsTheControlsFromTheRecord) {
    // The cases share one library and their settings add up. The hidden quick save case, for
    // instance, expects a checked box because the case before it stored 1, so the order must be
    // kept.
    const struct {
        const char* What;
        std::function<void()> Host;
        Act Check;
    } cases[] = {
        {"the host's full settings", [] {},
         [](EnvConfigForm& d) {
             EXPECT_FALSE(d.MiscPage.EnableQuickSaveCheckBox.Checked());
             EXPECT_TRUE(d.MiscPage.QuickSaveGroup.Enabled());
             EXPECT_EQ(d.MiscPage.ScreenCaptureHotkey.Hotkey(), static_cast<uint32_t>(kScreenKey));
             EXPECT_EQ(d.MiscPage.MovieCaptureHotkey.Hotkey(), static_cast<uint32_t>(kMovieKey));
             EXPECT_EQ(d.MiscPage.ScreenCapturePathTextBox.Text(), kScreenPath);
             EXPECT_EQ(d.MiscPage.MovieCapturePathTextBox.Text(), kMoviePath);
             EXPECT_FALSE(d.MiscPage.MovieCaptureResizeCheckBox.Checked());
         }},
        {"everything else set",
         [] {
             Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_QUICKSAVE, 1);
             Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_SCREENCAPTURE_TYPE, KAPLIB_UI_GRP_TYPE_JPEG);
             Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_SCREENCAPTURE_PNG, 3);
             Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_SCREENCAPTURE_JPEG, 55);
             Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_MOVIECAPTURE_RESIZE, 1);
             Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_MOVIECAPTURE_WIDTH, 640);
             Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_MOVIECAPTURE_HEIGHT, -400);
             // 884 is 0x374: the low byte 0x74 is the key F5 and the bits 0x300 are Ctrl and
             // Shift, which gives the text expected below.
             Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_SCREENCAPTURE_KEY, 884);
         },
         [](EnvConfigForm& d) {
             EXPECT_TRUE(d.MiscPage.EnableQuickSaveCheckBox.Checked());
             EXPECT_EQ(d.MiscPage.ScreenCaptureOptCfg->GrpType(), KAPLIB_UI_GRP_TYPE_JPEG);
             EXPECT_TRUE(d.MiscPage.ScreenCaptureOptCfg->JpegRadioButton.Checked());
             EXPECT_EQ(d.MiscPage.ScreenCaptureOptCfg->PngCompLevel(), 3);
             EXPECT_EQ(d.MiscPage.ScreenCaptureOptCfg->JpegQuality(), 55);
             EXPECT_EQ(d.MiscPage.ScreenCaptureOptCfg->JpegQuoValLabel.Text(), "55 %");
             EXPECT_TRUE(d.MiscPage.MovieCaptureResizeCheckBox.Checked());
             EXPECT_EQ(d.MiscPage.MovieCaptureResizeWidthTextBox.Text(), "640");
             EXPECT_EQ(d.MiscPage.MovieCaptureResizeHeightTextBox.Text(), "-400");
             EXPECT_EQ(d.MiscPage.ScreenCaptureHotkey.Text(), "Ctrl + Shift + F5");
         }},
        {"quick save hidden: greyed, still showing the setting",
         [] { Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_HIDE_QUICKSAVE, 0); },
         [](EnvConfigForm& d) {
             // Hiding greys the group and the two controls in it but leaves them visible, and the
             // capture group beside them stays usable.
             for (const forms::Control* c : std::initializer_list<const forms::Control*>{
                      &d.MiscPage.QuickSaveGroup, &d.MiscPage.EnableQuickSaveCheckBox,
                      &d.MiscPage.ResetQuickSaveButton}) {
                 EXPECT_FALSE(c->Enabled());
                 EXPECT_TRUE(c->Visible());
             }
             EXPECT_TRUE(d.MiscPage.EnableQuickSaveCheckBox.Checked());
             EXPECT_TRUE(d.MiscPage.ScreenCaptureGroup.Enabled());
         }},
        {"a type outside the three and extreme sizes",
         [] {
             // An unknown type is kept as it is and no radio button is checked, so the dialog does
             // not quietly turn 7 into one of the known types.
             Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_SCREENCAPTURE_TYPE, 7);
             // The ends of the int range, to see that the number is written out in full with its
             // sign and no digit lost.
             Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_MOVIECAPTURE_WIDTH, INT_MIN);
             Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_MOVIECAPTURE_HEIGHT, INT_MAX);
         },
         [](EnvConfigForm& d) {
             EXPECT_EQ(d.MiscPage.ScreenCaptureOptCfg->GrpType(), 7);
             EXPECT_FALSE(d.MiscPage.ScreenCaptureOptCfg->BmpRadioButton.Checked() ||
                          d.MiscPage.ScreenCaptureOptCfg->PngRadioButton.Checked() ||
                          d.MiscPage.ScreenCaptureOptCfg->JpegRadioButton.Checked());
             EXPECT_EQ(d.MiscPage.MovieCaptureResizeWidthTextBox.Text(), "-2147483648");
             EXPECT_EQ(d.MiscPage.MovieCaptureResizeHeightTextBox.Text(), "2147483647");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        c.Host();
        Open(c.Check);
        EXPECT_TRUE(ScriptRan());
    }

    // A record without paths shows empty boxes.
    FreshLibrary([] {}, false);
    Open([](EnvConfigForm& d) {
        EXPECT_EQ(d.MiscPage.ScreenCapturePathTextBox.Text(), "");
        EXPECT_EQ(d.MiscPage.MovieCapturePathTextBox.Text(), "");
        EXPECT_EQ(d.MiscPage.ScreenCaptureHotkey.Text(), "なし");
    });
    EXPECT_TRUE(ScriptRan());
}

// The host's capture keys pass through the hotkey boxes when the dialog
// opens: bits a box does not keep are gone from the record, also after
// Cancel, and the boxes show what they keep.
TEST_F(EnvConfigMiscTest, OpeningReadsTheCaptureKeysBackThroughTheHotkeyBoxes) {
    // The boxes keep the low eleven bits: 0x7FFFFFFF becomes 0x7FF, and 0x800 | 0x474 becomes
    // 0x474. Within them the low byte is the key, 0x100 is Shift, 0x200 Ctrl and 0x400 Alt, so
    // 0x600 reads "Ctrl + Alt + " with no key after it.
    const struct {
        intptr_t Screen, Movie;
        uint32_t KeptScreen, KeptMovie;
        const char* ScreenText;
    } cases[] = {
        {0xFFFF0000 | 884, 0x800 | 0x474, 884, 0x474, "Ctrl + Shift + F5"},
        {0x600, 0, 0x600, 0, "Ctrl + Alt + "},
        {0x7FFFFFFF, 0x100, 0x7FF, 0x100, "Ctrl + Shift + Alt + 255"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ScreenText);
        Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_SCREENCAPTURE_KEY, c.Screen);
        Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_MOVIECAPTURE_KEY, c.Movie);
        // Drops what the two Set calls may have sent, so that the comparison after closing sees
        // the dialog's own announcements.
        host.events.clear();
        Open([&](EnvConfigForm& d) {
            EXPECT_EQ(d.MiscPage.ScreenCaptureHotkey.Text(), c.ScreenText);
            // Nothing has been clicked yet, so the shortened codes found here were written back by
            // opening the dialog.
            EXPECT_EQ(Config().ScreenCaptureKeyCode(), c.KeptScreen);
            EXPECT_EQ(Config().MovieCaptureKeyCode(), c.KeptMovie);
            d.CancelButton.PerformClick();
        });
        // Cancel applies no rows, yet the closing announcements carry the shortened keys and not
        // the values the host had set.
        EXPECT_EQ(Announcements(), Framed({}, c.KeptScreen, c.KeptMovie));
    }
}

TEST_F(EnvConfigMiscTest, ApplyStoresAndAnnouncesTheMiscRowsInOrder) {
    // Each case names one change, the rows it must announce and the narrow path texts. Rows are
    // compared as a sequence, so both a missing row and a row out of place fail.
    const struct {
        const char* What;
        Act Change;
        Events Rows;
        std::vector<std::string> Paths;
    } cases[] = {
        {"resize",
         [](EnvConfigForm& d) { d.MiscPage.MovieCaptureResizeCheckBox.PerformClick(); },
         {Misc(KAPLIB_UI_MISC_MOVIECAPTURE_RESIZE, 1)},
         {}},
        {"still-image values",
         [](EnvConfigForm& d) {
             // The values go straight into the options form that the page holds. Apply reads them
             // from there, whether or not that form was ever shown.
             d.MiscPage.ScreenCaptureOptCfg->GrpType(KAPLIB_UI_GRP_TYPE_JPEG);
             d.MiscPage.ScreenCaptureOptCfg->PngCompLevel(9);
             d.MiscPage.ScreenCaptureOptCfg->JpegQuality(35);
         },
         {Misc(KAPLIB_UI_MISC_SCREENCAPTURE_TYPE, KAPLIB_UI_GRP_TYPE_JPEG), Misc(KAPLIB_UI_MISC_SCREENCAPTURE_PNG, 9),
          Misc(KAPLIB_UI_MISC_SCREENCAPTURE_JPEG, 35)},
         {}},
        {"paths typed",
         [](EnvConfigForm& d) {
             // The movie path is typed first but expected second: the rows follow a fixed order
             // and not the order of the edits.
             Type(d.MiscPage.MovieCapturePathTextBox, "/tmp/movies");
             Type(d.MiscPage.ScreenCapturePathTextBox, "/tmp/screens");
         },
         {ScreenPath(), MoviePath()},
         {"/tmp/screens", "/tmp/movies"}},
        {"a path as code page 932 writes it",
         [](EnvConfigForm& d) { Type(d.MiscPage.ScreenCapturePathTextBox, "/tmp/画面"); },
         {ScreenPath()},
         {win32::EncodeAnsi("/tmp/画面")}},
        {"sizes read as atoi reads them",
         [](EnvConfigForm& d) {
             // Leading blanks are skipped, one sign is taken, and reading stops at the first
             // character that is not a digit: "  -12abc" gives -12 and "+480px" gives 480.
             Type(d.MiscPage.MovieCaptureResizeWidthTextBox, "  -12abc");
             Type(d.MiscPage.MovieCaptureResizeHeightTextBox, "+480px");
         },
         {Misc(KAPLIB_UI_MISC_MOVIECAPTURE_WIDTH, -12), Misc(KAPLIB_UI_MISC_MOVIECAPTURE_HEIGHT, 480)},
         {}},
        {"sizes beyond the int range saturate",
         [](EnvConfigForm& d) {
             // C leaves the result of atoi undefined for numbers that do not fit an int, so the
             // expected clamping to INT_MAX and INT_MIN is a rule of its own here. The tab before
             // the second number is skipped like a blank.
             Type(d.MiscPage.MovieCaptureResizeWidthTextBox, "99999999999");
             Type(d.MiscPage.MovieCaptureResizeHeightTextBox, "\t-99999999999");
         },
         {Misc(KAPLIB_UI_MISC_MOVIECAPTURE_WIDTH, INT_MAX), Misc(KAPLIB_UI_MISC_MOVIECAPTURE_HEIGHT, INT_MIN)},
         {}},
        {"hotkeys are stored, not announced",
         [](EnvConfigForm& d) {
             // Changed keys give no row between the frames. They reach the host with the closing
             // announcements, which Applied cuts off.
             d.MiscPage.ScreenCaptureHotkey.Hotkey(884);
             d.MiscPage.MovieCaptureHotkey.ResetHotkey();
         },
         {},
         {}},
        {"quick save turned on",
         [](EnvConfigForm& d) { d.MiscPage.EnableQuickSaveCheckBox.PerformClick(); },
         {Misc(KAPLIB_UI_MISC_QUICKSAVE, 1)},
         {}},
    };
    // The quick save case has to stay last, since the checks after the loop look at the state it
    // leaves behind.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // A new library for each case: rows are announced for differences from the record, so a
        // value left by an earlier case could add a row or swallow one.
        TearDown();
        SetUp();
        // Answers Yes to any question, which the quick save case needs for its box to stay
        // checked. Set after SetUp so that it applies to the backend in use for this case.
        backend->OnMessageBox([](const headless::MessageBoxRecord&) { return forms::DialogResult::Yes; });
        EXPECT_EQ(Applied(c.Change), c.Rows);
        EXPECT_EQ(paths, c.Paths);
    }
    // The last case's quick save went to the main window and the record.
    EXPECT_TRUE(Main().QuickSaveMenuItem->Visible());
    EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_QUICKSAVE), 1);
}

TEST_F(EnvConfigMiscTest, SizeTextWithoutLeadingDigitsGivesZero) {
    // The sizes start away from 0 because the record's usual 0 would equal the parsed result, and
    // no row would be announced.
    Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_MOVIECAPTURE_WIDTH, 640);
    Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_MOVIECAPTURE_HEIGHT, 480);
    EXPECT_EQ(Applied([](EnvConfigForm& d) {
                  Type(d.MiscPage.MovieCaptureResizeWidthTextBox, "abc");
                  Type(d.MiscPage.MovieCaptureResizeHeightTextBox, "");
              }),
              (Events{Misc(KAPLIB_UI_MISC_MOVIECAPTURE_WIDTH, 0), Misc(KAPLIB_UI_MISC_MOVIECAPTURE_HEIGHT, 0)}));
    // Text the record already holds as a number announces nothing.
    EXPECT_EQ(Applied([](EnvConfigForm& d) {
                  // Both texts again read as 0, the value stored by the first run: " 0x10" stops
                  // at the x after the digit 0, and in "- 5" the blank after the sign ends the
                  // number before it begins. The text differs but the number does not.
                  Type(d.MiscPage.MovieCaptureResizeWidthTextBox, " 0x10");
                  Type(d.MiscPage.MovieCaptureResizeHeightTextBox, "- 5");
              }),
              Events{});
}

// A path the record never received differs from every text, the empty one
// included; an emptied box is announced on every Apply while the record
// keeps what it had.
TEST_F(EnvConfigMiscTest, PathsTheRecordLacksAreAnnouncedOnEveryApply) {
    FreshLibrary([] {}, false);
    // The check is registered again after the library was made anew; the four texts expected below
    // are collected by it.
    CheckMiscAnnouncements();
    // Apply is pressed here and OK is pressed by Applied, so the settings are applied twice and
    // the pair of path rows comes twice.
    EXPECT_EQ(Applied([](EnvConfigForm& d) { d.ApplyButton.PerformClick(); }),
              (Events{ScreenPath(), MoviePath(), ScreenPath(), MoviePath()}));
    EXPECT_EQ(paths, (std::vector<std::string>{"", "", "", ""}));
    // Announcing an empty path does not create one: the record still has no value, which is why
    // the second Apply saw a difference again.
    EXPECT_FALSE(Config().ScreenCapturePath().has_value());

    // Back to the fixture's usual settings, where both paths are stored. Now only the emptied
    // movie box differs from the record, and the untouched screen path stays silent on both
    // applies.
    TearDown();
    SetUp();
    EXPECT_EQ(Applied([](EnvConfigForm& d) {
                  Type(d.MiscPage.MovieCapturePathTextBox, "");
                  d.ApplyButton.PerformClick();
              }),
              (Events{MoviePath(), MoviePath()}));
    EXPECT_EQ(paths, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(Config().MovieCapturePath(), kMoviePath);
}

TEST_F(EnvConfigMiscTest, PathsThatOnlyDifferInCharactersTheCodePageLacksAreTheSame) {
    // The snowman has no place in code page 932 and is written as a question mark, so both the
    // announcement and the record hold "/tmp/snow?".
    EXPECT_EQ(Applied([](EnvConfigForm& d) { Type(d.MiscPage.ScreenCapturePathTextBox, "/tmp/snow\u2603"); }),
              Events{ScreenPath()});
    EXPECT_EQ(paths, std::vector<std::string>{"/tmp/snow?"});
    EXPECT_EQ(Config().ScreenCapturePath(), "/tmp/snow?");
    // A new dialog is filled from the record, so the character lost in the conversion does not
    // come back, and an unchanged box announces nothing.
    EXPECT_EQ(Applied([](EnvConfigForm& d) { EXPECT_EQ(d.MiscPage.ScreenCapturePathTextBox.Text(), "/tmp/snow?"); }),
              Events{});
    // The comet becomes a question mark too. The comparison is made on the converted text, so
    // "/tmp/snow?" equals the stored path although the user typed something else.
    EXPECT_EQ(Applied([](EnvConfigForm& d) { Type(d.MiscPage.ScreenCapturePathTextBox, "/tmp/snow\u2604"); }),
              Events{});
}

TEST_F(EnvConfigMiscTest, QuickSaveAsksBeforeTurningOn) {
    // Answered No, the box is off again and Apply sees no change.
    backend->QueueAnswer(forms::DialogResult::No);
    EXPECT_EQ(Applied([](EnvConfigForm& d) { d.MiscPage.EnableQuickSaveCheckBox.PerformClick(); }), Events{});
    EXPECT_FALSE(Main().QuickSaveMenuItem->Visible());

    // The first two cases run with the fixture's MIDI list; FreshLibrary drops it for the other
    // two, so the order of the cases matters. The scripts never press OK or Apply, hence a Yes in
    // one case does not leave quick save on for the next.
    const struct {
        const char* What;
        std::function<void()> Host;
        forms::DialogResult Answer;
        const char* Text;
        bool On;
    } cases[] = {
        {"yes with a MIDI list", [] {}, forms::DialogResult::Yes, kMidiWarning, true},
        {"no with a MIDI list", [] {}, forms::DialogResult::No, kMidiWarning, false},
        {"closed box without a MIDI list", [this] { FreshLibrary(); }, forms::DialogResult::None, kWarning, false},
        {"yes without a MIDI list", [this] { FreshLibrary(); }, forms::DialogResult::Yes, kWarning, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        c.Host();
        backend->ClearMessageBoxes();
        backend->QueueAnswer(c.Answer);
        Open([&](EnvConfigForm& d) {
            d.MiscPage.EnableQuickSaveCheckBox.PerformClick();
            // Only Yes keeps the box checked. Closing the question without an answer gives None
            // and counts as a No.
            EXPECT_EQ(d.MiscPage.EnableQuickSaveCheckBox.Checked(), c.On);
            // Guards the index below. Inside a lambda a failed ASSERT leaves the script only, and
            // the test goes on after Open.
            ASSERT_EQ(backend->MessageBoxes().size(), 1u);
            const headless::MessageBoxRecord& box = backend->MessageBoxes()[0];
            EXPECT_EQ(box.Text, c.Text);
            EXPECT_EQ(box.Caption, "確認");
            EXPECT_EQ(box.Buttons, forms::MessageBoxButtons::YesNo);
            EXPECT_EQ(box.Icon, forms::MessageBoxIcon::Warning);
            // Turning it off asks nothing.
            if (c.On) {
                // No further answer is queued for this click; a second question would show up as a
                // count of 2 below.
                d.MiscPage.EnableQuickSaveCheckBox.PerformClick();
                EXPECT_FALSE(d.MiscPage.EnableQuickSaveCheckBox.Checked());
                EXPECT_EQ(backend->MessageBoxes().size(), 1u);
            }
        });
        EXPECT_TRUE(ScriptRan());
    }
}

TEST_F(EnvConfigMiscTest, HiddenQuickSaveIsStillTurnedOffByTheReset) {
    Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_QUICKSAVE, 1);
    Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_HIDE_QUICKSAVE, 1);
    // Hiding the setting does not switch the feature off: the menu items stay as the stored value
    // made them. The reset below therefore has something to turn off.
    ASSERT_TRUE(Main().QuickSaveMenuItem->Visible());
    backend->ClearMessageBoxes();
    const Events rows = Applied([](EnvConfigForm& d) {
        // Greyed: a click does nothing.
        d.MiscPage.EnableQuickSaveCheckBox.PerformClick();
        EXPECT_TRUE(d.MiscPage.EnableQuickSaveCheckBox.Checked());
        // The reset works on the checkbox directly and so reaches it although a click cannot.
        d.MiscPage.ResetMiscButton.PerformClick();
        EXPECT_FALSE(d.MiscPage.EnableQuickSaveCheckBox.Checked());
    });
    ASSERT_FALSE(rows.empty());
    // Only the first row is compared. The reset changes other settings as well, and its default
    // paths depend on the documents folder of the machine, which this test does not replace.
    EXPECT_EQ(rows[0], Misc(KAPLIB_UI_MISC_QUICKSAVE, 0));
    // Neither the click on the greyed box nor the reset may ask, as quick save is being turned
    // off.
    EXPECT_TRUE(backend->MessageBoxes().empty());
    EXPECT_FALSE(Main().QuickSaveMenuItem->Visible());
    EXPECT_FALSE(Main().QuickLoadMenuItem->Visible());
}

TEST_F(EnvConfigMiscTest, EraseIsAnnouncedAtOnceOnYesOnly) {
    for (forms::DialogResult answer : {forms::DialogResult::No, forms::DialogResult::Yes}) {
        host.events.clear();
        backend->ClearMessageBoxes();
        backend->QueueAnswer(answer);
        Open([&](EnvConfigForm& d) {
            d.MiscPage.ResetQuickSaveButton.PerformClick();
            // Announced before the dialog closes.
            Events expected = {ScreenKey(0), MovieKey(0)};
            // At this point the two opening announcements have been sent with the value 0. The
            // erase request must follow them directly on Yes, without waiting for Apply.
            if (answer == forms::DialogResult::Yes) expected.push_back(Misc(KAPLIB_UI_MISC_QUICKSAVE_CLEAR));
            EXPECT_EQ(Announcements(), expected);
            d.CancelButton.PerformClick();
        });
        ASSERT_EQ(backend->MessageBoxes().size(), 1u);
        EXPECT_EQ(backend->MessageBoxes()[0].Text, kEraseQuestion);
        EXPECT_EQ(backend->MessageBoxes()[0].Caption, "確認");
        EXPECT_EQ(backend->MessageBoxes()[0].Buttons, forms::MessageBoxButtons::YesNo);
        EXPECT_EQ(backend->MessageBoxes()[0].Icon, forms::MessageBoxIcon::Warning);
        // Cancel does not take the erase back.
        EXPECT_EQ(Announcements(), answer == forms::DialogResult::Yes
                                       ? Framed({Misc(KAPLIB_UI_MISC_QUICKSAVE_CLEAR)})
                                       : Framed({}));
    }
}

// The two buttons open nothing themselves: each passes the request on to the host through an event
// slot of its own. The Slot field is compared as well, to show which attached function was called.
TEST_F(EnvConfigMiscTest, MovieOptionsAreTheHostsThroughSlotsFiveAndSix) {
    Open([&](EnvConfigForm& d) {
        host.events.clear();
        d.MiscPage.MovieCaptureVideoConfigButton.PerformClick();
        d.MiscPage.MovieCaptureSoundConfigButton.PerformClick();
        ASSERT_EQ(host.events.size(), 2u);
        EXPECT_EQ(host.events[0], Ev(KAPLIB_UI_EVENT_MOVIE_VIDEO_CONFIG, dialogHandle));
        EXPECT_EQ(host.events[0].Slot, KAPLIB_UI_EVENT_MOVIE_VIDEO_CONFIG);
        EXPECT_EQ(host.events[1], Ev(KAPLIB_UI_EVENT_MOVIE_SOUND_CONFIG, dialogHandle));
        EXPECT_EQ(host.events[1].Slot, KAPLIB_UI_EVENT_MOVIE_SOUND_CONFIG);
        // The host receives the handle of the dialog, not that of the main window, so that it can
        // place its own window over the dialog.
        EXPECT_NE(dialogHandle, WindowHandle());
        // Refused requests change nothing; empty slots send nothing.
        host.AnswerAll(KAPLIB_RESULT_FAILURE);
        d.MiscPage.MovieCaptureVideoConfigButton.PerformClick();
        host.AnswerAll(KAPLIB_RESULT_SUCCESS);
        EXPECT_TRUE(d.Visible());
        // The refused request was still delivered and recorded, so it has to be cleared before the
        // empty slots are tested.
        host.events.clear();
        for (KAPLIB_UI_EVENT slot :
             {KAPLIB_UI_EVENT_CONFIG, KAPLIB_UI_EVENT_MOVIE_VIDEO_CONFIG, KAPLIB_UI_EVENT_MOVIE_SOUND_CONFIG})
            KAPUI_DetachEventFunc(slot);
        // The erase is confirmed with Yes, so the detached config slot is the one thing that keeps
        // it from arriving.
        backend->QueueAnswer(forms::DialogResult::Yes);
        d.MiscPage.ResetQuickSaveButton.PerformClick();
        d.MiscPage.MovieCaptureVideoConfigButton.PerformClick();
        d.MiscPage.MovieCaptureSoundConfigButton.PerformClick();
        EXPECT_TRUE(host.events.empty());
        EXPECT_TRUE(d.Visible());
    });
    EXPECT_TRUE(ScriptRan());
}

// The host ends the library from inside a request of the tab: the dialog
// ends with it and nothing breaks.
TEST_F(EnvConfigMiscTest, HostEndingTheLibraryInsideARequestEndsTheDialog) {
    // Arg1 selects the event on which the library is ended. The -1 of the two movie cases is a
    // placeholder: they need the dialog's handle, which is known only once the dialog is open.
    const struct {
        const char* What;
        KAPLIB_UI_EVENT Event;
        intptr_t Arg1;
        Act Click;
    } cases[] = {
        {"erase", KAPLIB_UI_EVENT_CONFIG, KAPLIB_UI_CONFIG_MISC,
         [this](EnvConfigForm& d) {
             backend->QueueAnswer(forms::DialogResult::Yes);
             d.MiscPage.ResetQuickSaveButton.PerformClick();
         }},
        {"video options", KAPLIB_UI_EVENT_MOVIE_VIDEO_CONFIG, -1,
         [](EnvConfigForm& d) { d.MiscPage.MovieCaptureVideoConfigButton.PerformClick(); }},
        {"sound options", KAPLIB_UI_EVENT_MOVIE_SOUND_CONFIG, -1,
         [](EnvConfigForm& d) { d.MiscPage.MovieCaptureSoundConfigButton.PerformClick(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // Each case ends the library, so the next one needs a new one.
        TearDown();
        SetUp();
        bool ended = false;
        auto end = [&] {
            // The hook is set for the whole Misc item, so other rows come through it too; the
            // library is ended on the erase row alone.
            if (c.Event == KAPLIB_UI_EVENT_CONFIG && host.events.back().Arg2 != KAPLIB_UI_MISC_QUICKSAVE_CLEAR) return;
            EXPECT_EQ(KAPUI_Term(), KAPLIB_RESULT_SUCCESS);
            ended = true;
        };
        Open([&](EnvConfigForm& d) {
            // Registered inside the script, since the movie events are matched by the handle of
            // the open dialog.
            host.OnEvent(c.Event, c.Event == KAPLIB_UI_EVENT_CONFIG ? c.Arg1 : static_cast<intptr_t>(d.Handle()), end);
            c.Click(d);
            // The form object is still usable here although the library has ended: the script goes
            // on after the click, and the dialog must merely be hidden.
            EXPECT_FALSE(d.Visible());
        });
        EXPECT_TRUE(ended);
        // The end of the library has to release the main window too, not just close the dialog.
        EXPECT_EQ(UI::Owner().Window(), nullptr);
    }
}

TEST_F(EnvConfigMiscTest, StillImageSettingsOpenOverTheDialogAndAreReadByApply) {
    forms::Form* owner = nullptr;
    EXPECT_EQ(Applied([&](EnvConfigForm& d) {
                  // The script is queued before the button is clicked, because the click does not
                  // return until the settings form has closed. The cast relies on the next dialog
                  // shown being that form.
                  backend->QueueDialog([&](forms::Form& form) {
                      auto& still = static_cast<SSConfigForm&>(form);
                      owner = still.Owner();
                      EXPECT_EQ(still.Text(), "静止画の設定");
                      still.PngRadioButton.PerformClick();
                      still.PngCmpLvTrackBar.PerformScroll(2);
                      still.OKButton.PerformClick();
                  });
                  d.MiscPage.ScreenCaptureConfigButton.PerformClick();
                  // The nested script only notes the owner; it is compared here, where the outer
                  // dialog is at hand.
                  EXPECT_EQ(owner, &d);
                  EXPECT_TRUE(d.Visible());
              }),
              (Events{Misc(KAPLIB_UI_MISC_SCREENCAPTURE_TYPE, KAPLIB_UI_GRP_TYPE_PNG),
                      Misc(KAPLIB_UI_MISC_SCREENCAPTURE_PNG, 2)}));
    EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_SCREENCAPTURE_TYPE), KAPLIB_UI_GRP_TYPE_PNG);
}

TEST_F(EnvConfigMiscTest, StillImageSettingsGoWhenTheLibraryEndsUnderThem) {
    bool hidden = false;
    Open([&](EnvConfigForm& d) {
        backend->QueueDialog([&](forms::Form& still) {
            // The library ends while two dialogs are open, one over the other. Visibility is read
            // straight afterwards, inside the inner script, to show that the form goes at once and
            // not when the script returns.
            EXPECT_EQ(KAPUI_Term(), KAPLIB_RESULT_SUCCESS);
            hidden = !still.Visible();
        });
        d.MiscPage.ScreenCaptureConfigButton.PerformClick();
    });
    EXPECT_TRUE(hidden);
}

TEST_F(EnvConfigMiscTest, FolderChooserDoesNotBlockAndFillsTheBoxWhileTheDialogIsOpen) {
    Open([&](EnvConfigForm& d) {
        d.MiscPage.ScreenCapturePathButton.PerformClick();
        // The movie box is emptied so that its chooser has no path to start from. It then begins
        // in the folder of the executable, whereas the screen chooser starts from the text in its
        // box.
        Type(d.MiscPage.MovieCapturePathTextBox, "");
        d.MiscPage.MovieCapturePathButton.PerformClick();
        d.MiscPage.ScreenCapturePathButton.PerformClick();
        // Three choosers at once, the dialog still usable.
        const auto& choosers = backend->FolderBrowsers();
        // The records are numbered in the order of opening: 0 and 2 belong to the screen path, 1
        // to the movie path. The numbers below refer to this.
        ASSERT_EQ(choosers.size(), 3u);
        for (const headless::FolderBrowserRecord& chooser : choosers) {
            EXPECT_EQ(chooser.Description, "保存先を選択してください");
            EXPECT_FALSE(chooser.ShowNewFolderButton);
            EXPECT_EQ(chooser.Owner, &d);
            EXPECT_TRUE(chooser.Open);
        }
        EXPECT_EQ(choosers[0].SelectedPath, kScreenPath);
        EXPECT_EQ(choosers[1].SelectedPath, win32::ExecutableFolder());
        EXPECT_FALSE(choosers[1].SelectedPath.empty());
        d.MiscPage.MovieCaptureResizeCheckBox.PerformClick();
        EXPECT_TRUE(d.MiscPage.MovieCaptureResizeCheckBox.Checked());

        // Answered in any order; a cancelled one leaves its box alone.
        backend->ConfirmFolderBrowser(1, "/srv/movies");
        EXPECT_EQ(d.MiscPage.MovieCapturePathTextBox.Text(), "/srv/movies");
        backend->CancelFolderBrowser(2);
        EXPECT_EQ(d.MiscPage.ScreenCapturePathTextBox.Text(), kScreenPath);
        backend->ConfirmFolderBrowser(0, "/srv/ス クリーン");
        EXPECT_EQ(d.MiscPage.ScreenCapturePathTextBox.Text(), "/srv/ス クリーン");
        // Each chooser answers once.
        backend->ConfirmFolderBrowser(2, "/srv/late");
        backend->ConfirmFolderBrowser(0, "/srv/again");
        EXPECT_EQ(d.MiscPage.ScreenCapturePathTextBox.Text(), "/srv/ス クリーン");
        d.OKButton.PerformClick();
    });
    // A chosen folder goes into the box alone; it reached the record through the OK at the end of
    // the script. The Japanese name with a blank in it comes back unchanged.
    EXPECT_EQ(Config().ScreenCapturePath(), "/srv/ス クリーン");
    EXPECT_EQ(Config().MovieCapturePath(), "/srv/movies");
}

TEST_F(EnvConfigMiscTest, FolderChosenAfterTheDialogClosedHasNoEffect) {
    Open([&](EnvConfigForm& d) {
        d.MiscPage.ScreenCapturePathButton.PerformClick();
        d.MiscPage.MovieCapturePathButton.PerformClick();
    });
    ASSERT_EQ(backend->FolderBrowsers().size(), 2u);
    host.events.clear();
    // The dialog that opened the chooser is gone. The late answer must neither reach the host nor
    // change the record.
    backend->ConfirmFolderBrowser(0, "/srv/late");
    EXPECT_TRUE(host.events.empty());
    EXPECT_EQ(Config().ScreenCapturePath(), kScreenPath);
    // The next dialog is a new one: the old chooser does not reach it.
    Open([&](EnvConfigForm& d) {
        // Chooser 1 came from the movie button of the earlier dialog. The new dialog has a movie
        // box too, which must not be taken for the old one.
        backend->ConfirmFolderBrowser(1, "/srv/later");
        EXPECT_EQ(d.MiscPage.MovieCapturePathTextBox.Text(), kMoviePath);
    });
    // Nor once the library has ended.
    backend->QueueDialog(
        [&](forms::Form& form) { static_cast<EnvConfigForm&>(form).MiscPage.MovieCapturePathButton.PerformClick(); });
    // Opened through the menu item with a script queued by hand. The list of choosers keeps
    // growing over the dialogs, so the one opened here has number 2.
    Main().EnvConfigMenuItem->PerformClick();
    KAPUI_Term();
    backend->ConfirmFolderBrowser(2, "/srv/gone");
    EXPECT_EQ(UI::Owner().Window(), nullptr);
}

TEST_F(EnvConfigMiscTest, PrintScreenReachesOnlyTheFocusedHotkeyBox) {
    // The host reports the Print Screen key through a setting. The call succeeds whether or not a
    // hotkey box takes the key, so the boxes themselves have to be checked.
    auto report = [] {
        EXPECT_EQ(Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_PRINTSCREEN, 1, 1), KAPLIB_RESULT_SUCCESS);
    };
    Open([&](EnvConfigForm& d) {
        d.Tab.PerformSelectTab(5);
        // An ordinary text box has the focus, so the report finds no hotkey box and both keep
        // their loaded keys.
        d.MiscPage.ScreenCapturePathTextBox.Focus();
        report();
        EXPECT_EQ(d.MiscPage.ScreenCaptureHotkey.Hotkey(), static_cast<uint32_t>(kScreenKey));
        EXPECT_EQ(d.MiscPage.MovieCaptureHotkey.Hotkey(), static_cast<uint32_t>(kMovieKey));

        d.MiscPage.ScreenCaptureHotkey.Focus();
        report();
        EXPECT_EQ(d.MiscPage.ScreenCaptureHotkey.Hotkey(), 44u);
        EXPECT_EQ(d.MiscPage.ScreenCaptureHotkey.Text(), "PrintScreen");
        EXPECT_EQ(d.MiscPage.MovieCaptureHotkey.Hotkey(), static_cast<uint32_t>(kMovieKey));

        d.MiscPage.MovieCaptureHotkey.Focus();
        // Key 17 is held down during the report, yet the stored code is 44 with no bits above the
        // low byte: a reported Print Screen is taken without modifiers. The key is released
        // afterwards so that it does not affect later steps.
        backend->SetKeyDown(17, true);
        report();
        backend->SetKeyDown(17, false);
        EXPECT_EQ(d.MiscPage.MovieCaptureHotkey.Hotkey(), 44u);

        // Without the active window no box has the keyboard focus.
        d.MiscPage.MovieCaptureHotkey.Hotkey(19);
        d.PerformDeactivate();
        report();
        EXPECT_EQ(d.MiscPage.MovieCaptureHotkey.Hotkey(), 19u);
        d.PerformActivated();
        d.OKButton.PerformClick();
    });
    // Stored by Apply without a word, handed to the host on closing.
    EXPECT_EQ(Announcements(), Framed({}, 44, 19));
}

TEST_F(EnvConfigMiscTest, ResetPutsTheDefaultsIntoTheControlsOnly) {
    // Made before the reset looks for the documents folder. As a local object it restores the
    // environment even when an ASSERT below leaves the test early.
    TemporaryHome home;
    const std::string documents = home.Documents("Documents");
    // The window title becomes the last folder of both default paths.
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_TITLE, TextArg("Game")), KAPLIB_RESULT_SUCCESS);
    Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_QUICKSAVE, 1);
    Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_MOVIECAPTURE_RESIZE, 1);
    // The height is left at 0, which is also its default. That is why the rows expected after OK
    // have the width but no height.
    Set(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_MOVIECAPTURE_WIDTH, 640);
    backend->ClearMessageBoxes();
    host.events.clear();
    paths.clear();
    Open([&](EnvConfigForm& d) {
        d.MiscPage.ResetMiscButton.PerformClick();
        EXPECT_FALSE(d.MiscPage.EnableQuickSaveCheckBox.Checked());
        EXPECT_EQ(d.MiscPage.ScreenCaptureHotkey.Hotkey(), 44u);
        EXPECT_EQ(d.MiscPage.MovieCaptureHotkey.Hotkey(), 19u);
        EXPECT_EQ(d.MiscPage.MovieCaptureHotkey.Text(), "Pause");
        EXPECT_EQ(d.MiscPage.ScreenCaptureOptCfg->GrpType(), KAPLIB_UI_GRP_TYPE_PNG);
        EXPECT_EQ(d.MiscPage.ScreenCaptureOptCfg->PngCompLevel(), 6);
        EXPECT_EQ(d.MiscPage.ScreenCaptureOptCfg->JpegQuality(), 80);
        EXPECT_EQ(d.MiscPage.ScreenCapturePathTextBox.Text(), documents + "/KAP/SCREEN/Game");
        EXPECT_EQ(d.MiscPage.MovieCapturePathTextBox.Text(), documents + "/KAP/MOVIE/Game");
        EXPECT_FALSE(d.MiscPage.MovieCaptureResizeCheckBox.Checked());
        EXPECT_EQ(d.MiscPage.MovieCaptureResizeWidthTextBox.Text(), "0");
        EXPECT_EQ(d.MiscPage.MovieCaptureResizeHeightTextBox.Text(), "0");
        // Nothing reached the record or the host yet.
        EXPECT_EQ(Announcements().size(), 2u);
        EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_QUICKSAVE), 1);
        d.OKButton.PerformClick();
    });
    // Turning quick save off through the reset asks nothing, neither at the click nor on OK.
    EXPECT_TRUE(backend->MessageBoxes().empty());
    EXPECT_EQ(Announcements(),
              Framed({Misc(KAPLIB_UI_MISC_QUICKSAVE, 0), Misc(KAPLIB_UI_MISC_SCREENCAPTURE_TYPE, KAPLIB_UI_GRP_TYPE_PNG),
                      Misc(KAPLIB_UI_MISC_SCREENCAPTURE_PNG, 6), Misc(KAPLIB_UI_MISC_SCREENCAPTURE_JPEG, 80),
                      ScreenPath(), Misc(KAPLIB_UI_MISC_MOVIECAPTURE_RESIZE, 0),
                      Misc(KAPLIB_UI_MISC_MOVIECAPTURE_WIDTH, 0), MoviePath()},
                     44, 19));
    EXPECT_EQ(paths, (std::vector<std::string>{documents + "/KAP/SCREEN/Game", documents + "/KAP/MOVIE/Game"}));
    // The keys have no row among the announcements before closing, so the record is asked for them
    // directly.
    EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_SCREENCAPTURE_KEY), 44);
    EXPECT_EQ(GetInt(KAPLIB_UI_CONFIG_MISC, KAPLIB_UI_MISC_MOVIECAPTURE_KEY), 19);
}

// Works out the default paths for different documents folders and titles by pressing the reset
// button and reading the boxes. The dialog is never applied, so nothing is stored between cases.
TEST_F(EnvConfigMiscTest, DefaultPathsFollowTheDocumentsFolderAndTheTitle) {
    TemporaryHome home;
    const std::string root = home.Root();
    // The title alone has 260 characters, so the full path cannot fit the buffer; both boxes are
    // then expected empty rather than cut short.
    const std::string longTitle(260, 'x');
    const struct {
        const char* What;
        std::function<void()> Prepare;
        std::optional<std::string> Title;
        std::string Screen, Movie;
    } cases[] = {
        {"no title", [&] { home.Documents("Documents"); }, std::nullopt, root + "/Documents/KAP/SCREEN/",
         root + "/Documents/KAP/MOVIE/"},
        {"a title", [&] { home.Documents("Documents"); }, win32::EncodeAnsi("ゲーム"),
         root + "/Documents/KAP/SCREEN/ゲーム", root + "/Documents/KAP/MOVIE/ゲーム"},
        {"a folder named with its separator", [&] { home.Documents("Docs/"); }, "G", root + "/Docs/KAP/SCREEN/G",
         root + "/Docs/KAP/MOVIE/G"},
        {"a folder name the code page lacks", [&] { home.Documents("D\u00f6cs\u2603"); }, "G",
         root + "/D?cs?/KAP/SCREEN/G", root + "/D?cs?/KAP/MOVIE/G"},
        {"no documents folder",
         [&] {
             // Removes the folders and the user-dirs file left by the earlier cases, then makes
             // the home itself again, so that HOME exists but has no documents folder in it. The
             // case after this one creates its folder anew.
             fs::remove_all(root);
             fs::create_directories(root);
         },
         "G", "", ""},
        {"a path beyond the shell's buffer", [&] { home.Documents("Documents"); }, longTitle, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        FreshLibrary([&] {
            // With nullopt the title is never set at all, which is not the same as setting an
            // empty one.
            if (c.Title) Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_TITLE, TextArg(c.Title->c_str()));
        });
        // Runs after the library has started, so the expected paths also show that the documents
        // folder is not fixed at start-up.
        c.Prepare();
        Open([&](EnvConfigForm& d) {
            d.MiscPage.ResetMiscButton.PerformClick();
            EXPECT_EQ(d.MiscPage.ScreenCapturePathTextBox.Text(), c.Screen);
            EXPECT_EQ(d.MiscPage.MovieCapturePathTextBox.Text(), c.Movie);
        });
        EXPECT_TRUE(ScriptRan());
    }
}

}  // namespace
