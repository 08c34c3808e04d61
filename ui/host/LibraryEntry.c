/* The shared library's own translation unit: everything else comes from the
 * core archive, linked whole so that the seven exports are kept. */
#include "kapui.h"
