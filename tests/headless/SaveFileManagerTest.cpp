/*
 * Scripts the save-file manager dialog on the headless backend and checks what reaches the host,
 * what the user is shown and what the settings record holds. A test publishes rows, or takes the
 * three from SetUp, then gives Open a script that runs while the dialog is up. Answers and file
 * picks go into the backend's queues before the click that uses them, because the whole action
 * runs inside that click. Sent events and message boxes pile up meanwhile, so tests that loop over
 * cases drain them before the next one.
 */
#include <limits>

#include "SaveFileTest.h"
#include "win32/Cp932.h"

// The save-file manager as host and user meet it: the list mirrors the
// settings record, each action is one request to the host, and the messages,
// questions and file dialogs come in their order.
namespace {

using forms::DialogResult;
using forms::MessageBoxIcon;
using Boxes = std::vector<std::pair<std::string, std::string>>;

// Starts from a record with a gap in its numbers: list rows 0, 1 and 2 hold saves 1, 2 and 5. A
// row index therefore can't pass for a save number, and the next free number is 6, not the row
// count plus one.
class SaveFileManagerTest : public SaveFileTest {
protected:
    void SetUp() override {
        SaveFileTest::SetUp();
        PublishThree();
    }
    // Saves 1, 2 and 5; 2 is set.
    void PublishThree() {
        Publish({{"1", "太郎", "2024/04/01 10:00", "太郎", "序章"},
                 {"2", "花子", "2024/04/02 11:00", "花子", "第二章の途中"},
                 {"5", "太郎", "2024/04/05 12:00", "次郎", ""}},
                2);
    }
    // A failed ASSERT returns from this helper only: the failure is recorded, but the calling
    // script runs on.
    static void Select(SFManagerForm& manager, int row) {
        manager.FileListView.PerformSelect(row);
        ASSERT_EQ(manager.FileListView.SelectedIndex(), row);
    }
};

TEST_F(SaveFileManagerTest, ShowsTheRecordSortedWithTheSetRowMarked) {
    // Number 3 is set, and the rows go in as 3, 10, 1, 2. Sorting them as text would put 10 before
    // 2.
    Publish({{"3", "c", "d3", "u3", "三"}, {"10", "a"}, {"1", "a", "d1", "u1", "一"}, {"2", "b", "d2", "u2", ""}}, 3);
    ASSERT_TRUE(Open([&](SFManagerForm& m) {
        const forms::ListView& list = m.FileListView;
        // The extra parentheses around braced lists keep the macro from taking their commas as
        // argument separators.
        EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"1", "2", "3", "10"}));
        // The empty comment of row 2 and the missing one of row 10 look the same on screen; only
        // the record tells them apart.
        EXPECT_EQ(Column(list, 4), (std::vector<std::string>{"一", "", "三", ""}));
        EXPECT_EQ(Column(list, 2), (std::vector<std::string>{"d1", "d2", "d3", ""}));
        // Image 0 is the marker and -1 means no image. Save 3 has moved to index 2, so the marker
        // must follow the number and not the published position.
        EXPECT_EQ(Images(list), (std::vector<int>{-1, -1, 0, -1}));
        EXPECT_EQ(list.SelectedIndex(), -1);
        // The record is in sorted order too, not just the view, so a list row and a record row
        // share one index.
        EXPECT_EQ(RecordNumbers(), (std::vector<std::string>{"1", "2", "3", "10"}));
        // A row with two texts keeps the others absent in the record.
        EXPECT_FALSE(Config().SaveFileManagerList()[3][4].has_value());
    }));
}

TEST_F(SaveFileManagerTest, DialogAndListAsBuilt) {
    ASSERT_TRUE(Open([&](SFManagerForm& m) {
        EXPECT_EQ(m.Text(), "セーブファイルマネージャ");
        EXPECT_EQ(m.ClientSize(), (forms::Size{484, 464}));
        EXPECT_EQ(m.BorderStyle(), forms::FormBorderStyle::FixedSingle);
        EXPECT_FALSE(m.MinimizeBox() || m.MaximizeBox() || m.ShowIcon());
        EXPECT_EQ(m.StartPosition(), forms::FormStartPosition::CenterParent);
        EXPECT_TRUE(m.AutoScroll());
        EXPECT_EQ(m.Owner(), &Main());
        const std::pair<const char*, const char*> buttons[] = {
            {"CreateButton", "新規作成"},     {"DeleteButton", "削除"}, {"ImportButton", "インポート"},
            {"ExportButton", "エクスポート"}, {"SetButton", "セット"},  {"CancelButton", "キャンセル"}};
        for (const auto& [name, caption] : buttons) {
            const forms::Control* button = m.Find(name);
            ASSERT_NE(button, nullptr) << name;
            EXPECT_EQ(button->Text(), caption);
        }
        const forms::ListView& list = m.FileListView;
        EXPECT_EQ(m.Find("FileListView"), &list);
        EXPECT_EQ(list.Columns(),
                  (std::vector<forms::ColumnHeader>{
                      {"No.", 43}, {"作成者", 100}, {"最終更新日時", 110}, {"最終更新者", 100}, {"コメント", 77}}));
        EXPECT_TRUE(list.FullRowSelect());
        EXPECT_TRUE(list.GridLines());
        EXPECT_EQ(list.HeaderStyle(), forms::ColumnHeaderStyle::Nonclickable);
        EXPECT_FALSE(list.HideSelection());
        ASSERT_EQ(list.SmallImageList(), &m.FileImageList);
        ASSERT_EQ(m.FileImageList.IndexOfKey("Selector"), 0);
        // A right-pointing triangle of 5 columns of 9, 7, 5, 3 and 1 pixels.
        const forms::Image& marker = m.FileImageList[0];
        // Checked before the loops below read 16 by 16 pixels.
        ASSERT_EQ(marker.Width * marker.Height, 256);
        std::vector<int> columns(16, 0);
        for (int x = 0; x < 16; ++x)
            for (int y = 0; y < 16; ++y) {
                const forms::Color c = marker.At(x, y);
                ASSERT_TRUE(c == forms::Colors::Black || c == forms::Colors::Transparent);
                // The comparison adds 1 for a black pixel and 0 for a transparent one, which gives
                // the height of each column.
                columns[static_cast<size_t>(x)] += c == forms::Colors::Black;
            }
        // Blank columns are dropped, so the comparison is about the shape and not about how far
        // from the left edge it starts.
        std::vector<int> drawn;
        for (int count : columns)
            if (count != 0) drawn.push_back(count);
        EXPECT_EQ(drawn, (std::vector<int>{9, 7, 5, 3, 1}));
        // The heights alone would match at other places in the image; this pixel ties the triangle
        // to its position.
        EXPECT_EQ(marker.At(10, 7), forms::Colors::Black);
    }));
}

TEST_F(SaveFileManagerTest, FileListCmpOrdersByNumber) {
    // Fills the first field only; the other fields of the row stay absent.
    auto row = [](std::optional<std::string> first) {
        EnvConfig::SaveFileRow r;
        r[0] = std::move(first);
        return r;
    };
    const EnvConfig::SaveFileRow none;
    const struct {
        EnvConfig::SaveFileRow a, b;
        // Only the sign of the result is fixed, not its size. The cases show numbers compared by
        // value: 007 equals 7, while an absent number or one that is no number, such as x, counts
        // as 0 and so comes after -1.
        int sign;
    } cases[] = {
        {row("2"), row("10"), -1}, {row("10"), row("2"), 1}, {row("007"), row("7"), 0}, {row("-3"), row("1"), -1},
        {none, row("0"), 0},       {none, row("-1"), 1},     {row("x"), row("0"), 0},
    };
    for (const auto& c : cases) {
        const int result = FileListCmp(&c.a, &c.b);
        // Reduces any result to -1, 0 or 1: for a result of 8 it is 1 - 0, for -8 it is 0 - 1.
        EXPECT_EQ((result > 0) - (result < 0), c.sign)
            << c.a[0].value_or("absent") << " vs " << c.b[0].value_or("absent");
    }
    const EnvConfig::SaveFileRow five = row("5");
    // Null row pointers are accepted as well: a null row comes before 5 and equals another null
    // row.
    EXPECT_LT(FileListCmp(nullptr, &five), 0);
    EXPECT_EQ(FileListCmp(nullptr, nullptr), 0);
}

TEST_F(SaveFileManagerTest, NextNumberIsOnePastTheLastRow) {
    // The last row is the last after sorting, so 5, 1, 2 gives 6 and not 3. An empty list starts
    // at 1, and -4 gives -3, so the result isn't raised to 1.
    const struct {
        std::vector<Row> rows;
        intptr_t next;
    } cases[] = {
        {{}, 1},
        {{{"1"}, {"2"}, {"5"}}, 6},
        {{{"5"}, {"1"}, {"2"}}, 6},
        {{{"-4"}}, -3},
    };
    for (const auto& c : cases) {
        Publish(c.rows);
        ASSERT_TRUE(Open([&](SFManagerForm& m) {
            // Create is refused to keep the list as it is. If it were accepted, the host would add
            // the new row and the import below would ask for a number one higher than c.next.
            Refuse(KAPLIB_UI_SAVEFILE_CREATE);
            m.CreateButton.PerformClick();
            PickFile("/saves/a.ksv");
            Refuse(KAPLIB_UI_SAVEFILE_IMPORT);
            m.ImportButton.PerformClick();
        }));
        const Events saves = TakeSaveEvents();
        ASSERT_EQ(saves.size(), 2u);
        EXPECT_EQ(saves[0], Save(KAPLIB_UI_SAVEFILE_CREATE, c.next));
        // An import also carries a pointer to the path, whose value a test can't know, so only the
        // number is compared.
        EXPECT_EQ(saves[1].Arg2, c.next);
    }
}

// Past the largest number there is none: refused without asking the host.
TEST_F(SaveFileManagerTest, NoNumberPastTheLargest) {
    // The row holds 2147483647, and one more doesn't fit a signed 32-bit number.
    Publish({{std::to_string(std::numeric_limits<int32_t>::max())}});
    ASSERT_TRUE(Open([&](SFManagerForm& m) {
        m.CreateButton.PerformClick();
        // A file is on offer, so a missing pick can't be the reason why the import sends nothing.
        PickFile("/saves/a.ksv");
        m.ImportButton.PerformClick();
    }));
    EXPECT_TRUE(TakeSaveEvents().empty());
    EXPECT_EQ(TakeBoxes(), (Boxes{{"新規作成できません", "新規作成"}, {"インポートできません", "インポート"}}));
}

TEST_F(SaveFileManagerTest, CreateDeleteAndImportShowTheHostsNewList) {
    ASSERT_TRUE(Open([&](SFManagerForm& m) {
        Select(m, 0);
        m.CreateButton.PerformClick();
        EXPECT_EQ(Column(m.FileListView, 0), (std::vector<std::string>{"1", "2", "5", "6"}));
        // The host publishes its new list from within the request, and that refill drops the
        // selection of row 0. The next action has to select again.
        EXPECT_EQ(m.FileListView.SelectedIndex(), -1);

        // Index 2 is save 5, and the Yes has to be queued before the click that asks.
        Select(m, 2);
        backend->QueueAnswer(DialogResult::Yes);
        m.DeleteButton.PerformClick();
        EXPECT_EQ(Column(m.FileListView, 0), (std::vector<std::string>{"1", "2", "6"}));
        // Save 2 keeps the marker at index 1 when the row after it goes.
        EXPECT_EQ(Images(m.FileListView), (std::vector<int>{-1, 0, -1}));

        PickFile("/home/user/ゲーム/save.ksv");
        m.ImportButton.PerformClick();
        // The last number is 6 by now, so the import gets 7; the freed 5 isn't used again.
        EXPECT_EQ(Column(m.FileListView, 0), (std::vector<std::string>{"1", "2", "6", "7"}));
        EXPECT_EQ(Column(m.FileListView, 1).back(), "取込");
        EXPECT_TRUE(m.Visible());
    }));
    const Events saves = TakeSaveEvents();
    ASSERT_EQ(saves.size(), 3u);
    EXPECT_EQ(saves[0], Save(KAPLIB_UI_SAVEFILE_CREATE, 6));
    EXPECT_EQ(saves[1], Save(KAPLIB_UI_SAVEFILE_DELETE, 5));
    EXPECT_EQ(saves[2].Arg2, 7);
    EXPECT_EQ(saves[2].Arg4, 0);
    EXPECT_EQ(texts, (std::vector<std::string>{"/home/user/ゲーム/save.ksv"}));
    // Only the confirmation was asked.
    EXPECT_EQ(TakeBoxes(), (Boxes{{"No.5 を削除します。\nよろしいですか?", "削除"}}));
}

TEST_F(SaveFileManagerTest, ExportSendsThePathFirstAndKeepsTheSelection) {
    ASSERT_TRUE(Open([&](SFManagerForm& m) {
        Select(m, 2);
        PickFile("/tmp/出力.ksv");
        m.ExportButton.PerformClick();
        // An accepted export makes the host publish nothing, so no refill clears the selection as
        // it does after a create.
        EXPECT_EQ(m.FileListView.SelectedIndex(), 2);
    }));
    const Events saves = TakeSaveEvents();
    ASSERT_EQ(saves.size(), 1u);
    // Export has the path in Arg2 and the number in Arg3, the other way round from import. The
    // path is a pointer, so its text is checked through texts.
    EXPECT_EQ(saves[0].Arg1, KAPLIB_UI_SAVEFILE_EXPORT);
    EXPECT_EQ(saves[0].Arg3, 5);
    EXPECT_EQ(saves[0].Arg4, 0);
    EXPECT_EQ(texts, (std::vector<std::string>{"/tmp/出力.ksv"}));
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(SaveFileManagerTest, FileDialogsAsShown) {
    ASSERT_TRUE(Open([&](SFManagerForm& m) {
        // No pick is queued for either button, so each dialog ends as cancelled and leaves only
        // the record of how it was set up.
        m.ImportButton.PerformClick();
        Select(m, 0);
        m.ExportButton.PerformClick();
        ASSERT_EQ(backend->FileDialogs().size(), 2u);
        const std::string filter = "KAPセーブファイル (*.ksv)|*.ksv|すべてのファイル (*.*)|*.*";
        const headless::FileDialogRecord& open = backend->FileDialogs()[0];
        EXPECT_FALSE(open.Save);
        EXPECT_EQ(open.Title, "インポート");
        EXPECT_EQ(open.Filter, filter);
        // The filter index counts from 1, so this is the *.ksv entry and not the one for all
        // files.
        EXPECT_EQ(open.FilterIndex, 1);
        EXPECT_EQ(open.Owner, &m);
        EXPECT_TRUE(open.CheckFileExists);
        const headless::FileDialogRecord& save = backend->FileDialogs()[1];
        EXPECT_TRUE(save.Save);
        EXPECT_EQ(save.Title, "エクスポート");
        EXPECT_EQ(save.Filter, filter);
        EXPECT_EQ(save.FilterIndex, 1);
        EXPECT_EQ(save.Owner, &m);
        EXPECT_TRUE(save.OverwritePrompt);
    }));
    // Both cancelled: nothing asked.
    EXPECT_TRUE(TakeSaveEvents().empty());
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(SaveFileManagerTest, RefusalsTellAndKeepTheList) {
    const struct {
        KAPLIB_UI_SAVEFILE sub;
        const char* button;
        // Tells which input the action takes before it sends its request: a Yes to a question, or
        // a picked file. Without it the action would stop early and the refusal would never be
        // reached.
        bool asks;
        bool picks;
        const char* text;
        const char* caption;
    } cases[] = {
        {KAPLIB_UI_SAVEFILE_CREATE, "CreateButton", false, false, "新規作成できません", "新規作成"},
        {KAPLIB_UI_SAVEFILE_DELETE, "DeleteButton", true, false, "削除できません", "削除"},
        {KAPLIB_UI_SAVEFILE_IMPORT, "ImportButton", false, true, "インポートできません", "インポート"},
        {KAPLIB_UI_SAVEFILE_EXPORT, "ExportButton", false, true, "エクスポートできません", "エクスポート"},
        {KAPLIB_UI_SAVEFILE_SET, "SetButton", true, false, "セットできません", "セット"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Refuse(c.sub);
        ASSERT_TRUE(Open([&](SFManagerForm& m) {
            // Row 0 is save 1. Row 1 wouldn't do, since save 2 is set and delete, export and set
            // turn it away before they ask the host.
            Select(m, 0);
            if (c.asks) backend->QueueAnswer(DialogResult::Yes);
            if (c.picks) PickFile("/tmp/x.ksv");
            m.Find(c.button)->PerformClick();
            EXPECT_TRUE(m.Visible());
            // A refusal causes no refill, so the selection lives on and the user can try again at
            // once.
            EXPECT_EQ(m.FileListView.SelectedIndex(), 0);
            EXPECT_EQ(Column(m.FileListView, 0), (std::vector<std::string>{"1", "2", "5"}));
            // Matters for the set case: a refused set must neither close the manager nor ask for a
            // reset.
            EXPECT_FALSE(m.RequestReset());
        }));
        ASSERT_EQ(TakeSaveEvents().size(), 1u);
        ASSERT_FALSE(backend->MessageBoxes().empty());
        // The refusal is the last box, not always the only one: delete and set show their question
        // before it.
        const headless::MessageBoxRecord refusal = backend->MessageBoxes().back();
        EXPECT_EQ(refusal.Text, c.text);
        EXPECT_EQ(refusal.Caption, c.caption);
        EXPECT_EQ(refusal.Buttons, forms::MessageBoxButtons::OK);
        EXPECT_EQ(refusal.Icon, MessageBoxIcon::Error);
        // Clears the boxes so that the next case can't find this refusal as its last one.
        TakeBoxes();
    }
}

// Delete, export and set check the selection and the set row before they
// ask or show a file dialog; the set row is refused without a question.
TEST_F(SaveFileManagerTest, ActionsOnARowCheckFirst) {
    // Row -1 stands for no selection, and row 1 is save 2, the one that is set.
    const struct {
        const char* button;
        int row;
        const char* text;
        const char* caption;
        MessageBoxIcon icon;
    } cases[] = {
        {"DeleteButton", -1, "削除するセーブデータを選択してください", "削除", MessageBoxIcon::Information},
        {"DeleteButton", 1, "セットされているセーブデータは削除できません", "削除", MessageBoxIcon::Error},
        {"ExportButton", -1, "エクスポートするセーブデータを選択してください", "エクスポート",
         MessageBoxIcon::Information},
        {"ExportButton", 1, "セットされているセーブデータはエクスポートできません", "エクスポート",
         MessageBoxIcon::Error},
        {"SetButton", -1, "セットするセーブデータを選択してください", "セット", MessageBoxIcon::Information},
        {"SetButton", 1, "すでにセットされています", "セット", MessageBoxIcon::Information},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " row " + std::to_string(c.row));
        ASSERT_TRUE(Open([&](SFManagerForm& m) {
            m.FileListView.PerformSelect(c.row);
            m.Find(c.button)->PerformClick();
        }));
        EXPECT_TRUE(TakeSaveEvents().empty());
        EXPECT_TRUE(backend->FileDialogs().empty());
        // Exactly one box means that the check ended the action: a question after it would make
        // two. TakeBoxes below resets the count for the next case.
        ASSERT_EQ(backend->MessageBoxes().size(), 1u);
        const headless::MessageBoxRecord& box = backend->MessageBoxes()[0];
        EXPECT_EQ(box.Text, c.text);
        EXPECT_EQ(box.Caption, c.caption);
        EXPECT_EQ(box.Buttons, forms::MessageBoxButtons::OK);
        EXPECT_EQ(box.Icon, c.icon);
        TakeBoxes();
    }
}

// The questions read the number as a decimal integer; only Yes goes on.
TEST_F(SaveFileManagerTest, ConfirmationsNameTheNumberInDecimal) {
    // Sorting puts 007 at row 0 and 12, the set one, at row 1. The row selected below is therefore
    // free to be deleted or set.
    Publish({{"12", "b"}, {"007", "a"}}, 12);
    const struct {
        const char* button;
        KAPLIB_UI_SAVEFILE sub;
        const char* text;
        const char* caption;
        MessageBoxIcon icon;
    } cases[] = {
        {"DeleteButton", KAPLIB_UI_SAVEFILE_DELETE, "No.7 を削除します。\nよろしいですか?", "削除",
         MessageBoxIcon::Warning},
        {"SetButton", KAPLIB_UI_SAVEFILE_SET, "No.7 をセットしてタイトルに戻ります。\nよろしいですか?", "セット",
         MessageBoxIcon::Question},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Refused so that the round with Yes leaves the list and the dialog alone. An accepted
        // delete would have the host publish a changed list.
        Refuse(c.sub);
        // None is an answer that is neither Yes nor No; it has to count as a no.
        for (DialogResult answer : {DialogResult::No, DialogResult::None, DialogResult::Yes}) {
            ASSERT_TRUE(Open([&](SFManagerForm& m) {
                Select(m, 0);
                backend->QueueAnswer(answer);
                m.Find(c.button)->PerformClick();
            }));
            const Events saves = TakeSaveEvents();
            ASSERT_FALSE(backend->MessageBoxes().empty());
            // The question is the first box. In the Yes round the refusal comes after it, so the
            // last box would be the wrong one to read.
            const headless::MessageBoxRecord& question = backend->MessageBoxes()[0];
            EXPECT_EQ(question.Text, c.text);
            EXPECT_EQ(question.Caption, c.caption);
            EXPECT_EQ(question.Buttons, forms::MessageBoxButtons::YesNo);
            EXPECT_EQ(question.Icon, c.icon);
            // The text 007 goes out as the number 7, the same value that the question names.
            EXPECT_EQ(saves, answer == DialogResult::Yes ? (Events{Save(c.sub, 7)}) : Events{});
            TakeBoxes();
        }
    }
}

TEST_F(SaveFileManagerTest, SetClosesAndTheWindowReturnsToTheTitle) {
    UserPause();
    // Drops what the pause itself sent, so the list of events below starts with the set request.
    host.events.clear();
    bool shown = false;
    ASSERT_TRUE(Open([&](SFManagerForm& m) {
        EXPECT_EQ(Main().Manager, &m);
        Select(m, 0);
        backend->QueueAnswer(DialogResult::Yes);
        m.SetButton.PerformClick();
        // Read while the script runs, because the form is not to be touched once Open has
        // returned.
        shown = m.Visible();
        // Only an accepted set raises this flag; it stays false after a refusal, a cancel or the
        // close box.
        EXPECT_TRUE(m.RequestReset());
    }));
    EXPECT_FALSE(shown);
    EXPECT_EQ(Main().Manager, nullptr);
    // The set number stays the host's.
    EXPECT_EQ(Config().SelectSaveFile(), 2u);
    // Already paused by the user: no pause around it; the reset drops the
    // user's pause and resumes.
    EXPECT_EQ(TakeEvents(), (Events{Save(KAPLIB_UI_SAVEFILE_SET, 1), Menu(KAPLIB_UI_MENU_RESET), Pause(false)}));
    // The first value is the user's own pause, the second whether the game is held at all. The
    // pause by the user gives true, true and an open manager alone gives false, true.
    EXPECT_EQ(PauseState(), std::pair(false, false));
}

TEST_F(SaveFileManagerTest, RefusedResetKeepsTheUserPause) {
    UserPause();
    // The set request itself still succeeds; only the menu reset that follows it fails.
    host.Answer(KAPLIB_UI_EVENT_MENU, KAPLIB_UI_MENU_RESET, KAPLIB_RESULT_FAILURE);
    host.events.clear();
    ASSERT_TRUE(Open([&](SFManagerForm& m) {
        Select(m, 0);
        backend->QueueAnswer(DialogResult::Yes);
        m.SetButton.PerformClick();
    }));
    // No Pause(false) comes after the failed reset, so the game stays held as the user left it.
    EXPECT_EQ(TakeEvents(), (Events{Save(KAPLIB_UI_SAVEFILE_SET, 1), Menu(KAPLIB_UI_MENU_RESET)}));
    EXPECT_EQ(PauseState(), std::pair(true, true));
}

TEST_F(SaveFileManagerTest, OpeningHoldsTheGameAndCancelOrCloseBoxEndIt) {
    const std::pair<const char*, std::function<void(SFManagerForm&)>> closers[] = {
        {"cancel", [](SFManagerForm& m) { m.CancelButton.PerformClick(); }},
        {"close box", [](SFManagerForm& m) { m.PerformClose(); }},
    };
    for (const auto& closer : closers) {
        SCOPED_TRACE(closer.first);
        const auto& close = closer.second;
        bool stillShown = true;
        ASSERT_TRUE(Open([&](SFManagerForm& m) {
            // The manager holds the game without marking it as the user's pause, which is why
            // closing it can resume.
            EXPECT_EQ(PauseState(), std::pair(false, true));
            // A second opening meanwhile does nothing.
            const size_t sent = host.events.size();
            // Called directly while the first manager is still up. The unchanged event count
            // proves that no second pause went out.
            Main().SaveFileManagerMenuItem_Click();
            EXPECT_EQ(Main().Manager, &m);
            EXPECT_EQ(host.events.size(), sent);
            close(m);
            stillShown = m.Visible();
            EXPECT_FALSE(m.RequestReset());
        }));
        EXPECT_FALSE(stillShown);
        // One pause and one resume in all, with no save request between them: closing asks nothing
        // of the host.
        EXPECT_EQ(TakeEvents(), (Events{Pause(true), Pause(false)}));
    }
}

TEST_F(SaveFileManagerTest, MenuItemIsHiddenButOpensTheManager) {
    EXPECT_FALSE(Main().SaveFileManagerMenuItem->Visible());
    // The click works although the item is hidden, and Open returns true only if the dialog that
    // came up was the manager.
    EXPECT_TRUE(Open([](SFManagerForm&) {}));
}

TEST_F(SaveFileManagerTest, EmptySlotEightStopsSilentlyAfterTheChecks) {
    // Without a callback for save-file events there is no host to ask. Each action below still
    // runs its own checks, question or file dialog, then ends without an error box.
    KAPUI_DetachEventFunc(KAPLIB_UI_EVENT_SAVEFILE);
    ASSERT_TRUE(Open([&](SFManagerForm& m) {
        m.CreateButton.PerformClick();
        PickFile("/tmp/in.ksv");
        m.ImportButton.PerformClick();
        Select(m, 0);
        PickFile("/tmp/out.ksv");
        m.ExportButton.PerformClick();
        backend->QueueAnswer(DialogResult::Yes);
        m.DeleteButton.PerformClick();
        backend->QueueAnswer(DialogResult::Yes);
        m.SetButton.PerformClick();
        // The comment goes back to the old text here, just as after a refusal, but without a
        // message.
        EditComment(m, 0, [](EditSFCommentForm& e) {
            e.CommentTextBox.PerformEdit("書き換え");
            e.OKButton.PerformClick();
        });
        EXPECT_EQ(m.FileListView.Item(0).SubItem(4).Text(), "序章");
        EXPECT_TRUE(m.Visible());
        EXPECT_FALSE(m.RequestReset());
        // Nothing was refilled: the selection stays.
        EXPECT_EQ(m.FileListView.SelectedIndex(), 0);
    }));
    EXPECT_TRUE(TakeSaveEvents().empty());
    // Import and export got as far as their file dialogs before they stopped.
    EXPECT_EQ(backend->FileDialogs().size(), 2u);
    // Only the two questions are there; a refusal text would show up here as a further box.
    EXPECT_EQ(TakeBoxes(), (Boxes{{"No.1 を削除します。\nよろしいですか?", "削除"},
                                  {"No.1 をセットしてタイトルに戻ります。\nよろしいですか?", "セット"}}));
    EXPECT_EQ(Config().SaveFileManagerList()[0][4], "序章");
}

TEST_F(SaveFileManagerTest, CommentEditing) {
    const struct {
        const char* what;
        std::function<void(EditSFCommentForm&)> edit;
        bool refused;
        // Absent means that no request may go out. An empty string is a request that clears the
        // comment, so the two must stay distinct.
        std::optional<std::string> sent;
        // Expected both in the list cell and in the record once the editor has closed.
        std::string shown;
    } cases[] = {
        {"cancel after typing",
         [](EditSFCommentForm& e) {
             e.CommentTextBox.PerformType(U'!');
             e.CancelButton.PerformClick();
         },
         false, std::nullopt, "第二章の途中"},
        {"close box after typing",
         [](EditSFCommentForm& e) {
             e.CommentTextBox.PerformEdit("別");
             e.PerformClose();
         },
         false, std::nullopt, "第二章の途中"},
        {"OK unchanged", [](EditSFCommentForm& e) { e.OKButton.PerformClick(); }, false, std::nullopt, "第二章の途中"},
        {"OK changed",
         [](EditSFCommentForm& e) {
             e.CommentTextBox.PerformEdit("ボス戦前");
             e.OKButton.PerformClick();
         },
         false, "ボス戦前", "ボス戦前"},
        {"OK emptied",
         [](EditSFCommentForm& e) {
             e.CommentTextBox.PerformEdit("");
             e.OKButton.PerformClick();
         },
         false, "", ""},
        {"OK changed, refused",
         [](EditSFCommentForm& e) {
             e.CommentTextBox.PerformEdit("ボス戦前");
             e.OKButton.PerformClick();
         },
         true, "ボス戦前", "第二章の途中"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case from the original comment. An accepted edit changes the record, so
        // without this the case after it would open with the wrong text.
        PublishThree();
        // Passes false as well, which lifts a refusal left by an earlier case.
        Refuse(KAPLIB_UI_SAVEFILE_COMMENT, c.refused);
        ASSERT_TRUE(Open([&](SFManagerForm& m) {
            EditComment(m, 1, [&](EditSFCommentForm& e) {
                // The double click selects its row first, and the editor works on the selected
                // row.
                EXPECT_EQ(m.FileListView.SelectedIndex(), 1);
                // The editor holds a pointer to the comment cell of the list itself, not to a
                // copy.
                EXPECT_EQ(e.Item, &m.FileListView.Item(1).SubItem(4));
                EXPECT_EQ(e.Owner(), &m);
                EXPECT_EQ(e.CommentTextBox.Text(), "第二章の途中");
                c.edit(e);
            });
            EXPECT_EQ(m.FileListView.Item(1).SubItem(4).Text(), c.shown);
            EXPECT_EQ(m.FileListView.SelectedIndex(), 1);
        }));
        const Events saves = TakeSaveEvents();
        if (c.sent) {
            ASSERT_EQ(saves.size(), 1u);
            EXPECT_EQ(saves[0].Arg1, KAPLIB_UI_SAVEFILE_COMMENT);
            EXPECT_EQ(saves[0].Arg2, 2);
            EXPECT_EQ(saves[0].Arg4, 0);
            EXPECT_EQ(texts, (std::vector<std::string>{*c.sent}));
        } else {
            EXPECT_TRUE(saves.empty());
        }
        // The host doesn't publish a new list after a comment request, so the record has to be
        // updated on this side for the new text to be here.
        EXPECT_EQ(Config().SaveFileManagerList()[1][4], c.shown);
        EXPECT_EQ(TakeBoxes(), c.refused ? (Boxes{{"コメントを変更できません", "コメント変更"}}) : Boxes{});
        // The texts aren't drained by TakeSaveEvents, so they would add up over the cases.
        texts.clear();
    }
}

TEST_F(SaveFileManagerTest, CommentEditorNamesTheRowAsShown) {
    Publish({{"007", "a", "b", "c", "古い"}});
    ASSERT_TRUE(Open([&](SFManagerForm& m) {
        EditComment(m, 0, [&](EditSFCommentForm& e) {
            EXPECT_EQ(e.CommentLabel.Text(), "No.007 のコメントを入力してください");
            // The editor is open: a second double click opens nothing.
            backend->QueueDialog([](forms::Form&) { ADD_FAILURE() << "a second editor"; });
            // The dialog queued above fails the test if anything opens it, so this click must
            // leave it in the queue.
            m.FileListView.PerformDoubleClick(0);
            e.CommentTextBox.PerformEdit("新しい");
            e.OKButton.PerformClick();
        });
        // Nothing selected, nothing opens.
        m.FileListView.PerformSelect(-1);
        backend->QueueDialog([](forms::Form&) { ADD_FAILURE() << "an editor without a row"; });
        // Calls the handler directly, because PerformDoubleClick would select a row first.
        m.FileListView_DoubleClick();
        // Both failing dialogs are still waiting, so neither attempt opened a form.
        EXPECT_EQ(backend->PendingDialogs(), 2u);
    }));
    const Events saves = TakeSaveEvents();
    ASSERT_EQ(saves.size(), 1u);
    // The label keeps 007 as it is written, while the request carries the number 7.
    EXPECT_EQ(saves[0].Arg2, 7);
    EXPECT_EQ(texts, (std::vector<std::string>{"新しい"}));
}

}  // namespace
