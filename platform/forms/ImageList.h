#pragma once

#include <string>
#include <vector>

#include "Drawing.h"

namespace forms {

// A picture: width x height ARGB pixels, row by row from the top left.
struct Image {
    int Width = 0;
    int Height = 0;
    std::vector<Color> Pixels;

    Color At(int x, int y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }
};

// An indexed list of equally sized pictures with keys.
class ImageList {
public:
    explicit ImageList(Size imageSize = {16, 16}) : imageSize_(imageSize) {}

    Size ImageSize() const { return imageSize_; }
    void Add(const std::string& key, Image image);
    size_t Count() const { return images_.size(); }
    const Image& operator[](size_t index) const { return images_[index]; }
    const std::string& Key(size_t index) const { return keys_[index]; }
    // -1 when no picture has that key.
    int IndexOfKey(const std::string& key) const;

private:
    Size imageSize_;
    std::vector<Image> images_;
    std::vector<std::string> keys_;
};

}  // namespace forms
