// Text boxes on real line edits, the hotkey box among them, and the folder
// chooser as a modeless directory dialog.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include "ShownForm.h"
#include "envconfig/HotkeyButton.h"
#include "forms/Backend.h"
#include "forms/Button.h"
#include "forms/FolderBrowserDialog.h"
#include "forms/Form.h"
#include "forms/TextBox.h"

namespace {

// A shown form with a path box, a hotkey box and a button, looked up on the Qt side by their
// control names. Members are destroyed in reverse order, so the controls go before the form that
// lists them.
class TextBoxPeerTest : public ::testing::Test {
protected:
    void SetUp() override {
        form.Text("環境設定");
        form.ClientSize({300, 160});
        form.BorderStyle(forms::FormBorderStyle::FixedDialog);
        path.Name("Path");
        path.Bounds({10, 10, 200, 19});
        hotkey.Name("Hotkey");
        hotkey.Bounds({10, 40, 119, 23});
        hotkey.Hotkey(884);
        other.Name("Other");
        other.Text("変更");
        other.Bounds({10, 80, 75, 23});
        for (forms::Control* control : std::initializer_list<forms::Control*>{&path, &hotkey, &other}) {
            // The count is read before the control is added, which numbers the three 0, 1 and 2.
            // The Tab test depends on the button coming right after the hotkey box.
            control->TabIndex(static_cast<int>(form.Controls().Count()));
            form.Controls().Add(*control);
        }
        ASSERT_NO_FATAL_FAILURE(ShowForm(form, window));
    }
    // A chooser's own popups are top-level windows too, and go with it.
    void TearDown() override {
        // The choosers are collected before any is deleted, since deleting one can take other
        // top-level windows with it. A QPointer to a widget that has gone is null, and deleting
        // null does nothing.
        std::vector<QPointer<QWidget>> choosers;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->findChild<QFileDialog*>(QString(), Qt::FindDirectChildrenOnly) != nullptr)
                choosers.emplace_back(top);
        for (const QPointer<QWidget>& chooser : choosers) delete chooser.data();
    }

    QLineEdit* Edit(const char* name) const { return window->findChild<QLineEdit*>(name); }
    // Focuses a box as a click does, through the window system.
    QLineEdit* Focused(const char* name) const {
        QLineEdit* edit = Edit(name);
        QTest::mouseClick(edit, Qt::LeftButton);
        return edit;
    }
    // The dialog is looked for as a direct child of a top-level window. Unlike TearDown, this
    // leaves out hidden windows.
    static std::vector<QFileDialog*> Choosers() {
        std::vector<QFileDialog*> choosers;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* chooser = top->findChild<QFileDialog*>(QString(), Qt::FindDirectChildrenOnly);
                chooser != nullptr && top->isVisible())
                choosers.push_back(chooser);
        return choosers;
    }

    forms::Form form;
    forms::TextBox path;
    HotkeyButton hotkey;
    forms::Button other;
    QWidget* window = nullptr;
};

TEST_F(TextBoxPeerTest, LineEditMirrorsTheBox) {
    // The widget is fetched once and the model changed afterwards, so each change has to reach a
    // line edit that is already on screen.
    QLineEdit* edit = Edit("Path");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->geometry(), QRect(10, 10, 200, 19));
    EXPECT_FALSE(edit->acceptDrops());
    path.Text("/srv/画面");
    path.TextAlign(forms::HorizontalAlignment::Right);
    path.ReadOnly(true);
    // The text has seven characters, so a limit of twelve leaves it whole.
    path.MaxLength(12);
    EXPECT_EQ(edit->text(), QStringLiteral("/srv/画面"));
    EXPECT_TRUE(edit->alignment() & Qt::AlignRight);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_EQ(edit->maxLength(), 12);
    EXPECT_EQ(edit->contextMenuPolicy(), Qt::DefaultContextMenu);
    // The path box keeps the line edit's own menu, while the hotkey box shows none, which would
    // otherwise offer Paste.
    EXPECT_EQ(Edit("Hotkey")->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_EQ(Edit("Hotkey")->text(), QStringLiteral("Ctrl + Shift + F5"));
}

TEST_F(TextBoxPeerTest, TypingAndEditingReachTheModel) {
    QLineEdit* edit = Focused("Path");
    EXPECT_EQ(form.ActiveControl(), &path);
    // Backspace turns /tmp/ab into /tmp/a, then Home and Delete take the leading slash away and
    // leave tmp/a with the caret at the start.
    QTest::keyClicks(edit, "/tmp/ab");
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_EQ(path.Text(), "tmp/a");
    // Characters a handler keeps never reach the text.
    path.KeyPress += [](forms::KeyPressEventArgs& e) { e.Handled = e.KeyChar == U'x'; };
    // The x is marked as handled and dropped. The 1 goes in at the caret, which Home left in front
    // of the text.
    QTest::keyClicks(edit, "x1");
    EXPECT_EQ(path.Text(), "1tmp/a");
    EXPECT_EQ(edit->text(), QStringLiteral("1tmp/a"));
    // With its shortcuts a box pastes.
    QApplication::clipboard()->setText(QStringLiteral("Z"));
    // The caret stands behind the 1 just typed, so the Z lands between it and the t.
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(path.Text(), "1Ztmp/a");
}

TEST_F(TextBoxPeerTest, HotkeyBoxRecordsCombinationsAndTypesNothing) {
    QLineEdit* edit = Focused("Hotkey");
    ASSERT_EQ(form.ActiveControl(), &hotkey);
    // Filled beforehand, so that a Ctrl + V that pasted would show in the box instead of being
    // recorded.
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    // In these values the key is the low byte, with 0x100 added for Shift, 0x200 for Ctrl and
    // 0x400 for Alt. Ctrl + Shift + F5 is 0x74 + 0x300 = 0x374, or 884, and Alt + F1 is 0x70 +
    // 0x400 = 0x470, or 1136. Delete and Backspace clear the hotkey to 0, Backspace even with Ctrl
    // held; each follows a case that left a hotkey to clear.
    const struct {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        const char* Text;
        uint32_t Value;
    } cases[] = {
        {Qt::Key_V, Qt::ControlModifier, "Ctrl + V", 0x256},
        {Qt::Key_C, Qt::ControlModifier, "Ctrl + C", 0x243},
        {Qt::Key_A, Qt::ControlModifier, "Ctrl + A", 0x241},
        {Qt::Key_Insert, Qt::ShiftModifier, "Shift + Insert", 0x12D},
        {Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl + Shift + F5", 884},
        {Qt::Key_Z, Qt::NoModifier, "Z", 0x5A},
        {Qt::Key_Space, Qt::NoModifier, "Space", 0x20},
        {Qt::Key_Delete, Qt::NoModifier, "なし", 0},
        {Qt::Key_F1, Qt::AltModifier, "Alt + F1", 1136},
        {Qt::Key_Backspace, Qt::ControlModifier, "なし", 0},
    };
    for (const auto& c : cases) {
        QTest::keyClick(edit, c.Key, c.Modifiers);
        EXPECT_EQ(hotkey.Text(), c.Text);
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.Text));
        EXPECT_EQ(hotkey.Hotkey(), c.Value) << c.Text;
    }
    // The middle button pastes nothing either.
    hotkey.Hotkey(884);
    // The selection is a clipboard apart from the ordinary one, and it is the one a middle click
    // pastes from on X11.
    QApplication::clipboard()->setText(QStringLiteral("selection"), QClipboard::Selection);
    QTest::mouseClick(edit, Qt::MiddleButton);
    EXPECT_EQ(edit->text(), QStringLiteral("Ctrl + Shift + F5"));
    // Tab leaves the box without being recorded, once.
    QTest::keyClick(edit, Qt::Key_Tab);
    // Focus has moved by exactly one control, in the model as well as in Qt, and the hotkey is
    // unchanged.
    EXPECT_EQ(form.ActiveControl(), &other);
    EXPECT_EQ(QApplication::focusWidget(), window->findChild<QPushButton*>("Other"));
    EXPECT_EQ(hotkey.Hotkey(), 884u);
}

TEST_F(TextBoxPeerTest, FolderChooserIsAModelessDirectoryDialog) {
    QTemporaryDir start, chosen;
    ASSERT_TRUE(start.isValid() && chosen.isValid());
    std::vector<std::string> confirmed;
    // The chooser object is local and gone when the lambda returns, so the open dialog and its
    // callback have to work without it.
    auto show = [&](const QString& selected, bool newFolder) {
        forms::FolderBrowserDialog chooser;
        chooser.Description("保存先を選択してください");
        chooser.ShowNewFolderButton(newFolder);
        chooser.SelectedPath(selected.toStdString());
        chooser.Show(&form, [&](const std::string& folder) { confirmed.push_back(folder); });
    };
    show(start.path(), false);
    show(start.path(), true);
    // Both open at once, windows of their owner's, and the owner stays usable.
    const std::vector<QFileDialog*> choosers = Choosers();
    ASSERT_EQ(choosers.size(), 2u);
    for (QFileDialog* chooser : choosers) {
        EXPECT_EQ(chooser->fileMode(), QFileDialog::Directory);
        EXPECT_TRUE(chooser->testOption(QFileDialog::ShowDirsOnly));
        EXPECT_EQ(chooser->window()->windowModality(), Qt::NonModal);
        EXPECT_EQ(chooser->window()->parentWidget(), window);
        // Compared as canonical paths, since the temporary folder may be reached through a
        // symbolic link.
        EXPECT_EQ(QDir(chooser->directory()).canonicalPath(), QDir(start.path()).canonicalPath());
    }
    // Exactly one of the two is read-only, the sum of one true and one false. Adding them up
    // avoids relying on the order in which Qt lists its windows.
    EXPECT_EQ(choosers[0]->testOption(QFileDialog::ReadOnly) + choosers[1]->testOption(QFileDialog::ReadOnly), 1);
    // Both choosers are still open here, so the click gets through only if neither blocks the
    // owner.
    QTest::mouseClick(window->findChild<QPushButton*>("Other"), Qt::LeftButton);
    EXPECT_EQ(form.ActiveControl(), &other);

    // Cancelled: nothing comes back; confirmed: the folder does. Answered,
    // a chooser goes.
    const QPointer<QFileDialog> cancelled = choosers[0], accepted = choosers[1];
    choosers[0]->reject();
    EXPECT_TRUE(confirmed.empty());
    choosers[1]->setDirectory(chosen.path());
    choosers[1]->selectFile(chosen.path());
    // QFileDialog declares accept as protected, so it is called by name through the meta-object
    // system. On the same thread that is a direct call, and the callback has run by the next line.
    QMetaObject::invokeMethod(choosers[1], "accept");
    ASSERT_EQ(confirmed.size(), 1u);
    EXPECT_EQ(QDir(QString::fromStdString(confirmed[0])).canonicalPath(), QDir(chosen.path()).canonicalPath());
    // Deferred deletions wait for an event loop, which the test doesn't return to, so they are
    // delivered by hand before the pointers are checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(cancelled.isNull());
    EXPECT_TRUE(accepted.isNull());
    EXPECT_TRUE(Choosers().empty());
}

}  // namespace
