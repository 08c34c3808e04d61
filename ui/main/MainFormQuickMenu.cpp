/*
 * Builds the quick save and quick load menus, ten slots each, and shows the time of each save.
 * InitQuickMenu has to run before SetQuickMenu, which reaches the items by position. A click finds
 * its slot from the sender's place in its menu; saving just notifies the host, while loading asks
 * it and resumes the game if it agrees. Neither click alters the times shown: they change when
 * SetQuickMenu is called.
 */
#include "MainForm.h"

#include <cstdio>

#include "settings/EnvConfig.h"
#include "settings/Library.h"
#include "win32/LocalTime.h"

namespace {

constexpr int kQuickSlots = 10;
const char* const kNoSave = "[----/--/-- --:--:--]";

std::string QuickItemText(int number) {
    char text[16];
    // Padding to two places keeps the numbers aligned: 1 becomes a space and 1, while 10 fills
    // both.
    std::snprintf(text, sizeof text, "%2d", number);
    return std::string("データ") + text;
}

// A time the calendar cannot hold shows as no time; the load item still
// follows the host's report of a save.
std::string TimeStamp(int64_t time) {
    auto local = win32::LocalTime(time);
    if (!local) return kNoSave;
    char text[64];
    std::snprintf(text, sizeof text, "[%04d/%02d/%02d %02d:%02d:%02d]", local->Year, local->Month, local->Day,
                  local->Hour, local->Minute, local->Second);
    return text;
}

}  // namespace

void MainForm::InitQuickMenu() {
    // The texts count from 1 but slots from 0, so the item numbered 1 is slot 0 and the item
    // numbered 10 is slot 9.
    for (int n = 1; n <= kQuickSlots; ++n) {
        MenuItem item = CreateQuickMenu(n);
        item->Click += [this](forms::ToolStripItem& sender) { QuickSaveMenuItem_Click(sender); };
        QuickSaveMenuItem->DropDownItems().Add(item);
    }
    for (int n = 1; n <= kQuickSlots; ++n) {
        MenuItem item = CreateQuickMenu(n);
        item->Click += [this](forms::ToolStripItem& sender) { QuickLoadMenuItem_Click(sender); };
        // Nothing can be loaded until SetQuickMenu reports a time for the slot.
        item->Enabled(false);
        QuickLoadMenuItem->DropDownItems().Add(item);
    }
    const EnvConfig* config = library_.Record();
    const bool shown = config != nullptr && !config->HideQuickSave() && config->QuickSave();
    EnableQuickMenu(shown);
}

MainForm::MenuItem MainForm::CreateQuickMenu(int index) {
    auto item = std::make_shared<forms::ToolStripMenuItem>(QuickItemText(index));
    item->ShortcutKeyDisplayText(kNoSave);
    return item;
}

void MainForm::EnableQuickMenu(bool enable) {
    QuickSaveMenuItem->Visible(enable);
    QuickLoadMenuItem->Visible(enable);
}

forms::ToolStripMenuItem& MainForm::QuickItem(forms::ToolStripMenuItem& menu, int slot) {
    // The slot is not checked here, so callers must pass 0 to 9. The cast holds because
    // InitQuickMenu adds nothing but menu items.
    return static_cast<forms::ToolStripMenuItem&>(menu.DropDownItems()[static_cast<size_t>(slot)]);
}

void MainForm::SetQuickMenu(int index, const int64_t* time) {
    if (index < 0 || index >= kQuickSlots) return;
    // A null time marks the slot as empty: the placeholder returns and loading is disabled, while
    // saving into it stays possible.
    const std::string stamp = time != nullptr ? TimeStamp(*time) : kNoSave;
    QuickItem(*QuickSaveMenuItem, index).ShortcutKeyDisplayText(stamp);
    QuickItem(*QuickLoadMenuItem, index).ShortcutKeyDisplayText(stamp);
    QuickItem(*QuickLoadMenuItem, index).Enabled(time != nullptr);
}

int MainForm::QuickSlotOf(const forms::ToolStripMenuItem& menu, const forms::ToolStripItem& sender) const {
    const int slot = menu.DropDownItems().IndexOf(&sender);
    // Items beyond the tenth are not slots and give -1, which the click handlers ignore.
    return slot < kQuickSlots ? slot : -1;
}

void MainForm::QuickSaveMenuItem_Click(forms::ToolStripItem& sender) {
    const int slot = QuickSlotOf(*QuickSaveMenuItem, sender);
    if (slot < 0) return;
    Send(KAPLIB_UI_EVENT_MENU, KAPLIB_UI_MENU_QUICKSAVE, slot);
}

void MainForm::QuickLoadMenuItem_Click(forms::ToolStripItem& sender) {
    const int slot = QuickSlotOf(*QuickLoadMenuItem, sender);
    if (slot < 0) return;
    // An accepted load also ends a pause the user had set; a refused one leaves it alone.
    if (Request(KAPLIB_UI_EVENT_MENU, KAPLIB_UI_MENU_QUICKLOAD, slot)) DropPauseAndResume();
}
