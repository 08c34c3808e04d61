/*
 * Keeps pictures and keys in two parallel vectors, so one index serves both; duplicate keys find
 * the first.
 */
#include "ImageList.h"

namespace forms {

void ImageList::Add(const std::string& key, Image image) {
    images_.push_back(std::move(image));
    keys_.push_back(key);
}

int ImageList::IndexOfKey(const std::string& key) const {
    for (size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i] == key) return static_cast<int>(i);
    return -1;
}

}  // namespace forms
