// The main window in angle brackets, found along the include path.
#pragma once

#include <main/MainForm.h>
