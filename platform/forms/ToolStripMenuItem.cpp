/*
 * Builds a menu item that shows only its text and reports changes of its drop-down items as its
 * own Items notification.
 */
#include "ToolStripMenuItem.h"

namespace forms {

ToolStripMenuItem::ToolStripMenuItem(const std::string& text)
    : dropDownItems_([this] { Notify(Prop::Items); }) {
    DisplayStyle(ToolStripItemDisplayStyle::Text);
    Text(text);
}

void ToolStripMenuItem::Checked(bool checked) { Assign(checked_, checked, Prop::Checked); }

void ToolStripMenuItem::ShortcutKeyDisplayText(const std::string& text) { Assign(shortcutText_, text, Prop::ShortcutText); }

}  // namespace forms
