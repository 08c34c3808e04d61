/*
 * Stores an assignment's two options and refreshes the caption from them.
 */
#include "OptionAssignButton.h"

void OptionAssignButton::Assign(int Opt1, int Opt2) {
    _AssignOption1 = Opt1;
    _AssignOption2 = Opt2;
    Text(keyName_(Opt1, Opt2));
}
