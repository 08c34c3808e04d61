// The save-file manager on real widgets: the list view mirrors the settings
// record, a real double click opens the comment editor, and the file
// dialogs carry the filter in Qt's form.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "QtLibraryTest.h"
#include "backend/qt/FileDialogs.h"
#include "main/UI.h"
#include "settings/Library.h"
#include "main/MainForm.h"
#include "savefile/SFManagerForm.h"
#include "win32/Cp932.h"

namespace {

// Fills the library's save-file list with three records, sets number 2 and keeps the texts of the
// save-file events. The manager, the comment editor, the file dialogs and the message boxes block
// whoever opens them, so a test registers what the user will do first and then opens the window; a
// timer does the rest from inside the window's own event loop.
class SaveFileManagerPeerTest : public QtLibraryTest {
protected:
    void SetUp() override {
        QtLibraryTest::SetUp();
        ASSERT_EQ(Set(KAPLIB_UI_CONFIG_SAVEFILEMANAGER, KAPLIB_UI_SAVEFILE_CLEAR_LIST), KAPLIB_RESULT_SUCCESS);
        // Sent in the order 3, 1, 2, while the manager is expected to list them as 1, 2, 3; from
        // then on row r holds number r + 1.
        for (const std::vector<std::string>& row :
             std::vector<std::vector<std::string>>{{"3", "花子", "2024/04/03 21:10", "花子", "ボス戦前"},
                                                   {"1", "太郎", "2024/04/01 10:00", "太郎", "序章"},
                                                   {"2", "太郎", "2024/04/02 18:30", "花子", "第二章の途中"}}) {
            // The temporary NarrowList lives until the end of the full expression, so the pointers
            // it hands out last for the whole Set call.
            ASSERT_EQ(Set(KAPLIB_UI_CONFIG_SAVEFILEMANAGER, KAPLIB_UI_SAVEFILE_ADD_LIST, NarrowList(row).Arg()),
                      KAPLIB_RESULT_SUCCESS);
        }
        // The set record is number 2, which is row 1 in the list; the marker is looked for there.
        ASSERT_EQ(Set(KAPLIB_UI_CONFIG_SAVEFILEMANAGER, KAPLIB_UI_SAVEFILE_SET, 2), KAPLIB_RESULT_SUCCESS);
        // The texts are valid only during the call.
        for (const intptr_t kind : {KAPLIB_UI_SAVEFILE_EXPORT, KAPLIB_UI_SAVEFILE_IMPORT, KAPLIB_UI_SAVEFILE_COMMENT})
            host.OnEvent(KAPLIB_UI_EVENT_SAVEFILE, kind, [this] {
                // The host has already recorded the event when it runs this handler, so the last
                // entry is the one being handled.
                const SentEvent& e = host.events.back();
                // An export carries its path in Arg2 and the record's number in Arg3; an import
                // and a comment carry the number in Arg2 and the text in Arg3.
                const intptr_t text = e.Arg1 == KAPLIB_UI_SAVEFILE_EXPORT ? e.Arg2 : e.Arg3;
                // Decoded into a string of its own here, because the pointer kept in host.events
                // must not be read after the call.
                texts.push_back(win32::DecodeAnsi(reinterpret_cast<const char*>(text)));
            });
    }
    void TearDown() override {
        // The waiting actions refer to objects of the test, so their timers go before the shutdown
        // can run events again.
        polls_.clear();
        QtLibraryTest::TearDown();
    }

    // Runs act once find finds a window, in whichever loop is running then.
    void When(std::function<QWidget*()> find, std::function<void(QWidget*)> act) {
        // A timer with interval 0 fires on every pass of the event loop, nested loops of modal
        // windows included, which is how act gets to run while the opening call is still blocked.
        auto poll = std::make_unique<QTimer>();
        QTimer* timer = poll.get();
        QObject::connect(timer, &QTimer::timeout, [timer, find, act] {
            QWidget* window = find();
            if (window == nullptr) return;
            // Stopped before act runs: act may enter a nested loop itself, and a running timer
            // would then call it a second time.
            timer->stop();
            act(window);
        });
        timer->start(0);
        // The timer stays until TearDown, even after it has fired, so it is never destroyed from
        // inside its own timeout handler. A vector lets several waits stand at once, such as one
        // for a dialog and one for the box over it.
        polls_.push_back(std::move(poll));
    }
    void WhenShown(const QString& title, std::function<void(QWidget*)> act) {
        When(
            [title]() -> QWidget* {
                // Hidden windows are skipped, so a window that was built but not yet shown does
                // not start the action early.
                for (QWidget* window : QApplication::topLevelWidgets())
                    if (window->isVisible() && window->windowTitle() == title) return window;
                return nullptr;
            },
            std::move(act));
    }
    // Opens the manager as its menu item does and acts in it; returns once
    // it has closed.
    void OpenManager(std::function<void(SFManagerForm&, QWidget*)> act) {
        bool opened = false;
        // opened is captured by reference, which holds because the menu handler below returns
        // after the manager has closed.
        WhenShown("セーブファイルマネージャ", [this, &opened, act](QWidget* window) {
            opened = true;
            SFManagerForm& manager = *Main().Manager;
            act(manager, window);
            // A failed ASSERT in act returns from act alone, so the manager is still closed here
            // and the test cannot hang in its loop.
            manager.CancelButton.PerformClick();
        });
        Main().SaveFileManagerMenuItem_Click();
        // If the manager never showed, act and its checks would not have run, and the test would
        // pass without this.
        EXPECT_TRUE(opened);
    }
    static QTableWidget* Table(QWidget* window) { return window->findChild<QTableWidget*>("FileListView"); }
    // The user types a file's path into the dialog and presses its Open or
    // Save button.
    static void Choose(QFileDialog& dialog, const QString& path) {
        dialog.selectFile(path);
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        // The dialog's mode decides which standard button it has: Open for an import, Save for an
        // export. Asking for the other one would give null.
        QPushButton* button = buttons->button(dialog.acceptMode() == QFileDialog::AcceptOpen ? QDialogButtonBox::Open
                                                                                             : QDialogButtonBox::Save);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Copies the save-file events out of the host's record in the order they were sent, leaving
    // out the other events that opening windows may cause.
    Events SaveEvents() const {
        Events saves;
        for (const SentEvent& e : host.events)
            if (e.Event == KAPLIB_UI_EVENT_SAVEFILE) saves.push_back(e);
        return saves;
    }

    // The paths and comments from the events, decoded, in the order the events came.
    std::vector<std::string> texts;

private:
    std::vector<std::unique_ptr<QTimer>> polls_;
};

TEST_F(SaveFileManagerPeerTest, ListViewMirrorsTheRecord) {
    OpenManager([](SFManagerForm& manager, QWidget* window) {
        QTableWidget* table = Table(window);
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->columnCount(), 5);
        const std::pair<const char*, int> columns[] = {
            {"No.", 43}, {"作成者", 100}, {"最終更新日時", 110}, {"最終更新者", 100}, {"コメント", 77}};
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(table->horizontalHeaderItem(i)->text(), QString::fromUtf8(columns[i].first));
            EXPECT_EQ(table->columnWidth(i), columns[i].second);
        }
        EXPECT_FALSE(table->verticalHeader()->isVisible());
        EXPECT_FALSE(table->horizontalHeader()->sectionsClickable());
        EXPECT_FALSE(table->isSortingEnabled());
        EXPECT_TRUE(table->showGrid());
        EXPECT_EQ(table->selectionMode(), QAbstractItemView::SingleSelection);
        EXPECT_EQ(table->selectionBehavior(), QAbstractItemView::SelectRows);
        EXPECT_EQ(table->editTriggers(), QAbstractItemView::NoEditTriggers);
        ASSERT_EQ(table->rowCount(), 3);
        for (int row = 0; row < 3; ++row) {
            EXPECT_EQ(table->item(row, 0)->text(), QString::number(row + 1));
            // The comment is compared with the model's own item rather than with a literal, so
            // this checks the mirroring itself.
            EXPECT_EQ(table->item(row, 4)->text().toStdString(), manager.FileListView.Item(row).SubItem(4).Text());
            // The marker on the set row, the same room empty on the others.
            const QImage picture = table->item(row, 0)->icon().pixmap(16, 16).toImage();
            ASSERT_EQ(picture.size(), QSize(16, 16));
            // One pixel near the middle of the 16 by 16 picture tells the marker from the blank:
            // opaque or partly so on row 1, fully transparent on rows 0 and 2.
            EXPECT_EQ(qAlpha(picture.pixel(7, 7)) != 0, row == 1) << row;
        }

        // The model's changes reach the widget; the user's pick the model.
        manager.FileListView.PerformSelect(2);
        // One selected row counts as five items, one for each column.
        ASSERT_EQ(table->selectedItems().size(), 5);
        EXPECT_EQ(table->selectedItems().first()->row(), 2);
        // Changing a text in row 0 while row 2 is selected must update the cell and leave the
        // selection where it is.
        manager.FileListView.Item(0).SubItem(4).Text("書き換え");
        EXPECT_EQ(table->item(0, 4)->text(), QStringLiteral("書き換え"));
        EXPECT_EQ(table->selectedItems().first()->row(), 2);
        // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to
        // the table, whose header would shift it.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(0, 2)).center());
        EXPECT_EQ(manager.FileListView.SelectedIndex(), 0);
    });
}

TEST_F(SaveFileManagerPeerTest, ARealDoubleClickOpensTheCommentEditor) {
    // Set near the end of the editor's action; a failed ASSERT in there leaves it false, and so
    // does an editor that never opens.
    bool edited = false;
    OpenManager([&](SFManagerForm& manager, QWidget* window) {
        QTableWidget* table = Table(window);
        ASSERT_NE(table, nullptr);
        // Registered before the double click, since the editor may run its own loop before that
        // click returns.
        WhenShown("コメント編集", [&](QWidget* editor) {
            auto* label = editor->findChild<QLabel*>("CommentLabel");
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text(), QStringLiteral("No.3 のコメントを入力してください"));
            auto* box = editor->findChild<QLineEdit*>("CommentTextBox");
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text(), QStringLiteral("ボス戦前"));
            box->setFocus();
            // The old comment is not selected and the cursor stands at its end, so typing appends:
            // the event should carry the old text plus the exclamation mark.
            QTest::keyClicks(box, "!");
            auto* ok = editor->findChild<QPushButton*>("OKButton");
            ASSERT_NE(ok, nullptr);
            edited = true;
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        // Through the window, as the window system delivers a double click:
        // press, release, press, release.
        const QPoint cell = table->visualItemRect(table->item(2, 3)).center();
        // The cell lies in row 2, which is record number 3; that number shows up in the editor's
        // label and in Arg2 of the event. The point is mapped from the viewport to the window
        // because the click enters at the window.
        QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, table->viewport()->mapTo(window, cell));
        EXPECT_EQ(manager.FileListView.SelectedIndex(), 2);
    });
    EXPECT_TRUE(edited);
    const Events saves = SaveEvents();
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].Arg1, KAPLIB_UI_SAVEFILE_COMMENT);
    EXPECT_EQ(saves[0].Arg2, 3);
    EXPECT_EQ(texts, (std::vector<std::string>{"ボス戦前!"}));
}

TEST_F(SaveFileManagerPeerTest, FileDialogsCarryTheFilterInQtsForm) {
    QTemporaryDir directory;
    ASSERT_TRUE(directory.isValid());
    const QString existing = directory.filePath("既存.ksv");
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // An empty file is enough: the test needs the path to exist and checks no content.
    file.close();
    const QString fresh = directory.filePath("新規.ksv");
    // The second filter reads *.* in the library's form and * in Qt's.
    const QStringList filters = {QStringLiteral("KAPセーブファイル (*.ksv)"), QStringLiteral("すべてのファイル (*)")};

    OpenManager([&](SFManagerForm& manager, QWidget* window) {
        WhenShown("インポート", [&](QWidget* shown) {
            auto* dialog = qobject_cast<QFileDialog*>(shown);
            ASSERT_NE(dialog, nullptr) << shown->metaObject()->className();
            EXPECT_EQ(dialog->nameFilters(), filters);
            EXPECT_EQ(dialog->selectedNameFilter(), filters[0]);
            EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
            EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
            // The manager's window is the parent, not the main window.
            EXPECT_EQ(dialog->parentWidget(), window);
            // A file that is not there is not taken.
            Choose(*dialog, fresh);
            // The first choice has to leave the dialog open, or there would be nothing left to
            // choose the existing file in. The second choice closes it and lets PerformClick below
            // return.
            EXPECT_TRUE(dialog->isVisible());
            Choose(*dialog, existing);
        });
        manager.ImportButton.PerformClick();

        // Row 0 is record number 1, the number expected in the export event's Arg3.
        manager.FileListView.PerformSelect(0);
        WhenShown("エクスポート", [&](QWidget* shown) {
            auto* dialog = qobject_cast<QFileDialog*>(shown);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->nameFilters(), filters);
            EXPECT_EQ(dialog->selectedNameFilter(), filters[0]);
            EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
            // An existing file is replaced only after a question; No keeps
            // the dialog open.
            bool asked = false;
            // The question opens inside the click that Choose makes and holds it up, so its answer
            // must be waiting before Choose is called. By the time Choose returns, asked has been
            // set.
            When([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
                 [&asked](QWidget* box) {
                     asked = true;
                     // The cast holds because the search above yields a QMessageBox or null, and
                     // null never reaches the action.
                     static_cast<QMessageBox*>(box)->button(QMessageBox::No)->click();
                 });
            Choose(*dialog, existing);
            EXPECT_TRUE(asked);
            EXPECT_TRUE(dialog->isVisible());
            Choose(*dialog, fresh);
        });
        manager.ExportButton.PerformClick();
    });
    const Events saves = SaveEvents();
    ASSERT_EQ(saves.size(), 2u);
    EXPECT_EQ(saves[0].Arg1, KAPLIB_UI_SAVEFILE_IMPORT);
    // The list holds numbers 1 to 3, so the imported file is announced as number 4.
    EXPECT_EQ(saves[0].Arg2, 4);
    EXPECT_EQ(saves[1].Arg1, KAPLIB_UI_SAVEFILE_EXPORT);
    EXPECT_EQ(saves[1].Arg3, 1);
    // The two paths that were accepted, import first. The refused attempts, fresh on import and
    // existing on export, sent no event, as the count of two above shows.
    EXPECT_EQ(texts, (std::vector<std::string>{existing.toStdString(), fresh.toStdString()}));
}

// Qt's own labels and buttons of the file dialogs are in Japanese beside
// the library's title and filter.
TEST_F(SaveFileManagerPeerTest, FileDialogsShowQtsOwnTextsInJapanese) {
    using Texts = std::map<std::string, std::string>;
    // Reads the labels by their names in the dialog and the buttons by
    // their roles, then the user cancels.
    auto readThenCancel = [](Texts& texts) {
        // The returned action keeps a reference to the map, which therefore has to outlive the
        // dialog; both maps below are declared outside OpenManager for that.
        return [&texts](QWidget* shown) {
            auto* dialog = qobject_cast<QFileDialog*>(shown);
            ASSERT_NE(dialog, nullptr);
            for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
                if (auto* label = dialog->findChild<QLabel*>(name)) texts[name] = label->text().toStdString();
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            ASSERT_NE(buttons, nullptr);
            // A button that is not Cancel is filed under accept, so the same code reads the Open
            // button of one dialog and the Save button of the other. A label that was not found
            // leaves its key out, and the comparison of whole maps then fails.
            for (QAbstractButton* button : buttons->buttons())
                texts[buttons->standardButton(button) == QDialogButtonBox::Cancel ? "cancel" : "accept"] =
                    button->text().toStdString();
            ASSERT_NE(buttons->button(QDialogButtonBox::Cancel), nullptr);
            QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        };
    };
    Texts import, exportTexts;
    OpenManager([&](SFManagerForm& manager, QWidget*) {
        WhenShown("インポート", readThenCancel(import));
        manager.ImportButton.PerformClick();
        manager.FileListView.PerformSelect(0);
        WhenShown("エクスポート", readThenCancel(exportTexts));
        manager.ExportButton.PerformClick();
    });
    // The two dialogs are expected to differ in the accept button's text alone.
    auto labelsAnd = [](const char* accept) {
        return Texts{{"lookInLabel", "アドレス:"},
                     {"fileNameLabel", "ファイル名(&N):"},
                     {"fileTypeLabel", "ファイルの種類:"},
                     {"accept", accept},
                     {"cancel", "キャンセル"}};
    };
    EXPECT_EQ(import, labelsAnd("開く(&O)"));
    EXPECT_EQ(exportTexts, labelsAnd("保存(&S)"));
    // Cancelling both dialogs must send the host nothing.
    EXPECT_TRUE(SaveEvents().empty());
}

TEST_F(SaveFileManagerPeerTest, ConfirmationBoxCarriesCaptionAndIcon) {
    SeenBox seen;
    OpenManager([&](SFManagerForm& manager, QWidget*) {
        manager.FileListView.PerformSelect(2);
        // Set up before the click, because the box holds PerformClick until it is answered. Row 2
        // is record number 3, the number the question names.
        AnswerNextBox(QMessageBox::No, &seen);
        manager.DeleteButton.PerformClick();
    });
    ASSERT_TRUE(seen.Shown);
    EXPECT_EQ(seen.Text, QStringLiteral("No.3 を削除します。\nよろしいですか?"));
    EXPECT_EQ(seen.Caption, QStringLiteral("削除"));
    EXPECT_EQ(seen.Icon, QMessageBox::Warning);
    EXPECT_EQ(seen.Buttons, QMessageBox::Yes | QMessageBox::No);
    // After No the record is kept, so no save-file event goes out.
    EXPECT_TRUE(SaveEvents().empty());
}

// Needs no window, so it runs without the fixture. Patterns already in the caption's brackets are
// not added a second time, a caption without them gets them appended, semicolons become spaces,
// and *.* becomes *, which also matches names without a dot.
TEST(FileDialogFilterTest, NameFilterInQtsForm) {
    const struct {
        forms::FileDialog::FilterEntry entry;
        const char* filter;
    } cases[] = {
        {{"KAPセーブファイル (*.ksv)", "*.ksv"}, "KAPセーブファイル (*.ksv)"},
        {{"すべてのファイル (*.*)", "*.*"}, "すべてのファイル (*)"},
        {{"Pictures", "*.png; *.jpg"}, "Pictures (*.png *.jpg)"},
    };
    for (const auto& c : cases) EXPECT_EQ(qtbackend::NameFilter(c.entry), QString::fromUtf8(c.filter));
}

}  // namespace
