#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "../ProcessMemory.h"
#include "TestHost.h"
#include "main/UI.h"
#include "settings/Library.h"
#include "kapmsg.h"
#include "main/MainForm.h"

// The real backend started and ended a hundred times in one process: the
// main window shown, every menu command triggered, the settings dialog
// opened and left by Apply and OK, the library ended. After a few warm-up
// sessions the heap in use and the resident set stay where they were, but
// for the toolkit's caches, which fill up to a bound (some 70 KB of heap
// over the first two hundred sessions); a window or dialog lost per session
// would take far more.
namespace {

class QtLifetimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        host_.AttachAll();
        // The user of every modal window: a question is answered No, the
        // settings dialog is left by Apply and then OK.
        QObject::connect(&user_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr) return;
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                box->button(QMessageBox::No)->click();
                return;
            }
            auto* apply = modal->findChild<QAbstractButton*>("ApplyButton");
            auto* ok = modal->findChild<QAbstractButton*>("OKButton");
            if (apply == nullptr || ok == nullptr) return;
            apply->click();
            ok->click();
            ++dialogs_;
        });
        user_.start(0);
    }
    void TearDown() override {
        user_.stop();
        host_.DetachAll();
        KAPUI_Term();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void Session() {
        ASSERT_EQ(KAPUI_Init(), KAPLIB_RESULT_SUCCESS);
        Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_GAME_SIZE, 640, 400);
        ASSERT_EQ(Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_SHOW), KAPLIB_RESULT_SUCCESS);
        uintptr_t handle = 0;
        ASSERT_EQ(Get(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_HANDLE, &handle), KAPLIB_RESULT_SUCCESS);
        QWidget* window = QWidget::find(static_cast<WId>(handle));
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        const int before = dialogs_;
        auto trigger = [](auto& self, const QList<QAction*>& actions) -> void {
            for (QAction* action : actions) {
                if (!action->isVisible()) continue;
                if (action->menu() != nullptr) {
                    self(self, action->menu()->actions());
                    continue;
                }
                action->trigger();
                QCoreApplication::processEvents();
            }
        };
        trigger(trigger, window->findChild<QMenuBar*>("MainMenu")->actions());
        EXPECT_GT(dialogs_, before) << "the settings dialog did not open";
        EXPECT_EQ(KAPUI_Term(), KAPLIB_RESULT_SUCCESS);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        host_.events.clear();
        KAPMSG msg;
        while (KapPeekMessage(&msg, 1) != 0) {
        }
    }

    TestHost host_;
    QTimer user_;
    int dialogs_ = 0;
};

TEST_F(QtLifetimeTest, HundredSessionsGiveBackWhatTheyTook) {
    ExpectSessionsGiveBack([this](int) { Session(); }, 256 * 1024, 2 * 1024 * 1024);
}

}  // namespace
