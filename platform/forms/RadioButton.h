#pragma once

#include "Control.h"

namespace forms {

// One choice of a group: turning it on turns off the other radio buttons of
// the same parent; a click turns it on.
class RadioButton : public Control {
public:
    forms::Kind Kind() const override { return Kind::RadioButton; }
    bool Selectable() const override { return true; }

    bool Checked() const { return checked_; }
    // Any change raises CheckedChanged.
    void Checked(bool checked);

    Event<> CheckedChanged;

protected:
    void OnClick() override;

private:
    bool checked_ = false;
};

}  // namespace forms
