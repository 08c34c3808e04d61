#pragma once

#include "ToolStrip.h"

namespace forms {

// The menu bar. It is active while one of its menus is open or it holds the
// keyboard focus.
class MenuStrip : public ToolStrip {
public:
    MenuStrip() : ToolStrip(StripKind::Menu) { GripVisible(false); }

    bool MenuActive() const { return active_; }

    Event<> MenuActivate;
    Event<> MenuDeactivate;

    // User input: the bar becomes active or inactive.
    void PerformMenuActivate();
    void PerformMenuDeactivate();

private:
    bool active_ = false;
};

}  // namespace forms
