/*
 * Renders ASCII text into a kit Image with one fixed TrueType face through FreeType. The Font
 * singleton is built on first use; for each pixel size it renders characters 32 to 126 once and
 * caches them, so later calls only look them up. text_width_pixels and render_text both sum the
 * cached glyph advances. render_text then fills the line's box with the background and
 * alpha-blends each glyph's coverage over it, clipped to the image.
 */
#include "kit/text_render.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kit/kit_state.hpp"

namespace kit::detail {
namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct Glyph {
  // left and top place the bitmap relative to the pen and the baseline; advance moves the pen in
  // whole pixels; each coverage byte runs from 0 to 255.
  int left = 0, top = 0, width = 0, rows = 0, advance = 0;
  std::vector<uint8_t> coverage;  // rows x width
};

// The printable ASCII characters of one pixel size, rendered once.
struct GlyphSet {
  int ascender = 0, descender = 0;  // pixels above and below the baseline
  // Indexed by character code. Codes below 32, code 127 and characters whose load failed keep
  // empty glyphs: zero advance and no coverage.
  std::array<Glyph, 128> glyphs;
};

class Font {
 public:
  Font() {
    if (FT_Init_FreeType(&library_) != 0) fail("Kit: the FreeType library could not be started");
    if (FT_New_Face(library_, kFontFile, 0, &face_) != 0)
      fail(std::string("Kit: the font file ") + kFontFile + " could not be loaded (package fonts-dejavu-core)");
  }
  ~Font() {
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
  }

  // A returned reference stays valid after later sizes are added, because each set lives behind
  // its own unique_ptr in the map.
  const GlyphSet& glyphs(int size) {
    auto it = sets_.find(size);
    if (it != sets_.end()) return *it->second;
    auto set = std::make_unique<GlyphSet>();
    FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(size));
    // FreeType metrics are 26.6 fixed point, so adding 63 and shifting by 6 rounds up to whole
    // pixels: 1000 becomes 1063 >> 6 = 16. The descender is negative in FreeType, hence the
    // negation.
    set->ascender = static_cast<int>((face_->size->metrics.ascender + 63) >> 6);
    set->descender = static_cast<int>((-face_->size->metrics.descender + 63) >> 6);
    for (int c = 32; c < 127; ++c) {
      if (FT_Load_Char(face_, static_cast<FT_ULong>(c), FT_LOAD_RENDER) != 0) continue;
      FT_GlyphSlot slot = face_->glyph;
      Glyph& g = set->glyphs[c];
      g.left = slot->bitmap_left;
      g.top = slot->bitmap_top;
      g.width = static_cast<int>(slot->bitmap.width);
      g.rows = static_cast<int>(slot->bitmap.rows);
      // The advance is truncated to whole pixels, so a text's width is the sum of truncated
      // advances.
      g.advance = static_cast<int>(slot->advance.x >> 6);
      g.coverage.resize(static_cast<size_t>(g.width) * static_cast<size_t>(g.rows));
      // Copied row by row because a bitmap row is pitch bytes apart in FreeType's buffer, which
      // need not equal width.
      for (int r = 0; r < g.rows; ++r)
        std::copy_n(slot->bitmap.buffer + static_cast<ptrdiff_t>(r) * slot->bitmap.pitch, g.width,
                    g.coverage.begin() + static_cast<ptrdiff_t>(r) * g.width);
    }
    return *sets_.emplace(size, std::move(set)).first->second;
  }

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
  std::map<int, std::unique_ptr<GlyphSet>> sets_;
};

Font& font() {
  static Font f;
  return f;
}

// Characters outside printable ASCII are drawn as a question mark.
const Glyph& glyph_of(const GlyphSet& set, char c) {
  unsigned char u = static_cast<unsigned char>(c);
  // A byte of 127 or above, or below 32, is drawn as '?', so each byte of a multi-byte character
  // becomes one question mark.
  return set.glyphs[u >= 32 && u < 127 ? u : '?'];
}

// Mixes each colour channel linearly with rounding; a = 255 gives fg and a = 0 gives bg. With bg
// 0, fg 255 and a 128: (255 × 128 + 127) / 255 = 128. The top byte of the result is always zero.
uint32_t blend(uint32_t bg, uint32_t fg, int a) {
  auto mix = [&](int shift) {
    int b = static_cast<int>((bg >> shift) & 0xFF), f = static_cast<int>((fg >> shift) & 0xFF);
    return static_cast<uint32_t>(b + ((f - b) * a + 127) / 255) << shift;
  };
  return mix(16) | mix(8) | mix(0);
}

}  // namespace

// Height 715 gives 715 × 0.018 = 12.87, rounded to 13; height 200 gives 3.6, rounded to 4 and then
// raised to 6.
int font_pixel_size(int target_height) { return std::max(6, static_cast<int>(std::lround(target_height * 0.018))); }

int text_width_pixels(std::string_view text, int pixel_size) {
  const GlyphSet& set = font().glyphs(pixel_size);
  int w = 0;
  for (char c : text) w += glyph_of(set, c).advance;
  return w;
}

void render_text(Image& image, int x, int baseline, std::string_view text, int pixel_size, uint32_t foreground,
                 uint32_t background) {
  const GlyphSet& set = font().glyphs(pixel_size);
  int width = 0;
  for (char c : text) width += glyph_of(set, c).advance;
  // The background box runs from the ascender above the baseline to the descender below it, across
  // the summed advances, clipped to the image. Glyph pixels outside it, such as a negative left
  // bearing, are still blended over what is there.
  int y0 = std::max(0, baseline - set.ascender), y1 = std::min(image.height, baseline + set.descender);
  int x0 = std::max(0, x), x1 = std::min(image.width, x + width);
  for (int y = y0; y < y1; ++y)
    std::fill(image.pixels.begin() + static_cast<ptrdiff_t>(y) * image.width + x0,
              image.pixels.begin() + static_cast<ptrdiff_t>(y) * image.width + x1, background);
  int pen = x;
  for (char c : text) {
    const Glyph& g = glyph_of(set, c);
    for (int r = 0; r < g.rows; ++r) {
      int py = baseline - g.top + r;
      // Rows and columns off the image are skipped one at a time, so text may start left of or
      // above the image.
      if (py < 0 || py >= image.height) continue;
      for (int k = 0; k < g.width; ++k) {
        int px = pen + g.left + k;
        int a = g.coverage[static_cast<size_t>(r) * g.width + k];
        if (a == 0 || px < 0 || px >= image.width) continue;
        uint32_t& p = image.pixels[static_cast<size_t>(py) * image.width + px];
        p = blend(p, foreground, a);
      }
    }
    pen += g.advance;
  }
}

}  // namespace kit::detail
