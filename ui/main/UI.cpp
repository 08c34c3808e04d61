#include "UI.h"

#include <memory>
#include <new>

#include "forms/Dispatch.h"
#include "MainForm.h"
#include "settings/EnvConfig.h"

EnvConfig* UI::Config = nullptr;
MainForm* UI::Main = nullptr;

namespace {

struct Owners {
    std::unique_ptr<EnvConfig> config;
    std::unique_ptr<MainForm> main;
    // A window closed by the user, kept until the host has left its loop.
    std::unique_ptr<MainForm> closed;
};

// Never destroyed: a host that ends without KAPUI_Term (or is ended by a
// lost display) leaves its window to the end of the process, when the
// toolkit's own state is already gone and a window could not come down.
Owners& Held() {
    static auto* owners = new Owners;
    return *owners;
}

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
    Owners& held = Held();
    Release(held.closed);
    Config = nullptr;
    Release(held.config);
    try {
        held.config = std::make_unique<EnvConfig>();
    } catch (const std::exception&) {
        return KAPLIB_RESULT_FAILURE;
    }
    Config = held.config.get();
    try {
        held.main = std::make_unique<MainForm>();
    } catch (const std::exception&) {
        Term();
        return KAPLIB_RESULT_FAILURE;
    }
    Main = held.main.get();
    return KAPLIB_RESULT_SUCCESS;
}

void UI::Term() {
    Owners& held = Held();
    Main = nullptr;
    // A dialog that the host's callback interrupted ends with the library.
    if (held.main) held.main->CloseDialogs();
    Release(held.main);
    Release(held.closed);
    Config = nullptr;
    Release(held.config);
}

void UI::MainClosed(MainForm* window) {
    if (Main != window) return;
    Owners& held = Held();
    Main = nullptr;
    held.closed = std::move(held.main);
}
