#pragma once

#include <string>

#include "Component.h"
#include "Drawing.h"
#include "Event.h"

namespace forms {

class ToolStripItemCollection;

enum class ToolStripItemAlignment { Left, Right };
enum class ToolStripItemDisplayStyle { None, Text, Image, ImageAndText };

// An item of a menu strip, tool strip or status strip, or of a drop-down.
class ToolStripItem : public Component {
public:

    const std::string& Text() const { return text_; }
    void Text(const std::string& text);

    bool Visible() const { return visible_; }
    void Visible(bool visible);

    bool Enabled() const { return enabled_; }
    void Enabled(bool enabled);

    ToolStripItemAlignment Alignment() const { return alignment_; }
    void Alignment(ToolStripItemAlignment alignment);

    ToolStripItemDisplayStyle DisplayStyle() const { return displayStyle_; }
    void DisplayStyle(ToolStripItemDisplayStyle style);

    // Index into the owning strip's image list, -1 for none.
    int ImageIndex() const { return imageIndex_; }
    void ImageIndex(int index);

    const forms::Padding& Padding() const { return padding_; }
    void Padding(const forms::Padding& padding);

    SystemColor BackColor() const { return backColor_; }
    void BackColor(SystemColor color);

    // The collection holding the item, if any.
    ToolStripItemCollection* Owner() const { return owner_; }
    void SetOwner(ToolStripItemCollection* owner) { owner_ = owner; }

    Event<ToolStripItem&> Click;

    // User input: the item is clicked. A disabled item takes no click.
    void PerformClick();

private:
    std::string text_;
    bool visible_ = true;
    bool enabled_ = true;
    ToolStripItemAlignment alignment_ = ToolStripItemAlignment::Left;
    ToolStripItemDisplayStyle displayStyle_ = ToolStripItemDisplayStyle::ImageAndText;
    int imageIndex_ = -1;
    forms::Padding padding_;
    SystemColor backColor_ = SystemColor::None;
    ToolStripItemCollection* owner_ = nullptr;
};

}  // namespace forms
