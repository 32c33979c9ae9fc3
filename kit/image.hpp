// In-memory images: the main window, the child windows and the bitmaps are all images of this
// kind, drawn by the kit's one rasteriser, so a picture is the same with or without a screen.
#pragma once

#include <cstdint>
#include <vector>

namespace kit {

// Pixels as 0xRRGGBB, rows from the top, each row left to right.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;

  void resize(int w, int h, uint32_t fill = 0xFFFFFF) {
    width = w;
    height = h;
    pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), fill);
  }
  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + x]; }
};

constexpr uint32_t rgb(int r, int g, int b) {
  return (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
}

// The image of a window (0 the main window) or of a bitmap, for tests and backends; nullptr
// when there is none with that handle.
const Image* window_image(int handle);
const Image* bitmap_image(int handle);

}  // namespace kit
