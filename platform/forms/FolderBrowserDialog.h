#pragma once

#include <functional>
#include <string>

namespace forms {

// The desktop's choice of a folder, shown without an owner window and
// without blocking: the caller goes on at once, and several choosers may be
// open together. A confirmed folder is handed back on the caller's thread.
class FolderBrowserDialog {
public:
    // The text above the folders.
    const std::string& Description() const { return description_; }
    void Description(const std::string& description) { description_ = description; }
    bool ShowNewFolderButton() const { return showNewFolderButton_; }
    void ShowNewFolderButton(bool show) { showNewFolderButton_ = show; }
    // The folder chosen at first; empty for the desktop's choice.
    const std::string& SelectedPath() const { return selectedPath_; }
    void SelectedPath(const std::string& path) { selectedPath_ = path; }

    // Shows a chooser with the settings as they are now and returns at
    // once. When the user confirms, confirmed gets the folder as the
    // chooser names it; when the user cancels, nothing happens.
    void Show(std::function<void(const std::string& path)> confirmed) const;

private:
    std::string description_;
    bool showNewFolderButton_ = true;
    std::string selectedPath_;
};

}  // namespace forms
