/*
 * Keeps one page of the tab control selected and visible. Selection by code, by the user and after
 * a change of children goes through SelectedIndex, which stores the index, switches the pages'
 * visibility and then raises the event. The destruction of a child only corrects the index.
 */
#include "TabControl.h"

#include <algorithm>

#include "Backend.h"

namespace forms {

void TabControl::SelectedIndex(int index) {
    if (index < -1 || index >= static_cast<int>(TabCount())) return;
    // -1 is refused while there are pages, so a filled control can't be left without a selection.
    if (index == -1 && TabCount() > 0) return;
    if (!Assign(selectedIndex_, index, Prop::SelectedPage)) return;
    ShowSelected();
    SelectedIndexChanged.Raise();
}

TabPage* TabControl::SelectedTab() const {
    if (selectedIndex_ < 0) return nullptr;
    return static_cast<TabPage*>(&Controls()[static_cast<size_t>(selectedIndex_)]);
}

Rectangle TabControl::DisplayRectangle() const {
    const Padding insets = Backend::Current().TabPageInsets(Font());
    // Insets larger than the control give a zero size, not a negative one.
    return {insets.Left, insets.Top, std::max(Width() - insets.Left - insets.Right, 0),
            std::max(Height() - insets.Top - insets.Bottom, 0)};
}

void TabControl::PerformSelectTab(int index) {
    if (EnabledInTree()) SelectedIndex(index);
}

void TabControl::OnChildrenChanged() {
    PlacePages();
    // A removed page passes the selection to the page that took its place;
    // the first page added is selected.
    const int count = static_cast<int>(TabCount());
    // With the last of three pages selected, removing it gives clamp(2, 0, 1) = 1; from -1, the
    // first page added gives 0.
    const int wanted = count == 0 ? -1 : std::clamp(selectedIndex_, 0, count - 1);
    SelectedIndex(wanted);
    // Needed because SelectedIndex returns early when the index stays the same, though another
    // page may now stand there.
    ShowSelected();
}

void TabControl::OnChildDestroyed() {
    // The selection stays inside the pages, without an event.
    const int count = static_cast<int>(TabCount());
    Assign(selectedIndex_, count == 0 ? -1 : std::clamp(selectedIndex_, 0, count - 1), Prop::SelectedPage);
}

void TabControl::PlacePages() {
    for (Control* page : Controls()) page->Bounds(DisplayRectangle());
}

void TabControl::ShowSelected() {
    for (size_t i = 0; i < TabCount(); ++i) Controls()[i].Visible(static_cast<int>(i) == selectedIndex_);
}

}  // namespace forms
