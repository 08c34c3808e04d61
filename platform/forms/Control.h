#pragma once

#include <string>

#include "Component.h"
#include "Drawing.h"
#include "Event.h"
#include "Keys.h"

namespace forms {

class Form;

// A control: text, visibility, enabling, focus and key events.
class Control : public Component {
public:
    const std::string& Text() const { return text_; }
    void Text(const std::string& text);

    bool Visible() const { return visible_; }
    void Visible(bool visible);

    bool Enabled() const { return enabled_; }
    void Enabled(bool enabled);

    SystemColor BackColor() const { return backColor_; }
    void BackColor(SystemColor color);

    // The form this control belongs to, for the focus; a form is its own.
    Form* FindForm() const { return form_; }
    void SetForm(Form* form) { form_ = form; }

    bool Focused() const;
    bool Focus();

    Event<KeyEventArgs&> KeyDown;
    Event<KeyEventArgs&> KeyUp;

    // User input: a key goes down or up while this control has the focus.
    void PerformKeyDown(KeyEventArgs& e) { KeyDown.Raise(e); }
    void PerformKeyUp(KeyEventArgs& e) { KeyUp.Raise(e); }

protected:
    virtual void OnVisibleChanged() {}

private:
    std::string text_;
    bool visible_ = true;
    bool enabled_ = true;
    SystemColor backColor_ = SystemColor::None;
    Form* form_ = nullptr;
};

}  // namespace forms
