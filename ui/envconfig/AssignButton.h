#pragma once

#include "forms/Graphics.h"
#include "forms/OwnerDrawButton.h"

// What the ten-key, keyboard and joypad assignment buttons share: a click
// arms the button and a second one disarms it, Pull disarms it, and the
// button draws itself pushed in while armed, its caption with the "&"
// marker hidden and the character after it underlined. The dialog leaves
// these buttons out of the tab order.
class AssignButton : public forms::OwnerDrawButton {
public:
    // Armed: the next input becomes the assignment.
    bool Pushed() const { return _Pushed; }
    void Pull();

protected:
    AssignButton();

private:
    void MouseClickEvent();
    void PaintEvent(forms::PaintEventArgs& e) const;
    // The background the button stands on.
    forms::SystemColor ParentBackColor() const;

    bool _Pushed = false;
};
