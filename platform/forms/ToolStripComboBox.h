#pragma once

#include <string>
#include <vector>

#include "Keys.h"
#include "ComboBox.h"
#include "ToolStripItem.h"

namespace forms {

enum class FlatStyle { Standard, Flat };

// A drop-down list hosted in a tool strip.
class ToolStripComboBox : public ToolStripItem {
public:
    forms::Kind Kind() const override { return Kind::StripComboBox; }
    // Entries are only ever appended: a peer takes in what follows the
    // entries it has.
    const std::vector<std::string>& Items() const { return items_; }
    void AddItem(const std::string& item);
    // Appends them all with one notification.
    void AddItems(std::vector<std::string> items);

    // -1 for no selection. Any change, by code or by the user, raises
    // SelectedIndexChanged; an index outside the list is ignored.
    int SelectedIndex() const { return selectedIndex_; }
    void SelectedIndex(int index);

    ComboBoxStyle DropDownStyle() const { return dropDownStyle_; }
    void DropDownStyle(ComboBoxStyle style) { Assign(dropDownStyle_, style, Prop::Appearance); }
    forms::FlatStyle FlatStyle() const { return flatStyle_; }
    void FlatStyle(forms::FlatStyle style) { Assign(flatStyle_, style, Prop::Appearance); }
    int Width() const { return width_; }
    void Width(int width) { Assign(width_, width, Prop::Appearance); }
    int DropDownHeight() const { return dropDownHeight_; }
    void DropDownHeight(int height) { Assign(dropDownHeight_, height, Prop::Appearance); }
    int MaxDropDownItems() const { return maxDropDownItems_; }
    void MaxDropDownItems(int count) { Assign(maxDropDownItems_, count, Prop::Appearance); }
    bool IntegralHeight() const { return integralHeight_; }
    void IntegralHeight(bool integral) { Assign(integralHeight_, integral, Prop::Appearance); }

    Event<ToolStripComboBox&> SelectedIndexChanged;
    Event<KeyEventArgs&> KeyDown;
    Event<KeyEventArgs&> KeyUp;

    // User input: the user picks entry index from the list; a disabled list
    // takes no input.
    void PerformSelect(int index);
    void PerformKeyDown(KeyEventArgs& e) { KeyDown.Raise(e); }
    void PerformKeyUp(KeyEventArgs& e) { KeyUp.Raise(e); }

private:
    std::vector<std::string> items_;
    int selectedIndex_ = -1;
    ComboBoxStyle dropDownStyle_ = ComboBoxStyle::DropDown;
    forms::FlatStyle flatStyle_ = forms::FlatStyle::Standard;
    int width_ = 75;
    int dropDownHeight_ = 106;
    int maxDropDownItems_ = 8;
    bool integralHeight_ = true;
};

}  // namespace forms
