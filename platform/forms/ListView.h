#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ColumnHeader.h"
#include "Control.h"
#include "ImageList.h"
#include "ListViewItem.h"

namespace forms {

enum class ColumnHeaderStyle { Clickable, Nonclickable };

// A list in details view: rows of cells under column headers, each row with
// an optional small picture in front. At most one row is selected. The list
// never sorts: rows stay in the order they were added.
class ListView : public Control {
public:
    forms::Kind Kind() const override { return Kind::ListView; }
    bool Selectable() const override { return true; }

    // A click anywhere on a row selects the whole row.
    bool FullRowSelect() const { return fullRowSelect_; }
    void FullRowSelect(bool full) { Assign(fullRowSelect_, full, Prop::Appearance); }
    bool GridLines() const { return gridLines_; }
    void GridLines(bool lines) { Assign(gridLines_, lines, Prop::Appearance); }
    ColumnHeaderStyle HeaderStyle() const { return headerStyle_; }
    void HeaderStyle(ColumnHeaderStyle style) { Assign(headerStyle_, style, Prop::Appearance); }
    // Whether the selection is hidden while the list has no focus.
    bool HideSelection() const { return hideSelection_; }
    void HideSelection(bool hide) { Assign(hideSelection_, hide, Prop::Appearance); }
    // The pictures of the rows; held elsewhere, and it must outlive the list.
    const ImageList* SmallImageList() const { return smallImages_; }
    void SmallImageList(const ImageList* images) { Assign(smallImages_, images, Prop::Image); }

    const std::vector<ColumnHeader>& Columns() const { return columns_; }
    void AddColumn(const ColumnHeader& column);

    size_t ItemCount() const { return items_.size(); }
    ListViewItem& Item(size_t index) const { return *items_.at(index); }
    // A new row at the end, with text as its first cell.
    ListViewItem& AddItem(const std::string& text);
    void ClearItems();
    // Changes to the rows between the two are shown once, at the end.
    void BeginUpdate() { ++updating_; }
    void EndUpdate();

    // -1 for none; an index outside the rows is ignored.
    int SelectedIndex() const { return selectedIndex_; }
    void SelectedIndex(int index);
    ListViewItem* SelectedItem() const;

    Event<> DoubleClick;

    // User input: the user selects a row (-1: clicks beside the rows); a
    // disabled list takes no input.
    void PerformSelect(int index);
    // User input: the user double-clicks a row, which selects it first.
    void PerformDoubleClick(int index);

private:
    friend class ListViewItem;
    void ItemsChanged();

    bool fullRowSelect_ = false;
    bool gridLines_ = false;
    ColumnHeaderStyle headerStyle_ = ColumnHeaderStyle::Clickable;
    bool hideSelection_ = true;
    const ImageList* smallImages_ = nullptr;
    std::vector<ColumnHeader> columns_;
    std::vector<std::unique_ptr<ListViewItem>> items_;
    int selectedIndex_ = -1;
    int updating_ = 0;
    bool changedWhileUpdating_ = false;
};

}  // namespace forms
