#include "ToolStrip.h"

#include "Backend.h"

namespace forms {

ToolStrip::ToolStrip(StripKind kind)
    : kind_(kind), items_([this] { Notify(Prop::Items); }), height_(Backend::Current().DefaultStripHeight(kind)) {}

void ToolStrip::ImageList(const forms::ImageList* list) {
    imageList_ = list;
    Notify(Prop::Image);
}

void ToolStrip::Font(const std::string& family, float points) {
    fontFamily_ = family;
    fontPoints_ = points;
    Notify(Prop::Style);
}

void ToolStrip::Height(int height) { Assign(height_, height, Prop::Height); }

}  // namespace forms
