#pragma once

#include "FileDialog.h"

namespace forms {

// The choice of a file to read: by default only an existing one.
class OpenFileDialog : public FileDialog {
public:
    OpenFileDialog() : FileDialog(true) {}
};

}  // namespace forms
