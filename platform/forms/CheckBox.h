#pragma once

#include "Control.h"

namespace forms {

// A box the user checks and clears; a click toggles it.
class CheckBox : public Control {
public:
    forms::Kind Kind() const override { return Kind::CheckBox; }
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
