/*
 * A strip docked to the bottom edge, with a sizing grip that is on by default.
 */
#pragma once

#include "ToolStrip.h"

namespace forms {

class StatusStrip : public ToolStrip {
public:
    // The base constructor docks to the top, so the bottom edge has to be set after it.
    StatusStrip() : ToolStrip(StripKind::Status) { Dock(DockStyle::Bottom); }

    bool SizingGrip() const { return sizingGrip_; }
    void SizingGrip(bool grip) { Assign(sizingGrip_, grip, Prop::Appearance); }

private:
    bool sizingGrip_ = true;
};

}  // namespace forms
