#include "PaintReport.h"

#include <cstdlib>

#include <QGuiApplication>
#include <xcb/xcb.h>

namespace qtbackend {
namespace {

// Waits until the X server has carried out every request sent so far on
// Qt's connection; nothing to wait for on other platforms.
void SyncWithDisplay() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) return;
    xcb_connection_t* connection = x11->connection();
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

}  // namespace

void PaintReport::Add(const QRect& area) {
    pending_ |= area;
    if (queued_) return;
    queued_ = true;
    QMetaObject::invokeMethod(this, [this] { Deliver(); }, Qt::QueuedConnection);
}

void PaintReport::Deliver() {
    const QRect area = pending_;
    pending_ = QRect();
    queued_ = false;
    SyncWithDisplay();
    // The last use of this object: the report may end the window.
    report_(area);
}

}  // namespace qtbackend
