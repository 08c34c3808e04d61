#include "Dispatch.h"

namespace forms {
namespace {

int depth = 0;
std::vector<std::function<void()>>& Pending() {
    static std::vector<std::function<void()>> pending;
    return pending;
}

}  // namespace

Dispatch::Scope::Scope() { ++depth; }

Dispatch::Scope::~Scope() {
    // The deferred actions run as part of the outermost dispatch: what they
    // release in turn is still under a running handler of the toolkit.
    if (depth == 1) RunDeferred();
    --depth;
}

bool Dispatch::Busy() { return depth > 0; }

void Dispatch::Defer(std::function<void()> action) {
    if (depth > 0) {
        Pending().push_back(std::move(action));
        return;
    }
    action();
}

void Dispatch::RunDeferred() {
    // A deferred action may itself defer more; run until none is left.
    while (!Pending().empty()) {
        auto actions = std::move(Pending());
        Pending().clear();
        for (auto& action : actions) action();
    }
}

}  // namespace forms
