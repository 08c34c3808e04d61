#pragma once

#include "CheckButtonBase.h"

namespace forms {

// A box the user checks and clears; a click toggles it.
class CheckBox : public CheckButtonBase {
public:
    forms::Kind Kind() const override { return Kind::CheckBox; }

protected:
    void OnClick() override;
};

}  // namespace forms
