/*
 * Extends the list of a strip's combo box and moves its selection. New entries are stored before
 * the Items notification goes out, and user picks share the range check of SelectedIndex.
 */
#include "ToolStripComboBox.h"

#include <iterator>

namespace forms {

void ToolStripComboBox::AddItem(const std::string& item) {
    items_.push_back(item);
    Notify(Prop::Items);
}

void ToolStripComboBox::AddItems(std::vector<std::string> items) {
    // An empty batch sends no notification.
    if (items.empty()) return;
    items_.insert(items_.end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
    Notify(Prop::Items);
}

void ToolStripComboBox::SelectedIndex(int index) {
    if (index < -1 || index >= static_cast<int>(items_.size())) return;
    if (Assign(selectedIndex_, index, Prop::Selection)) SelectedIndexChanged.Raise(*this);
}

void ToolStripComboBox::PerformSelect(int index) {
    if (Enabled()) SelectedIndex(index);
}

}  // namespace forms
