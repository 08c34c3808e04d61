/*
 * Carries the state common to every control from the model to a QWidget, and focus moves from the
 * widget back to the model. A derived peer makes its widget and passes it to Adopt, which applies
 * the whole state once; after that, Changed applies one property at a time and then hands it to
 * the kind's Sync. The widget is held by a QPointer, which turns null when Qt deletes the widget
 * first, so the destructor and Changed test it before use.
 */
#include "ControlPeer.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>

#include "Accessibility.h"
#include "QtBackend.h"
#include "QtText.h"

namespace qtbackend {
namespace {

// Colours without a case of their own, None and Transparent included, come out as the Window role;
// ApplyBackColor therefore sorts those two out before it asks.
QPalette::ColorRole RoleOf(forms::SystemColor color) {
    switch (color) {
    case forms::SystemColor::ControlLight: return QPalette::Light;
    case forms::SystemColor::ControlDark: return QPalette::Dark;
    case forms::SystemColor::ControlDarkDark: return QPalette::Shadow;
    case forms::SystemColor::Window: return QPalette::Base;
    case forms::SystemColor::ControlText: return QPalette::ButtonText;
    default: return QPalette::Window;
    }
}

}  // namespace

QColor PaletteColor(forms::SystemColor color) { return QApplication::palette().color(RoleOf(color)); }

void ApplyBackColor(QWidget* widget, forms::SystemColor color) {
    if (color == forms::SystemColor::None || color == forms::SystemColor::Transparent) {
        widget->setAutoFillBackground(false);
        return;
    }
    // A role of the desktop's palette rather than a palette of its own: a
    // widget's own palette has to be merged into every widget below it.
    widget->setBackgroundRole(RoleOf(color));
    widget->setAutoFillBackground(true);
}

ControlPeer::ControlPeer(forms::Control& control) : control_(control) {}

// The filters come off before the widget is released, so that no focus event on the way reaches a
// control through this peer.
ControlPeer::~ControlPeer() {
    if (widget_) {
        widget_->removeEventFilter(this);
        if (QWidget* proxy = widget_->focusProxy()) proxy->removeEventFilter(this);
    }
    Forget(widget_);
    Release(widget_);
}

ControlPeer* ControlPeer::Of(const forms::Control& control) { return static_cast<ControlPeer*>(control.GetPeer()); }

// Null for a control without a parent or whose parent has no peer yet, so a parent's peer has to
// exist before its children's.
QWidget* ControlPeer::ParentWidget(const forms::Control& control) {
    const forms::Control* parent = control.Parent();
    const ControlPeer* peer = parent != nullptr ? Of(*parent) : nullptr;
    return peer != nullptr ? peer->Content() : nullptr;
}

QWidget* ControlPeer::WindowOf(const forms::Control* control) {
    const ControlPeer* peer = control != nullptr ? Of(*control) : nullptr;
    return peer != nullptr && peer->Widget() != nullptr ? peer->Widget()->window() : nullptr;
}

void ControlPeer::ChainTabOrder(const forms::Form& form) {
    QWidget* previous = nullptr;
    for (const forms::Control* control : form.TabOrder()) {
        const ControlPeer* peer = Of(*control);
        QWidget* widget = peer != nullptr ? peer->Widget() : nullptr;
        // A skipped control leaves previous as it was, so the chain closes over the gap: with A,
        // B, C and B not selectable, the one call made is setTabOrder(A, C).
        if (widget == nullptr || !control->Selectable() || !(widget->focusPolicy() & Qt::TabFocus)) continue;
        if (previous != nullptr) QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

void ControlPeer::Adopt(QWidget* widget) {
    widget_ = widget;
    widget_->setObjectName(ToQt(control_.Name()));
    Remember(widget_, control_);
    MirrorAccessibleName(widget_, control_);
    // The starting point for the first AccessibleState change, which is announced against these
    // states.
    announced_ = control_.AccessibleStates();
    // Without a font of its own the widget is left alone and goes on inheriting its parent's.
    if (control_.HasOwnFont()) widget_->setFont(QtBackend::Font(control_.Font().Family, control_.Font().Points));
    ApplyBackColor(widget_, control_.BackColor());
    widget_->setEnabled(control_.Enabled());
    ApplyBounds();
    // Visibility comes last, so that the widget appears with its font, colour and bounds already
    // in place.
    ApplyVisible();
}

void ControlPeer::ApplyVisible() { widget_->setVisible(control_.Visible()); }

void ControlPeer::ApplyBounds() {
    const forms::Rectangle bounds = control_.Bounds();
    widget_->setGeometry(bounds.X, bounds.Y, bounds.Width, bounds.Height);
}

void ControlPeer::Changed(forms::Prop prop) {
    if (!widget_) return;
    switch (prop) {
    case forms::Prop::Visible: ApplyVisible(); break;
    case forms::Prop::Enabled: widget_->setEnabled(control_.Enabled()); break;
    case forms::Prop::Bounds: ApplyBounds(); break;
    case forms::Prop::Font: widget_->setFont(QtBackend::Font(control_.Font().Family, control_.Font().Points)); break;
    case forms::Prop::BackColor: ApplyBackColor(widget_, control_.BackColor()); break;
    case forms::Prop::Focus: widget_->setFocus(); break;
    case forms::Prop::Repaint: widget_->update(); break;
    case forms::Prop::AccessibleName: MirrorAccessibleName(widget_, control_); break;
    case forms::Prop::AccessibleState:
        AnnounceStates(widget_, announced_, control_.AccessibleStates());
        // Updated only after the announcement, which needs the old states beside the new ones.
        announced_ = control_.AccessibleStates();
        break;
    default: break;
    }
    // Runs for the properties handled above too, so a kind can add to the common handling but not
    // replace it, except through the virtual ApplyBounds and ApplyVisible.
    Sync(prop);
}

// Call it once the focus proxy is set: a proxy given later gets no filter.
void ControlPeer::TrackFocus() {
    widget_->installEventFilter(this);
    if (QWidget* proxy = widget_->focusProxy()) proxy->installEventFilter(this);
}

bool ControlPeer::eventFilter(QObject* watched, QEvent* event) {
    // The user's focus moves go to the model, which knows the focus.
    const bool own = watched == widget_ || (widget_ && watched == widget_->focusProxy());
    // A control the model already counts as focused is passed over, so a setFocus that follows the
    // model's own move is not reported back to it.
    if (own && event->type() == QEvent::FocusIn && !control_.Focused())
        gate_.Feed([this] { control_.Focus(); });
    return false;
}

}  // namespace qtbackend
