#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

// Set once a widget of a shown window has been painted.
class FirstPaint : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) painted = true;
        return false;
    }
};

// Processes events until the window has been painted; the paint pass runs
// inside one event, so the whole window is done when this returns.
inline void ProcessUntilPainted(FirstPaint& paint) {
    paint.painted = false;
    while (!paint.painted) QCoreApplication::processEvents();
}

// Windows closed meanwhile are deleted later; that belongs to the closing.
inline void DeleteClosed() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
