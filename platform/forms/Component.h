#pragma once

#include <memory>
#include <string>

namespace forms {

// What changed on a model object; a peer reads the new state from the model.
enum class Prop {
    Text,
    Visible,
    Enabled,
    Checked,
    ShortcutText,
    Items,       // children added, removed or reordered
    Selection,
    Image,
    Bounds,      // location, client size or outer size
    TopMost,
    BorderStyle,
    Focus,
    Height,
    Style,       // any other appearance setting
    Repaint,
};

class Component;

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

    const std::string& Name() const { return name_; }
    void Name(std::string name) { name_ = std::move(name); }

    Peer* GetPeer() const { return peer_.get(); }
    void SetPeer(std::unique_ptr<Peer> peer) { peer_ = std::move(peer); }

protected:
    void Notify(Prop prop) const {
        if (peer_) peer_->Changed(prop);
    }

    // The setter of a property: stores a changed value and tells the peer.
    template <class T>
    bool Assign(T& field, const T& value, Prop prop) {
        if (field == value) return false;
        field = value;
        Notify(prop);
        return true;
    }

private:
    std::string name_;
    std::unique_ptr<Peer> peer_;
};

}  // namespace forms
