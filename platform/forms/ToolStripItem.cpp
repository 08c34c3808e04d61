/*
 * Setters of a strip item: each hands its field, the new value and the property concerned to
 * Assign. A click changes no field and goes straight to the handlers.
 */
#include "ToolStripItem.h"

namespace forms {

void ToolStripItem::Text(const std::string& text) { Assign(text_, text, Prop::Text); }

void ToolStripItem::Visible(bool visible) { Assign(visible_, visible, Prop::Visible); }

void ToolStripItem::Enabled(bool enabled) { Assign(enabled_, enabled, Prop::Enabled); }

void ToolStripItem::Alignment(ToolStripItemAlignment alignment) { Assign(alignment_, alignment, Prop::Alignment); }

void ToolStripItem::DisplayStyle(ToolStripItemDisplayStyle style) { Assign(displayStyle_, style, Prop::DisplayStyle); }

void ToolStripItem::ImageIndex(int index) { Assign(imageIndex_, index, Prop::Image); }

void ToolStripItem::Padding(const forms::Padding& padding) { Assign(padding_, padding, Prop::Padding); }

void ToolStripItem::BackColor(SystemColor color) { Assign(backColor_, color, Prop::BackColor); }

void ToolStripItem::PerformClick() {
    // Only the item's own flag counts here; its visibility and the owning strip's state aren't
    // consulted.
    if (enabled_) Click.Raise(*this);
}

}  // namespace forms
