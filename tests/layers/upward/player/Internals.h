// The player reaching into the library.
#pragma once

#include "../ui/main/MainForm.h"
