#pragma once

#include <string>

#include "ToolStripItem.h"
#include "ToolStripItemCollection.h"

namespace forms {

// A menu item: a top-level entry of the menu bar, a submenu or a command.
class ToolStripMenuItem : public ToolStripItem {
public:
    explicit ToolStripMenuItem(const std::string& text = {});
    forms::Kind Kind() const override { return Kind::MenuItem; }

    bool Checked() const { return checked_; }
    void Checked(bool checked);

    // Shown where menu items show their shortcut keys, right-aligned.
    const std::string& ShortcutKeyDisplayText() const { return shortcutText_; }
    void ShortcutKeyDisplayText(const std::string& text);

    ToolStripItemCollection& DropDownItems() { return dropDownItems_; }
    const ToolStripItemCollection& DropDownItems() const { return dropDownItems_; }

private:
    bool checked_ = false;
    std::string shortcutText_;
    ToolStripItemCollection dropDownItems_;
};

}  // namespace forms
