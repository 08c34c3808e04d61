// The player's tests reaching into the library.
#pragma once

#include <main/MainForm.h>
