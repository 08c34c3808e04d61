#include "Control.h"

#include "Form.h"

namespace forms {

void Control::Text(const std::string& text) { Assign(text_, text, Prop::Text); }

void Control::Visible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    Notify(Prop::Visible);
    OnVisibleChanged();
}

void Control::Enabled(bool enabled) { Assign(enabled_, enabled, Prop::Enabled); }

void Control::BackColor(SystemColor color) {
    backColor_ = color;
    Notify(Prop::Style);
}

bool Control::Focused() const { return form_ != nullptr && form_->FocusedComponent() == this; }

// A hidden control takes the focus as well: a window may park the keyboard
// on a strip it does not show.
bool Control::Focus() {
    if (form_ == nullptr || !enabled_) return false;
    form_->FocusComponent(this);
    Notify(Prop::Focus);
    return true;
}

}  // namespace forms
