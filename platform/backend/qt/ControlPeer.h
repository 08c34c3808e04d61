#pragma once

#include <QObject>

#include "QtInput.h"
#include "forms/Component.h"

class QWidget;

namespace qtbackend {

// The peer of a control that the form lays out: a strip docked to an edge.
class ControlPeer : public QObject, public forms::Peer {
public:
    virtual QWidget* Widget() const = 0;
};

// Tells the top-level window that its children's places changed: a strip
// was shown, hidden or changed its height.
void RequestLayout(QWidget* window);

}  // namespace qtbackend
