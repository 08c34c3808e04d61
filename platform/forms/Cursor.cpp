/*
 * Passes show and hide requests to the current backend, keeping no count here.
 */
#include "Cursor.h"

#include "Backend.h"

namespace forms {

void Cursor::Show() { Backend::Current().ShowCursor(true); }

void Cursor::Hide() { Backend::Current().ShowCursor(false); }

}  // namespace forms
