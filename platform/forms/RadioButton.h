#pragma once

#include "CheckButtonBase.h"

namespace forms {

// One choice of a group: turning it on turns off the other radio buttons of
// the same parent; a click turns it on.
class RadioButton : public CheckButtonBase {
public:
    forms::Kind Kind() const override { return Kind::RadioButton; }

protected:
    void OnClick() override;
    void OnCheckedChanged() override;
};

}  // namespace forms
