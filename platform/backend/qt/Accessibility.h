#pragma once

#include "forms/Component.h"

class QAction;
class QWidget;

namespace qtbackend {

// What a screen reader sees of the model's objects (QAccessible, and
// through it the desktop's accessibility bus): Qt's own interfaces for its
// widgets, with the names the model gives; interfaces of our own for what
// Qt cannot know: the windows of forms (a frame, or a dialog while modal),
// the host's game area, owner-drawn buttons (a push button with its
// pressed state and a press action), the strips' pictures (a picture with
// the model's states), radio buttons whose group the model keeps, the
// frames of tab controls and plain panels.
void InstallAccessibility();

// A peer's widget shows this model object; Forget when the peer goes
// before its widget.
void Remember(QWidget* widget, const forms::Component& model);
void Forget(QWidget* widget);

// The model's name for the widget; empty leaves Qt's own.
void MirrorAccessibleName(QWidget* widget, const forms::Component& model);
// Tells a screen reader of the states that changed from before to now.
void AnnounceStates(QWidget* widget, forms::AccessibleState before, forms::AccessibleState now);
// Tells a screen reader that a menu item's text changed (a quick save's
// time), also while its menu is closed.
void AnnounceName(QAction* action);

}  // namespace qtbackend
