#pragma once

#include <functional>
#include <vector>

namespace forms {

// Tracks whether a handler of the toolkit or an exported call is running on
// the thread. Objects that must not die under a running handler (a window
// released by a host callback from inside one of its own handlers) are
// handed to Defer and released once the outermost scope has ended.
class Dispatch {
public:
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    static bool Busy();
    // Runs action now when nothing is dispatching, otherwise when the
    // outermost scope ends.
    static void Defer(std::function<void()> action);

private:
    static void RunDeferred();
};

}  // namespace forms
