#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPoint>
#include <QTest>
#include <QWidget>
#include <QWindow>

// Sees whether Qt delivered a double-click to a widget.
class DoubleClickWatch : public QObject {
public:
    DoubleClickWatch() { QCoreApplication::instance()->installEventFilter(this); }
    ~DoubleClickWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool Seen() const { return seen_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonDblClick && watched->isWidgetType()) seen_ = true;
        return false;
    }

private:
    bool seen_ = false;
};

// Two clicks of the left button at pos in window, 60 ms apart, as a quick
// user makes them through the window system; true when Qt turned the
// second press into a double-click, as it does for such a pair. (QTest's
// own clicks are kept apart so that they never pair.)
inline bool QuickClicks(QWindow* window, QPoint pos) {
    DoubleClickWatch watch;
    // Far enough after any earlier click not to pair with it.
    const int start = QTest::lastMouseTimestamp + QTest::mouseDoubleClickInterval;
    const QPointF global = window->mapToGlobal(QPointF(pos));
    for (int press : {start, start + 60}) {
        qt_handleMouseEvent(window, pos, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, {}, press);
        qt_handleMouseEvent(window, pos, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease, {},
                            press + 10);
    }
    QTest::lastMouseTimestamp = start + 70 + QTest::mouseDoubleClickInterval;
    QCoreApplication::processEvents();
    return watch.Seen();
}
