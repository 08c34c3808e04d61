#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "ToolStripItem.h"

namespace forms {

// The ordered items of a strip or drop-down. The collection shares
// ownership of its items; the owner is told of every change of membership or
// order so that its peer can follow.
class ToolStripItemCollection {
public:
    explicit ToolStripItemCollection(std::function<void()> changed) : changed_(std::move(changed)) {}
    ToolStripItemCollection(const ToolStripItemCollection&) = delete;
    ToolStripItemCollection& operator=(const ToolStripItemCollection&) = delete;
    ~ToolStripItemCollection();

    void Add(std::shared_ptr<ToolStripItem> item);
    // Replaces the order; every item must already be in the collection.
    void Reorder(std::vector<std::shared_ptr<ToolStripItem>> items);

    size_t Count() const { return items_.size(); }
    ToolStripItem& operator[](size_t index) const { return *items_[index]; }
    const std::vector<std::shared_ptr<ToolStripItem>>& All() const { return items_; }
    // Position of item compared by identity, -1 when it is not here.
    int IndexOf(const ToolStripItem* item) const;

private:
    std::vector<std::shared_ptr<ToolStripItem>> items_;
    std::function<void()> changed_;
};

}  // namespace forms
