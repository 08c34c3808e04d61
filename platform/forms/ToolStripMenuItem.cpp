#include "ToolStripMenuItem.h"

namespace forms {

ToolStripMenuItem::ToolStripMenuItem(const std::string& text)
    : dropDownItems_([this] { Notify(Prop::Items); }) {
    DisplayStyle(ToolStripItemDisplayStyle::Text);
    Text(text);
}

void ToolStripMenuItem::Checked(bool checked) {
    if (checked_ == checked) return;
    checked_ = checked;
    Notify(Prop::Checked);
}

void ToolStripMenuItem::ShortcutKeyDisplayText(const std::string& text) {
    if (shortcutText_ == text) return;
    shortcutText_ = text;
    Notify(Prop::ShortcutText);
}

}  // namespace forms
