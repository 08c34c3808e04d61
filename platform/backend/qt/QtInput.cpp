#include "QtInput.h"

#include <QCoreApplication>
#include <QObject>

namespace qtbackend {
namespace {

int depth = 0;

}  // namespace

InputScope::InputScope() { ++depth; }

InputScope::~InputScope() { --depth; }

bool InputScope::Active() { return depth > 0; }

void Release(QObject* object) {
    // Without an application (a host that took its own down before the
    // library's windows) Qt can no longer delete widgets.
    if (object == nullptr || QCoreApplication::instance() == nullptr) return;
    if (InputScope::Active())
        object->deleteLater();
    else
        delete object;
}

}  // namespace qtbackend
