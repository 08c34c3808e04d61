#pragma once

#include <cstdint>

namespace forms {

// The drawing value types of the toolkit the behaviour code is written against.
struct Point {
    int X = 0;
    int Y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    int Width = 0;
    int Height = 0;
    bool operator==(const Size&) const = default;
};

struct Rectangle {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    int Left() const { return X; }
    int Top() const { return Y; }
    int Right() const { return X + Width; }
    int Bottom() const { return Y + Height; }
    bool operator==(const Rectangle&) const = default;
};

struct Padding {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool operator==(const Padding&) const = default;
};

// ARGB, 0xAARRGGBB.
using Color = uint32_t;

namespace Colors {
constexpr Color Transparent = 0x00000000;
constexpr Color Black = 0xFF000000;
constexpr Color Lime = 0xFF00FF00;
constexpr Color Red = 0xFFFF0000;
}  // namespace Colors

// Colours that the backend resolves to the desktop's palette.
// None is the parent's background; Transparent lets the parent show through.
enum class SystemColor { None, Transparent, Control, ControlLight, ControlDark, ControlDarkDark, Window, ControlText };

}  // namespace forms
