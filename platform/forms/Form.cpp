#include "Form.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>

#include "Backend.h"

namespace forms {
namespace {

int Saturate(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX)); }

// The controls of a tree in tab order: depth first, siblings by tab index and
// then by their place among the children.
void CollectTabOrder(const Control& parent, std::vector<Control*>& order) {
    // Sorting a copy leaves the parent's own child order untouched.
    std::vector<Control*> children(parent.Controls().begin(), parent.Controls().end());
    std::stable_sort(children.begin(), children.end(),
                     [](const Control* a, const Control* b) { return a->TabIndex() < b->TabIndex(); });
    for (Control* child : children) {
        order.push_back(child);
        CollectTabOrder(*child, order);
    }
}

bool CanSelect(const Control& control) {
    return control.Selectable() && control.TabStop() && control.VisibleInTree() && control.EnabledInTree();
}

}  // namespace

Form::Form() {
    isForm_ = true;
    Visible(false);
    ClientSize({300, 300});
    // Recorded here so that the initial 300 by 300 does not count as a change in OnBoundsChanged.
    lastClientSize_ = ClientSize();
}

Form::~Form() = default;

void Form::BorderStyle(FormBorderStyle style) {
    // The client size stays, the outer size follows.
    Assign(borderStyle_, style, Prop::BorderStyle);
}

void Form::DialogFrame(FormBorderStyle border) {
    BorderStyle(border);
    MinimizeBox(false);
    MaximizeBox(false);
    ShowIcon(false);
    StartPosition(FormStartPosition::CenterParent);
}

void Form::TopMost(bool topMost) { Assign(topMost_, topMost, Prop::TopMost); }

forms::Size Form::ContentSize() const {
    forms::Size extent;
    for (const Control* child : Controls()) {
        extent.Width = std::max(extent.Width, Saturate(int64_t{child->Bounds().X} + child->Width()));
        extent.Height = std::max(extent.Height, Saturate(int64_t{child->Bounds().Y} + child->Height()));
    }
    return extent;
}

forms::Size Form::OuterSize() const {
    const Padding frame = Backend::Current().FrameInsets(borderStyle_);
    return {Saturate(int64_t{Width()} + frame.Left + frame.Right),
            Saturate(int64_t{Height()} + frame.Top + frame.Bottom)};
}

void Form::OuterSize(forms::Size size) {
    // The inverse of the getter: with 3 pixels of frame left and right, an outer width of 306
    // gives a client width of 300.
    const Padding frame = Backend::Current().FrameInsets(borderStyle_);
    ClientSize({Saturate(int64_t{size.Width} - frame.Left - frame.Right),
                Saturate(int64_t{size.Height} - frame.Top - frame.Bottom)});
}

int32_t Form::DevicePixels(int coordinate) const {
    double ratio = Backend::Current().DevicePixelRatio(*this);
    // Written as a negation so that NaN also falls back to 1, along with zero and negative ratios.
    if (!(ratio > 0) || !std::isfinite(ratio)) ratio = 1;
    // Halves round up, also below zero: at ratio 1.5, 3 becomes 4.5 and then 5, while -3 becomes
    // -4.5 and then -4.
    const double device = std::floor(coordinate * ratio + 0.5);
    return static_cast<int32_t>(std::clamp(device, double(INT32_MIN), double(INT32_MAX)));
}

uintptr_t Form::Handle() {
    if (handle_ == 0) {
        Backend& backend = Backend::Current();
        backend.CreatePeers(*this);
        handle_ = backend.NativeHandle(*this);
    }
    return handle_;
}

void Form::DestroyHandle() {
    if (handle_ == 0) return;
    // Cleared first, so IsHandleCreated is already false while the peers go down; a later Handle
    // call creates new ones.
    handle_ = 0;
    Backend::Current().DestroyPeers(*this);
}

void Form::OnVisibleChanged() {
    if (Visible()) {
        // The peers made now have missed the change that made them.
        const bool created = !IsHandleCreated();
        Handle();
        PlaceAtFirstShow();
        if (created) Notify(Prop::Visible);
    }
    Control::OnVisibleChanged();
}

void Form::PlaceAtFirstShow() {
    // Later shows leave the form where it was last. CenterParent without an owner leaves the
    // location alone as well.
    if (shownOnce_) return;
    shownOnce_ = true;
    if (startPosition_ == FormStartPosition::CenterScreen) {
        const forms::Size display = Backend::Current().PrimaryDisplaySize();
        CenterOver({0, 0, display.Width, display.Height});
    } else if (startPosition_ == FormStartPosition::CenterParent && owner_ != nullptr) {
        const forms::Size outer = owner_->OuterSize();
        CenterOver({owner_->Location().X, owner_->Location().Y, outer.Width, outer.Height});
    }
}

void Form::CenterOver(Rectangle area) {
    const forms::Size outer = OuterSize();
    // A form larger than the area sticks out evenly on both sides: 300 wide over an area 200 wide
    // at X 100 lands at 50.
    Location({Saturate(area.X + (int64_t{area.Width} - outer.Width) / 2),
              Saturate(area.Y + (int64_t{area.Height} - outer.Height) / 2)});
}

void Form::OnBoundsChanged() {
    if (Location() != lastLocation_) {
        // Stored before raising, so a handler that moves the form again is compared with the new
        // location.
        lastLocation_ = Location();
        Move.Raise();
    }
    if (ClientSize() != lastClientSize_) {
        lastClientSize_ = ClientSize();
        ClientSizeChanged.Raise();
    }
}

void Form::Close() {
    FormClosingEventArgs e;
    FormClosing.Raise(e);
    if (e.Cancel) return;
    // Written to the field directly, because the setter would call Close again. A modal form
    // closed without a choice thus answers Cancel.
    if (modal_ && dialogResult_ == DialogResult::None) dialogResult_ = DialogResult::Cancel;
    Hide();
    FormClosed.Raise();
}

forms::DialogResult Form::ShowDialog(Form* owner) {
    if (modal_ || Visible()) return DialogResult::None;
    // Owner and modal state must be set before Show, which places the form over its owner and may
    // run handlers that set a result.
    owner_ = owner;
    modal_ = true;
    dialogResult_ = DialogResult::None;
    Show();
    Backend::Current().RunModal(*this);
    modal_ = false;
    return dialogResult_;
}

void Form::DialogResult(forms::DialogResult result) {
    dialogResult_ = result;
    if (modal_ && result != DialogResult::None && Visible()) Close();
}

void Form::ActiveControl(Control* control) {
    if (control == this) control = nullptr;
    active_ = control;
}

void Form::ControlLeft(const Control& control) {
    // Walks up from the focused control, so focus anywhere inside the departing subtree is dropped
    // too.
    for (const Control* c = active_; c != nullptr; c = c->Parent())
        if (c == &control) active_ = nullptr;
}

std::vector<Control*> Form::TabOrder() const {
    std::vector<Control*> order;
    CollectTabOrder(*this, order);
    return order;
}

bool Form::SelectNextControl(bool forward) {
    std::vector<Control*> order = TabOrder();
    if (!forward) std::reverse(order.begin(), order.end());
    auto current = std::find(order.begin(), order.end(), active_);
    const size_t count = order.size();
    const size_t start = current == order.end() ? count - 1 : static_cast<size_t>(current - order.begin());
    for (size_t step = 1; step <= count; ++step) {
        Control* next = order[(start + step) % count];
        if (CanSelect(*next)) return next->Focus();
    }
    return false;
}

bool Form::ProcessDialogKey(uint32_t keyData) {
    if ((keyData & Keys::KeyCodeMask) != Keys::Tab || (keyData & (Keys::Control | Keys::Alt)) != 0) return false;
    return SelectNextControl((keyData & Keys::Shift) == 0);
}

void Form::PerformActivated() {
    if (activeWindow_) return;
    activeWindow_ = true;
    Activated.Raise();
}

void Form::PerformDeactivate() {
    if (!activeWindow_) return;
    activeWindow_ = false;
    Deactivate.Raise();
}

}  // namespace forms
