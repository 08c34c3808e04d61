#pragma once

#include <QString>

#include "forms/FileDialog.h"

namespace qtbackend {

// A filter entry in Qt's form, "text (patterns)": the text without the
// patterns it shows in parentheses, then the patterns separated by spaces,
// with "*.*" as "*" (on this system a file needs no dot to be a file).
QString NameFilter(const forms::FileDialog::FilterEntry& entry);

}  // namespace qtbackend
