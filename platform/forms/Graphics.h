#pragma once

#include <cstdint>
#include <string>

#include "Control.h"
#include "Drawing.h"

namespace forms {

enum class PushButtonState { Normal, Pressed };

// Where DrawText puts its text in the rectangle; without a flag it starts
// at the top left.
namespace TextFormatFlags {
constexpr uint32_t HorizontalCenter = 0x01;
constexpr uint32_t VerticalCenter = 0x04;
}  // namespace TextFormatFlags

// The surface a control paints itself on, in its client coordinates.
class Graphics {
public:
    virtual ~Graphics() = default;

    virtual void FillRectangle(SystemColor color, Rectangle area) = 0;
    // The desktop's push-button face, raised or pushed in.
    virtual void DrawButton(Rectangle area, PushButtonState state) = 0;
    // One line of text. "&" is the mnemonic prefix: it is not drawn and the
    // character after it is underlined; "&&" draws one "&".
    virtual void DrawText(const std::string& text, const forms::Font& font, SystemColor color, Rectangle area,
                          uint32_t flags) = 0;
};

struct PaintEventArgs {
    forms::Graphics& Graphics;
    Rectangle ClipRectangle;
};

}  // namespace forms
