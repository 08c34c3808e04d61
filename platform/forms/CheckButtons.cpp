/*
 * Toggles a check box and checks a radio button on click, before Click handling continues in
 * Control.
 */
#include "CheckBox.h"
#include "RadioButton.h"

namespace forms {

void CheckButtonBase::Checked(bool checked) {
    if (!Assign(checked_, checked, Prop::Checked)) return;
    OnCheckedChanged();
    CheckedChanged.Raise();
}

void CheckBox::OnClick() {
    Checked(!Checked());
    Control::OnClick();
}

void RadioButton::OnClick() {
    Checked(true);
    Control::OnClick();
}

void RadioButton::OnCheckedChanged() {
    // Clearing a sibling calls this again on it, unchecked, and the return here ends the
    // recursion.
    if (!Checked() || Parent() == nullptr) return;
    for (Control* sibling : Parent()->Controls())
        if (sibling != this && sibling->Kind() == forms::Kind::RadioButton)
            static_cast<RadioButton*>(sibling)->Checked(false);
}

}  // namespace forms
