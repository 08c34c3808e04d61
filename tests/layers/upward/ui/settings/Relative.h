// The main window beside the record's folder.
#pragma once

#include "../main/MainForm.h"
