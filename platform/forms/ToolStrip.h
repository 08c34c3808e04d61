#pragma once

#include "Control.h"
#include "ImageList.h"
#include "ToolStripItemCollection.h"

namespace forms {

enum class StripKind { Menu, Tool, Status };

// A strip of items docked to an edge of its form.
class ToolStrip : public Control {
public:
    explicit ToolStrip(StripKind kind = StripKind::Tool);

    forms::Kind Kind() const override;
    StripKind StripType() const { return kind_; }
    ToolStripItemCollection& Items() { return items_; }
    const ToolStripItemCollection& Items() const { return items_; }

    const forms::ImageList* ImageList() const { return imageList_; }
    void ImageList(const forms::ImageList* list);

    bool GripVisible() const { return gripVisible_; }
    void GripVisible(bool visible) { Assign(gripVisible_, visible, Prop::Appearance); }
    // Drawn in the platform's plain system style rather than the themed one.
    bool SystemRenderMode() const { return systemRender_; }
    void SystemRenderMode(bool system) { Assign(systemRender_, system, Prop::Appearance); }

    // The height is the backend's default until the peer measures the strip.
    bool Selectable() const override { return false; }

private:
    StripKind kind_;
    ToolStripItemCollection items_;
    const forms::ImageList* imageList_ = nullptr;
    bool gripVisible_ = true;
    bool systemRender_ = false;
};

}  // namespace forms
