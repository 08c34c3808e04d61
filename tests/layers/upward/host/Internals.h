// The demo host reaching into the library.
#pragma once

#include "main/MainForm.h"
