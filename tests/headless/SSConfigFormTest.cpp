// The still-image settings dialog on its own: committed values apart from
// the controls, the clamping setters, OK, Cancel and the close box.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "backend/headless/HeadlessBackend.h"
#include "envconfig/SSConfigForm.h"

namespace {

// What the controls show: the marked type (-1 for none), both track bars
// and their labels.
struct Shown {
    int Type;
    int Level;
    std::string LevelLabel;
    int Quality;
    std::string QualityLabel;
    bool operator==(const Shown&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Shown.
// Without it a failed comparison would print raw bytes.
void PrintTo(const Shown& s, std::ostream* os) {
    *os << "{" << s.Type << ", " << s.Level << " \"" << s.LevelLabel << "\", " << s.Quality << " \"" << s.QualityLabel
        << "\"}";
}

// What the dialog hands out.
struct Committed {
    // 0 for BMP, 1 for PNG and 2 for JPEG, the same numbers as in Shown, so that both can be
    // compared by eye. Unlike the marked type it can hold other values, as the setter does not
    // limit it.
    int Type;
    int Level;
    int Quality;
    bool operator==(const Committed&) const = default;
};

void PrintTo(const Committed& c, std::ostream* os) { *os << "{" << c.Type << ", " << c.Level << ", " << c.Quality << "}"; }

class SSConfigFormTest : public ::testing::Test {
protected:
    // The dialog is a member and so already built when this runs; whatever needs the backend
    // installed here, such as Show, has to wait for the test body.
    void SetUp() override { backend = &headless::HeadlessBackend::Install(); }

    // Opens the dialog modally and acts in it like the user.
    void Show(std::function<void(SSConfigForm&)> act) {
        // Queued before the dialog opens, because ShowDialog returns only after it has closed. The
        // cast holds as long as act opens no other form in between.
        backend->QueueDialog([act](forms::Form& form) { act(static_cast<SSConfigForm&>(form)); });
        dialog.ShowDialog(nullptr);
        // Each act has to end by closing the dialog, through a button or the close box.
        EXPECT_FALSE(dialog.Visible());
    }

    Shown Controls() const {
        // Reads the buttons themselves and not GrpType, so that a difference between the marked
        // and the committed type shows up in the tests.
        const int type = dialog.BmpRadioButton.Checked()    ? 0
                         : dialog.PngRadioButton.Checked()  ? 1
                         : dialog.JpegRadioButton.Checked() ? 2
                                                            : -1;
        return {type, dialog.PngCmpLvTrackBar.Value(), dialog.PngCmpLvValLabel.Text(), dialog.JpegQuoTrackBar.Value(),
                dialog.JpegQuoValLabel.Text()};
    }
    Committed Values() const { return {dialog.GrpType(), dialog.PngCompLevel(), dialog.JpegQuality()}; }

    headless::HeadlessBackend* backend = nullptr;
    // One object serves all openings within a test, so edits and committed values carry over from
    // one Show to the next.
    SSConfigForm dialog;
};

TEST_F(SSConfigFormTest, NewDialogShowsPngWithLevelSixAndQualityEighty) {
    EXPECT_EQ(dialog.Text(), "静止画の設定");
    EXPECT_EQ(dialog.ClientSize(), (forms::Size{284, 253}));
    EXPECT_EQ(dialog.BorderStyle(), forms::FormBorderStyle::FixedDialog);
    EXPECT_FALSE(dialog.MinimizeBox());
    EXPECT_FALSE(dialog.MaximizeBox());
    EXPECT_FALSE(dialog.ShowIcon());
    EXPECT_EQ(dialog.StartPosition(), forms::FormStartPosition::CenterParent);
    // Controls and committed values agree from the start, before any setter or opening.
    EXPECT_EQ(Controls(), (Shown{1, 6, "6", 80, "80 %"}));
    EXPECT_EQ(Values(), (Committed{1, 6, 80}));
    EXPECT_EQ(dialog.PngCmpLvTrackBar.Minimum(), 0);
    EXPECT_EQ(dialog.PngCmpLvTrackBar.Maximum(), 9);
    EXPECT_EQ(dialog.PngCmpLvTrackBar.TickFrequency(), 1);
    EXPECT_EQ(dialog.JpegQuoTrackBar.Maximum(), 100);
    EXPECT_EQ(dialog.JpegQuoTrackBar.TickFrequency(), 10);
    EXPECT_EQ(dialog.PngCmpLvValLabel.TextAlign(), forms::ContentAlignment::TopRight);
    EXPECT_EQ(dialog.JpegQuoValLabel.TextAlign(), forms::ContentAlignment::TopRight);
}

TEST_F(SSConfigFormTest, OptionFramesCarryTheirRadioButtonsOnTheirTopEdges) {
    // Looks the group up by name and expects the member itself, not a copy or another control of
    // that name.
    forms::Control* group = dialog.Find("ImageFormatGroupBox");
    ASSERT_EQ(group, &dialog.ImageFormatGroupBox);
    EXPECT_EQ(dialog.ImageFormatGroupBox.Text(), "画像形式");
    struct Frame {
        forms::RadioButton& Radio;
        forms::GroupBox& Box;
        const char* Caption;
    };
    for (const Frame& f : {Frame{dialog.PngRadioButton, dialog.PngGroupBox, "PNG"},
                           Frame{dialog.JpegRadioButton, dialog.JpegGroupBox, "JPEG"}}) {
        EXPECT_EQ(f.Radio.Text(), f.Caption);
        // The frame's own caption stays empty because the radio button on its top edge serves as
        // the caption.
        EXPECT_EQ(f.Box.Text(), "");
        // As in Windows Forms, radio buttons exclude each other among the children of one parent.
        // Inside their own frames PNG and JPEG could both be marked, so all three sit in the outer
        // group.
        EXPECT_EQ(f.Radio.Parent(), group);
        EXPECT_EQ(f.Box.Parent(), group);
        // Across the frame's top line, half a caption line below its top.
        const forms::Rectangle radio = f.Radio.Bounds(), box = f.Box.Bounds();
        // With a display area starting 16 below the box's top, for example, the line would lie 8
        // below it. The button has to begin above that line and end below it, and stay within the
        // frame's left and right edges.
        const int line = box.Y + f.Box.DisplayRectangle().Y / 2;
        EXPECT_LT(radio.Y, line);
        EXPECT_GT(radio.Bottom(), line);
        EXPECT_GT(radio.X, box.X);
        EXPECT_LT(radio.Right(), box.Right());
        EXPECT_EQ(f.Radio.BackColor(), forms::SystemColor::Control);
        // Drawn over the frame: later among the children.
        EXPECT_GT(group->Controls().IndexOf(f.Radio), group->Controls().IndexOf(f.Box));
    }
    EXPECT_EQ(dialog.BmpRadioButton.Parent(), group);
    EXPECT_EQ(dialog.PngCmpLvTrackBar.Parent(), &dialog.PngGroupBox);
    EXPECT_EQ(dialog.JpegQuoTrackBar.Parent(), &dialog.JpegGroupBox);
}

TEST_F(SSConfigFormTest, SettersTakeValuesIntoRangeAndTheControlsShowThem) {
    struct Case {
        int Level;
        int Quality;
        int ShownLevel;
        int ShownQuality;
    };
    // The same dialog takes all rows in turn, so each must replace the values of the one before.
    // -5 and 150 become 0 and 100, the exact limits and 3 with 55 pass unchanged, and the INT_MIN
    // and INT_MAX rows show that limiting does not overflow.
    for (const Case& c : std::vector<Case>{{-5, 150, 0, 100},
                                          {12, -1, 9, 0},
                                          {9, 100, 9, 100},
                                          {0, 0, 0, 0},
                                          {INT_MIN, INT_MAX, 0, 100},
                                          {INT_MAX, INT_MIN, 9, 0},
                                          {3, 55, 3, 55}}) {
        dialog.PngCompLevel(c.Level);
        dialog.JpegQuality(c.Quality);
        // The stored value itself is limited, not just its display, and the setters commit without
        // an OK. The type stays at 1 throughout.
        EXPECT_EQ(Values(), (Committed{1, c.ShownLevel, c.ShownQuality}));
        EXPECT_EQ(Controls(), (Shown{1, c.ShownLevel, std::to_string(c.ShownLevel), c.ShownQuality,
                                     std::to_string(c.ShownQuality) + " %"}));
    }
}

TEST_F(SSConfigFormTest, TypeOutsideTheThreeMarksNoButtonAndOkThenCommitsBmp) {
    for (int type : {0, 1, 2, 3, -1, INT_MAX}) {
        dialog.GrpType(static_cast<KAPLIB_UI_GRP_TYPE>(type));
        // The type is kept as given, in contrast to level and quality, which are limited.
        EXPECT_EQ(dialog.GrpType(), type);
        EXPECT_EQ(Controls().Type, type >= 0 && type <= 2 ? type : -1) << "type " << type;
    }
    // 3 leaves every button unmarked. OK reads the buttons, not the stored 3, and falls back to 0
    // when none is marked.
    dialog.GrpType(static_cast<KAPLIB_UI_GRP_TYPE>(3));
    Show([](SSConfigForm& form) { form.OKButton.PerformClick(); });
    EXPECT_EQ(Values(), (Committed{0, 6, 80}));
}

TEST_F(SSConfigFormTest, OkCommitsTheMarkedTypeAndBothTrackBars) {
    Show([](SSConfigForm& form) {
        // Marking JPEG has to unmark PNG, or Controls would still report 1.
        form.JpegRadioButton.PerformClick();
        form.PngCmpLvTrackBar.PerformScroll(2);
        form.JpegQuoTrackBar.PerformScroll(55);
        form.OKButton.PerformClick();
    });
    // The PNG level is committed as 2 although JPEG is the marked type: both track bars count,
    // whichever format is chosen.
    EXPECT_EQ(Values(), (Committed{2, 2, 55}));
    EXPECT_EQ(Controls(), (Shown{2, 2, "2", 55, "55 %"}));
}

TEST_F(SSConfigFormTest, MovingATrackBarUpdatesItsLabel) {
    // Works without opening the dialog: the label follows the scroll at once.
    dialog.PngCmpLvTrackBar.PerformScroll(4);
    dialog.JpegQuoTrackBar.PerformScroll(35);
    EXPECT_EQ(Controls(), (Shown{1, 4, "4", 35, "35 %"}));
    // Nothing is committed by moving.
    EXPECT_EQ(Values(), (Committed{1, 6, 80}));
}

TEST_F(SSConfigFormTest, CancelPutsTheControlsBackToTheCommittedValues) {
    // Moves the committed type and quality away from the defaults 1 and 80. Cancel then has to
    // bring back 0 and 70, which a reset to the defaults would not.
    dialog.GrpType(KAPLIB_UI_GRP_TYPE_BMP);
    dialog.JpegQuality(70);
    Show([](SSConfigForm& form) {
        form.JpegRadioButton.PerformClick();
        form.PngCmpLvTrackBar.PerformScroll(1);
        form.JpegQuoTrackBar.PerformScroll(55);
        form.CancelButton.PerformClick();
    });
    EXPECT_EQ(Values(), (Committed{0, 6, 70}));
    // The labels go back together with the track bars.
    EXPECT_EQ(Controls(), (Shown{0, 6, "6", 70, "70 %"}));
}

TEST_F(SSConfigFormTest, CloseBoxKeepsTheCommittedValuesAndTheEditsForTheNextOpening) {
    Show([](SSConfigForm& form) {
        form.BmpRadioButton.PerformClick();
        form.JpegQuoTrackBar.PerformScroll(30);
        form.PerformClose();
    });
    EXPECT_EQ(Values(), (Committed{1, 6, 80}));
    // The close box does neither of the buttons' work: it commits nothing, as with Cancel, but
    // leaves the edited controls as they are.
    EXPECT_EQ(Controls(), (Shown{0, 6, "6", 30, "30 %"}));
    Show([this](SSConfigForm& form) {
        // Opening does not reload the controls from the committed values, so the abandoned edits
        // are still there.
        EXPECT_EQ(Controls(), (Shown{0, 6, "6", 30, "30 %"}));
        form.OKButton.PerformClick();
    });
    // OK commits the edits left from the first opening: type 0 and quality 30, with the untouched
    // level still 6.
    EXPECT_EQ(Values(), (Committed{0, 6, 30}));
}

}  // namespace
