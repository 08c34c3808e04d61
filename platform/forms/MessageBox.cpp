/*
 * Passes the message to the current backend and returns its answer unchanged; no state is kept
 * between calls.
 */
#include "MessageBox.h"

#include "Backend.h"

namespace forms {

DialogResult MessageBox::Show(const std::string& text, const std::string& caption, MessageBoxButtons buttons,
                              MessageBoxIcon icon) {
    return Backend::Current().ShowMessageBox(text, caption, buttons, icon);
}

}  // namespace forms
