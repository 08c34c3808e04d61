#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Component.h"
#include "Drawing.h"
#include "Event.h"
#include "Keys.h"

namespace forms {

class Control;
class Form;

enum class DockStyle { None, Top, Bottom, Fill };

// A font by family and size in points; an empty family is the desktop's
// dialog font.
struct Font {
    // The family of every window's own font.
    static constexpr const char* UiFamily = "MS UI Gothic";

    std::string Family;
    float Points = 9.0f;
    bool operator==(const Font&) const = default;
};

// The ordered children of a control. The collection links, it does not own:
// a control is owned by whoever made it (a member, or the control that
// adopted it), so a child can be removed and added back.
class ControlCollection {
public:
    explicit ControlCollection(Control& owner) : owner_(owner) {}

    void Add(Control& child);
    void Remove(Control& child);
    // A child that is being destroyed leaves: its parent raises no events
    // for it, since the rest of the window may be going as well.
    void Unlink(Control& child);
    bool Contains(const Control& child) const { return IndexOf(child) >= 0; }
    int IndexOf(const Control& child) const;
    size_t Count() const { return children_.size(); }
    Control& operator[](size_t index) const { return *children_[index]; }
    auto begin() const { return children_.begin(); }
    auto end() const { return children_.end(); }

private:
    friend class Control;
    Control& owner_;
    std::vector<Control*> children_;
};

// A control of a window: a node of the window's tree with its bounds in the
// parent's client coordinates, visibility and enabling of its own and as
// inherited, tab order, font and colour, docking, and the key and mouse
// events of the toolkit the behaviour is written against.
class Control : public Component {
public:
    Control();
    ~Control() override;

    // The tree
    Control* Parent() const { return parent_; }
    ControlCollection& Controls() { return controls_; }
    const ControlCollection& Controls() const { return controls_; }
    // The form at the root of the tree; a form is its own.
    Form* FindForm() const;
    // Keeps control alive as long as this one and returns it.
    template <class T>
    T& Adopt(std::unique_ptr<T> control) {
        T& adopted = *control;
        owned_.push_back(std::move(control));
        return adopted;
    }
    // Makes a control owned by this one and adds it as its last child.
    template <class T>
    T& AddNew(const std::string& name) {
        T& child = Adopt(std::make_unique<T>());
        child.Name(name);
        controls_.Add(child);
        return child;
    }
    // The descendant at a path of names separated by '/', or nothing.
    Control* Find(std::string_view path) const;

    const std::string& Text() const { return text_; }
    void Text(const std::string& text);

    // Bounds in the parent's client coordinates.
    Point Location() const { return {bounds_.X, bounds_.Y}; }
    void Location(Point location);
    forms::Size Size() const { return {bounds_.Width, bounds_.Height}; }
    void Size(forms::Size size);
    Rectangle Bounds() const { return bounds_; }
    void Bounds(Rectangle bounds);
    int Width() const { return bounds_.Width; }
    int Height() const { return bounds_.Height; }
    void Height(int height) { Size({bounds_.Width, height}); }
    // The area the children are laid out in, in this control's coordinates.
    virtual Rectangle DisplayRectangle() const { return {0, 0, bounds_.Width, bounds_.Height}; }

    DockStyle Dock() const { return dock_; }
    void Dock(DockStyle dock);

    // Visibility and enabling of the control itself, and as the tree makes
    // them: a control is seen only while it and all its parents are visible.
    bool Visible() const { return visible_; }
    void Visible(bool visible);
    bool Enabled() const { return enabled_; }
    void Enabled(bool enabled);
    bool VisibleInTree() const;
    bool EnabledInTree() const;
    void Show() { Visible(true); }
    void Hide() { Visible(false); }

    // Whether the control can take the focus from the tab key.
    virtual bool Selectable() const { return false; }
    int TabIndex() const { return tabIndex_; }
    void TabIndex(int index) { tabIndex_ = index; }
    bool TabStop() const { return tabStop_; }
    void TabStop(bool stop) { tabStop_ = stop; }

    // The control's font, or its parent's when it has none of its own.
    forms::Font Font() const;
    void Font(const forms::Font& font);
    bool HasOwnFont() const { return ownFont_; }
    SystemColor BackColor() const { return backColor_; }
    void BackColor(SystemColor color);

    bool Focused() const;
    // Takes the keyboard focus of the form; a disabled control cannot. A
    // hidden control can: a window may park the keyboard on a strip it does
    // not show.
    bool Focus();
    // Repaints the control.
    void Invalidate() const { Notify(Prop::Repaint); }

    Event<Control&> Click;
    Event<PreviewKeyDownEventArgs&> PreviewKeyDown;
    Event<KeyEventArgs&> KeyDown;
    Event<KeyEventArgs&> KeyUp;
    Event<KeyPressEventArgs&> KeyPress;
    Event<const MouseEventArgs&> MouseClick;
    Event<> VisibleChanged;
    Event<> TextChanged;

    // User input, while the control has the focus or under the pointer. A
    // key goes through preview (which may mark it an input key), command-key
    // processing, the form's dialog keys when it is no input key of the
    // control (Tab moves the focus), and KeyDown. A key used up before
    // KeyDown comes back handled.
    void PerformKeyDown(KeyEventArgs& e);
    void PerformKeyUp(KeyEventArgs& e) { KeyUp.Raise(e); }
    void PerformKeyPress(KeyPressEventArgs& e) { KeyPress.Raise(e); }
    void PerformClick();
    void PerformMouseClick(int x, int y, MouseButtons button = MouseButtons::Left);

    // Lays the docked children out in the display rectangle: the child
    // added last takes its edge first, hidden children take no room.
    void PerformLayout();

protected:
    // Keys the control consumes before KeyDown (a text box's commands);
    // true when the key is used up.
    virtual bool ProcessCmdKey(uint32_t keyData) { (void)keyData; return false; }
    // Keys the control always takes as input (arrows of a list, say).
    virtual bool IsInputKey(uint32_t keyData) const { (void)keyData; return false; }
    // What a click does besides raising Click (a check box toggles).
    virtual void OnClick() { Click.Raise(*this); }
    virtual void OnVisibleChanged();
    virtual void OnBoundsChanged() {}
    virtual void OnChildrenChanged() {}
    // A child was destroyed; nothing may be raised here.
    virtual void OnChildDestroyed() {}

    // Set by a form: the root of a tree, found without asking a control
    // that is being destroyed for its kind.
    bool isForm_ = false;

private:
    friend class ControlCollection;
    void SetParent(Control* parent);
    void LayoutParent() const;

    Control* parent_ = nullptr;
    ControlCollection controls_{*this};
    std::vector<std::unique_ptr<Control>> owned_;
    std::string text_;
    Rectangle bounds_;
    DockStyle dock_ = DockStyle::None;
    bool visible_ = true;
    bool enabled_ = true;
    int tabIndex_ = 0;
    bool tabStop_ = true;
    forms::Font font_;
    bool ownFont_ = false;
    SystemColor backColor_ = SystemColor::None;
    bool dying_ = false;
    bool layingOut_ = false;
};

}  // namespace forms
