#include "FolderBrowserDialog.h"

#include "Backend.h"

namespace forms {

void FolderBrowserDialog::Show(std::function<void(const std::string& path)> confirmed) const {
    Backend::Current().ShowFolderBrowser(*this, std::move(confirmed));
}

}  // namespace forms
