/*
 * Writes part of a kit image to a 24-bit bitmap file. write_bmp checks the rectangle, builds the
 * whole file in memory with the little-endian helpers put16 and put32, then writes it in a single
 * fwrite.
 */
#include "kit/bmp.hpp"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace kit::detail {
namespace {

// Stores v as two bytes, low byte first.
void put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  put16(b, at, v & 0xFFFF);
  put16(b, at + 2, v >> 16);
}

}  // namespace

bool write_bmp(const std::string& path, const Image& image, int x, int y, int w, int h) {
  // A rectangle that is empty or reaches outside the image writes no file.
  if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > image.width || y + h > image.height) return false;
  // Each row is padded to a multiple of 4 bytes: w = 5 gives 15 bytes, padded to 16.
  const size_t row = (static_cast<size_t>(w) * 3 + 3) / 4 * 4;
  const size_t data = row * static_cast<size_t>(h);
  std::vector<uint8_t> b(54 + data, 0);
  b[0] = 'B';
  b[1] = 'M';
  put32(b, 2, static_cast<uint32_t>(b.size()));
  put32(b, 10, 54);
  put32(b, 14, 40);
  put32(b, 18, static_cast<uint32_t>(w));
  put32(b, 22, static_cast<uint32_t>(h));  // positive height: rows from the bottom
  put16(b, 26, 1);
  put16(b, 28, 24);
  put32(b, 30, 0);  // no compression
  put32(b, 34, static_cast<uint32_t>(data));
  put32(b, 38, 3780);  // 96 dots per inch
  put32(b, 42, 3780);
  for (int r = 0; r < h; ++r) {
    uint8_t* out = b.data() + 54 + row * static_cast<size_t>(r);
    // Output row r takes source row y + h - 1 - r, so the bottom source row is written first.
    const uint32_t* in = image.pixels.data() + static_cast<size_t>(y + h - 1 - r) * image.width + x;
    for (int k = 0; k < w; ++k) {
      // The pixel's low byte goes first, as blue.
      out[3 * k] = static_cast<uint8_t>(in[k]);
      out[3 * k + 1] = static_cast<uint8_t>(in[k] >> 8);
      out[3 * k + 2] = static_cast<uint8_t>(in[k] >> 16);
    }
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
  // A failing close also makes the result false.
  return std::fclose(f) == 0 && ok;
}

}  // namespace kit::detail
