/*
 * Tests the small comment editor against one cell of a list view, without the window that normally
 * opens it. Edit queues a script, shows the editor modally and lets the script type, click or
 * close, after which the test reads the cell. The editor works on the cell itself through a
 * pointer, so the list has to outlive it. The rule under test is that OK alone writes the text
 * back.
 */
#include <gtest/gtest.h>

#include "backend/headless/HeadlessBackend.h"
#include "forms/Keys.h"
#include "forms/ListView.h"
#include "savefile/EditSFCommentForm.h"

// The comment editor on its own: the cell it is given is written on OK and
// only then.
namespace {

class EditSFCommentFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend = &headless::HeadlessBackend::Install();
        forms::ListViewItem& item = list.AddItem("007");
        // The row's own text counts as sub-item 0, so the fourth text added here is SubItem(4),
        // the one Cell returns.
        for (const char* text : {"a", "b", "c", "古いコメント"}) item.AddSubItem(text);
    }
    forms::ListViewItem::ListViewSubItem& Cell() { return list.Item(0).SubItem(4); }
    // Shows the editor for the cell and acts in it like the user.
    void Edit(const std::function<void(EditSFCommentForm&)>& script) {
        EditSFCommentForm editor(list.Item(0).Text(), Cell());
        // The script must be queued first, because ShowDialog does not return until the dialog is
        // over.
        backend->QueueDialog([&](forms::Form&) { script(editor); });
        editor.ShowDialog(nullptr);
        EXPECT_FALSE(editor.Visible());
    }

    headless::HeadlessBackend* backend = nullptr;
    forms::ListView list;
};

TEST_F(EditSFCommentFormTest, AsBuilt) {
    EditSFCommentForm editor("007", Cell());
    EXPECT_EQ(editor.Text(), "コメント編集");
    EXPECT_EQ(editor.ClientSize(), (forms::Size{344, 100}));
    EXPECT_EQ(editor.BorderStyle(), forms::FormBorderStyle::FixedSingle);
    EXPECT_FALSE(editor.MinimizeBox() || editor.MaximizeBox() || editor.ShowIcon());
    EXPECT_EQ(editor.StartPosition(), forms::FormStartPosition::CenterParent);
    EXPECT_TRUE(editor.AutoScroll());
    EXPECT_EQ(editor.CommentLabel.Text(), "No.007 のコメントを入力してください");
    EXPECT_EQ(editor.CommentTextBox.Text(), "古いコメント");
    EXPECT_EQ(editor.CommentTextBox.Width(), 320);
    EXPECT_EQ(editor.OKButton.Text(), "OK");
    EXPECT_EQ(editor.CancelButton.Text(), "キャンセル");
    EXPECT_EQ(editor.Item, &Cell());
    for (const char* name : {"CommentLabel", "CommentTextBox", "OKButton", "CancelButton"})
        EXPECT_NE(editor.Find(name), nullptr) << name;
    // Above the box, the buttons below it, inside the client area.
    EXPECT_LT(editor.CommentLabel.Bounds().Bottom(), editor.CommentTextBox.Bounds().Top() + 1);
    EXPECT_LT(editor.CommentTextBox.Bounds().Bottom(), editor.OKButton.Bounds().Top());
    // 344 and 100 are the client width and height checked above.
    EXPECT_LE(editor.CancelButton.Bounds().Right(), 344);
    EXPECT_LE(editor.CancelButton.Bounds().Bottom(), 100);
}

TEST_F(EditSFCommentFormTest, OKWritesTheCellAndNothingElseDoes) {
    const struct {
        const char* what;
        std::function<void(EditSFCommentForm&)> act;
        std::string cell;
    } cases[] = {
        {"OK after editing",
         [](EditSFCommentForm& e) {
             e.CommentTextBox.PerformEdit("新しい");
             e.OKButton.PerformClick();
         },
         "新しい"},
        {"OK emptied",
         [](EditSFCommentForm& e) {
             // An empty comment is a valid result, so OK must write the empty text and not keep
             // the old one.
             e.CommentTextBox.PerformEdit("");
             e.OKButton.PerformClick();
         },
         ""},
        {"Cancel after typing",
         [](EditSFCommentForm& e) {
             // The typed character makes the box differ from the cell, so a cancel that wrote the
             // text would be noticed.
             e.CommentTextBox.PerformType(U'x');
             e.CancelButton.PerformClick();
         },
         "古いコメント"},
        {"close box after typing",
         [](EditSFCommentForm& e) {
             e.CommentTextBox.PerformType(U'x');
             e.PerformClose();
         },
         "古いコメント"},
    };
    for (const auto& c : cases) {
        // The cases share one cell, and the OK cases change it, so each starts again from the old
        // comment.
        Cell().Text("古いコメント");
        Edit(c.act);
        EXPECT_EQ(Cell().Text(), c.cell) << c.what;
    }
}

TEST_F(EditSFCommentFormTest, EnterAndEscapeDoNotClose) {
    // Recorded from inside the script, since the editor is already closed when Edit returns.
    bool shown = false;
    Edit([&](EditSFCommentForm& e) {
        for (uint32_t key : {forms::Keys::Return, forms::Keys::Escape}) {
            forms::KeyEventArgs press(key);
            e.CommentTextBox.PerformKeyDown(press);
        }
        shown = e.Visible();
        // The edit comes after both key presses and no button follows, so the dialog ends with
        // changed text that must not reach the cell.
        e.CommentTextBox.PerformEdit("変更");
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(Cell().Text(), "古いコメント");
}

}  // namespace
