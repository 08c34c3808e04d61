// The Misc tab's folder chooser over the real, application-modal settings
// dialog: it takes the user's clicks and keys, the dialog stays usable
// beside it, and the folder it gives reaches the path box and, on Apply, the
// host.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QWindow>

#include "QtLibraryTest.h"
#include "envconfig/EnvConfigForm.h"
#include "main/MainForm.h"

namespace {

// Operates the folder chooser with window-level clicks and keys while the application-modal
// settings dialog runs its loop. Each test hands its steps to WithSettingsDialog, which queues
// them, opens the dialog from the menu and gets control back once the dialog has closed. Inside
// the steps a press on a path button opens the chooser, which OpenChooser then finds among the
// top-level windows. Results are read at three places: the dialog's text box, the events the host
// recorded and, after closing, the library's configuration.
class FolderChooserTest : public QtLibraryTest {
protected:
    // Opens the settings dialog on its Misc tab as the user does and runs
    // steps inside its modal loop; returns once the dialog has closed.
    void WithSettingsDialog(const std::function<void(EnvConfigForm&, QWidget*)>& steps) {
        // Set only once the dialog is found, modal and exposed, so a run whose steps were never
        // reached fails below instead of passing unnoticed.
        bool ran = false;
        // Queued before the click below, because that call stays in the dialog's modal loop; it is
        // this loop that fires the timer. The captures by reference hold as the function is still
        // waiting there.
        QTimer::singleShot(0, [&] {
            EnvConfigForm* dialog = Main().Config;
            ASSERT_NE(dialog, nullptr);
            QWidget* window = QWidget::find(static_cast<WId>(dialog->Handle()));
            ASSERT_NE(window, nullptr);
            ASSERT_EQ(QApplication::activeModalWidget(), window);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
            // The Misc page is the last tab, so its index is the count less one.
            dialog->Tab.PerformSelectTab(static_cast<int>(dialog->Tab.TabCount()) - 1);
            ran = true;
            steps(*dialog, window);
            // An ASSERT that fails in the steps returns from the steps alone and leaves the dialog
            // open; cancelling it ends the modal loop. Steps that closed the dialog themselves
            // have made Config null.
            if (Main().Config != nullptr) Press(window, dialog->CancelButton);
        });
        Main().EnvConfigMenuItem->PerformClick();
        EXPECT_TRUE(ran);
        EXPECT_EQ(Main().Config, nullptr);
    }

    // A real click through the window system, which drops input for a
    // window that a modal one blocks.
    static void ClickAt(QWidget* widget) {
        QWidget* top = widget->window();
        // The event goes to the native top-level window, so the widget's centre is given in that
        // window's coordinates.
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, widget->mapTo(top, widget->rect().center()));
    }
    static void Press(QWidget* window, const forms::Control& button) {
        // The widgets carry their control's name as object name, which links the model's button to
        // the one on screen.
        ClickAt(window->findChild<QWidget*>(QString::fromStdString(button.Name())));
    }
    static void TypeInto(QWidget* window, const QString& text) {
        // toLatin1 gives 0 for a character outside Latin-1, so the text has to stay within that
        // set.
        for (const QChar c : text) QTest::keyClick(window->windowHandle(), c.toLatin1());
    }

    // The chooser's window: the one holding a visible directory dialog.
    static QWidget* OpenChooser() {
        // Only direct children count: the chooser is itself a child of the settings dialog, so a
        // recursive search would also match the dialog and return the wrong window.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (QFileDialog* view = top->findChild<QFileDialog*>(QString(), Qt::FindDirectChildrenOnly);
                view != nullptr && top->isVisible())
                return top;
        return nullptr;
    }
    // Finds the button by its role, which does not depend on the label's language; null when no
    // button has that role.
    static QPushButton* ChooserButton(QWidget* chooser, QDialogButtonBox::ButtonRole role) {
        for (QAbstractButton* button : chooser->findChild<QDialogButtonBox*>()->buttons())
            if (chooser->findChild<QDialogButtonBox*>()->buttonRole(button) == role)
                return qobject_cast<QPushButton*>(button);
        return nullptr;
    }
    static bool SameFolder(const std::string& a, const QString& b) {
        // Canonical paths resolve links and relative parts, so two spellings of one existing
        // folder compare equal.
        return QDir(QString::fromStdString(a)).canonicalPath() == QDir(b).canonicalPath();
    }

    QTemporaryDir chosen;
};

TEST_F(FolderChooserTest, ChooserTakesRealInputWhileTheSettingsDialogIsModal) {
    ASSERT_TRUE(chosen.isValid());
    std::string announced;
    host.OnEvent(KAPLIB_UI_EVENT_CONFIG, KAPLIB_UI_CONFIG_MISC, [&] {
        const SentEvent& sent = host.events.back();
        // Arg3 carries the path as a pointer here; the text is copied while the callback runs.
        if (sent.Arg2 == KAPLIB_UI_MISC_SCREENCAPTURE_PATH) announced = reinterpret_cast<const char*>(sent.Arg3);
    });
    WithSettingsDialog([&](EnvConfigForm& dialog, QWidget* window) {
        const std::string before = dialog.MiscPage.ScreenCapturePathTextBox.Text();

        // Cancelled with its own button: the box keeps its text.
        Press(window, dialog.MiscPage.ScreenCapturePathButton);
        // A QPointer turns null when its widget is destroyed, which the checks after closing rely
        // on.
        QPointer<QWidget> chooser = OpenChooser();
        ASSERT_FALSE(chooser.isNull());
        EXPECT_EQ(chooser->parentWidget(), window);
        // A non-modal window gets input here because it is a child of the modal dialog, and Qt
        // does not block a modal window's own children.
        EXPECT_EQ(chooser->windowModality(), Qt::NonModal);
        ClickAt(ChooserButton(chooser, QDialogButtonBox::RejectRole));
        // The steps run inside a timer callback, so deferred deletions would wait for the loop;
        // sending them now lets the next line see the result.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(chooser.isNull());
        EXPECT_EQ(dialog.MiscPage.ScreenCapturePathTextBox.Text(), before);

        // Chosen by typing the folder's name and Enter.
        Press(window, dialog.MiscPage.ScreenCapturePathButton);
        chooser = OpenChooser();
        ASSERT_FALSE(chooser.isNull());
        // The settings dialog stays usable beside it.
        Press(window, dialog.MiscPage.MovieCaptureResizeCheckBox);
        EXPECT_TRUE(dialog.MiscPage.MovieCaptureResizeCheckBox.Checked());
        // The press on the check box went to the settings dialog, so the chooser is made active
        // again before it is typed into.
        chooser->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(chooser));
        QLineEdit* name = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        ClickAt(name);
        ASSERT_TRUE(name->hasFocus());
        name->clear();
        TypeInto(chooser, chosen.path());
        EXPECT_EQ(name->text(), chosen.path());
        QTest::keyClick(chooser->windowHandle(), Qt::Key_Return);
        EXPECT_TRUE(SameFolder(dialog.MiscPage.ScreenCapturePathTextBox.Text(), chosen.path()));
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(chooser.isNull());

        // Apply has to announce the new folder while the dialog is still open; OK then closes it.
        Press(window, dialog.ApplyButton);
        EXPECT_TRUE(SameFolder(announced, chosen.path()));
        Press(window, dialog.OKButton);
    });
    char path[260] = {};
    ASSERT_EQ(KAPUI_GetConfig(KAPLIB_UI_CONFIG_MISC, P(KAPLIB_UI_MISC_SCREENCAPTURE_PATH), path, P(sizeof path)),
              KAPLIB_RESULT_SUCCESS);
    EXPECT_TRUE(SameFolder(path, chosen.path()));
}

TEST_F(FolderChooserTest, ChooserShowsItsDescriptionAboveTheFolders) {
    WithSettingsDialog([&](EnvConfigForm& dialog, QWidget* window) {
        Press(window, dialog.MiscPage.MovieCapturePathButton);
        QWidget* chooser = OpenChooser();
        ASSERT_NE(chooser, nullptr);
        const QLabel* description = chooser->findChild<QLabel*>(QStringLiteral("Description"));
        ASSERT_NE(description, nullptr);
        EXPECT_EQ(description->text(), QStringLiteral("保存先を選択してください"));
        EXPECT_TRUE(description->isVisible());
        EXPECT_NE(chooser->windowTitle(), description->text());
        EXPECT_FALSE(chooser->windowTitle().isEmpty());
        const QTreeView* folders = chooser->findChild<QTreeView*>();
        ASSERT_NE(folders, nullptr);
        EXPECT_TRUE(folders->isVisible());
        // The label's bottom edge must lie above the tree's top edge, both measured in the
        // chooser's coordinates.
        EXPECT_LT(description->mapTo(chooser, QPoint(0, description->height())).y(),
                  folders->mapTo(chooser, QPoint(0, 0)).y());
    });
}

TEST_F(FolderChooserTest, SettingsDialogClosedWhileItsChooserIsOpenTakesTheChooserAlong) {
    QPointer<QWidget> chooser;
    // Events up to here belong to the start-up; the loop at the end looks only at those added
    // since.
    const size_t before = host.events.size();
    WithSettingsDialog([&](EnvConfigForm& dialog, QWidget* window) {
        Press(window, dialog.MiscPage.ScreenCapturePathButton);
        // Pressed while the first button's chooser may still be open. One chooser is followed by
        // pointer, and the later OpenChooser check covers any other left visible.
        Press(window, dialog.MiscPage.MovieCapturePathButton);
        chooser = OpenChooser();
        ASSERT_FALSE(chooser.isNull());
        Press(window, dialog.CancelButton);
    });
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(chooser.isNull());
    EXPECT_EQ(OpenChooser(), nullptr);
    for (size_t i = before; i < host.events.size(); ++i)
        EXPECT_FALSE(host.events[i].Event == KAPLIB_UI_EVENT_CONFIG && host.events[i].Arg1 == KAPLIB_UI_CONFIG_MISC &&
                     host.events[i].Arg2 == KAPLIB_UI_MISC_SCREENCAPTURE_PATH);
}

}  // namespace
