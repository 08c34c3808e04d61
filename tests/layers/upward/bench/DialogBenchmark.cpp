// A benchmark of the library's own code, linked in: it may include its inner headers.
#include "main/MainForm.h"
