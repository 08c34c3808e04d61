#pragma once

#include <QWidget>

namespace qtbackend {

// Gives a strip of the window the host draws into a native child window of
// its own, as a strip is on Windows: the X server clips the host's drawing
// into the top-level window by it (ClipByChildren), so whatever the host
// draws, the strip keeps its pixels. The widgets around it stay non-native:
// the game area must not become a child window that hides the top-level
// window from the host.
inline void MakeNativeChild(QWidget* widget) {
    widget->setAttribute(Qt::WA_DontCreateNativeAncestors);
    widget->setAttribute(Qt::WA_NativeWindow);
}

}  // namespace qtbackend
