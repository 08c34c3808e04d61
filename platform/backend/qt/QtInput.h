#pragma once

#include "forms/Dispatch.h"
#include "forms/LifeToken.h"

class QObject;

namespace qtbackend {

// Deletes a Qt object at once, or, while a handler of the model runs, once
// control is back in Qt's event loop: the model may release windows and
// items from a handler (a host callback ends the library) whose Qt objects
// are still in use further up the stack.
void Release(QObject* object);

// A peer's way into the model: Feed runs the input as a dispatch of the
// model and tells whether the peer outlived it, so that the handler knows
// whether it may go on.
class InputGate {
public:
    template <class F>
    bool Feed(F&& input) const {
        const forms::LifeToken::Watch peer = life_.Observe();
        forms::Dispatch::Scope scope;
        input();
        return peer.Alive();
    }

private:
    forms::LifeToken life_;
};

}  // namespace qtbackend
