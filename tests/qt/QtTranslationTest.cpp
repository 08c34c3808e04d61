// Qt's own texts, those of its dialogs and standard menus, speak Japanese
// beside the library's, for as long as the backend is there.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include "QtLibraryTest.h"
#include "ShownForm.h"
#include "envconfig/EnvConfigForm.h"
#include "forms/Backend.h"
#include "main/MainForm.h"

namespace {

using Texts = std::vector<std::string>;

// The settings dialog, shown, over the library's main window.
class QtTranslationTest : public QtLibraryTest {
protected:
    void SetUp() override {
        QtLibraryTest::SetUp();
        dialog = std::make_unique<EnvConfigForm>(Main().Link());
        ASSERT_NO_FATAL_FAILURE(ShowForm(*dialog, window, false));
    }
    void TearDown() override {
        // A chooser left open without an owner, with the popups it owns.
        std::vector<QPointer<QFileDialog>> choosers;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* chooser = qobject_cast<QFileDialog*>(top)) choosers.emplace_back(chooser);
        for (const QPointer<QFileDialog>& chooser : choosers) delete chooser.data();
        dialog.reset();
        QtLibraryTest::TearDown();
    }

    std::unique_ptr<EnvConfigForm> dialog;
    QWidget* window = nullptr;
};

// The action texts of the popup menu that the right button opens on a
// widget of the window, through the window as the window system delivers
// the click; the menu is closed again.
Texts ContextMenuOf(QWidget* window, QWidget* widget) {
    Texts texts;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) return;
        poll.stop();
        for (const QAction* action : menu->actions())
            if (!action->isSeparator()) texts.push_back(action->text().toStdString());
        menu->close();
    });
    poll.start(0);
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, widget->mapTo(window, widget->rect().center()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !poll.isActive(); }));
    return texts;
}

TEST_F(QtTranslationTest, ATextBoxsContextMenuSpeaksJapanese) {
    dialog->Tab.PerformSelectTab(5);
    auto* edit = window->findChild<QLineEdit*>("ScreenCapturePathTextBox");
    ASSERT_NE(edit, nullptr);
    // The captions without the shortcuts, which are the desktop's.
    Texts captions;
    for (const std::string& text : ContextMenuOf(window, edit)) captions.push_back(text.substr(0, text.find('\t')));
    EXPECT_EQ(captions, (Texts{"元に戻す(&U)", "やり直す(&R)", "切り取り(&T)", "コピー(&C)", "貼り付け(&P)", "削除",
                               "すべてを選択"}));
}

TEST_F(QtTranslationTest, TheFolderChoosersLabelsAndButtonsSpeakJapanese) {
    dialog->Tab.PerformSelectTab(5);
    dialog->MiscPage.ScreenCapturePathButton.PerformClick();
    // Qt's directory dialog, a window of its own or inside the chooser's.
    QFileDialog* chooser = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        QList<QFileDialog*> found = top->findChildren<QFileDialog*>();
        if (auto* itself = qobject_cast<QFileDialog*>(top)) found << itself;
        for (QFileDialog* shown : found)
            if (shown->isVisible() && shown->fileMode() == QFileDialog::Directory) chooser = shown;
    }
    ASSERT_NE(chooser, nullptr);
    Texts texts;
    for (const char* name : {"lookInLabel", "fileNameLabel"}) {
        auto* label = chooser->findChild<QLabel*>(name);
        ASSERT_NE(label, nullptr) << name;
        texts.push_back(label->text().toStdString());
    }
    auto* buttons = chooser->findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    for (QAbstractButton* button : buttons->buttons()) texts.push_back(button->text().toStdString());
    EXPECT_EQ(texts, (Texts{"アドレス:", "ディレクトリ:", "選択(&C)", "キャンセル"}));
    chooser->reject();
}

// The backend's translation is the application's while the backend is
// there, one however often it comes back, and none after it, while the
// application, the tests' own as a Qt host's, stays.
TEST(QtTranslationLifetimeTest, TheTranslationComesAndGoesWithTheBackend) {
    QCoreApplication* application = QCoreApplication::instance();
    auto lookIn = [] { return QCoreApplication::translate("QFileDialog", "Look in:").toStdString(); };
    auto translators = [application] { return application->findChildren<QTranslator*>().size(); };
    EXPECT_EQ(lookIn(), "アドレス:");
    EXPECT_EQ(translators(), 1);
    for (int round = 0; round < 2; ++round) {
        forms::Backend::Install(nullptr);
        EXPECT_EQ(QCoreApplication::instance(), application);
        EXPECT_EQ(lookIn(), "Look in:");
        EXPECT_EQ(translators(), 0);
        forms::Backend::Install(forms::CreateDefaultBackend());
        EXPECT_EQ(lookIn(), "アドレス:");
        EXPECT_EQ(translators(), 1);
    }
}

}  // namespace
