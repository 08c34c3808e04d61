// A record that reaches up to the main window: what the layer check must refuse,
// here and in every other spelling beside it.
#pragma once

#include "main/MainForm.h"
