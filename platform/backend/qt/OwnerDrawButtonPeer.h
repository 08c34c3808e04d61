#pragma once

#include <QPoint>

#include "ControlPeer.h"
#include "forms/OwnerDrawButton.h"

class QKeyEvent;
class QMouseEvent;

namespace qtbackend {

// A button the model paints: a plain widget whose paint events raise the
// model's Paint on a QPainter, with the push-button face from the style.
// It takes the focus from a click, and from Tab when it is a tab stop; every
// key it gets goes to the model, Tab, the arrows and Escape included, which
// Qt would otherwise use for moving the focus or closing the dialog.
// Pointer and screen reader press it alike.
class OwnerDrawButtonPeer : public ControlPeer {
public:
    explicit OwnerDrawButtonPeer(forms::OwnerDrawButton& button);

    // A click of the button, as a press and release on it make one.
    void Press();

protected:
    void Sync(forms::Prop prop) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Paint();
    void MousePress(const QMouseEvent& event);
    void MouseRelease(const QMouseEvent& event);
    void Click(QPoint at);

    forms::OwnerDrawButton& button_;
    // A left press on the button that has not been released yet.
    bool pressed_ = false;
};

}  // namespace qtbackend
