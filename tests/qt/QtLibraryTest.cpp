/*
 * Brings the library up for a test with its main window shown, exposed and active, and takes it
 * down again afterwards. SetUp reads the window's handle once; Window() turns it into a widget on
 * each call, and the lookups, clicks and keys go through that widget, so they need a SetUp that
 * succeeded. Message boxes block their caller, so AnswerNextBox has to be called before the step
 * that opens one.
 */
#include "QtLibraryTest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWindow>

#include "backend/qt/MenuPeer.h"
#include "main/UI.h"
#include "settings/Library.h"
#include "main/MainForm.h"

void QtLibraryTest::SetUp() {
    host.AttachAll();
    ASSERT_EQ(KAPUI_Init(), KAPLIB_RESULT_SUCCESS);
    ASSERT_EQ(Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_SHOW), KAPLIB_RESULT_SUCCESS);
    ASSERT_EQ(Get(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_HANDLE, &handle), KAPLIB_RESULT_SUCCESS);
    ASSERT_NE(Window(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    Activate();
    // Drops what start-up sent, so a test sees the events of its own actions.
    host.events.clear();
}

void QtLibraryTest::TearDown() {
    // An unanswered poll must not press a button in a box that opens during the shutdown.
    boxPoll_.reset();
    host.DetachAll();
    KAPUI_Term();
    // Widgets given to deleteLater would otherwise wait for an event loop to delete them, beyond
    // this test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

MainForm& QtLibraryTest::Main() const { return *UI::Owner().Window(); }

QWidget* QtLibraryTest::Window() const { return QWidget::find(static_cast<WId>(handle)); }

QWidget* QtLibraryTest::Child(const char* name) const { return Window()->findChild<QWidget*>(name); }

QMenuBar* QtLibraryTest::Bar() const { return Window()->findChild<QMenuBar*>("MainMenu"); }

QMenuBar* QtLibraryTest::RightBar() const { return Window()->findChild<QMenuBar*>("MainMenuRight"); }

QAction* QtLibraryTest::Action(const forms::ToolStripMenuItem& item) { return qtbackend::MenuItemPeer::ActionOf(item); }

std::vector<std::string> QtLibraryTest::Captions(const QWidget* menu) {
    std::vector<std::string> captions;
    for (const QAction* action : menu->actions())
        if (action->isVisible()) captions.push_back(action->text().toStdString());
    return captions;
}

void QtLibraryTest::Click(QWidget* widget, QPoint pos) const {
    // QPoint(0, 0) counts as null, so a click asked for at the very corner lands in the centre
    // too.
    if (pos.isNull()) pos = widget->rect().center();
    QTest::mouseClick(Window()->windowHandle(), Qt::LeftButton, {}, widget->mapTo(Window(), pos));
}

void QtLibraryTest::Type(Qt::Key key, Qt::KeyboardModifiers modifiers) const {
    QTest::keyClick(Window()->windowHandle(), key, modifiers);
}

void QtLibraryTest::Activate() const {
    Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
}

void QtLibraryTest::AnswerNextBox(QMessageBox::StandardButton answer, SeenBox* seen) {
    // Replaces an earlier poll that is still waiting; one answer can be pending at a time.
    boxPoll_ = std::make_unique<QTimer>();
    QTimer* poll = boxPoll_.get();
    QObject::connect(poll, &QTimer::timeout, [poll, answer, seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) return;
        if (seen != nullptr) *seen = {true, box->text(), box->windowTitle(), box->icon(), box->standardButtons()};
        // Stopped before the click, so that a later box is left alone.
        poll->stop();
        box->button(answer)->click();
    });
    poll->start(0);
}

void QtLibraryTest::Settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}
