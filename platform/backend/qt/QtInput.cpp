#include "QtInput.h"

#include <QCoreApplication>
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

}  // namespace qtbackend
