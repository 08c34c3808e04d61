#include "FormPeer.h"

#include <algorithm>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QWindow>

#include "Activation.h"
#include "KeyMap.h"
#include "QtBackend.h"
#include "QtText.h"

namespace qtbackend {
namespace {

Qt::WindowFlags FlagsOf(const forms::Form& form) {
    // A window with an owner is a dialog: the window system keeps it
    // transient for its owner and above it, also over a full-screen owner.
    Qt::WindowFlags flags = form.Owner() != nullptr ? Qt::Dialog : Qt::Window;
    if (form.BorderStyle() == forms::FormBorderStyle::None) {
        flags |= Qt::FramelessWindowHint;
    } else {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (form.MinimizeBox()) flags |= Qt::WindowMinimizeButtonHint;
        if (form.MaximizeBox()) flags |= Qt::WindowMaximizeButtonHint;
    }
    if (form.TopMost()) flags |= Qt::WindowStaysOnTopHint;
    if (!form.ShowIcon()) flags &= ~Qt::WindowSystemMenuHint;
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

GameArea::GameArea(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("GameArea"));
    // It paints nothing, and no native child window hides the top-level
    // window the host draws into. What shows through where the host has not
    // drawn (the margins around the game in full screen, a newly exposed
    // window) is the window's background, as when the desktop's toolkit
    // erases a window.
    setAttribute(Qt::WA_NativeWindow, false);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

FormPeer::FormPeer(forms::Form& form)
    : ControlPeer(form), form_(form), painted_([this](const QRect& area) {
          gate_.Feed([&] { form_.PerformPainted({area.x(), area.y(), area.width(), area.height()}); });
      }) {
    Build();
    built_ = true;
}

FormPeer::~FormPeer() {
    // The model is already gone: nothing the window does now may reach it.
    if (client_) client_->removeEventFilter(this);
    if (modalLoop_) modalLoop_->quit();
    if (!window_) return;
    window_->removeEventFilter(this);
    window_->hide();
}

void FormPeer::Build() {
    window_ = new QWidget(nullptr, FlagsOf(form_));
    if (!form_.HasOwnFont()) window_->setFont(QtBackend::Font({}, 0));
    window_->setWindowTitle(ToQt(form_.Text()));
    window_->setAttribute(Qt::WA_InputMethodEnabled, !form_.ImeDisabled());
    if (HostDrawn()) {
        // The window holds the keyboard, and gets it back when the menu bar
        // lets go of it.
        window_->setFocusPolicy(Qt::StrongFocus);
        window_->setFocus();
        client_ = new GameArea(window_);
    } else {
        client_ = new QWidget(window_);
    }
    client_->setAttribute(Qt::WA_InputMethodEnabled, !form_.ImeDisabled());
    client_->setMouseTracking(true);
    client_->installEventFilter(this);
    window_->installEventFilter(this);
    Adopt(window_);
}

uintptr_t FormPeer::NativeHandle() const { return static_cast<uintptr_t>(window_->winId()); }

void FormPeer::ShowWindow(bool show) {
    const forms::Form* owner = form_.Owner();
    const FormPeer* ownerPeer = owner != nullptr ? Of(*owner) : nullptr;
    if (!show) {
        window_->hide();
        if (modalLoop_) modalLoop_->quit();
        if (ownerPeer != nullptr) ActivateUnmanaged(ownerPeer->window_);
        return;
    }
    ApplyBounds();
    if (form_.Modal()) window_->setWindowModality(Qt::ApplicationModal);
    window_->winId();
    ApplyFlags();
    if (ownerPeer != nullptr && ownerPeer->window_)
        window_->windowHandle()->setTransientParent(ownerPeer->window_->windowHandle());
    window_->show();
    // An exposure that Qt answers from its backing store paints over the
    // host's drawing without a paint event.
    if (HostDrawn()) window_->windowHandle()->installEventFilter(this);
    // A modal dialog takes the keyboard, as a window manager would give it;
    // without one, any window the model shows becomes active, as the
    // behaviour expects of showing a window.
    if (form_.Modal())
        window_->activateWindow();
    else
        ActivateUnmanaged(window_);
}

void FormPeer::RunModal() {
    if (!form_.Visible()) return;
    QEventLoop loop;
    modalLoop_ = &loop;
    loop.exec();
}

void FormPeer::Sync(forms::Prop prop) {
    switch (prop) {
    case forms::Prop::Text: window_->setWindowTitle(ToQt(form_.Text())); break;
    case forms::Prop::TopMost:
    case forms::Prop::BorderStyle: ApplyFlags(); break;
    case forms::Prop::Focus: window_->setFocus(); break;
    case forms::Prop::Children: FitClient(); break;
    default: break;
    }
}

void FormPeer::ApplyBounds() {
    if (!window_ || !client_) return;
    const QSize size = ClientQSize();
    window_->setFixedSize(size);
    const forms::Point location = form_.Location();
    if (location.X != Origin().x() || location.Y != Origin().y()) {
        if (Frameless())
            window_->setGeometry(QRect(QPoint(location.X, location.Y), size));
        else
            window_->move(location.X, location.Y);
    }
    FitClient();
}

QSize FormPeer::ClientQSize() const {
    const forms::Size client = form_.ClientSize();
    return {std::clamp(client.Width, 0, kWindowSideMax), std::clamp(client.Height, 0, kWindowSideMax)};
}

void FormPeer::MakeScrollArea() {
    scroll_ = new QScrollArea(window_);
    scroll_->setFrameShape(QFrame::NoFrame);
    // The keyboard goes to the controls, not to the area they scroll in.
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setWidgetResizable(false);
    scroll_->setWidget(client_);
    scroll_->show();
}

void FormPeer::FitClient() {
    const QSize client = ClientQSize();
    // Made only once the content no longer fits: a scroll area makes Qt
    // filter every event of the application for gestures from then on.
    const forms::Size content = form_.ContentSize();
    if (!scroll_ && form_.AutoScroll() && !HostDrawn() &&
        (content.Width > client.width() || content.Height > client.height()))
        MakeScrollArea();
    if (!scroll_) {
        client_->setGeometry(QRect(QPoint(0, 0), client));
        client_->lower();
        return;
    }
    scroll_->setGeometry(QRect(QPoint(0, 0), client));
    client_->resize(std::clamp(content.Width, client.width(), kWindowSideMax),
                    std::clamp(content.Height, client.height(), kWindowSideMax));
}

bool FormPeer::Frameless() const { return form_.BorderStyle() == forms::FormBorderStyle::None; }

bool FormPeer::HostDrawn() const { return form_.BackgroundColor() != forms::Colors::Transparent; }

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
    painted_.Add(event.rect());
}

bool FormPeer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_) return WindowEvent(event);
    if (watched == client_) return ClientEvent(event);
    if (event->type() == QEvent::Expose && window_ && watched == window_->windowHandle()) painted_.Add(window_->rect());
    return false;
}

bool FormPeer::WindowEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: return KeyEvent(static_cast<QKeyEvent*>(event));
    case QEvent::Paint:
        if (!HostDrawn()) return false;
        PaintBackground(*static_cast<QPaintEvent*>(event));
        return true;
    case QEvent::Move:
        if (window_->isVisible()) {
            const QPoint at = Origin();
            gate_.Feed([&] { form_.PerformMove({at.x(), at.y()}); });
        }
        return false;
    // The window the host draws into looks the same active or not, with the
    // keyboard or without: Qt would repaint it for the change, which erases
    // the host's picture until its next frame (none comes while a modal
    // dialog runs its loop).
    case QEvent::ActivationChange:
    case QEvent::FocusIn:
    case QEvent::FocusOut: return HostDrawn();
    case QEvent::WindowActivate: gate_.Feed([this] { form_.PerformActivated(); }); return HostDrawn();
    case QEvent::WindowDeactivate: gate_.Feed([this] { form_.PerformDeactivate(); }); return HostDrawn();
    case QEvent::Close:
        // The model decides: a window closes only through its Close.
        event->ignore();
        gate_.Feed([this] { form_.PerformClose(); });
        return true;
    default: return false;
    }
}

bool FormPeer::ClientEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::ActivationChange: return HostDrawn();
    case QEvent::MouseMove: {
        const QPoint at = client_->mapTo(window_, static_cast<QMouseEvent*>(event)->position().toPoint());
        gate_.Feed([&] { form_.PerformMouseMove(at.x(), at.y()); });
        return false;
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = client_->mapTo(window_, mouse->position().toPoint());
        const forms::MouseButtons button = ButtonOf(mouse->button());
        gate_.Feed([&] { form_.PerformMouseClick(at.x(), at.y(), button); });
        return false;
    }
    default: return false;
    }
}

bool FormPeer::KeyEvent(QKeyEvent* event) {
    // Keys that a control of this window took stay theirs.
    QWidget* focus = QApplication::focusWidget();
    if (focus != nullptr && focus != window_ && focus != client_ && window_->isAncestorOf(focus)) return false;
    return FeedKey(gate_, *event, KeyTarget());
}

forms::Control& FormPeer::KeyTarget() const {
    forms::Control* active = form_.ActiveControl();
    return active != nullptr ? *active : static_cast<forms::Control&>(form_);
}

}  // namespace qtbackend
