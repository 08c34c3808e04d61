#include "FormPeer.h"

#include <algorithm>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>

#include "KeyMap.h"
#include "MenuPeer.h"
#include "QtBackend.h"
#include "QtText.h"
#include "StripPeer.h"
#include "forms/MenuStrip.h"

namespace qtbackend {
namespace {

Qt::WindowFlags FlagsOf(const forms::Form& form) {
    Qt::WindowFlags flags = Qt::Window;
    if (form.BorderStyle() == forms::FormBorderStyle::None) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (form.MinimizeBox()) flags |= Qt::WindowMinimizeButtonHint;
        if (form.MaximizeBox()) flags |= Qt::WindowMaximizeButtonHint;
    }
    if (form.TopMost()) flags |= Qt::WindowStaysOnTopHint;
    return flags;
}

forms::MouseButtons ButtonOf(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton: return forms::MouseButtons::Left;
    case Qt::RightButton: return forms::MouseButtons::Right;
    case Qt::MiddleButton: return forms::MouseButtons::Middle;
    default: return forms::MouseButtons::None;
    }
}

}  // namespace

void RequestLayout(QWidget* window) {
    if (window == nullptr) return;
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(window, &request);
}

GameArea::GameArea(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("GameArea"));
    // It paints nothing, and no native child window hides the top-level
    // window the host draws into. What shows through where the host has not
    // drawn (the margins around the game in full screen, a newly exposed
    // window) is the window's background, as when the desktop's toolkit
    // erases a window.
    setAttribute(Qt::WA_NativeWindow, false);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

FormPeer::FormPeer(QtBackend& backend, forms::Form& form) : backend_(backend), form_(form) {}

FormPeer::~FormPeer() {
    // The model is already gone: nothing the window does now may reach it.
    if (game_) game_->removeEventFilter(this);
    if (!window_) return;
    window_->removeEventFilter(this);
    window_->hide();
    Release(window_);
}

void FormPeer::Build() {
    window_ = new QWidget(nullptr, FlagsOf(form_));
    window_->setObjectName(ToQt(form_.Name()));
    window_->setWindowTitle(ToQt(form_.Text()));
    window_->setAttribute(Qt::WA_InputMethodEnabled, !form_.ImeDisabled());
    // The window holds the keyboard, and gets it back when the menu bar
    // lets go of it.
    window_->setFocusPolicy(Qt::StrongFocus);
    window_->setFocus();
    game_ = new GameArea(window_);
    game_->setAttribute(Qt::WA_InputMethodEnabled, !form_.ImeDisabled());
    AddStripPeers();
    ApplyGeometry();
    window_->installEventFilter(this);
    game_->installEventFilter(this);
    window_->winId();
}

uintptr_t FormPeer::NativeHandle() const { return static_cast<uintptr_t>(window_->winId()); }

void FormPeer::ShowWindow(bool show) {
    if (show) {
        ApplyGeometry();
        window_->show();
    } else {
        window_->hide();
    }
}

void FormPeer::Changed(forms::Prop prop) {
    switch (prop) {
    case forms::Prop::Text: window_->setWindowTitle(ToQt(form_.Text())); break;
    case forms::Prop::Enabled: window_->setEnabled(form_.Enabled()); break;
    case forms::Prop::Bounds: ApplyGeometry(); break;
    case forms::Prop::TopMost:
    case forms::Prop::BorderStyle: ApplyFlags(); break;
    case forms::Prop::Items:
        AddStripPeers();
        Layout();
        break;
    case forms::Prop::Style: window_->update(); break;
    case forms::Prop::Focus: window_->setFocus(); break;
    case forms::Prop::Repaint: window_->update(); break;
    default: break;  // the backend shows and hides the window
    }
}

void FormPeer::AddStripPeers() {
    for (forms::Control* control : form_.Controls()) {
        if (control->GetPeer() != nullptr) continue;
        if (auto* menu = dynamic_cast<forms::MenuStrip*>(control))
            menu->SetPeer(std::make_unique<MenuBarPeer>(backend_, *menu, window_));
        else if (auto* strip = dynamic_cast<forms::ToolStrip*>(control))
            strip->SetPeer(std::make_unique<StripPeer>(backend_, *strip, window_));
    }
}

void FormPeer::ApplyGeometry() {
    const forms::Size client = form_.ClientSize();
    const QSize size(std::clamp(client.Width, 0, kWindowSideMax), std::clamp(client.Height, 0, kWindowSideMax));
    window_->setFixedSize(size);
    const forms::Point location = form_.Location();
    if (location.X != Origin().x() || location.Y != Origin().y()) {
        if (Frameless())
            window_->setGeometry(QRect(QPoint(location.X, location.Y), size));
        else
            window_->move(location.X, location.Y);
    }
    Layout();
}

bool FormPeer::Frameless() const { return form_.BorderStyle() == forms::FormBorderStyle::None; }

QPoint FormPeer::Origin() const {
    // A borderless window is where its client area is, whatever frame the
    // window system still counts while the border goes; others are where
    // their frame is.
    return Frameless() ? window_->geometry().topLeft() : window_->pos();
}

void FormPeer::ApplyFlags() {
    const Qt::WindowFlags flags = FlagsOf(form_);
    if (window_->windowFlags() == flags) return;
    // Changed in place on the native window. QWidget::setWindowFlags would
    // hide the window and show it again: the window system would take the
    // activation away and give it back, which the model would take for the
    // user's doing (pause, cursor, mouse capture).
    window_->overrideWindowFlags(flags);
    window_->windowHandle()->setFlags(flags);
}

void FormPeer::PaintBackground(const QPaintEvent& event) {
    // Painted here rather than through the palette, which the strips would
    // inherit. Qt paints it only where the window is exposed or resized.
    QPainter painter(window_);
    painter.fillRect(event.rect(), QColor::fromRgba(form_.BackgroundColor()));
}

void FormPeer::Layout() {
    // Docked as the toolkit of the model docks: the control added last takes
    // its edge first; hidden strips take no room. The game area lies under
    // all of them over the whole client area.
    const int width = window_->width();
    int top = 0;
    int bottom = window_->height();
    game_->setGeometry(0, 0, width, bottom);
    game_->lower();
    const auto& controls = form_.Controls();
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        const auto* strip = dynamic_cast<const forms::ToolStrip*>(*it);
        const auto* peer = dynamic_cast<const ControlPeer*>((*it)->GetPeer());
        if (strip == nullptr || peer == nullptr || peer->Widget() == nullptr || !strip->Visible()) continue;
        QWidget* widget = peer->Widget();
        const int height = strip->Height();
        switch (strip->Dock()) {
        case forms::DockStyle::Top:
            widget->setGeometry(0, top, width, height);
            top += height;
            break;
        case forms::DockStyle::Bottom:
            bottom -= height;
            widget->setGeometry(0, bottom, width, height);
            break;
        case forms::DockStyle::Fill: widget->setGeometry(0, top, width, bottom - top); break;
        case forms::DockStyle::None: break;
        }
        widget->raise();
    }
}

bool FormPeer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_) return WindowEvent(event);
    if (watched == game_) return GameEvent(event);
    return false;
}

bool FormPeer::WindowEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: return KeyEvent(static_cast<QKeyEvent*>(event));
    case QEvent::Resize:
    case QEvent::LayoutRequest: Layout(); return false;
    case QEvent::Paint: PaintBackground(*static_cast<QPaintEvent*>(event)); return true;
    case QEvent::Move:
        if (window_->isVisible()) {
            const QPoint at = Origin();
            gate_.Feed([&] { form_.PerformMove({at.x(), at.y()}); });
        }
        return false;
    case QEvent::WindowActivate: gate_.Feed([this] { form_.PerformActivated(); }); return false;
    case QEvent::WindowDeactivate: gate_.Feed([this] { form_.PerformDeactivate(); }); return false;
    case QEvent::Close:
        // The model decides: a window closes only through its Close.
        event->ignore();
        gate_.Feed([this] { form_.PerformClose(); });
        return true;
    default: return false;
    }
}

bool FormPeer::GameEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseMove: {
        const QPoint at = game_->mapTo(window_, static_cast<QMouseEvent*>(event)->position().toPoint());
        gate_.Feed([&] { form_.PerformMouseMove(at.x(), at.y()); });
        return false;
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = game_->mapTo(window_, mouse->position().toPoint());
        const forms::MouseButtons button = ButtonOf(mouse->button());
        gate_.Feed([&] { form_.PerformMouseClick(at.x(), at.y(), button); });
        return false;
    }
    default: return false;
    }
}

bool FormPeer::KeyEvent(QKeyEvent* event) {
    // Keys that the menu bar or a strip of this window passed on stay theirs.
    QWidget* focus = QApplication::focusWidget();
    if (focus != nullptr && focus != window_ && focus != game_ && window_->isAncestorOf(focus)) return false;
    return FeedKey(gate_, *event, KeyTarget());
}

forms::Control& FormPeer::KeyTarget() const {
    for (forms::Control* control : form_.Controls())
        if (control->Focused()) return *control;
    return form_;
}

}  // namespace qtbackend
