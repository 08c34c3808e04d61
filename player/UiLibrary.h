#pragma once

#include <string>

#include "kapui.h"

namespace kapplay {

// The ui library, loaded at run time as any host loads it, and its seven
// exports.
class UiLibrary {
public:
    UiLibrary() = default;
    ~UiLibrary();
    UiLibrary(const UiLibrary&) = delete;
    UiLibrary& operator=(const UiLibrary&) = delete;

    // Loads the library by name (along the program's run path first) or by
    // path; false with the reason in `error`.
    bool Load(const std::string& name, std::string& error);

    unsigned long (*GetVersion)(void) = nullptr;
    KAPLIB_RESULT (*Init)(void) = nullptr;
    KAPLIB_RESULT (*Term)(void) = nullptr;
    KAPLIB_RESULT (*AttachEventFunc)(KAPLIB_UI_EVENT Event, KAPUI_EVENTFUNC Func) = nullptr;
    KAPLIB_RESULT (*DetachEventFunc)(KAPLIB_UI_EVENT Event) = nullptr;
    KAPLIB_RESULT (*GetConfig)(KAPLIB_UI_CONFIG Config, void* Arg1, void* Arg2, void* Arg3) = nullptr;
    KAPLIB_RESULT (*SetConfig)(KAPLIB_UI_CONFIG Config, void* Arg1, void* Arg2, void* Arg3) = nullptr;

private:
    void* handle_ = nullptr;
};

}  // namespace kapplay
