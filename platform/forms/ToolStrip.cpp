/*
 * Sets up a strip docked to the top at the backend's default height, and derives its component
 * kind from its strip kind.
 */
#include "ToolStrip.h"

#include "Backend.h"

namespace forms {

// A change in the item collection becomes an Items notification of the strip.
ToolStrip::ToolStrip(StripKind kind) : kind_(kind), items_([this] { Notify(Prop::Items); }) {
    Dock(DockStyle::Top);
    Height(Backend::Current().DefaultStripHeight(kind));
}

forms::Kind ToolStrip::Kind() const {
    switch (kind_) {
    case StripKind::Menu: return Kind::MenuStrip;
    case StripKind::Status: return Kind::StatusStrip;
    case StripKind::Tool: break;
    }
    return Kind::ToolStrip;
}

void ToolStrip::ImageList(const forms::ImageList* list) { Assign(imageList_, list, Prop::Image); }

}  // namespace forms
