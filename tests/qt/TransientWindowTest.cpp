// Every window the library opens over another is transient for it: a
// dialog-type window whose transient parent is its owner's, so that the X
// window system gets WM_TRANSIENT_FOR and a window manager keeps it above
// its owner, also above a full-screen main window.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QSet>
#include <QTimer>
#include <QWindow>

#include "QtLibraryTest.h"
#include "envconfig/EnvConfigForm.h"
#include "main/MainForm.h"
#include "savefile/SFManagerForm.h"

namespace {

class TransientWindowTest : public QtLibraryTest {
protected:
    // Runs open, which returns once the window it opens has closed; inspect
    // sees that window while it is shown, then the test closes it as the
    // user would.
    void WithNewWindow(const std::function<void()>& open, const std::function<void(QWidget*)>& inspect) {
        QSet<QWidget*> before;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible()) before.insert(window);
        bool seen = false;
        auto poll = std::make_unique<QTimer>();
        QTimer* timer = poll.get();
        QObject::connect(timer, &QTimer::timeout, [&, timer] {
            QWidget* opened = nullptr;
            for (QWidget* window : QApplication::topLevelWidgets())
                if (window->isVisible() && !before.contains(window) && window->windowType() != Qt::Popup &&
                    window->windowType() != Qt::ToolTip)
                    opened = window;
            if (opened == nullptr) return;
            timer->stop();
            seen = true;
            inspect(opened);
            Close(opened);
        });
        timer->start(0);
        open();
        EXPECT_TRUE(seen) << "no window opened";
    }

    static void Close(QWidget* window) {
        if (auto* box = qobject_cast<QMessageBox*>(window)) {
            const QList<QAbstractButton*> buttons = box->buttons();
            if (!buttons.isEmpty()) buttons.last()->click();
        } else if (auto* dialog = qobject_cast<QFileDialog*>(window)) {
            dialog->reject();
        } else {
            window->close();
        }
    }

    // The window stands over its owner's as the window system needs it.
    static void ExpectTransientFor(QWidget* window, QWidget* owner) {
        ASSERT_NE(window->windowHandle(), nullptr);
        EXPECT_EQ(window->windowType(), Qt::Dialog) << window->windowTitle().toStdString();
        EXPECT_EQ(window->windowHandle()->transientParent(), owner->windowHandle())
            << window->windowTitle().toStdString();
    }
};

TEST_F(TransientWindowTest, DialogsAndMessageBoxesAreTransientForTheWindowTheyOpenOver) {
    // The settings dialog over the main window, the still-image dialog and
    // a question over the settings dialog.
    WithNewWindow([&] { Main().EnvConfigMenuItem->PerformClick(); },
                  [&](QWidget* settings) {
                      ExpectTransientFor(settings, Window());
                      EnvConfigForm& dialog = *Main().Config;
                      WithNewWindow([&] { dialog.MiscPage.ScreenCaptureConfigButton.PerformClick(); },
                                    [&](QWidget* still) { ExpectTransientFor(still, settings); });
                      WithNewWindow([&] { dialog.MiscPage.ResetQuickSaveButton.PerformClick(); },
                                    [&](QWidget* box) { ExpectTransientFor(box, settings); });
                  });
    // The save-file manager, its file dialog and its message box.
    WithNewWindow([&] { Main().SaveFileManagerMenuItem_Click(); },
                  [&](QWidget* manager) {
                      ExpectTransientFor(manager, Window());
                      SFManagerForm& form = *Main().Manager;
                      WithNewWindow([&] { form.ImportButton.PerformClick(); },
                                    [&](QWidget* files) { ExpectTransientFor(files, manager); });
                      WithNewWindow([&] { form.ExportButton.PerformClick(); },
                                    [&](QWidget* box) { ExpectTransientFor(box, manager); });
                  });
    // The questions over the main window.
    WithNewWindow([&] { Main().RestartMenuItem_Click(); }, [&](QWidget* box) { ExpectTransientFor(box, Window()); });
    WithNewWindow([&] { Main().ExitMenuItem_Click(); }, [&](QWidget* box) { ExpectTransientFor(box, Window()); });
}

}  // namespace
