#pragma once

#include "Control.h"

namespace forms {

// A button with a mark: a check box or a radio button.
class CheckButtonBase : public Control {
public:
    bool Selectable() const override { return true; }

    bool Checked() const { return checked_; }
    // Any change raises CheckedChanged.
    void Checked(bool checked);

    Event<> CheckedChanged;

protected:
    // The mark changed, before CheckedChanged is raised.
    virtual void OnCheckedChanged() {}

private:
    bool checked_ = false;
};

}  // namespace forms
