// The main window by a path that goes down and up again.
#pragma once

#include "../settings/../main/MainForm.h"
