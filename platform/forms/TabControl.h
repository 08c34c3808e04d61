#pragma once

#include "Control.h"

namespace forms {

// A page of a tab control; its caption is the tab's text.
class TabPage : public Control {
public:
    forms::Kind Kind() const override { return Kind::TabPage; }
};

// Tabs over pages: the pages are the children, in tab order; the selected
// one is shown over the display rectangle, the others are hidden. Pages can
// be removed and added back.
class TabControl : public Control {
public:
    forms::Kind Kind() const override { return Kind::TabControl; }
    bool Selectable() const override { return true; }

    // -1 while there is no page. Any change raises SelectedIndexChanged.
    int SelectedIndex() const { return selectedIndex_; }
    void SelectedIndex(int index);
    TabPage* SelectedTab() const;
    size_t TabCount() const { return Controls().Count(); }

    // The area of the pages: inside the border, under the row of tabs, as
    // the backend's toolkit draws them.
    Rectangle DisplayRectangle() const override;

    Event<> SelectedIndexChanged;

    // User input: the user picks the page at index.
    void PerformSelectTab(int index);

protected:
    void OnChildrenChanged() override;
    void OnChildDestroyed() override;
    void OnBoundsChanged() override { PlacePages(); }

private:
    void PlacePages();
    void ShowSelected();

    int selectedIndex_ = -1;
};

}  // namespace forms
