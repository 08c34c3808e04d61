#include "CheckBox.h"
#include "RadioButton.h"

namespace forms {

void CheckBox::Checked(bool checked) {
    if (Assign(checked_, checked, Prop::Checked)) CheckedChanged.Raise();
}

void CheckBox::OnClick() {
    Checked(!checked_);
    Control::OnClick();
}

void RadioButton::Checked(bool checked) {
    if (!Assign(checked_, checked, Prop::Checked)) return;
    if (checked && Parent() != nullptr) {
        for (Control* sibling : Parent()->Controls())
            if (sibling != this && sibling->Kind() == forms::Kind::RadioButton)
                static_cast<RadioButton*>(sibling)->Checked(false);
    }
    CheckedChanged.Raise();
}

void RadioButton::OnClick() {
    Checked(true);
    Control::OnClick();
}

}  // namespace forms
