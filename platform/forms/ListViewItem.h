#pragma once

#include <memory>
#include <string>
#include <vector>

namespace forms {

class ListView;

// A row of a list view: the item's own text is its first cell, the
// sub-items are the cells after it. A row belongs to its list view, which
// shows every change of it.
class ListViewItem {
public:
    // One cell of a row. A cell stays in place for as long as its row, so a
    // dialog may hold it and write into it.
    class ListViewSubItem {
    public:
        ListViewSubItem(const ListViewSubItem&) = delete;
        ListViewSubItem& operator=(const ListViewSubItem&) = delete;

        const std::string& Text() const { return text_; }
        void Text(const std::string& text);

    private:
        friend class ListViewItem;
        ListViewSubItem(ListViewItem& item, const std::string& text) : item_(item), text_(text) {}

        ListViewItem& item_;
        std::string text_;
    };

    ListViewItem(const ListViewItem&) = delete;
    ListViewItem& operator=(const ListViewItem&) = delete;

    const std::string& Text() const { return SubItem(0).Text(); }
    void Text(const std::string& text) { SubItem(0).Text(text); }

    // The cells, the item's own text at index 0.
    size_t SubItemCount() const { return subItems_.size(); }
    ListViewSubItem& SubItem(size_t index) { return *subItems_.at(index); }
    const ListViewSubItem& SubItem(size_t index) const { return *subItems_.at(index); }
    ListViewSubItem& AddSubItem(const std::string& text);

    // The picture of the list's small image list in front of the text, -1
    // for none.
    int ImageIndex() const { return imageIndex_; }
    void ImageIndex(int index);

    forms::ListView& ListView() const { return list_; }

private:
    friend class forms::ListView;
    ListViewItem(forms::ListView& list, const std::string& text);
    void Changed() const;

    forms::ListView& list_;
    std::vector<std::unique_ptr<ListViewSubItem>> subItems_;
    int imageIndex_ = -1;
};

}  // namespace forms
