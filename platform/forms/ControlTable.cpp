/*
 * Prepares each control fully before adding it, so that the parent's layout sees its final bounds
 * and visibility.
 */
#include "ControlTable.h"

namespace forms {

void AddControls(std::initializer_list<ControlRow> rows) {
    for (const ControlRow& row : rows) {
        forms::Control& control = *row.Control;
        control.Name(row.Name);
        control.Text(row.Caption);
        control.Bounds(row.Place);
        control.Visible(row.Shown);
        // With three children already there, -1 gives 3.
        control.TabIndex(row.TabIndex >= 0 ? row.TabIndex : static_cast<int>(row.Parent->Controls().Count()));
        row.Parent->Controls().Add(control);
    }
}

}  // namespace forms
