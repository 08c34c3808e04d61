#include <string>
#include <vector>

#include "../ProcessMemory.h"
#include "MainWindowTest.h"
#include "envconfig/EnvConfigForm.h"
#include "savefile/EditSFCommentForm.h"
#include "savefile/SFManagerForm.h"

// A host that starts the library, works its window and dialogs and ends it,
// a hundred times in one process: every session gives back all it took.
// Under the sanitizers LeakSanitizer checks at exit what nothing refers to
// any more; without them the heap in use and the resident set must come
// back to where they were after a few warm-up sessions.
namespace {

class LifetimeTest : public MainWindowTest {
protected:
    void TearDown() override {
        MainWindowTest::TearDown();
        TakeMessages();
    }

    // The settings dialog through every page, Apply, then OK.
    static void WorkSettingsDialog(forms::Form& form) {
        auto& dialog = static_cast<EnvConfigForm&>(form);
        for (int page = 0; page < static_cast<int>(dialog.Tab.TabCount()); ++page) dialog.Tab.PerformSelectTab(page);
        dialog.SystemPage.BackgroundRunCheckBox.PerformClick();
        dialog.ApplyButton.PerformClick();
        dialog.SystemPage.BackgroundRunCheckBox.PerformClick();
        dialog.OKButton.PerformClick();
    }

    // The save-file manager: a new save, a comment edited in its editor, a
    // deletion confirmed, then Cancel.
    void WorkSaveFileManager() {
        backend->QueueDialog([this](forms::Form& form) {
            auto& manager = static_cast<SFManagerForm&>(form);
            manager.CreateButton.PerformClick();
            backend->QueueDialog([](forms::Form& editor) {
                static_cast<EditSFCommentForm&>(editor).CommentTextBox.PerformEdit("新しいコメント");
                static_cast<EditSFCommentForm&>(editor).OKButton.PerformClick();
            });
            manager.FileListView.PerformDoubleClick(0);
            manager.FileListView.PerformSelect(0);
            backend->QueueAnswer(forms::DialogResult::Yes);
            manager.DeleteButton.PerformClick();
            manager.CancelButton.PerformClick();
        });
        Main().SaveFileManagerMenuItem_Click();
        EXPECT_EQ(backend->PendingDialogs(), 0u) << "the save-file manager did not open";
    }

    // Every menu item the user can see, clicked through the menu bar; the
    // questions they ask are answered No.
    void ClickEveryMenuItem() {
        std::vector<forms::ToolStripItem*> items;
        auto collect = [&](auto& self, forms::ToolStripItemCollection& list) -> void {
            for (const auto& item : list.All()) {
                if (!item->Visible()) continue;
                items.push_back(item.get());
                if (auto* menu = dynamic_cast<forms::ToolStripMenuItem*>(item.get())) self(self, menu->DropDownItems());
            }
        };
        collect(collect, Main().MainMenu.Items());
        for (forms::ToolStripItem* item : items) {
            if (item == Main().EnvConfigMenuItem.get()) backend->QueueDialog(WorkSettingsDialog);
            Main().MainMenu.PerformMenuActivate();
            item->PerformClick();
            Main().MainMenu.PerformMenuDeactivate();
        }
        EXPECT_EQ(backend->PendingDialogs(), 0u) << "the settings dialog did not open";
    }

    // One session as a host runs it; every other one ends by the user's
    // exit before the host's KAPUI_Term.
    void Session(int round) {
        ASSERT_EQ(KAPUI_Init(), KAPLIB_RESULT_SUCCESS);
        const char* modes[] = {"640x480", "800x600", "1024x768", nullptr};
        const char* row[] = {"1", "セーブ", "2026/12/23", "comment", nullptr};
        const char* titles[] = {"disk A", "disk B", nullptr};
        Set(KAPLIB_UI_CONFIG_GRAPHICS, KAPLIB_UI_GRAPHICS_FULLSCREEN_MODE_LIST, T(modes));
        Set(KAPLIB_UI_CONFIG_SOUND, KAPLIB_UI_SOUND_SOURCE, KAPLIB_UI_SOUND_SOURCE_MIDI_DEVICE_LIST, T(modes));
        Set(KAPLIB_UI_CONFIG_SAVEFILEMANAGER, KAPLIB_UI_SAVEFILE_ADD_LIST, T(row));
        Set(KAPLIB_UI_CONFIG_DRIVE, KAPLIB_UI_DRIVE_LIST, 0, T(titles));
        Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_TITLE, T("タイトル"));
        Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_GAME_SIZE, 640, 400);
        ASSERT_EQ(Set(KAPLIB_UI_CONFIG_WINDOW, KAPLIB_UI_WINDOW_SHOW), KAPLIB_RESULT_SUCCESS);
        ClickEveryMenuItem();
        WorkSaveFileManager();
        backend->Advance(3000);
        if (round % 2 == 1) {
            backend->QueueAnswer(forms::DialogResult::Yes);
            Main().PerformClose();
            EXPECT_EQ(UI::Owner().Window(), nullptr);
        }
        EXPECT_EQ(KAPUI_Term(), KAPLIB_RESULT_SUCCESS);
        // What the test itself keeps of the session.
        host.events.clear();
        backend->ClearMessageBoxes();
        TakeMessages();
    }
};

TEST_F(LifetimeTest, HundredSessionsGiveBackWhatTheyTook) {
    KAPUI_Term();
    ExpectSessionsGiveBack([this](int round) { Session(round); }, 16 * 1024, 512 * 1024);
}

}  // namespace
