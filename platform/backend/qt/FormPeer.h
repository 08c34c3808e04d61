#pragma once

#include <cstdint>

#include <QEventLoop>
#include <QPointer>
#include <QWidget>

#include "ControlPeer.h"
#include "PaintReport.h"
#include "forms/Form.h"

class QKeyEvent;
class QScrollArea;

namespace qtbackend {


// The largest side a window is given, more than an 8K display shows: a
// larger window could not be seen whole, and its backing store alone would
// take gigabytes. The model keeps the size it was given.
constexpr int kWindowSideMax = 8192;

// The client area of a window the host draws into: Qt paints nothing of its
// own over it.
class GameArea : public QWidget {
public:
    explicit GameArea(QWidget* parent);
    QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    void paintEvent(QPaintEvent*) override {}
};

// A form on a top-level QWidget: title, border, placement and client size
// from the model; the controls' widgets lie in its client widget. A form
// with a background colour of its own is the host's drawing surface (the
// game area); a scrolling form puts its client widget in a scroll area once
// it is made smaller than its content. The window system's reports and the
// user's keys and pointer go back to the model.
class FormPeer : public ControlPeer {
public:
    explicit FormPeer(forms::Form& form);
    ~FormPeer() override;

    static FormPeer* Of(const forms::Form& form) { return static_cast<FormPeer*>(form.GetPeer()); }

    uintptr_t NativeHandle() const;
    // Device pixels per unit of the model in the native window.
    double DevicePixelRatio() const { return window_ ? window_->devicePixelRatio() : 1.0; }
    QWidget* Content() const override { return client_; }
    // Runs a nested loop until the form is hidden.
    void RunModal();

protected:
    void Sync(forms::Prop prop) override;
    void ApplyBounds() override;
    // A form shown while its peers are made shows its window once they are
    // all there, when the model tells: children added to a shown window
    // would each be laid out and painted on their own.
    void ApplyVisible() override {
        if (built_) ShowWindow(form_.Visible());
    }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    void ShowWindow(bool show);
    void ApplyFlags();
    void FitClient();
    void MakeScrollArea();
    // The client size a window can have.
    QSize ClientQSize() const;
    bool Frameless() const;
    bool HostDrawn() const;
    // The position the model's location means.
    QPoint Origin() const;
    void PaintBackground(const QPaintEvent& event);
    bool WindowEvent(QEvent* event);
    bool ClientEvent(QEvent* event);
    bool KeyEvent(QKeyEvent* event);
    // Where keys go: the control with the model's focus, else the form.
    forms::Control& KeyTarget() const;

    forms::Form& form_;
    QPointer<QWidget> window_;
    QPointer<QScrollArea> scroll_;
    QPointer<QWidget> client_;
    QPointer<QEventLoop> modalLoop_;
    // Where Qt painted over the host's drawing, for the model.
    PaintReport painted_;
    bool built_ = false;
};

}  // namespace qtbackend
