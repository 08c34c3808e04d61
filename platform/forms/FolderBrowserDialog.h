#pragma once

#include <functional>
#include <string>

namespace forms {

class Form;

// The desktop's choice of a folder, shown without blocking: the caller goes
// on at once, its owner stays usable, and several choosers may be open
// together. A chooser belongs to its owner window (so that the owner's modal
// block does not shut it out) and goes with it. A confirmed folder is handed
// back on the caller's thread.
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

    // Shows a chooser with the settings as they are now, owned by owner
    // (none when null), and returns at once. When the user confirms,
    // confirmed gets the folder as the chooser names it; when the user
    // cancels, nothing happens.
    void Show(const Form* owner, std::function<void(const std::string& path)> confirmed) const;

private:
    std::string description_;
    bool showNewFolderButton_ = true;
    std::string selectedPath_;
};

}  // namespace forms
