#pragma once

#include "Control.h"
#include "ImageList.h"
#include "ToolStripItemCollection.h"

namespace forms {

enum class DockStyle { None, Top, Bottom, Fill };
enum class StripKind { Menu, Tool, Status };

// A strip of items docked to an edge of its form.
class ToolStrip : public Control {
public:
    explicit ToolStrip(StripKind kind = StripKind::Tool);

    StripKind Kind() const { return kind_; }
    ToolStripItemCollection& Items() { return items_; }
    const ToolStripItemCollection& Items() const { return items_; }

    const forms::ImageList* ImageList() const { return imageList_; }
    void ImageList(const forms::ImageList* list);

    DockStyle Dock() const { return dock_; }
    void Dock(DockStyle dock) { dock_ = dock; }
    bool GripVisible() const { return gripVisible_; }
    void GripVisible(bool visible) { gripVisible_ = visible; }
    // Drawn in the platform's plain system style rather than the themed one.
    bool SystemRenderMode() const { return systemRender_; }
    void SystemRenderMode(bool system) { systemRender_ = system; }
    const std::string& FontFamily() const { return fontFamily_; }
    float FontPoints() const { return fontPoints_; }
    void Font(const std::string& family, float points);

    // The strip's current height; the backend gives the initial one and its
    // peer reports the real one.
    int Height() const { return height_; }
    void Height(int height);

private:
    StripKind kind_;
    ToolStripItemCollection items_;
    const forms::ImageList* imageList_ = nullptr;
    DockStyle dock_ = DockStyle::Top;
    bool gripVisible_ = true;
    bool systemRender_ = false;
    std::string fontFamily_;
    float fontPoints_ = 9.0f;
    int height_;
};

}  // namespace forms
