#pragma once

#include "forms/Dispatch.h"
#include "forms/LifeToken.h"

class QEvent;
class QObject;

namespace qtbackend {

// Deletes a Qt object at once, or, while Qt's own dispatch is further up the
// stack, once control is back in Qt's event loop: the model may release
// windows and items from a handler that Qt called (a host callback ends the
// library) whose Qt objects are still in use there. A release from the
// host's own code (KAPUI_Term outside any handler) takes the windows down
// at once, whether or not the host's loop ever runs again.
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
        const forms::LifeToken::Watch peer = life_.Observe();
        forms::Dispatch::Scope scope(forms::Dispatch::Origin::Toolkit);
        input();
        return peer.Alive();
    }

private:
    forms::LifeToken life_;
};

}  // namespace qtbackend
