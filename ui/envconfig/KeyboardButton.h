#pragma once

#include <string>

#include "OptionAssignButton.h"

// An assignment button of a controller's keyboard page: while armed, any
// key pressed on it is assigned, before the dialog would use it, so that
// Tab, the arrows, Escape and Enter are assigned like the rest.
class KeyboardButton : public OptionAssignButton {
public:
    KeyboardButton();

    // The caption for an assignment: named from the key code Opt1 alone;
    // "なし" for a code without a name, 0 (nothing assigned) included.
    // Numeric-pad keys carry the "&" marker ("&5", "&/").
    static std::string KeyName(int Opt1, int Opt2);

private:
    void PreviewKeyDownEvent(forms::PreviewKeyDownEventArgs& e);
};
