/*
 * Raises the menu events only when the active state flips, so repeated reports are ignored.
 */
#include "MenuStrip.h"

namespace forms {

void MenuStrip::PerformMenuActivate() {
    if (active_) return;
    active_ = true;
    MenuActivate.Raise();
}

void MenuStrip::PerformMenuDeactivate() {
    if (!active_) return;
    active_ = false;
    MenuDeactivate.Raise();
}

}  // namespace forms
