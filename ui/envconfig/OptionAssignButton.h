#pragma once

#include <string>

#include "AssignButton.h"

// An assignment button that holds two options and shows the name its kind
// gives them (keyboard and joypad buttons).
class OptionAssignButton : public AssignButton {
public:
    // Stores both options and shows their name; every pair has one.
    void Assign(int Opt1, int Opt2);
    int AssignOption1() const { return _AssignOption1; }
    int AssignOption2() const { return _AssignOption2; }

protected:
    using NameOf = std::string (*)(int Opt1, int Opt2);
    explicit OptionAssignButton(NameOf keyName) : keyName_(keyName) {}

private:
    NameOf keyName_;
    int _AssignOption1 = 0;
    int _AssignOption2 = 0;
};
