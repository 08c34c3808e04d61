#include "ControllerPads.h"

#include <algorithm>
#include <optional>
#include <string>

#include "forms/Label.h"
#include "forms/Panel.h"
#include "settings/PackedButton.h"

namespace ControllerPads {
namespace {

// The controller buttons in index order, as they are named.
constexpr const char* kButtonNames[kControllerButtons] = {
    "Up",      "Down",    "Left",    "Right",   "Button1", "Button2",
    "Button3", "Button4", "Button5", "Button6", "Button7", "Button8",
};
constexpr int kFirstNumbered = 4, kButton5 = 8, kButton6 = 9;

// Where a controller button stands on its diagram: its assignment button,
// its label (none without text) and its rapid-fire box (none: hidden).
struct PadPlace {
    // All places are relative to the board panel. The button is 40 by 40, so one at a top of 21
    // ends at 61 and its label starts just below, at 64.
    forms::Point Button;
    const char* Label;
    forms::Rectangle LabelPlace;
    std::optional<forms::Point> Succ;
};

// Controllers 1 and 2. Buttons 6 and 8 have no place: they are hidden.
constexpr PadPlace kLayoutA[kControllerButtons] = {
    {{58, 21}, "\u2191", {70, 64, 14, 15}, std::nullopt},
    {{58, 99}, "\u2193", {70, 142, 14, 15}, std::nullopt},
    {{18, 60}, "\u2190", {30, 103, 14, 15}, std::nullopt},
    {{96, 60}, "\u2192", {108, 103, 14, 15}, std::nullopt},
    {{189, 99}, "PAD A", {189, 142, 42, 15}, forms::Point{202, 83}},
    {{235, 89}, "PAD B", {235, 132, 42, 15}, forms::Point{249, 73}},
    {{281, 79}, "PAD C", {281, 122, 42, 15}, forms::Point{295, 63}},
    {{327, 69}, "PAD D", {327, 112, 42, 15}, forms::Point{340, 53}},
    {{200, 16}, "START", {200, 59, 40, 15}, std::nullopt},
    {{0, 0}, nullptr, {}, std::nullopt},
    {{154, 16}, "SELECT", {151, 59, 48, 15}, std::nullopt},
    {{0, 0}, nullptr, {}, std::nullopt},
};

// Controllers 3 and 4; buttons 5 and 6 stand where the page puts them.
constexpr PadPlace kLayoutB[kControllerButtons] = {
    {{47, 20}, "\u2191", {59, 63, 14, 15}, std::nullopt},
    {{47, 98}, "\u2193", {59, 141, 14, 15}, std::nullopt},
    {{8, 59}, "\u2190", {20, 102, 14, 15}, std::nullopt},
    {{86, 59}, "\u2192", {98, 102, 14, 15}, std::nullopt},
    {{333, 59}, "A", {347, 102, 14, 15}, forms::Point{346, 43}},
    {{293, 98}, "B", {307, 141, 14, 15}, forms::Point{307, 82}},
    {{293, 20}, "X", {307, 63, 14, 15}, forms::Point{307, 4}},
    {{253, 59}, "Y", {267, 102, 14, 15}, forms::Point{266, 43}},
    {},
    {},
    {{147, 98}, "SELECT", {144, 141, 48, 15}, std::nullopt},
    {{193, 98}, "START", {193, 141, 40, 15}, std::nullopt},
};

// Buttons 5 and 6 of controllers 3 and 4, by side and page: without labels,
// and without rapid-fire boxes on the keyboard side.
struct TopPlaces {
    PadPlace Button5, Button6;
};
// Row 0 is controller 3 and row 1 controller 4, hence the controller - 2 in PlaceOf.
constexpr TopPlaces kKeyboardTop[2] = {
    {{{195, 3}, nullptr, {}, std::nullopt}, {{146, 4}, nullptr, {}, std::nullopt}},
    {{{195, 3}, nullptr, {}, std::nullopt}, {{147, 1}, nullptr, {}, std::nullopt}},
};
constexpr TopPlaces kJoypadTop[2] = {
    {{{219, -1}, nullptr, {}, forms::Point{219, 38}}, {{173, -1}, nullptr, {}, forms::Point{173, 46}}},
    {{{205, -1}, nullptr, {}, forms::Point{205, 43}}, {{147, -1}, nullptr, {}, forms::Point{147, 43}}},
};

// Takes zero-based numbers. For the joypad, controller 3 and button 9, it answers Button6 of
// kJoypadTop[1], at {147, -1}. The empty entries of kLayoutB are never returned, but they keep the
// two buttons after them at their index.
PadPlace PlaceOf(bool joypad, int controller, int button) {
    if (controller < 2) return kLayoutA[button];
    const TopPlaces& top = (joypad ? kJoypadTop : kKeyboardTop)[controller - 2];
    if (button == kButton5) return top.Button5;
    if (button == kButton6) return top.Button6;
    return kLayoutB[button];
}

// The assignment buttons that have no place on the diagrams of controllers
// 1 and 2: their buttons 6 and 8.
constexpr int kUnplacedButtons[] = {9, 11, 21, 23};

// What a screen reader calls a controller button: its label on the
// diagram, or, without one, the button's number as a joypad input names a
// joystick button ("ボタン5").
std::string SpokenLabel(const PadPlace& place, int button) {
    if (place.Label != nullptr) return place.Label;
    return "ボタン" + std::to_string(button - kFirstNumbered + 1);
}

int32_t Packed(int index) { return static_cast<int32_t>(PackedButton{ControllerOf(index), ButtonOf(index)}.Pack()); }

}  // namespace

// The enum has to number the buttons in the order of kButtonNames, as the remainder is cast to it
// directly: 21 % 12 is 9, Button6.
KAPLIB_UI_JOYPAD_BUTTON ButtonOf(int index) { return static_cast<KAPLIB_UI_JOYPAD_BUTTON>(index % kControllerButtons); }
int ControllerOf(int index) { return index / kControllerButtons; }

void BuildPages(bool joypad, Pages& pages, const std::function<AssignButton&(int)>& button, SuccBoxes& succ) {
    for (int controller = 0; controller < kControllers; ++controller) {
        const std::string prefix = (joypad ? "Joypad" : "Keyboard") + std::to_string(controller + 1);
        forms::TabPage& page = pages[controller];
        page.Name(prefix + "Page");
        page.Text("コントローラ" + std::to_string(controller + 1));
        // A light board on a dark one, which shows at its right and bottom edges.
        auto& shade = page.AddNew<forms::Panel>(prefix + "ShadePanel");
        shade.Bounds({18, 22, 384, 163});
        shade.BackColor(forms::SystemColor::ControlDark);
        shade.BorderStyle(forms::BorderStyle::FixedSingle);
        auto& board = shade.AddNew<forms::Panel>(prefix + "Panel");
        board.Bounds({-1, -1, 382, 161});
        board.BackColor(forms::SystemColor::ControlLight);
        board.BorderStyle(forms::BorderStyle::FixedSingle);
        for (int b = 0; b < kControllerButtons; ++b) {
            const int index = controller * kControllerButtons + b;
            const PadPlace place = PlaceOf(joypad, controller, b);
            const std::string name = prefix + kButtonNames[b];
            forms::CheckBox& box = succ[index];
            box.Name(name + "SuccCheckBox");
            box.Bounds({place.Succ.value_or(forms::Point{}).X, place.Succ.value_or(forms::Point{}).Y, 15, 14});
            box.Visible(place.Succ.has_value());
            box.AccessibleName(SpokenLabel(place, b) + " 連射");
            board.Controls().Add(box);
            AssignButton& assign = button(index);
            assign.Name(b < 4 ? name + "Button" : name);
            assign.Bounds({place.Button.X, place.Button.Y, 40, 40});
            assign.Font({forms::Font::UiFamily, 9.0f});
            assign.BackColor(forms::SystemColor::Control);
            assign.LabelText(SpokenLabel(place, b));
            board.Controls().Add(assign);
            if (place.Label == nullptr) continue;
            auto& label = board.AddNew<forms::Label>(name + "Label");
            label.Text(place.Label);
            label.Bounds(place.LabelPlace);
        }
    }
}

// All pages are taken off before the first count of them are put back, so none appears twice and
// they stay in controller order. A count below zero shows none, and one above kControllers shows
// them all.
void ShowPages(forms::TabControl& tabs, Pages& pages, int count) {
    for (forms::TabPage& page : pages) tabs.Controls().Remove(page);
    const int shown = std::clamp(count, 0, kControllers);
    for (int controller = 0; controller < shown; ++controller) tabs.Controls().Add(pages[controller]);
}

// BuildPages puts these buttons at {0, 0} without hiding them, so they would otherwise lie in the
// corner of the board. Indices 9 and 11 belong to controller 1, and the same two plus 12 to
// controller 2.
void HideUnplaced(const std::function<AssignButton&(int)>& button) {
    for (int index : kUnplacedButtons) button(index).Hide();
}

void BindPads(const std::function<void(SettingBinding)>& bind, HostLink& link, const Side& side,
              const std::function<OptionAssignButton&(int)>& button, SuccBoxes& succ) {
    for (int index = 0; index < kAssignButtons; ++index)
        bind(Bind::Options(side.Option1, side.Option2, link, button(index), Packed(index)));
    for (int index = 0; index < kAssignButtons; ++index) bind(Bind::Check(side.Succ, link, succ[index], Packed(index)));
}

}  // namespace ControllerPads
