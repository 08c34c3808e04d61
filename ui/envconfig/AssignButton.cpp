#include "AssignButton.h"

#include "forms/Keys.h"

namespace {

// An assignment as a screen reader reads it: the numeric-pad marker "&",
// which the button draws as an underline, reads as the keypad's "Num".
std::string SpokenAssignment(const std::string& caption) {
    return caption.starts_with('&') ? "Num " + caption.substr(1) : caption;
}

}  // namespace

AssignButton::AssignButton() {
    TabStop(false);
    MouseClick += [this](const forms::MouseEventArgs&) { MouseClickEvent(); };
    PreviewKeyDown += [this](const forms::PreviewKeyDownEventArgs& e) { PreviewKeyDownEvent(e); };
    KeyDown += [this](forms::KeyEventArgs& e) { KeyDownEvent(e); };
    Paint += [this](forms::PaintEventArgs& e) { PaintEvent(e); };
    TextChanged += [this] { NameForScreenReader(); };
}

void AssignButton::Pull() { SetPushed(false); }

void AssignButton::KeyboardReach(bool reach) {
    keyboardReach_ = reach;
    TabStop(reach);
}

void AssignButton::LabelText(const std::string& label) {
    labelText_ = label;
    NameForScreenReader();
}

void AssignButton::MouseClickEvent() { SetPushed(!_Pushed); }

// Runs before the button's kind captures the key, so that the key that
// arms the button is not also its assignment.
void AssignButton::PreviewKeyDownEvent(const forms::PreviewKeyDownEventArgs& e) {
    const uint32_t key = e.KeyData();
    keyPresses_ = keyboardReach_ && !_Pushed && (key == forms::Keys::Space || key == forms::Keys::Return);
}

void AssignButton::KeyDownEvent(forms::KeyEventArgs& e) {
    if (!keyPresses_) return;
    keyPresses_ = false;
    e.Handled = true;
    // The dialog's click handler disarms the other buttons of the kind.
    PerformMouseClick(Width() / 2, Height() / 2);
}

void AssignButton::SetPushed(bool pushed) {
    _Pushed = pushed;
    forms::AccessibleState state = AccessibleStates();
    state.Pressed = pushed;
    AccessibleStates(state);
    Invalidate();
}

void AssignButton::NameForScreenReader() {
    const std::string assignment = SpokenAssignment(Text());
    if (labelText_.empty())
        AccessibleName(assignment);
    else
        AccessibleName(assignment.empty() ? labelText_ : labelText_ + ": " + assignment);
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
