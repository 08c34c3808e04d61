#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QMessageBox>
#include <QPoint>
#include <QString>
#include <QTimer>

#include "TestHost.h"
#include "kapui.h"

class MainForm;
class QAction;
class QMenuBar;
class QWidget;

namespace forms {
class ToolStripMenuItem;
}

// What a message box showed before the test's user answered it.
struct SeenBox {
    bool Shown = false;
    QString Text;
    QString Caption;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons Buttons;
};

// A freshly initialised library whose main window is shown and active,
// with the test host on all slots.
class QtLibraryTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    MainForm& Main() const;
    // The window behind the handle the host reads.
    QWidget* Window() const;
    QWidget* Child(const char* name) const;
    QMenuBar* Bar() const;
    QMenuBar* RightBar() const;
    static QAction* Action(const forms::ToolStripMenuItem& item);
    // The captions of the visible actions of a bar or a menu, left to right.
    static std::vector<std::string> Captions(const QWidget* menu);
    // Clicks at pos of a widget of the main window (its centre when unset),
    // through the window as the window system delivers it.
    void Click(QWidget* widget, QPoint pos = {}) const;
    // Types a key into the main window, to whichever widget has the focus.
    void Type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
    // Makes the main window the active window again, as the desktop does
    // after a box has closed.
    void Activate() const;
    // Answers the next message box with this button once it is open, during
    // this test.
    void AnswerNextBox(QMessageBox::StandardButton answer, SeenBox* seen = nullptr);
    // Lets the queued events run, the menu bar's settling among them.
    static void Settle();

    TestHost host;
    uintptr_t handle = 0;

private:
    std::unique_ptr<QTimer> boxPoll_;
};
