// A record that reaches up to the main window: what the layer check must refuse.
#pragma once

#include "main/MainForm.h"
