#pragma once

class QWidget;

namespace qtbackend {

// Whether a window manager looks after the X server's windows: it then
// activates a window that is shown and gives the activation back to the
// owner of a dialog that closes. Other platforms do so themselves.
bool WindowManagerRunning();

// Activates a shown window where nobody else will: on an X server without
// a window manager (a kiosk, a plain X login, a test server), where a
// window is active only once its application asks.
void ActivateUnmanaged(QWidget* window);

}  // namespace qtbackend
