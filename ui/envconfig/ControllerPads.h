#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "OptionAssignButton.h"
#include "SettingBinding.h"
#include "forms/CheckBox.h"
#include "forms/TabControl.h"
#include "kapui.h"
#include "settings/HostLink.h"
#include "settings/SettingRow.h"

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

// One side's rows: the keyboard's or the joypad's.
struct Side {
    const SettingRow& Option1;
    const SettingRow& Option2;
    const SettingRow& Succ;
};

// Binds both options of every assignment button (one row of Apply each),
// then every rapid-fire box, at the button's packed address.
void BindPads(const std::function<void(SettingBinding)>& bind, HostLink& link, const Side& side,
              const std::function<OptionAssignButton&(int)>& button, SuccBoxes& succ);

}  // namespace ControllerPads
