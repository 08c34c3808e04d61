#include "ToolStripItem.h"

namespace forms {

void ToolStripItem::Text(const std::string& text) { Assign(text_, text, Prop::Text); }

void ToolStripItem::Visible(bool visible) { Assign(visible_, visible, Prop::Visible); }

void ToolStripItem::Enabled(bool enabled) { Assign(enabled_, enabled, Prop::Enabled); }

void ToolStripItem::Alignment(ToolStripItemAlignment alignment) {
    alignment_ = alignment;
    Notify(Prop::Style);
}

void ToolStripItem::DisplayStyle(ToolStripItemDisplayStyle style) {
    displayStyle_ = style;
    Notify(Prop::Style);
}

void ToolStripItem::ImageIndex(int index) { Assign(imageIndex_, index, Prop::Image); }

void ToolStripItem::Padding(const forms::Padding& padding) {
    padding_ = padding;
    Notify(Prop::Style);
}

void ToolStripItem::BackColor(SystemColor color) {
    backColor_ = color;
    Notify(Prop::Style);
}

void ToolStripItem::PerformClick() {
    if (enabled_) Click.Raise(*this);
}

}  // namespace forms
