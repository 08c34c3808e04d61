// The settings dialog's 16 ms joystick tick: while no joypad button is armed
// (the dialog's whole life, as a rule) and while one is armed and every id
// is polled, here over SDL with two virtual pads at rest.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <QApplication>

#include <memory>
#include <string>
#include <vector>

#include "VirtualPad.h"
#include "backend/qt/SdlJoystickSource.h"
#include "envconfig/EnvConfigForm.h"
#include "main/MainForm.h"
#include "main/UI.h"
#include "settings/Library.h"

namespace {

void BM_IdleTick(benchmark::State& state) {
    EnvConfigForm dialog(UI::Owner().Window()->Link());
    for (auto _ : state) dialog.JoypadPage.JoypadTimer.PerformTick();
}
BENCHMARK(BM_IdleTick);

void BM_IdleCheck(benchmark::State& state) {
    EnvConfigForm dialog(UI::Owner().Window()->Link());
    for (auto _ : state) dialog.JoypadPage.CheckJoypad();
}
BENCHMARK(BM_IdleCheck);

void BM_ArmedTickTwoPads(benchmark::State& state) {
    win32::JoystickSource::Install(std::make_unique<qtbackend::SdlJoystickSource>());
    std::vector<SDL_Joystick*> pads;
    std::vector<SDL_JoystickID> instances;
    for (const char* name : {"Bench Pad 1", "Bench Pad 2"}) {
        constexpr int kAxes = 6;
        const int index = AttachVirtualPad(name, kAxes, 12, 1);
        if (index < 0) {
            state.SkipWithError(SDL_GetError());
            return;
        }
        instances.push_back(SDL_JoystickGetDeviceInstanceID(index));
        pads.push_back(SDL_JoystickOpen(index));
        // A game controller's triggers rest at their low end; these rest in the middle.
        for (int axis = 0; axis < kAxes; ++axis) SDL_JoystickSetVirtualAxis(pads.back(), axis, 0);
    }
    EnvConfigForm dialog(UI::Owner().Window()->Link());
    JoypadButton& button = dialog.JoypadPage._JoypadButton[47];
    button.PerformMouseClick(10, 10);
    for (auto _ : state) dialog.JoypadPage.JoypadTimer.PerformTick();
    if (!button.Pushed()) state.SkipWithError(("a pad at rest was captured: " + button.Text()).c_str());
    for (SDL_JoystickID instance : instances) DetachVirtualPad(instance);
    for (SDL_Joystick* pad : pads) SDL_JoystickClose(pad);
    win32::JoystickSource::Install(nullptr);
}
BENCHMARK(BM_ArmedTickTwoPads);

}  // namespace
