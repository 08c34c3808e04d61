#include "UI.h"

#include <memory>
#include <new>

#include "forms/Dispatch.h"
#include "MainForm.h"
#include "settings/EnvConfig.h"

EnvConfig* UI::Config = nullptr;
MainForm* UI::Main = nullptr;

namespace {

std::unique_ptr<EnvConfig> configOwner;
std::unique_ptr<MainForm> mainOwner;
// A window closed by the user, kept until the host has left its loop.
std::unique_ptr<MainForm> closedOwner;

// A handler of the object may still be running (the host called us from a
// callback); it is released once the outermost handler has returned.
template <class T>
void Release(std::unique_ptr<T>& owner) {
    if (!owner) return;
    std::shared_ptr<T> doomed(owner.release());
    forms::Dispatch::Defer([doomed]() mutable { doomed.reset(); });
}

}  // namespace

KAPLIB_RESULT UI::Init() {
    if (Main != nullptr) return KAPLIB_RESULT_FAILURE;
    Release(closedOwner);
    Config = nullptr;
    Release(configOwner);
    try {
        configOwner = std::make_unique<EnvConfig>();
    } catch (const std::exception&) {
        return KAPLIB_RESULT_FAILURE;
    }
    Config = configOwner.get();
    try {
        mainOwner = std::make_unique<MainForm>();
    } catch (const std::exception&) {
        Term();
        return KAPLIB_RESULT_FAILURE;
    }
    Main = mainOwner.get();
    return KAPLIB_RESULT_SUCCESS;
}

void UI::Term() {
    Main = nullptr;
    // A dialog that the host's callback interrupted ends with the library.
    if (mainOwner) mainOwner->CloseDialogs();
    Release(mainOwner);
    Release(closedOwner);
    Config = nullptr;
    Release(configOwner);
}

void UI::MainClosed(MainForm* window) {
    if (Main != window) return;
    Main = nullptr;
    closedOwner = std::move(mainOwner);
}
