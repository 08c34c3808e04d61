#pragma once

#include "kapui_load.h"

namespace kapdemo {

// The exports of the library linked into the program, in the shape of a
// loaded one (with nothing to unload): for the save-file screenshots and
// the tests, which run the library's code in their own process.
inline KAPUI_LOADER LinkedLibrary() {
    KAPUI_LOADER library{};
    library.GetVersion = KAPUI_GetVersion;
    library.Init = KAPUI_Init;
    library.Term = KAPUI_Term;
    library.AttachEventFunc = KAPUI_AttachEventFunc;
    library.DetachEventFunc = KAPUI_DetachEventFunc;
    library.GetConfig = KAPUI_GetConfig;
    library.SetConfig = KAPUI_SetConfig;
    return library;
}

}  // namespace kapdemo
