// An indented directive.
#pragma once

    #include "main/MainForm.h"
