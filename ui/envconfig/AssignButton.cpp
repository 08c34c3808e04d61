/*
 * Flips an armed flag on each click and draws the button from it. A click and Pull both change the
 * flag and then call Invalidate, as only a repaint makes the new state visible.
 */
#include "AssignButton.h"

AssignButton::AssignButton() {
    TabStop(false);
    MouseClick += [this](const forms::MouseEventArgs&) { MouseClickEvent(); };
    Paint += [this](forms::PaintEventArgs& e) { PaintEvent(e); };
}

void AssignButton::Pull() {
    _Pushed = false;
    Invalidate();
}

void AssignButton::MouseClickEvent() {
    _Pushed = !_Pushed;
    Invalidate();
}

void AssignButton::PaintEvent(forms::PaintEventArgs& e) const {
    const forms::Rectangle area{0, 0, Width(), Height()};
    e.Graphics.FillRectangle(ParentBackColor(), area);
    e.Graphics.DrawButton(area, _Pushed ? forms::PushButtonState::Pressed : forms::PushButtonState::Normal);
    e.Graphics.DrawText(Text(), Font(), forms::SystemColor::ControlText, area,
                        forms::TextFormatFlags::HorizontalCenter | forms::TextFormatFlags::VerticalCenter);
}

// Climbs the parents to the nearest one with a colour of its own, passing over None and
// Transparent, and settles for Control when there is none.
forms::SystemColor AssignButton::ParentBackColor() const {
    for (const forms::Control* control = Parent(); control != nullptr; control = control->Parent()) {
        const forms::SystemColor color = control->BackColor();
        if (color != forms::SystemColor::None && color != forms::SystemColor::Transparent) return color;
    }
    return forms::SystemColor::Control;
}
