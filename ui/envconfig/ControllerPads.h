#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "ApplyRow.h"
#include "OptionAssignButton.h"
#include "forms/CheckBox.h"
#include "forms/TabControl.h"
#include "kapui.h"
#include "settings/EnvConfig.h"
#include "settings/HostLink.h"

// What the keyboard and joypad pages share over their four controllers of
// twelve buttons, and the ten-key page with them over its assignment
// buttons. A button's index in the arrays is controller x 12 + button.
namespace ControllerPads {

constexpr int kControllers = KAPLIB_CONTROLLER_COUNT;
constexpr int kControllerButtons = KAPLIB_CONTROLLER_BUTTON_COUNT;
constexpr int kAssignButtons = kControllers * kControllerButtons;

template <class Button>
using Buttons = std::array<Button, kAssignButtons>;
using SuccBoxes = std::array<forms::CheckBox, kAssignButtons>;
using Pages = std::array<forms::TabPage, kControllers>;

KAPLIB_UI_JOYPAD_BUTTON ButtonOf(int index);
int ControllerOf(int index);

// Of a page's assignment buttons only the one the user clicked stays armed;
// without one, none does.
template <class Range>
void PullOthers(Range& buttons, const AssignButton* clicked = nullptr) {
    for (auto& button : buttons)
        if (&button != clicked) button.Pull();
}

// The controller pages of the keyboard or the joypad tab: a framed diagram
// each, with the assignment buttons, their labels and rapid-fire boxes.
void BuildPages(bool joypad, Pages& pages, const std::function<AssignButton&(int)>& button, SuccBoxes& succ);
// Pages 1 to count of an inner tab control.
void ShowPages(forms::TabControl& tabs, Pages& pages, int count);
// The assignment buttons with no place on the diagrams of controllers 1 and
// 2 (their buttons 6 and 8) are hidden.
void HideUnplaced(const std::function<AssignButton&(int)>& button);

// One side's record entries and announcements: the keyboard's or the joypad's.
struct Side {
    unsigned long (EnvConfig::*Option1)(int, KAPLIB_UI_JOYPAD_BUTTON) const;
    void (EnvConfig::*SetOption1)(int, KAPLIB_UI_JOYPAD_BUTTON, unsigned long);
    unsigned long (EnvConfig::*Option2)(int, KAPLIB_UI_JOYPAD_BUTTON) const;
    void (EnvConfig::*SetOption2)(int, KAPLIB_UI_JOYPAD_BUTTON, unsigned long);
    bool (EnvConfig::*Succ)(int, KAPLIB_UI_JOYPAD_BUTTON) const;
    void (EnvConfig::*SetSucc)(int, KAPLIB_UI_JOYPAD_BUTTON, bool);
    KAPLIB_UI_CONFIG Item;
    intptr_t Option1Item, Option2Item, SuccItem;
};

// Both options of every assignment button, or every rapid-fire box, from the record.
void LoadOptions(const EnvConfig& config, const Side& side, const std::function<OptionAssignButton&(int)>& button);
void LoadSucc(const EnvConfig& config, const Side& side, SuccBoxes& boxes);

// A row per controller button that compares both options of its assignment
// button with the record's; a row per rapid-fire box.
void AddOptionRows(ApplyRows& rows, HostLink& link, const Side& side,
                   const std::function<const OptionAssignButton&(int)>& button);
void AddSuccRows(ApplyRows& rows, HostLink& link, const Side& side, const SuccBoxes& boxes);

}  // namespace ControllerPads
