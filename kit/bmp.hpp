// Windows bitmap files, as the image saving writes them. Internal to the kit.
#pragma once

#include <string>

#include "kit/image.hpp"

namespace kit::detail {

// Writes the w x h pixels of `image` whose top left pixel is (x, y) as a 24-bit uncompressed
// bitmap file: the 14-byte file header, the 40-byte information header, then the rows from the
// bottom one up, each as blue, green, red bytes padded to a multiple of 4 bytes.
bool write_bmp(const std::string& path, const Image& image, int x, int y, int w, int h);

}  // namespace kit::detail
