/*
 * Hands the chooser's settings, owner and callback to the backend, keeping none of the call's
 * arguments.
 */
#include "FolderBrowserDialog.h"

#include "Backend.h"

namespace forms {

void FolderBrowserDialog::Show(const Form* owner, std::function<void(const std::string& path)> confirmed) const {
    Backend::Current().ShowFolderBrowser(*this, owner, std::move(confirmed));
}

}  // namespace forms
