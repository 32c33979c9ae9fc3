// Text rendering with FreeType from the DejaVu Sans font of the system. Internal to the kit.
#pragma once

#include <cstdint>
#include <string_view>

#include "kit/image.hpp"

namespace kit::detail {

// The pixel size of the text font on a target of the given height.
int font_pixel_size(int target_height);

// Width in pixels of a text (the sum of the advances of its characters).
int text_width_pixels(std::string_view text, int pixel_size);

// Draws a text with the left end of its baseline at (x, baseline): first a box of the
// background colour from the font's ascender to its descender over the text's width, then the
// glyphs blended from the background towards the foreground by their coverage. Clipped to the
// image.
void render_text(Image& image, int x, int baseline, std::string_view text, int pixel_size, uint32_t foreground,
                 uint32_t background);

}  // namespace kit::detail
