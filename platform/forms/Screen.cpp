/*
 * Builds the primary display's rectangle from the size the backend reports at each call.
 */
#include "Screen.h"

#include "Backend.h"

namespace forms {

Rectangle Screen::PrimaryBounds() {
    Size size = Backend::Current().PrimaryDisplaySize();
    return {0, 0, size.Width, size.Height};
}

}  // namespace forms
