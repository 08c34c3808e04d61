#pragma once

#include <memory>
#include <string>

namespace forms {

// What changed on a model object. A peer reads the new state from the model;
// every property a peer mirrors is stored by Component::Assign, which tells
// the peer only when the value really changed.
enum class Prop {
    Text,          // caption, title or the text of a box
    Visible,       // the object's own visibility
    Enabled,       // the object's own enabling
    Bounds,        // location or size in the parent's client coordinates; a form's client size
    Font,          // font family or size
    BackColor,     // background: system colour or transparency
    Children,      // child controls added, removed or reordered
    Items,         // the entries of a list, or the items of a strip or menu
    Columns,       // the column headers of a list: captions and widths
    Selection,     // the selected entry of a list (index, -1 for none)
    Checked,       // the check mark of a check box, radio button or menu item
    Value,         // the value of a range control
    Range,         // minimum, maximum, tick frequency and tick placement of a range control
    SelectedPage,  // the page a tab control shows
    Image,         // a picture, image list or image index
    ShortcutText,  // the shortcut text of a menu item
    Alignment,     // the side of a strip an item sits on, or the alignment of a text
    Padding,       // the room around an item
    DisplayStyle,  // whether an item shows its picture, its text or both
    Appearance,    // the look of a control: border style, flat style, grip, render mode; a form's input method and scrolling
    TopMost,       // a form stays above other windows
    BorderStyle,   // a form's frame, its boxes and its icon
    Interval,      // a timer's interval
    Focus,         // the control took the keyboard focus
    AccessibleName,   // the name a screen reader reads for the object
    AccessibleState,  // the states a screen reader reads beside the kind's own
    Repaint,       // a request to paint again; no property behind it
};

// The kind of a model object, by which the backend's factory makes its peer.
enum class Kind {
    Timer,
    Form,
    MenuStrip,
    ToolStrip,
    StatusStrip,
    TabControl,
    TabPage,
    GroupBox,
    Label,
    Button,
    CheckBox,
    OwnerDrawButton,
    RadioButton,
    ComboBox,
    TrackBar,
    Panel,
    TextBox,
    ListView,
    MenuItem,
    StripLabel,
    StatusLabel,
    StripComboBox,
    StripSeparator,
};

// What a screen reader reads of a control or strip item beyond its kind and
// caption: an armed push button is pressed, an indicator that is on is
// checked, a picture of an access in progress is busy.
struct AccessibleState {
    bool Pressed = false;
    bool Checked = false;
    bool Busy = false;
    bool operator==(const AccessibleState&) const = default;
};

// The toolkit side of a model object. The model is the source of truth: a
// peer mirrors it and reports the user's input back through the model's
// Perform... entry points.
class Peer {
public:
    virtual ~Peer() = default;
    virtual void Changed(Prop prop) = 0;
};

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    virtual forms::Kind Kind() const = 0;

    const std::string& Name() const { return name_; }
    void Name(std::string name) { name_ = std::move(name); }

    // The name a screen reader reads where the caption says too little or
    // there is none; empty: the toolkit's own (the caption, the title).
    const std::string& AccessibleName() const { return accessibleName_; }
    void AccessibleName(const std::string& name) { Assign(accessibleName_, name, Prop::AccessibleName); }
    AccessibleState AccessibleStates() const { return accessibleState_; }
    void AccessibleStates(AccessibleState state) { Assign(accessibleState_, state, Prop::AccessibleState); }

    Peer* GetPeer() const { return peer_.get(); }
    void SetPeer(std::unique_ptr<Peer> peer) { peer_ = std::move(peer); }

protected:
    void Notify(Prop prop) const {
        if (peer_) peer_->Changed(prop);
    }

    // The one setter rule: stores a changed value and tells the peer.
    template <class T>
    bool Assign(T& field, const T& value, Prop prop) {
        if (field == value) return false;
        field = value;
        Notify(prop);
        return true;
    }

private:
    std::string name_;
    std::string accessibleName_;
    AccessibleState accessibleState_;
    std::unique_ptr<Peer> peer_;
};

}  // namespace forms
