#pragma once

#include <string>

#include "kapui_load.h"

namespace kapplay {

// The ui library, loaded at run time as any host loads it, and its seven
// exports (the members of KAPUI_LOADER).
class UiLibrary : public KAPUI_LOADER {
public:
    UiLibrary() : KAPUI_LOADER{} {}
    ~UiLibrary() { KapUiUnload(this); }
    UiLibrary(const UiLibrary&) = delete;
    UiLibrary& operator=(const UiLibrary&) = delete;

    // Loads the library by name (along the program's run path first) or by
    // path; false with the reason in `error`.
    bool Load(const std::string& name, std::string& error);
};

}  // namespace kapplay
