#include "Form.h"

#include <algorithm>

#include "Backend.h"

namespace forms {

Form::Form() { SetForm(this); Visible(false); }

Form::~Form() = default;

void Form::BorderStyle(FormBorderStyle style) {
    if (borderStyle_ == style) return;
    borderStyle_ = style;  // the client size stays, the outer size follows
    Notify(Prop::BorderStyle);
}

void Form::TopMost(bool topMost) { Assign(topMost_, topMost, Prop::TopMost); }

void Form::Location(Point location) {
    if (location_ == location) return;
    location_ = location;
    Notify(Prop::Bounds);
    Move.Raise();
}

void Form::ClientSize(Size size) {
    size.Width = std::max(size.Width, 0);
    size.Height = std::max(size.Height, 0);
    if (clientSize_ == size) return;
    clientSize_ = size;
    Notify(Prop::Bounds);
    ClientSizeChanged.Raise();
}

Size Form::OuterSize() const {
    Padding frame = Backend::Current().FrameInsets(borderStyle_);
    return {clientSize_.Width + frame.Left + frame.Right, clientSize_.Height + frame.Top + frame.Bottom};
}

void Form::OuterSize(Size size) {
    Padding frame = Backend::Current().FrameInsets(borderStyle_);
    ClientSize({size.Width - frame.Left - frame.Right, size.Height - frame.Top - frame.Bottom});
}

uintptr_t Form::Handle() {
    if (handle_ == 0) handle_ = Backend::Current().CreateHandle(*this);
    return handle_;
}

void Form::Show() { Visible(true); }

void Form::Hide() { Visible(false); }

void Form::OnVisibleChanged() {
    if (Visible()) {
        Handle();
        if (!shownOnce_ && startPosition_ == FormStartPosition::CenterScreen) {
            Size display = Backend::Current().PrimaryDisplaySize();
            Size outer = OuterSize();
            Location({(display.Width - outer.Width) / 2, (display.Height - outer.Height) / 2});
        }
        shownOnce_ = true;
    }
    if (IsHandleCreated()) Backend::Current().VisibleChanged(*this);
}

void Form::Close() {
    FormClosingEventArgs e;
    FormClosing.Raise(e);
    if (e.Cancel) return;
    Hide();
    FormClosed.Raise();
}

void Form::AddControl(Control& control) {
    control.SetForm(this);
    controls_.push_back(&control);
    Notify(Prop::Items);
}

void Form::FocusComponent(const Component* component) { focused_ = component; }

void Form::PerformActivated() {
    if (active_) return;
    active_ = true;
    Activated.Raise();
}

void Form::PerformDeactivate() {
    if (!active_) return;
    active_ = false;
    Deactivate.Raise();
}

}  // namespace forms
