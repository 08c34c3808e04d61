#include "ToolStripItem.h"

namespace forms {

void ToolStripItem::Text(const std::string& text) {
    if (text_ == text) return;
    text_ = text;
    Notify(Prop::Text);
}

void ToolStripItem::Visible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    Notify(Prop::Visible);
}

void ToolStripItem::Enabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Notify(Prop::Enabled);
}

void ToolStripItem::Alignment(ToolStripItemAlignment alignment) {
    alignment_ = alignment;
    Notify(Prop::Style);
}

void ToolStripItem::DisplayStyle(ToolStripItemDisplayStyle style) {
    displayStyle_ = style;
    Notify(Prop::Style);
}

void ToolStripItem::ImageIndex(int index) {
    if (imageIndex_ == index) return;
    imageIndex_ = index;
    Notify(Prop::Image);
}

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
