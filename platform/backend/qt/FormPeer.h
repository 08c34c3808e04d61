#pragma once

#include <cstdint>

#include <QPointer>
#include <QWidget>

#include "ControlPeer.h"
#include "QtInput.h"
#include "forms/Form.h"

class QKeyEvent;

namespace qtbackend {

class QtBackend;

// The largest side a window is given, more than an 8K display shows: a
// larger window could not be seen whole, and its backing store alone would
// take gigabytes. The model keeps the size it was given.
constexpr int kWindowSideMax = 8192;

// The client area under the strips: the host draws into the top-level
// window here, so Qt paints nothing of its own over it.
class GameArea : public QWidget {
public:
    explicit GameArea(QWidget* parent);
    QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    void paintEvent(QPaintEvent*) override {}
};

// A form on a top-level QWidget: title, border, placement and client size
// from the model, its strips docked to the edges over the game area; the
// window system's reports and the user's keys and pointer go back to it.
class FormPeer : public QObject, public forms::Peer {
public:
    FormPeer(QtBackend& backend, forms::Form& form);
    ~FormPeer() override;

    // Creates the window, its native window and the peers of the strips.
    void Build();
    uintptr_t NativeHandle() const;
    void ShowWindow(bool show);

    void Changed(forms::Prop prop) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddStripPeers();
    void ApplyGeometry();
    void ApplyFlags();
    bool Frameless() const;
    // The position the model's location means.
    QPoint Origin() const;
    void PaintBackground(const QPaintEvent& event);
    void Layout();
    bool WindowEvent(QEvent* event);
    bool GameEvent(QEvent* event);
    bool KeyEvent(QKeyEvent* event);
    // Where keys go: the control with the model's focus, else the form.
    forms::Control& KeyTarget() const;

    QtBackend& backend_;
    forms::Form& form_;
    QPointer<QWidget> window_;
    QPointer<GameArea> game_;
    InputGate gate_;
};

}  // namespace qtbackend
