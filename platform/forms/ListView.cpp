/*
 * Keeps the rows and the selection of the list and notifies about changes. Row changes, including
 * those reported by the items themselves, pass through ItemsChanged, which holds them back during
 * an update.
 */
#include "ListView.h"

namespace forms {

void ListView::AddColumn(const ColumnHeader& column) {
    columns_.push_back(column);
    Notify(Prop::Columns);
}

ListViewItem& ListView::AddItem(const std::string& text) {
    items_.push_back(std::unique_ptr<ListViewItem>(new ListViewItem(*this, text)));
    ItemsChanged();
    return *items_.back();
}

void ListView::ClearItems() {
    // Deselects while the rows still exist, so the index never points past the end of the list.
    SelectedIndex(-1);
    if (items_.empty()) return;
    items_.clear();
    ItemsChanged();
}

void ListView::ItemsChanged() {
    if (updating_ > 0)
        changedWhileUpdating_ = true;
    else
        Notify(Prop::Items);
}

void ListView::EndUpdate() {
    // Updates nest: only the outermost EndUpdate notifies, and only if something changed. An
    // unmatched call does nothing.
    if (updating_ == 0 || --updating_ > 0 || !changedWhileUpdating_) return;
    changedWhileUpdating_ = false;
    Notify(Prop::Items);
}

void ListView::SelectedIndex(int index) {
    if (index < -1 || index >= static_cast<int>(items_.size())) return;
    Assign(selectedIndex_, index, Prop::Selection);
}

ListViewItem* ListView::SelectedItem() const {
    return selectedIndex_ < 0 ? nullptr : items_[static_cast<size_t>(selectedIndex_)].get();
}

void ListView::PerformSelect(int index) {
    if (EnabledInTree()) SelectedIndex(index);
}

void ListView::PerformDoubleClick(int index) {
    if (!EnabledInTree() || index < 0 || index >= static_cast<int>(items_.size())) return;
    SelectedIndex(index);
    DoubleClick.Raise();
}

}  // namespace forms
