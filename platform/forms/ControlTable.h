#pragma once

#include <initializer_list>

#include "Control.h"

namespace forms {

// One control of a window as a table lays it out: the control, its parent,
// its name, caption and place in the parent, whether it is shown from the
// start, and its tab index among its siblings (-1: after those already there).
struct ControlRow {
    forms::Control* Control;
    forms::Control* Parent;
    const char* Name;
    const char* Caption;
    Rectangle Place;
    bool Shown = true;
    int TabIndex = -1;
};

// Names, captions and places the control of every row and adds it to its
// parent, in the rows' order.
void AddControls(std::initializer_list<ControlRow> rows);

}  // namespace forms
