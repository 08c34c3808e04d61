#pragma once

#include <QObject>
#include <QPointer>

#include "QtInput.h"
#include "forms/Timer.h"

class QTimer;

namespace qtbackend {

// A model timer on a QTimer: started and stopped with the model, each
// timeout a tick.
class TimerPeer : public QObject, public forms::Peer {
public:
    explicit TimerPeer(forms::Timer& timer);
    ~TimerPeer() override;

    void Changed(forms::Prop prop) override;

private:
    forms::Timer& timer_;
    QPointer<QTimer> clock_;
    InputGate gate_;
};

}  // namespace qtbackend
