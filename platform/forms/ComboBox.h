#pragma once

#include <string>
#include <vector>

#include "Control.h"

namespace forms {

enum class ComboBoxStyle { DropDown, DropDownList };

// A drop-down list of texts. As a drop-down list it takes no free text.
class ComboBox : public Control {
public:
    forms::Kind Kind() const override { return Kind::ComboBox; }
    bool Selectable() const override { return true; }

    ComboBoxStyle DropDownStyle() const { return style_; }
    void DropDownStyle(ComboBoxStyle style) { Assign(style_, style, Prop::Appearance); }

    const std::vector<std::string>& Items() const { return items_; }
    void AddItem(const std::string& item);
    void ClearItems();

    // -1 for no selection; an index outside the list is ignored. Any change,
    // by code or by the user, raises SelectedIndexChanged.
    int SelectedIndex() const { return selectedIndex_; }
    void SelectedIndex(int index);
    // The selected entry's text, empty without a selection.
    std::string SelectedText() const;

    Event<> SelectedIndexChanged;

    // User input: the user picks an entry; a disabled list takes no input.
    void PerformSelect(int index);

private:
    ComboBoxStyle style_ = ComboBoxStyle::DropDown;
    std::vector<std::string> items_;
    int selectedIndex_ = -1;
};

}  // namespace forms
