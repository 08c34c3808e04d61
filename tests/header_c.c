/* Compiled as C: the public header must be usable from plain C hosts. */
#include "kapui.h"

int kapui_header_compiles_as_c(void) { return KAPLIB_UI_EVENT_SAVEFILE + KAPLIB_UI_SAVEFILE_DISABLE; }
