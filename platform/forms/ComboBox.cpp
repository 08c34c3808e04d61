/*
 * Holds a drop-down list's entries and selection; SelectedIndex lets in only -1 or a valid index,
 * so SelectedText reads items_ unchecked.
 */
#include "ComboBox.h"

namespace forms {

void ComboBox::AddItem(const std::string& item) {
    items_.push_back(item);
    Notify(Prop::Items);
}

void ComboBox::ClearItems() {
    // Deselects while the entries still exist, so that no index is left pointing into an emptied
    // list.
    SelectedIndex(-1);
    if (items_.empty()) return;
    items_.clear();
    Notify(Prop::Items);
}

void ComboBox::SelectedIndex(int index) {
    if (index < -1 || index >= static_cast<int>(items_.size())) return;
    if (Assign(selectedIndex_, index, Prop::Selection)) SelectedIndexChanged.Raise();
}

std::string ComboBox::SelectedText() const {
    return selectedIndex_ < 0 ? std::string() : items_[static_cast<size_t>(selectedIndex_)];
}

void ComboBox::PerformSelect(int index) {
    if (EnabledInTree()) SelectedIndex(index);
}

}  // namespace forms
