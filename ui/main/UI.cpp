#include "UI.h"

#include <memory>
#include <new>

#include "MainForm.h"
#include "forms/Dispatch.h"
#include "settings/EnvConfig.h"
#include "settings/Library.h"

namespace {

struct Owners {
    Library library;
    std::unique_ptr<EnvConfig> config;
    // The last window made; once the user closed it, it is kept until the
    // host's next Init or Term, after the host has left its loop.
    std::unique_ptr<MainForm> main;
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

Library& UI::Owner() { return Held().library; }

KAPLIB_RESULT UI::Init() {
    Owners& held = Held();
    Library& library = held.library;
    if (library.Window() != nullptr) return KAPLIB_RESULT_FAILURE;
    Release(held.main);
    library.Record(nullptr);
    Release(held.config);
    try {
        held.config = std::make_unique<EnvConfig>();
    } catch (const std::exception&) {
        return KAPLIB_RESULT_FAILURE;
    }
    library.Record(held.config.get());
    try {
        held.main = std::make_unique<MainForm>(library);
    } catch (const std::exception&) {
        Term();
        return KAPLIB_RESULT_FAILURE;
    }
    library.Window(held.main.get());
    return KAPLIB_RESULT_SUCCESS;
}

void UI::Term() {
    Owners& held = Held();
    Library& library = held.library;
    MainForm* current = library.Window();
    library.Window(nullptr);
    // A dialog that the host's callback interrupted ends with the library.
    if (current != nullptr) current->CloseDialogs();
    Release(held.main);
    library.Record(nullptr);
    Release(held.config);
}
