#include "QtInput.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace qtbackend {

void Release(QObject* object) {
    // Without an application (a host that took its own down before the
    // library's windows) Qt can no longer delete widgets.
    if (object == nullptr || QCoreApplication::instance() == nullptr) return;
    if (forms::Dispatch::InToolkit())
        object->deleteLater();
    else
        delete object;
}

bool IsMousePress(const QEvent& event) {
    return event.type() == QEvent::MouseButtonPress || event.type() == QEvent::MouseButtonDblClick;
}

}  // namespace qtbackend
