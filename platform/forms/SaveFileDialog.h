#pragma once

#include "FileDialog.h"

namespace forms {

// The choice of a file to write: an existing one is replaced only after the
// user has agreed, unless OverwritePrompt is off.
class SaveFileDialog : public FileDialog {
public:
    SaveFileDialog() : FileDialog(false) {}

    bool OverwritePrompt() const { return overwritePrompt_; }
    void OverwritePrompt(bool prompt) { overwritePrompt_ = prompt; }

private:
    bool overwritePrompt_ = true;
};

}  // namespace forms
