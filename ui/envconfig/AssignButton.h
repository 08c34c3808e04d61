#pragma once

#include <string>

#include "forms/Graphics.h"
#include "forms/OwnerDrawButton.h"

// What the ten-key, keyboard and joypad assignment buttons share: a click
// arms the button and a second one disarms it, Pull disarms it, and the
// button draws itself pushed in while armed, its caption with the "&"
// marker hidden and the character after it underlined. The buttons are
// left out of the tab order and armed by the mouse, unless the keyboard
// reaches them: then Tab stops on them like on any other control, and
// Space or Enter on a button that is not armed presses it as a click does.
class AssignButton : public forms::OwnerDrawButton {
public:
    // Armed: the next input becomes the assignment.
    bool Pushed() const { return _Pushed; }
    void Pull();
    // Before the button's window is made.
    void KeyboardReach(bool reach);

    // What the button stands for on its diagram ("PAD A", "↑", a digit):
    // a screen reader reads it before the assignment ("PAD A: Z").
    const std::string& LabelText() const { return labelText_; }
    void LabelText(const std::string& label);

protected:
    AssignButton();

private:
    void MouseClickEvent();
    void PreviewKeyDownEvent(const forms::PreviewKeyDownEventArgs& e);
    void KeyDownEvent(forms::KeyEventArgs& e);
    void PaintEvent(forms::PaintEventArgs& e) const;
    void SetPushed(bool pushed);
    void NameForScreenReader();
    // The background the button stands on.
    forms::SystemColor ParentBackColor() const;

    bool _Pushed = false;
    bool keyboardReach_ = false;
    // The key going through the button presses it: it was Space or Enter
    // and found the button not armed (an armed button takes it as input).
    bool keyPresses_ = false;
    std::string labelText_;
};
