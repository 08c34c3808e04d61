/*
 * Holds shared items in order, with a back pointer from each added item, and calls the owner's
 * callback once the list has changed.
 */
#include "ToolStripItemCollection.h"

#include <algorithm>

namespace forms {

ToolStripItemCollection::~ToolStripItemCollection() {
    for (auto& item : items_)
        if (item->Owner() == this) item->SetOwner(nullptr);
}

void ToolStripItemCollection::Add(std::shared_ptr<ToolStripItem> item) {
    // Set first, because the move below empties the pointer.
    item->SetOwner(this);
    items_.push_back(std::move(item));
    changed_();
}

void ToolStripItemCollection::Reorder(std::vector<std::shared_ptr<ToolStripItem>> items) {
    items_ = std::move(items);
    changed_();
}

int ToolStripItemCollection::IndexOf(const ToolStripItem* item) const {
    auto it = std::find_if(items_.begin(), items_.end(), [&](const auto& p) { return p.get() == item; });
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

}  // namespace forms
