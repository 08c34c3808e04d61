// A benchmark of the loaded library reaching into it.
#pragma once

#include "main/MainForm.h"
