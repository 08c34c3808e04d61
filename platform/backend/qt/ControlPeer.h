#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include "QtInput.h"
#include "forms/Control.h"
#include "forms/Form.h"

namespace qtbackend {

// The peer of a control on a QWidget. The state every control has
// (visibility, enabling, bounds, font, background, focus, repaint) is
// applied here; each kind applies its own properties in Sync.
class ControlPeer : public QObject, public forms::Peer {
public:
    explicit ControlPeer(forms::Control& control);
    ~ControlPeer() override;

    // The peer of a control that has one; every control peer is one of these.
    static ControlPeer* Of(const forms::Control& control);
    // Where a new control's widget goes: its parent's content widget.
    static QWidget* ParentWidget(const forms::Control& control);
    // The window a dialog shown over this control belongs to; null without
    // a control or a widget.
    static QWidget* WindowOf(const forms::Control* control);
    // Tab and Shift+Tab in Qt go the way of the form's tab order: the
    // widgets that take the focus from Tab, chained in that order.
    static void ChainTabOrder(const forms::Form& form);

    QWidget* Widget() const { return widget_; }
    // Where the children's widgets go.
    virtual QWidget* Content() const { return widget_; }

    void Changed(forms::Prop prop) override;

protected:
    // Takes the widget made for the control and gives it the common state.
    void Adopt(QWidget* widget);
    // Reports the user's focus moves onto the widget, or the widget it hands
    // the focus to (a tab widget's tabs), to the model.
    void TrackFocus();
    // The properties of the kind.
    virtual void Sync(forms::Prop prop) { (void)prop; }
    virtual void ApplyBounds();
    virtual void ApplyVisible();
    bool eventFilter(QObject* watched, QEvent* event) override;

    forms::Control& control_;
    QPointer<QWidget> widget_;
    InputGate gate_;
    // The states a screen reader was last told of.
    forms::AccessibleState announced_;
};

// The desktop's colour for a system colour.
QColor PaletteColor(forms::SystemColor color);

// Fills a widget with a system colour, or lets its parent show through.
void ApplyBackColor(QWidget* widget, forms::SystemColor color);

}  // namespace qtbackend
