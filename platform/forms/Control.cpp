/*
 * Keeps the control tree and passes its changes on. A child's parent_ and its entry in the
 * parent's children_ change together, and a subtree gains or loses its peers as it joins or leaves
 * a form with a native window. Setters such as Bounds store through Assign, which tells the peer,
 * and only then run hooks, layout and events. Visibility, enabling and font are worked out by
 * walking up the parents on each call, so nothing inherited has to be refreshed when a parent
 * changes.
 */
#include "Control.h"

#include <algorithm>

#include "Backend.h"
#include "Form.h"

namespace forms {

void ControlCollection::Add(Control& child) {
    // Adding a child again to the same parent does nothing, so its place in the order stays.
    if (&child == &owner_ || Contains(child)) return;
    // A child has one parent at a time. Between the two parents it belongs to no form, so a move
    // within one window also destroys its peers and makes new ones.
    if (child.parent_ != nullptr) child.parent_->controls_.Remove(child);
    children_.push_back(&child);
    // The list already holds the child when this call has its peers made.
    child.SetParent(&owner_);
    owner_.OnChildrenChanged();
    owner_.Notify(Prop::Children);
    owner_.PerformLayout();
}

void ControlCollection::Remove(Control& child) {
    auto it = std::find(children_.begin(), children_.end(), &child);
    if (it == children_.end()) return;
    children_.erase(it);
    child.SetParent(nullptr);
    // During the owner's destruction neither the virtual hook, the peer nor the layout may run.
    if (owner_.dying_) return;
    owner_.OnChildrenChanged();
    owner_.Notify(Prop::Children);
    owner_.PerformLayout();
}

void ControlCollection::Unlink(Control& child) {
    auto it = std::find(children_.begin(), children_.end(), &child);
    if (it == children_.end()) return;
    children_.erase(it);
    child.SetParent(nullptr);
    // No layout follows either: docked siblings keep their bounds until the parent is next laid
    // out.
    if (owner_.dying_) return;
    owner_.OnChildDestroyed();
    owner_.Notify(Prop::Children);
}

int ControlCollection::IndexOf(const Control& child) const {
    auto it = std::find(children_.begin(), children_.end(), &child);
    return it == children_.end() ? -1 : static_cast<int>(it - children_.begin());
}

Control::Control() = default;

Control::~Control() {
    dying_ = true;
    // Children outlive their links: unlink them before the owned ones go.
    while (controls_.Count() > 0) controls_.Remove(controls_[controls_.Count() - 1]);
    // Children unlinked above have a null parent_ by now, so their destructors do not reach back
    // into controls_.
    owned_.clear();
    if (parent_ != nullptr) parent_->controls_.Unlink(*this);
}

void Control::SetParent(Control* parent) {
    // The form is found by walking parent_, so it has to be looked up both before and after the
    // link changes. A move that stays under the same form, or under none, ends at the comparison.
    Form* before = FindForm();
    parent_ = parent;
    Form* after = FindForm();
    if (before == after) return;
    if (before != nullptr) before->ControlLeft(*this);
    // A control being destroyed still reports leaving to its form, but the backend is not asked to
    // handle its peers.
    if (dying_) return;
    // The peers of a tree exist while its form has a native window.
    Backend& backend = Backend::Current();
    if (before != nullptr && before->IsHandleCreated()) backend.DestroyPeers(*this);
    if (after != nullptr && after->IsHandleCreated()) backend.CreatePeers(*this);
}

Form* Control::FindForm() const {
    const Control* control = this;
    while (control->parent_ != nullptr) control = control->parent_;
    // A form that is being destroyed is no longer one.
    return control->isForm_ && !control->dying_ ? static_cast<Form*>(const_cast<Control*>(control)) : nullptr;
}

Control* Control::Find(std::string_view path) const {
    const Control* control = this;
    while (!path.empty()) {
        // Without a slash, find gives npos and substr takes the whole rest: "a/b" yields "a", then
        // "b". An empty path returns this control itself.
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Control* next = nullptr;
        // The loop does not stop at a match, so among siblings of the same name the last one wins.
        for (Control* child : control->controls_)
            if (child->Name() == name) next = child;
        if (next == nullptr) return nullptr;
        control = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Control*>(control);
}

void Control::Text(const std::string& text) {
    if (Assign(text_, text, Prop::Text)) TextChanged.Raise();
}

void Control::Location(Point location) { Bounds({location.X, location.Y, bounds_.Width, bounds_.Height}); }

void Control::Size(forms::Size size) { Bounds({bounds_.X, bounds_.Y, size.Width, size.Height}); }

void Control::Bounds(Rectangle bounds) {
    // Negative sizes become 0 before the comparison: a width of -5 on a control already 0 wide
    // changes nothing.
    bounds.Width = std::max(bounds.Width, 0);
    bounds.Height = std::max(bounds.Height, 0);
    // Must be worked out before Assign overwrites bounds_. A mere move lays out neither the
    // children nor the parent.
    const bool resized = bounds.Width != bounds_.Width || bounds.Height != bounds_.Height;
    if (!Assign(bounds_, bounds, Prop::Bounds)) return;
    OnBoundsChanged();
    if (resized) {
        PerformLayout();
        // When the parent's own layout set these bounds, its layingOut_ flag makes this call
        // return at once.
        if (dock_ != DockStyle::None) LayoutParent();
    }
}

void Control::Dock(DockStyle dock) {
    if (dock_ == dock) return;
    // Docking has no Prop of its own; the peer learns of it through the bounds that the layout
    // sets.
    dock_ = dock;
    LayoutParent();
}

void Control::Visible(bool visible) {
    if (!Assign(visible_, visible, Prop::Visible)) return;
    OnVisibleChanged();
}

void Control::OnVisibleChanged() {
    // Siblings take up or give back the room before the VisibleChanged handlers run.
    if (dock_ != DockStyle::None) LayoutParent();
    VisibleChanged.Raise();
}

void Control::Enabled(bool enabled) { Assign(enabled_, enabled, Prop::Enabled); }

bool Control::VisibleInTree() const {
    for (const Control* control = this; control != nullptr; control = control->parent_)
        if (!control->visible_) return false;
    return true;
}

bool Control::EnabledInTree() const {
    for (const Control* control = this; control != nullptr; control = control->parent_)
        if (!control->enabled_) return false;
    return true;
}

forms::Font Control::Font() const {
    for (const Control* control = this; control != nullptr; control = control->parent_)
        if (control->ownFont_) return control->font_;
    // No control up to the root has its own font: the default is an empty family at 9 points.
    return {};
}

void Control::Font(const forms::Font& font) {
    ownFont_ = true;
    Assign(font_, font, Prop::Font);
}

void Control::BackColor(SystemColor color) { Assign(backColor_, color, Prop::BackColor); }

bool Control::Focused() const {
    const Form* form = FindForm();
    return form != nullptr && form->ActiveControl() == this;
}

bool Control::Focus() {
    Form* form = FindForm();
    if (form == nullptr || !EnabledInTree()) return false;
    // The form is updated first, so that Focused() already holds when the peer hears of it. Notify
    // is called directly, not through Assign, so the peer is told even if this control was active
    // before.
    form->ActiveControl(this);
    Notify(Prop::Focus);
    return true;
}

void Control::PerformKeyDown(KeyEventArgs& e) {
    PreviewKeyDownEventArgs preview(e.KeyData());
    PreviewKeyDown.Raise(preview);
    // A key used up before KeyDown comes back handled, so that the toolkit
    // does nothing more with it. A dialog key that moved the focus never
    // reaches KeyDown: a box that records keys must not take the Tab that
    // leaves it.
    const bool inputKey = preview.IsInputKey || IsInputKey(e.KeyData());
    Form* form = FindForm();
    // Command keys are tried first, even for input keys. Dialog keys need a form, so in a tree
    // without one an unused key goes straight to KeyDown.
    if (ProcessCmdKey(e.KeyData()) || (!inputKey && form != nullptr && form->ProcessDialogKey(e.KeyData()))) {
        e.Handled = true;
        return;
    }
    KeyDown.Raise(e);
}

void Control::PerformClick() {
    if (EnabledInTree()) OnClick();
}

void Control::PerformMouseClick(int x, int y, MouseButtons button) {
    if (!EnabledInTree()) return;
    MouseClick.Raise({button, x, y});
}

void Control::PerformLayout() {
    // A docked child that changes size lays its parent out again: once is
    // enough while a layout is running.
    if (dying_ || layingOut_) return;
    layingOut_ = true;
    Rectangle area = DisplayRectangle();
    int top = area.Y;
    int bottom = area.Y + area.Height;
    // Runs from the last child added to the first. In an area 100 high at 0, with children added
    // as Fill, Bottom (20) and Top (30), Top gets 0 to 30, Bottom 80 to 100, and Fill the 50
    // between. Fill moves neither edge, so a child docked to an edge but added before it is placed
    // over its area.
    for (auto it = controls_.children_.rbegin(); it != controls_.children_.rend(); ++it) {
        Control& child = **it;
        if (child.dock_ == DockStyle::None || !child.visible_) continue;
        const int height = child.bounds_.Height;
        switch (child.dock_) {
        case DockStyle::Top:
            child.Bounds({area.X, top, area.Width, height});
            top += height;
            break;
        case DockStyle::Bottom:
            bottom -= height;
            child.Bounds({area.X, bottom, area.Width, height});
            break;
        // Once the edge children need more than the area has, top passes bottom; the height then
        // stops at 0.
        case DockStyle::Fill: child.Bounds({area.X, top, area.Width, std::max(bottom - top, 0)}); break;
        case DockStyle::None: break;
        }
    }
    layingOut_ = false;
}

void Control::LayoutParent() const {
    if (parent_ != nullptr) parent_->PerformLayout();
}

}  // namespace forms
