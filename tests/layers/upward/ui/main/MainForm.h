// The main window of the fixture: it may include the record below it.
#pragma once

#include "settings/Upward.h"
