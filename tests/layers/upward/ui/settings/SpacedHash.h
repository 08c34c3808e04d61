// Blanks between the hash and the word.
#pragma once

#  include	"main/MainForm.h"
