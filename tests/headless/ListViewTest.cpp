/*
 * Tests the list view and the file dialogs against the headless backend. The list tests make
 * changes through the public calls and count the change records the backend kept for the list,
 * which shows that a real change is reported once and a repeated value not at all. The dialog
 * tests cover how a filter text is split and how queued scripts stand in for the user.
 */
#include <gtest/gtest.h>

#include "backend/headless/HeadlessBackend.h"
#include "forms/Form.h"
#include "forms/ListView.h"
#include "forms/OpenFileDialog.h"
#include "forms/SaveFileDialog.h"

// The list view and the file dialogs of the widget model.
namespace {

class ListViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend = &headless::HeadlessBackend::Install();
        form.Controls().Add(list);
        form.Handle();
        // Recording is switched on last, so that adding the list and creating the handle do not
        // enter the counts.
        backend->RecordChanges(true);
    }
    // Records of other sources, such as the form, are passed over; each comparison adds 0 or 1.
    size_t Notified(forms::Prop prop) const {
        size_t count = 0;
        for (const headless::ChangeRecord& c : backend->Changes()) count += c.Source == &list && c.Prop == prop;
        return count;
    }

    headless::HeadlessBackend* backend = nullptr;
    forms::Form form;
    forms::ListView list;
};

TEST_F(ListViewTest, EveryChangeOfTheRowsReachesThePeerOnce) {
    forms::ListViewItem& item = list.AddItem("1");
    forms::ListViewItem::ListViewSubItem& cell = item.AddSubItem("a");
    item.ImageIndex(0);
    cell.Text("b");
    // One each for the new row, the new cell, the image and the cell text.
    EXPECT_EQ(Notified(forms::Prop::Items), 4u);
    // The same values again tell nothing.
    item.ImageIndex(0);
    cell.Text("b");
    item.Text("1");
    EXPECT_EQ(Notified(forms::Prop::Items), 4u);
    // The row's own text takes the first column, so the first cell added has index 1, not 0.
    EXPECT_EQ(&item.SubItem(1), &cell);
    EXPECT_EQ(item.Text(), "1");
    EXPECT_EQ(&item.ListView(), &list);

    list.AddColumn({"No.", 43});
    EXPECT_EQ(Notified(forms::Prop::Columns), 1u);
    list.GridLines(true);
    list.GridLines(true);
    EXPECT_EQ(Notified(forms::Prop::Appearance), 1u);
}

// Updates nest: after two begins the first end shows nothing, and the second reports the three
// rows and three cells as a single change.
TEST_F(ListViewTest, AnUpdateIsShownOnceAtItsEnd) {
    list.BeginUpdate();
    list.BeginUpdate();
    for (const char* text : {"1", "2", "3"}) list.AddItem(text).AddSubItem("x");
    list.EndUpdate();
    EXPECT_EQ(Notified(forms::Prop::Items), 0u);
    list.EndUpdate();
    EXPECT_EQ(Notified(forms::Prop::Items), 1u);
    // An update without a change shows nothing; an extra end is ignored.
    list.BeginUpdate();
    list.EndUpdate();
    list.EndUpdate();
    EXPECT_EQ(Notified(forms::Prop::Items), 1u);
    EXPECT_EQ(list.ItemCount(), 3u);
}

// With two rows, 2 and -2 are out of range and leave the selection and the count of notifications
// as they were. Clearing the rows resets the index to -1, the value for no selection.
TEST_F(ListViewTest, OneRowIsSelectedAtMost) {
    for (const char* text : {"1", "2"}) list.AddItem(text);
    list.SelectedIndex(1);
    EXPECT_EQ(list.SelectedItem(), &list.Item(1));
    for (int outside : {2, -2}) {
        list.SelectedIndex(outside);
        EXPECT_EQ(list.SelectedIndex(), 1);
    }
    EXPECT_EQ(Notified(forms::Prop::Selection), 1u);
    list.ClearItems();
    EXPECT_EQ(list.SelectedIndex(), -1);
    EXPECT_EQ(list.SelectedItem(), nullptr);
    EXPECT_EQ(list.ItemCount(), 0u);
}

TEST_F(ListViewTest, DoubleClickSelectsTheRowFirst) {
    for (const char* text : {"1", "2"}) list.AddItem(text);
    std::vector<int> seen;
    // The handler stores the index it sees at that moment, which proves that the selection moves
    // before the event is raised. Rows -1 and 2 do not exist and raise no event.
    list.DoubleClick += [&] { seen.push_back(list.SelectedIndex()); };
    list.PerformDoubleClick(1);
    list.PerformDoubleClick(-1);
    list.PerformDoubleClick(2);
    EXPECT_EQ(seen, (std::vector<int>{1}));
    list.PerformSelect(-1);
    EXPECT_EQ(list.SelectedIndex(), -1);

    // Disabling the form is enough to block input to the list inside it: neither the selection nor
    // the number of events changes.
    form.Enabled(false);
    list.PerformSelect(0);
    list.PerformDoubleClick(0);
    EXPECT_EQ(list.SelectedIndex(), -1);
    EXPECT_EQ(seen.size(), 1u);
}

// The filter text is read as pairs of description and pattern separated by bars. A last part
// without a partner is dropped, so "A|*.a|B" gives one entry, and "Text only" gives none.
TEST(FileDialogTest, FilterEntries) {
    using Entries = std::vector<forms::FileDialog::FilterEntry>;
    const struct {
        const char* filter;
        Entries entries;
    } cases[] = {
        {"KAPセーブファイル (*.ksv)|*.ksv|すべてのファイル (*.*)|*.*",
         {{"KAPセーブファイル (*.ksv)", "*.ksv"}, {"すべてのファイル (*.*)", "*.*"}}},
        {"Pictures|*.png;*.jpg", {{"Pictures", "*.png;*.jpg"}}},
        {"Text only", {}},
        {"A|*.a|B", {{"A", "*.a"}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        forms::OpenFileDialog dialog;
        dialog.Filter(c.filter);
        EXPECT_EQ(dialog.FilterEntries(), c.entries) << c.filter;
    }
}

TEST(FileDialogTest, HeadlessDialogsFollowTheirScriptsAndAreRecorded) {
    auto& backend = headless::HeadlessBackend::Install();
    forms::Form owner;
    forms::OpenFileDialog open;
    open.Title("開く");
    // With no script queued, the dialog returns Cancel at once, and it is still recorded.
    EXPECT_EQ(open.ShowDialog(&owner), forms::DialogResult::Cancel);

    backend.QueueFileDialog([&](forms::FileDialog& dialog) {
        EXPECT_EQ(dialog.Owner(), &owner);
        dialog.FileName("/tmp/a.ksv");
        return forms::DialogResult::OK;
    });
    forms::SaveFileDialog save;
    save.OverwritePrompt(false);
    EXPECT_EQ(save.ShowDialog(&owner), forms::DialogResult::OK);
    EXPECT_EQ(save.FileName(), "/tmp/a.ksv");
    // The owner is set only while the dialog is shown: the script sees it, and it is null again
    // after the return. The file name chosen by the script stays.
    EXPECT_EQ(save.Owner(), nullptr);

    // Records are kept in the order shown, so 0 is the cancelled open dialog and 1 the save
    // dialog. CheckFileExists was set on neither, so these are the differing defaults.
    ASSERT_EQ(backend.FileDialogs().size(), 2u);
    EXPECT_FALSE(backend.FileDialogs()[0].Save);
    EXPECT_EQ(backend.FileDialogs()[0].Title, "開く");
    EXPECT_TRUE(backend.FileDialogs()[0].CheckFileExists);
    EXPECT_TRUE(backend.FileDialogs()[1].Save);
    EXPECT_FALSE(backend.FileDialogs()[1].CheckFileExists);
    EXPECT_FALSE(backend.FileDialogs()[1].OverwritePrompt);
}

}  // namespace
