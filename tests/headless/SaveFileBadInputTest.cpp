#include <algorithm>
#include <string>

#include "SaveFileTest.h"

// Lists and hosts that break the rules: the manager neither crashes nor
// shows a list other than the record's.
namespace {

using forms::DialogResult;
using Boxes = std::vector<std::pair<std::string, std::string>>;

class SaveFileBadInputTest : public SaveFileTest {
protected:
    // The items show exactly the record's rows, in its order.
    void ExpectListIsRecord(const SFManagerForm& m) {
        const EnvConfig::SaveFileList& record = Config().SaveFileManagerList();
        ASSERT_EQ(m.FileListView.ItemCount(), record.size());
        for (size_t i = 0; i < record.size(); ++i)
            for (size_t column = 0; column < 5; ++column)
                EXPECT_EQ(m.FileListView.Item(i).SubItem(column).Text(), record[i][column].value_or(""))
                    << "row " << i << " column " << column;
    }

    // The user makes the request on the first row: a new comment, or the
    // button's action with Yes to its question and a file picked.
    void RequestOnFirstRow(SFManagerForm& m, KAPLIB_UI_SAVEFILE sub, const char* button) {
        m.FileListView.PerformSelect(0);
        if (sub == KAPLIB_UI_SAVEFILE_COMMENT) {
            EditComment(m, 0, [](EditSFCommentForm& e) {
                e.CommentTextBox.PerformEdit("y");
                e.OKButton.PerformClick();
            });
            return;
        }
        backend->QueueAnswer(DialogResult::Yes);
        PickFile("/tmp/f.ksv");
        m.Find(button)->PerformClick();
    }
};

// A row whose first text is no number sorts as 0, is never marked (not even
// with the set number 0) and cannot be named to the host: every action on
// it is refused without a request.
TEST_F(SaveFileBadInputTest, RowsWithoutANumber) {
    Publish({{"3", "a"}, {"abc", "b"}, {" 4", "c"}, {"-1", "d"}}, 0);
    Config().SaveFileManagerList().push_back({});
    ASSERT_TRUE(Open([&](SFManagerForm& m) {
        std::vector<std::string> numbers = Column(m.FileListView, 0);
        ASSERT_EQ(numbers.size(), 5u);
        EXPECT_EQ(numbers.front(), "-1");
        EXPECT_EQ(numbers.back(), "3");
        std::sort(numbers.begin() + 1, numbers.end() - 1);
        EXPECT_EQ(numbers, (std::vector<std::string>{"-1", "", " 4", "abc", "3"}));
        ExpectListIsRecord(m);
        EXPECT_EQ(Images(m.FileListView), (std::vector<int>{-1, -1, -1, -1, -1}));
        for (int row = 1; row <= 3; ++row) {
            m.FileListView.PerformSelect(row);
            backend->QueueAnswer(DialogResult::Yes);
            m.DeleteButton.PerformClick();
            m.ExportButton.PerformClick();
            backend->QueueAnswer(DialogResult::Yes);
            m.SetButton.PerformClick();
            m.FileListView.PerformDoubleClick(row);
        }
        // The next number reads the last row, 3.
        m.CreateButton.PerformClick();
    }));
    const Events saves = TakeSaveEvents();
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0], Save(KAPLIB_UI_SAVEFILE_CREATE, 4));
    Boxes expected;
    for (int row = 1; row <= 3; ++row)
        expected.insert(expected.end(), {{"削除できません", "削除"},
                                         {"エクスポートできません", "エクスポート"},
                                         {"セットできません", "セット"},
                                         {"コメントを変更できません", "コメント変更"}});
    EXPECT_EQ(TakeBoxes(), expected);
    EXPECT_TRUE(backend->FileDialogs().empty());
}

TEST_F(SaveFileBadInputTest, DuplicateNumbers) {
    Publish({{"4", "a", "", "", "甲"}, {"4", "b", "", "", "乙"}, {"1", "c"}}, 4);
    ASSERT_TRUE(Open([&](SFManagerForm& m) {
        EXPECT_EQ(Images(m.FileListView), (std::vector<int>{-1, 0, 0}));
        // The record gives a comment to the first row of a number; the list
        // follows the record, whichever row was edited.
        for (int row : {1, 2}) {
            EditComment(m, row, [](EditSFCommentForm& e) {
                e.CommentTextBox.PerformEdit(e.CommentTextBox.Text() + "!");
                e.OKButton.PerformClick();
            });
            ExpectListIsRecord(m);
        }
    }));
    EXPECT_EQ(TakeSaveEvents().size(), 2u);
}

// 0xFFFFFFFF after a clear, or a number no row has: no row is marked, and
// delete, export and set work on every row.
TEST_F(SaveFileBadInputTest, SetNumberOfNoRow) {
    for (std::optional<uint32_t> set : {std::optional<uint32_t>(), std::optional<uint32_t>(99)}) {
        Publish({{"1"}, {"2"}}, set);
        ASSERT_TRUE(Open([&](SFManagerForm& m) {
            EXPECT_EQ(Images(m.FileListView), (std::vector<int>{-1, -1}));
            serve = false;
            for (int row : {0, 1}) {
                m.FileListView.PerformSelect(row);
                backend->QueueAnswer(DialogResult::Yes);
                m.DeleteButton.PerformClick();
                m.FileListView.PerformSelect(row);
                PickFile("/tmp/e.ksv");
                m.ExportButton.PerformClick();
            }
            m.FileListView.PerformSelect(1);
            backend->QueueAnswer(DialogResult::Yes);
            m.SetButton.PerformClick();
        }));
        serve = true;
        EXPECT_EQ(TakeSaveEvents().size(), 5u);
        TakeBoxes();
    }
}

// Success without a new list: the manager shows the record as it is.
TEST_F(SaveFileBadInputTest, HostAcceptsWithoutPublishing) {
    Publish({{"1", "a"}, {"3", "b"}}, 1);
    serve = false;
    ASSERT_TRUE(Open([&](SFManagerForm& m) {
        m.CreateButton.PerformClick();
        m.FileListView.PerformSelect(1);
        backend->QueueAnswer(DialogResult::Yes);
        m.DeleteButton.PerformClick();
        EXPECT_EQ(Column(m.FileListView, 0), (std::vector<std::string>{"1", "3"}));
        EXPECT_EQ(m.FileListView.SelectedIndex(), -1);
    }));
    EXPECT_EQ(TakeSaveEvents(), (Events{Save(KAPLIB_UI_SAVEFILE_CREATE, 4), Save(KAPLIB_UI_SAVEFILE_DELETE, 3)}));
}

// A host that changes the list inside a request it refuses, or inside an
// export it accepts: the list is shown anew, and the refusal still told.
TEST_F(SaveFileBadInputTest, HostChangesTheListInsideARequest) {
    const struct {
        KAPLIB_UI_SAVEFILE sub;
        const char* button;
        bool refused;
    } cases[] = {
        {KAPLIB_UI_SAVEFILE_CREATE, "CreateButton", true},
        {KAPLIB_UI_SAVEFILE_DELETE, "DeleteButton", true},
        {KAPLIB_UI_SAVEFILE_IMPORT, "ImportButton", true},
        {KAPLIB_UI_SAVEFILE_EXPORT, "ExportButton", true},
        {KAPLIB_UI_SAVEFILE_EXPORT, "ExportButton", false},
        {KAPLIB_UI_SAVEFILE_SET, "SetButton", true},
        {KAPLIB_UI_SAVEFILE_COMMENT, "", true},
        {KAPLIB_UI_SAVEFILE_COMMENT, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.sub) + (c.refused ? " refused" : " accepted"));
        Publish({{"1", "a", "", "", "x"}, {"2", "b"}}, 2);
        Refuse(c.sub, c.refused);
        inside = [] { Set(KAPLIB_UI_CONFIG_SAVEFILEMANAGER, KAPLIB_UI_SAVEFILE_CLEAR_LIST); };
        ASSERT_TRUE(Open([&](SFManagerForm& m) {
            RequestOnFirstRow(m, c.sub, c.button);
            EXPECT_EQ(m.FileListView.ItemCount(), 0u);
        }));
        inside = nullptr;
        Refuse(c.sub, false);
        EXPECT_EQ(TakeSaveEvents().size(), 1u);
        const std::vector<headless::MessageBoxRecord>& boxes = backend->MessageBoxes();
        EXPECT_EQ(!boxes.empty() && boxes.back().Icon == forms::MessageBoxIcon::Error, c.refused);
        TakeBoxes();
    }
}

// The host ends the library inside a request, or ends it and starts it
// again: the manager closes without a word more.
TEST_F(SaveFileBadInputTest, HostEndsTheLibraryInsideARequest) {
    const struct {
        KAPLIB_UI_SAVEFILE sub;
        const char* button;
    } cases[] = {
        {KAPLIB_UI_SAVEFILE_CREATE, "CreateButton"}, {KAPLIB_UI_SAVEFILE_DELETE, "DeleteButton"},
        {KAPLIB_UI_SAVEFILE_IMPORT, "ImportButton"}, {KAPLIB_UI_SAVEFILE_EXPORT, "ExportButton"},
        {KAPLIB_UI_SAVEFILE_SET, "SetButton"},       {KAPLIB_UI_SAVEFILE_COMMENT, ""},
    };
    for (bool restart : {false, true}) {
        for (bool refused : {false, true}) {
            for (const auto& c : cases) {
                SCOPED_TRACE(std::to_string(c.sub) + (refused ? " refused" : " accepted") +
                             (restart ? ", restarted" : ""));
                FreshStart();
                Publish({{"1", "a", "", "", "x"}, {"2", "b"}}, 2);
                Refuse(c.sub, refused);
                inside = [this, restart] {
                    EXPECT_EQ(KAPUI_Term(), KAPLIB_RESULT_SUCCESS);
                    if (!restart) return;
                    ASSERT_EQ(KAPUI_Init(), KAPLIB_RESULT_SUCCESS);
                    Publish({{"9"}, {"8"}});
                    serve = false;
                };
                bool shown = true;
                ASSERT_TRUE(Open([&](SFManagerForm& m) {
                    RequestOnFirstRow(m, c.sub, c.button);
                    shown = m.Visible();
                }));
                inside = nullptr;
                serve = true;
                Refuse(c.sub, false);
                EXPECT_FALSE(shown);
                ASSERT_FALSE(host.events.empty());
                EXPECT_EQ(host.events.back().Event, KAPLIB_UI_EVENT_SAVEFILE);
                // Only the question, if the action asks one.
                for (const headless::MessageBoxRecord& box : backend->MessageBoxes())
                    EXPECT_EQ(box.Buttons, forms::MessageBoxButtons::YesNo);
                if (restart)
                    EXPECT_EQ(RecordNumbers(), (std::vector<std::string>{"9", "8"}));
                else
                    EXPECT_EQ(UI::Owner().Record(), nullptr);
            }
        }
    }
}

// The host ends the library, or ends and starts it again, while a question
// or a file dialog of the manager is open: the action goes no further.
TEST_F(SaveFileBadInputTest, HostEndsTheLibraryWhileAQuestionOrFileDialogIsOpen) {
    const struct {
        const char* button;
        bool asks;
    } cases[] = {{"DeleteButton", true}, {"SetButton", true}, {"ImportButton", false}, {"ExportButton", false}};
    for (bool restart : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.button) + (restart ? ", restarted" : ""));
            FreshStart();
            Publish({{"1", "a"}, {"2", "b"}}, 2);
            const auto end = [restart] {
                EXPECT_EQ(KAPUI_Term(), KAPLIB_RESULT_SUCCESS);
                if (restart) {
                    EXPECT_EQ(KAPUI_Init(), KAPLIB_RESULT_SUCCESS);
                }
            };
            if (c.asks) {
                backend->OnMessageBox([end](const headless::MessageBoxRecord&) {
                    end();
                    return DialogResult::Yes;
                });
            } else {
                backend->QueueFileDialog([end](forms::FileDialog& dialog) {
                    end();
                    dialog.FileName("/tmp/f.ksv");
                    return DialogResult::OK;
                });
            }
            bool shown = true;
            ASSERT_TRUE(Open([&](SFManagerForm& m) {
                m.FileListView.PerformSelect(0);
                TakeSaveEvents();
                m.Find(c.button)->PerformClick();
                shown = m.Visible();
            }));
            EXPECT_FALSE(shown);
            EXPECT_EQ(TakeSaveEvents(), Events{});
        }
    }
}

// The comment travels in code page 932: what it cannot encode arrives as
// '?', and the list and the record show the comment as the host got it.
TEST_F(SaveFileBadInputTest, CommentBeyondCodePage932) {
    Publish({{"1", "a", "", "", "古い"}});
    ASSERT_TRUE(Open([&](SFManagerForm& m) {
        EditComment(m, 0, [](EditSFCommentForm& e) {
            e.CommentTextBox.PerformEdit("한글と漢字🎮");
            e.OKButton.PerformClick();
        });
        EXPECT_EQ(m.FileListView.Item(0).SubItem(4).Text(), "??と漢字?");
        EXPECT_EQ(m.FileListView.SelectedIndex(), 0);
        ExpectListIsRecord(m);
    }));
    EXPECT_EQ(texts, (std::vector<std::string>{"??と漢字?"}));
}

}  // namespace
