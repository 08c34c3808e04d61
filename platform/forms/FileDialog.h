#pragma once

#include <string>
#include <vector>

#include "MessageBox.h"

namespace forms {

class Form;

// A modal choice of a file, which the backend shows over its owner. The
// filter lists entries as "text|pattern|text|pattern", a pattern being one
// or more wildcards separated by ';'; the entry chosen at first is
// FilterIndex, counted from 1.
class FileDialog {
public:
    struct FilterEntry {
        std::string Text;
        std::string Pattern;
        bool operator==(const FilterEntry&) const = default;
    };

    virtual ~FileDialog() = default;

    const std::string& Title() const { return title_; }
    void Title(const std::string& title) { title_ = title; }
    const std::string& Filter() const { return filter_; }
    void Filter(const std::string& filter) { filter_ = filter; }
    int FilterIndex() const { return filterIndex_; }
    void FilterIndex(int index) { filterIndex_ = index; }
    // The entries of the filter; a text without its pattern is no entry.
    std::vector<FilterEntry> FilterEntries() const;
    // Only an existing file can be chosen.
    bool CheckFileExists() const { return checkFileExists_; }
    void CheckFileExists(bool check) { checkFileExists_ = check; }

    // The chosen file, as a full path.
    const std::string& FileName() const { return fileName_; }
    void FileName(const std::string& name) { fileName_ = name; }

    // OK once the user has chosen a file, Cancel otherwise.
    DialogResult ShowDialog(Form* owner);
    // The form the dialog is shown over while it is shown.
    Form* Owner() const { return owner_; }

protected:
    explicit FileDialog(bool checkFileExists) : checkFileExists_(checkFileExists) {}

private:
    std::string title_;
    std::string filter_;
    int filterIndex_ = 1;
    bool checkFileExists_;
    std::string fileName_;
    Form* owner_ = nullptr;
};

}  // namespace forms
