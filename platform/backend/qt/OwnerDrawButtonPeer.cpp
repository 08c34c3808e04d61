#include "OwnerDrawButtonPeer.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include "KeyMap.h"
#include "QtBackend.h"
#include "QtText.h"
#include "forms/Graphics.h"

namespace qtbackend {
namespace {

QRect ToQt(forms::Rectangle area) { return {area.X, area.Y, area.Width, area.Height}; }

// The model's drawing surface on a painter of the widget being painted.
class PainterGraphics : public forms::Graphics {
public:
    PainterGraphics(QPainter& painter, QWidget& widget) : painter_(painter), widget_(widget) {}

    void FillRectangle(forms::SystemColor color, forms::Rectangle area) override {
        painter_.fillRect(ToQt(area), PaletteColor(color));
    }

    void DrawButton(forms::Rectangle area, forms::PushButtonState state) override {
        QStyleOptionButton option;
        option.initFrom(&widget_);
        option.rect = ToQt(area);
        // The two faces the model asks for, whatever the pointer and the focus.
        option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
        option.state |= state == forms::PushButtonState::Pressed ? QStyle::State_Sunken : QStyle::State_Raised;
        widget_.style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter_, &widget_);
    }

    void DrawText(const std::string& text, const forms::Font& font, forms::SystemColor color, forms::Rectangle area,
                  uint32_t flags) override {
        // Text "&Save" shows an underlined S rather than the ampersand, and line breaks do not
        // start a new line. Without a centring flag the text sits at the left or the top.
        int align = Qt::TextShowMnemonic | Qt::TextSingleLine;
        align |= (flags & forms::TextFormatFlags::HorizontalCenter) ? Qt::AlignHCenter : Qt::AlignLeft;
        align |= (flags & forms::TextFormatFlags::VerticalCenter) ? Qt::AlignVCenter : Qt::AlignTop;
        // Keeps this text's font and pen from leaking into what the model draws next in the same
        // paint.
        painter_.save();
        painter_.setFont(QtBackend::Font(font.Family, font.Points));
        painter_.setPen(PaletteColor(color));
        // Qualified because the rectangle overload in the unnamed namespace hides the one for
        // strings here.
        painter_.drawText(ToQt(area), align, qtbackend::ToQt(text));
        painter_.restore();
    }

private:
    QPainter& painter_;
    QWidget& widget_;
};

}  // namespace

OwnerDrawButtonPeer::OwnerDrawButtonPeer(forms::OwnerDrawButton& button) : ControlPeer(button), button_(button) {
    auto* view = new QWidget(ParentWidget(button));
    view->setFocusPolicy(button.TabStop() ? Qt::StrongFocus : Qt::ClickFocus);
    Adopt(view);
    TrackFocus();
}

void OwnerDrawButtonPeer::Sync(forms::Prop prop) {
    if (prop == forms::Prop::Text) widget_->update();
}

bool OwnerDrawButtonPeer::eventFilter(QObject* watched, QEvent* event) {
    if (watched != widget_) return false;
    // Tested ahead of the switch so that the second press of a double-click arms a click too.
    if (IsMousePress(*event)) {
        MousePress(*static_cast<QMouseEvent*>(event));
        return true;
    }
    switch (event->type()) {
    case QEvent::Paint: Paint(); return true;
    case QEvent::MouseButtonRelease: MouseRelease(*static_cast<QMouseEvent*>(event)); return true;
    case QEvent::ShortcutOverride:
        // The key comes here as a key press rather than as a shortcut.
        event->accept();
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // The model alone decides what a key does here, moving the focus
        // included.
        FeedKey(gate_, *static_cast<QKeyEvent*>(event), button_);
        return true;
    default: return ControlPeer::eventFilter(watched, event);
    }
}

void OwnerDrawButtonPeer::Paint() {
    QPainter painter(widget_);
    PainterGraphics graphics(painter, *widget_);
    gate_.Feed([&] { button_.PerformPaint(graphics); });
}

void OwnerDrawButtonPeer::MousePress(const QMouseEvent& event) {
    if (event.button() == Qt::LeftButton) pressed_ = true;
}

void OwnerDrawButtonPeer::MouseRelease(const QMouseEvent& event) {
    if (event.button() != Qt::LeftButton || !pressed_) return;
    pressed_ = false;
    // A click is a press and a release on the button, as on a push button.
    const QPoint at = event.position().toPoint();
    if (widget_->rect().contains(at)) Click(at);
}

void OwnerDrawButtonPeer::Press() {
    // The focus goes along, as with a click: an armed button takes the keys
    // that reach it.
    widget_->setFocus(Qt::OtherFocusReason);
    Click(widget_->rect().center());
}

void OwnerDrawButtonPeer::Click(QPoint at) {
    if (gate_.Feed([this] { button_.PerformClick(); })) gate_.Feed([&] { button_.PerformMouseClick(at.x(), at.y()); });
}

}  // namespace qtbackend
