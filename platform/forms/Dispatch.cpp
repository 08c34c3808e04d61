#include "Dispatch.h"

namespace forms {
namespace {

int depth = 0;
int toolkitDepth = 0;
// Never destroyed: what waits here at the end of the process (a window
// released while a handler ran) stays, as the toolkit under it is gone.
std::vector<std::function<void()>>& Pending() {
    static auto* pending = new std::vector<std::function<void()>>();
    return *pending;
}

}  // namespace

Dispatch::Scope::Scope(Origin origin) : origin_(origin) {
    ++depth;
    if (origin_ == Origin::Toolkit) ++toolkitDepth;
}

Dispatch::Scope::~Scope() {
    // The deferred actions run as part of the outermost dispatch: what they
    // release in turn is still under a running handler of the toolkit when
    // the toolkit called in.
    if (depth == 1) RunDeferred();
    --depth;
    if (origin_ == Origin::Toolkit) --toolkitDepth;
}

bool Dispatch::Busy() { return depth > 0; }

bool Dispatch::InToolkit() { return toolkitDepth > 0; }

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
