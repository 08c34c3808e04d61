/*
 * Opens the ui library at run time and binds its exports to the class's function pointers. For a
 * name without a slash, Load first tries the program's own search directories one by one, then
 * leaves the search to the loader; with the library open it looks up each export by name. The
 * pointers may be called only after Load has returned true, and only until the destructor closes
 * the handle they point into.
 */
#include "UiLibrary.h"

#include <dlfcn.h>

#include <vector>

namespace kapplay {
namespace {

// A sanitizer's runtime that intercepts dlopen searches from its own place
// and would miss the build tree's or the installed library: the program's
// own run path is walked first.
std::vector<std::string> RunPathCandidates(const std::string& name) {
    std::vector<std::string> found;
    void* self = dlopen(nullptr, RTLD_NOW);
    if (self == nullptr) return found;
    Dl_serinfo size;
    // The first request yields only the size and the count. Both must stand at the head of the
    // larger buffer before the second request can fill in the directories.
    if (dlinfo(self, RTLD_DI_SERINFOSIZE, &size) == 0) {
        std::vector<char> buffer(size.dls_size);
        auto* paths = reinterpret_cast<Dl_serinfo*>(buffer.data());
        *paths = size;
        if (dlinfo(self, RTLD_DI_SERINFO, paths) == 0)
            for (unsigned i = 0; i < paths->dls_cnt; ++i)
                found.push_back(std::string(paths->dls_serpath[i].dls_name) + "/" + name);
    }
    dlclose(self);
    return found;
}

template <class F>
bool Resolve(void* library, const char* name, F& function, std::string& error) {
    // F is the declared type of the pointer passed in, so the cast follows the declaration in the
    // class. Only the first missing name is kept in error.
    function = reinterpret_cast<F>(dlsym(library, name));
    if (function == nullptr && error.empty()) error = std::string(name) + " not found";
    return function != nullptr;
}

}  // namespace

UiLibrary::~UiLibrary() {
    if (handle_ != nullptr) dlclose(handle_);
}

bool UiLibrary::Load(const std::string& name, std::string& error) {
    if (name.find('/') == std::string::npos)
        for (const std::string& path : RunPathCandidates(name))
            if ((handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) != nullptr) break;
    if (handle_ == nullptr) handle_ = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        // The reason is that of the last attempt, the one by the name as given.
        const char* reason = dlerror();
        error = reason != nullptr ? reason : "cannot load";
        return false;
    }
    error.clear();
    bool ok = Resolve(handle_, "KAPUI_GetVersion", GetVersion, error);
    // Resolve stands before ok so that the && cannot skip it: every pointer is looked up even when
    // an earlier one is missing.
    ok = Resolve(handle_, "KAPUI_Init", Init, error) && ok;
    ok = Resolve(handle_, "KAPUI_Term", Term, error) && ok;
    ok = Resolve(handle_, "KAPUI_AttachEventFunc", AttachEventFunc, error) && ok;
    ok = Resolve(handle_, "KAPUI_DetachEventFunc", DetachEventFunc, error) && ok;
    ok = Resolve(handle_, "KAPUI_GetConfig", GetConfig, error) && ok;
    ok = Resolve(handle_, "KAPUI_SetConfig", SetConfig, error) && ok;
    return ok;
}

}  // namespace kapplay
