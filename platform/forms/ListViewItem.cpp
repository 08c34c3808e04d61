/*
 * Edits the cells of a row and reports each real change through the row to its list, which decides
 * when to notify.
 */
#include "ListViewItem.h"

#include "ListView.h"

namespace forms {

ListViewItem::ListViewItem(forms::ListView& list, const std::string& text) : list_(list) {
    // Added without Changed, since AddItem notifies once the row is in the list.
    subItems_.push_back(std::unique_ptr<ListViewSubItem>(new ListViewSubItem(*this, text)));
}

void ListViewItem::ListViewSubItem::Text(const std::string& text) {
    if (text_ == text) return;
    text_ = text;
    item_.Changed();
}

ListViewItem::ListViewSubItem& ListViewItem::AddSubItem(const std::string& text) {
    subItems_.push_back(std::unique_ptr<ListViewSubItem>(new ListViewSubItem(*this, text)));
    Changed();
    return *subItems_.back();
}

void ListViewItem::ImageIndex(int index) {
    if (imageIndex_ == index) return;
    imageIndex_ = index;
    Changed();
}

void ListViewItem::Changed() const { list_.ItemsChanged(); }

}  // namespace forms
