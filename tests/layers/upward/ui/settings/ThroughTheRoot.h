// The main window by its path from the repository root.
#pragma once

#include "ui/main/MainForm.h"
