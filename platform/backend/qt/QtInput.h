#pragma once

#include <memory>

#include "forms/Dispatch.h"

class QEvent;
class QObject;

namespace qtbackend {

// Deletes a Qt object at once, or, while a handler of the model runs, once
// control is back in Qt's event loop: the model may release windows and
// items from a handler (a host callback ends the library) whose Qt objects
// are still in use further up the stack.
void Release(QObject* object);

// Whether the event presses a mouse button. Qt delivers the second press of
// a quick pair as a double-click instead; for our controls, as on the
// desktop the behaviour is written for, every press counts alike.
bool IsMousePress(const QEvent& event);

// A peer's way into the model: Feed runs the input as a dispatch of the
// model and tells whether the peer outlived it, so that the handler knows
// whether it may go on.
class InputGate {
public:
    template <class F>
    bool Feed(F&& input) const {
        const std::weak_ptr<const int> alive = token_;
        forms::Dispatch::Scope scope;
        input();
        return !alive.expired();
    }

private:
    std::shared_ptr<const int> token_ = std::make_shared<const int>(0);
};

}  // namespace qtbackend
