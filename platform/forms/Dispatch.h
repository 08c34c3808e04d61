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
    // Who called into the model: the host through an export or the model's
    // own code, or the toolkit from inside its own event dispatch.
    enum class Origin { Model, Toolkit };

    class Scope {
    public:
        explicit Scope(Origin origin = Origin::Model);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Origin origin_;
    };

    static bool Busy();
    // Whether the toolkit's dispatch is further up the stack: its objects
    // may then be in use there and can only be deleted once it has
    // returned to its loop.
    static bool InToolkit();
    // Runs action now when nothing is dispatching, otherwise when the
    // outermost scope ends.
    static void Defer(std::function<void()> action);

private:
    static void RunDeferred();
};

}  // namespace forms
