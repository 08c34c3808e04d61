#pragma once

class QApplication;

namespace qtbackend {

// The library's application, made without a message of Qt's on the host's
// platform (QT_QPA_PLATFORM) or else on xcb, since the host is given an X11
// window (on a Wayland desktop through XWayland). Null, with nothing made,
// when Qt could not start that platform here: its plugin is missing or its
// display server takes no connection. Qt would abort the process instead.
QApplication* StartApplication();

}  // namespace qtbackend
