/*
 * Splits the filter into entries and runs the dialog through the backend, which is handed this
 * object.
 */
#include "FileDialog.h"

#include "Backend.h"

namespace forms {

std::vector<FileDialog::FilterEntry> FileDialog::FilterEntries() const {
    std::vector<FilterEntry> entries;
    size_t start = 0;
    // "Text|*.txt|All" gives one entry: "All" has no bar after it and is dropped.
    while (start < filter_.size()) {
        const size_t bar = filter_.find('|', start);
        if (bar == std::string::npos) break;
        const size_t end = filter_.find('|', bar + 1);
        entries.push_back({filter_.substr(start, bar - start),
                           filter_.substr(bar + 1, end == std::string::npos ? std::string::npos : end - bar - 1)});
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return entries;
}

DialogResult FileDialog::ShowDialog(Form* owner) {
    // Set only for the length of the call, so no pointer to the form is kept afterwards.
    owner_ = owner;
    const DialogResult result = Backend::Current().ShowFileDialog(*this);
    owner_ = nullptr;
    // Results other than OK count as Cancel.
    return result == DialogResult::OK ? DialogResult::OK : DialogResult::Cancel;
}

}  // namespace forms
