#include "kit/graphics.hpp"

#include <cmath>
#include <cstring>

#include "kit/image.hpp"
#include "kit/windows.hpp"
#include "tests/kit/kit_fixture.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kRed = 0xFF0000;

class GraphicsTest : public KitTest {
 protected:
  // A bitmap of w x h pixels as the whole drawing area, with units of one pixel each when the
  // units run from 0 to w - 1 and 0 to h - 1.
  int pixel_bitmap(int w, int h) {
    int b = kit::create_bitmap(w, h);
    kit::select_bitmap(b);
    kit::set_area(0, 0, 1, 1);
    kit::set_units(0, 0, static_cast<float>(w - 1), static_cast<float>(h - 1));
    return b;
  }
  static int count(const kit::Image& im, uint32_t c) {
    int n = 0;
    for (uint32_t p : im.pixels) n += p == c;
    return n;
  }
};

TEST_F(GraphicsTest, FilledRectangleInWorldCoordinates) {
  const kit::Image& im = *kit::bitmap_image(pixel_bitmap(101, 101));
  kit::set_colour(31);
  kit::set_fill_style(kit::kSolid);
  kit::draw_rectangle(30, 40, 10, 20);  // corners in either order; y runs upwards
  for (int y = 0; y < 101; ++y)
    for (int x = 0; x < 101; ++x) {
      bool inside = x >= 10 && x <= 30 && y >= 60 && y <= 80;
      ASSERT_EQ(im.at(x, y), inside ? kRed : kWhite) << x << "," << y;
    }
  kit::set_fill_style(kit::kOutline);
  kit::set_colour(223);
  kit::draw_rectangle(50, 50, 60, 60);
  EXPECT_EQ(im.at(50, 45), kBlack);
  EXPECT_EQ(im.at(55, 40), kBlack);
  EXPECT_EQ(im.at(55, 45), kWhite);  // outline only
  EXPECT_EQ(count(im, kBlack), 40);
}

TEST_F(GraphicsTest, AreaFractionsPlaceAndClipTheDrawing) {
  kit::open_main_window(67, 0, 0, 1020, 715, 0, "main");
  const kit::Image& im = *kit::window_image(0);
  kit::select_window(0);
  kit::set_area(0.5f, 0.1f, 1.0f, 0.6f);  // the flow area of the run display
  kit::set_units(0, 0, 1, 1);
  kit::set_colour(159);
  kit::set_fill_style(kit::kSolid);
  kit::draw_rectangle(-5, -5, 5, 5);  // far beyond the area: fills exactly the area
  const uint32_t blue = kit::palette_colour(159);
  EXPECT_EQ(count(im, blue), 510 * 358);
  EXPECT_EQ(im.at(510, 286), blue);
  EXPECT_EQ(im.at(1019, 643), blue);
  EXPECT_EQ(im.at(509, 400), kWhite);
  EXPECT_EQ(im.at(700, 285), kWhite);
  EXPECT_EQ(im.at(700, 644), kWhite);
}

TEST_F(GraphicsTest, LineInWorldCoordinates) {
  const kit::Image& im = *kit::bitmap_image(pixel_bitmap(101, 101));
  kit::set_colour(223);
  kit::draw_line(0, 0, 100, 50);
  EXPECT_EQ(count(im, kBlack), 101);  // one pixel per column of a shallow line
  EXPECT_EQ(im.at(0, 100), kBlack);
  EXPECT_EQ(im.at(50, 75), kBlack);
  EXPECT_EQ(im.at(100, 50), kBlack);
  int shared = 0;  // pixels of the first line on the row of the second
  for (int x = 0; x < 101; ++x) shared += im.at(x, 90) == kBlack;
  kit::move_to(-1e20f, 10);
  kit::line_to(1e20f, 10);  // clipped to the area, no overflow
  kit::draw_line(std::nanf(""), 0, 5, 5);
  for (int x = 0; x < 101; ++x) EXPECT_EQ(im.at(x, 90), kBlack);
  EXPECT_EQ(count(im, kBlack), 101 + 101 - shared);
}

TEST_F(GraphicsTest, OnePixelPerElementWithUnitsFromOne) {
  // The element image: units (1, 1) to (columns, rows) on a bitmap of columns x rows pixels.
  const int cols = 7, rows = 4;
  int b = kit::create_bitmap(cols, rows);
  kit::select_bitmap(b);
  kit::set_area(0, 0, 1, 1);
  kit::set_units(1, 1, cols, rows);
  for (int j = 1; j <= cols; ++j)
    for (int k = 1; k <= rows; ++k) {
      kit::set_colour(16 + j * rows + k);
      kit::draw_point(static_cast<float>(j), static_cast<float>(k));
    }
  const kit::Image& im = *kit::bitmap_image(b);
  for (int j = 1; j <= cols; ++j)
    for (int k = 1; k <= rows; ++k) EXPECT_EQ(im.at(j - 1, rows - k), kit::palette_colour(16 + j * rows + k));
  // A single element: the units have no extent and every point falls on the one pixel.
  int one = kit::create_bitmap(1, 1);
  kit::select_bitmap(one);
  kit::set_units(1, 1, 1, 1);
  kit::set_colour(223);
  kit::draw_point(1, 1);
  EXPECT_EQ(kit::bitmap_image(one)->at(0, 0), kBlack);
}

TEST_F(GraphicsTest, DefaultPaletteEntries) {
  struct Case {
    int entry;
    uint32_t colour;
  } cases[] = {
      {0, kit::rgb(255, 255, 255)}, {15, kit::rgb(195, 195, 195)}, {16, kit::rgb(195, 0, 0)},
      {31, kit::rgb(255, 0, 0)},    {48, kit::rgb(195, 195, 0)},   {55, kit::rgb(223, 223, 0)},
      {63, kit::rgb(255, 255, 0)},  {80, kit::rgb(0, 195, 0)},     {95, kit::rgb(0, 255, 0)},
      {144, kit::rgb(0, 0, 195)},   {159, kit::rgb(0, 0, 255)},    {176, kit::rgb(195, 0, 195)},
      {191, kit::rgb(255, 0, 255)}, {208, kit::rgb(60, 60, 60)},   {223, kit::rgb(0, 0, 0)},
  };
  for (const Case& c : cases) EXPECT_EQ(kit::palette_colour(c.entry), c.colour) << c.entry;
  // Components are clamped; the colour is taken when a thing is drawn.
  const kit::Image& im = *kit::bitmap_image(pixel_bitmap(2, 1));
  kit::set_palette_entry(5, 300, -5, 128);
  EXPECT_EQ(kit::palette_colour(5), kit::rgb(255, 0, 128));
  kit::set_colour(5);
  kit::draw_point(0, 0);
  kit::restore_default_palette();
  kit::draw_point(1, 0);
  EXPECT_EQ(im.at(0, 0), kit::rgb(255, 0, 128));
  EXPECT_EQ(im.at(1, 0), kit::palette_colour(5));
  EXPECT_EQ(kit::palette_colour(5), kit::rgb(235, 235, 235));
  EXPECT_EQ(kit::palette_colour(31 * 9), kit::palette_colour(31 * 9 - 256));  // numbers wrap
  EXPECT_EQ(kit::text_table_colour(1), kit::rgb(191, 0, 0));
  EXPECT_EQ(kit::text_table_colour(8), kit::rgb(64, 64, 64));
  EXPECT_EQ(kit::text_table_colour(15), kWhite);
}

TEST_F(GraphicsTest, ClearsTakeTheirColours) {
  kit::open_main_window(67, 0, 0, 1020, 715, 0, "main");
  const kit::Image& im = *kit::window_image(0);
  kit::set_text_colours(15, 0);
  kit::clear_window();  // the text background colour
  EXPECT_EQ(count(im, kBlack), 1020 * 715);
  kit::set_text_colours(0, 15);
  kit::clear_window_rect(5001, 9000, 9999, 9999);  // the legend strip
  EXPECT_EQ(im.at(510, 643), kWhite);
  EXPECT_EQ(im.at(1019, 714), kWhite);
  EXPECT_EQ(im.at(509, 700), kBlack);
  EXPECT_EQ(im.at(700, 642), kBlack);
  kit::set_area(0, 0, 0.5f, 0.6f);
  kit::set_colour(55);
  kit::clear_area();  // the drawing colour
  EXPECT_EQ(im.at(0, 714), kit::rgb(223, 223, 0));
  EXPECT_EQ(im.at(509, 286), kit::rgb(223, 223, 0));
  EXPECT_EQ(im.at(510, 714), kWhite);
  EXPECT_EQ(im.at(0, 285), kBlack);
}

TEST_F(GraphicsTest, TextWidthGrowsAndTextPutsPixelsDown) {
  kit::open_main_window(67, 0, 0, 1020, 715, 0, "main");
  EXPECT_EQ(kit::text_width(""), 0.0f);
  float past = kit::text_width("Past");
  EXPECT_GT(past, 0.0f);
  EXPECT_GT(kit::text_width("Past "), past);
  EXPECT_GT(kit::text_width("Molecule Number History"), kit::text_width("Molecule"));
  EXPECT_LT(kit::text_width("Molecule Number History"), 3000.0f);  // a sensible size on the window

  const kit::Image& im = *kit::window_image(0);
  kit::set_transcript_level(kit::TranscriptLevel::all);  // the line of the drawing call is checked
  kit::set_text_colours(0, 15);
  kit::draw_text(5000, 5000, "WORKING SECTION");
  // Black glyphs on the white box, between the position and its width, above the baseline.
  int dark = 0, outside = 0;
  const int x0 = 510, x1 = 510 + static_cast<int>(kit::text_width("WORKING SECTION") * 1020 / 10000);
  for (int y = 0; y < 715; ++y)
    for (int x = 0; x < 1020; ++x)
      if (im.at(x, y) != kWhite) (x >= x0 && x <= x1 && y >= 340 && y <= 361 ? dark : outside)++;
  EXPECT_GT(dark, 50);
  EXPECT_EQ(outside, 0);
  // White on black: the opaque box shows.
  kit::set_text_colours(15, 0);
  kit::draw_integer(1000, 2000, -3, 3);
  kit::draw_real(1000, 3000, 2.5f, "(F5.1)");
  EXPECT_GT(count(im, kBlack), 100);
  EXPECT_EQ(kit::transcript().back(), "draw_real 1000 3000 2.5 \"(F5.1)\" \"  2.5\"");
}

TEST_F(GraphicsTest, MarkersAndArrows) {
  const kit::Image& im = *kit::bitmap_image(pixel_bitmap(201, 201));
  kit::set_colour(223);
  kit::draw_marker(100, 100, 14);
  EXPECT_EQ(im.at(100, 100), kBlack);
  EXPECT_EQ(im.at(101, 101), kBlack);  // a filled disc of about 2 pixels radius on 201 rows
  EXPECT_EQ(im.at(102, 100), kBlack);
  EXPECT_EQ(im.at(110, 100), kWhite);
  kit::set_colour(31);
  kit::draw_marker(50, 50, 2);
  EXPECT_EQ(im.at(50, 150), kRed);
  EXPECT_EQ(im.at(52, 150), kRed);
  EXPECT_EQ(im.at(50, 148), kRed);
  EXPECT_EQ(im.at(51, 149), kWhite);  // a plus sign, not a square
  kit::set_colour(159);
  kit::set_fill_style(kit::kSolid);
  kit::draw_arrow(20, 180, 80, 180, 2);
  const uint32_t blue = kit::palette_colour(159);
  EXPECT_EQ(im.at(20, 20), blue);
  EXPECT_EQ(im.at(80, 20), blue);
  EXPECT_EQ(im.at(74, 22), blue);  // the filled head beside the shaft
  EXPECT_EQ(im.at(30, 22), kWhite);
}

// Reads a little-endian word of a file's bytes.
uint32_t le(const std::string& b, size_t at, int n) {
  uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

TEST_F(GraphicsTest, SavedImageIsA24BitBottomUpBitmap) {
  TempWorkDir dir;
  const kit::Image& im = *kit::bitmap_image(pixel_bitmap(5, 3));
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 3; ++y) {
      kit::set_palette_entry(1 + x + 5 * y, 10 * x, 100 + y, 200 + x + y);
      kit::set_colour(1 + x + 5 * y);
      kit::draw_point(static_cast<float>(x), static_cast<float>(2 - y));  // pixel (x, y)
    }
  EXPECT_TRUE(kit::save_image("S0001.BMP "));  // the trailing blank of the name is dropped
  std::string b = read_file("S0001.BMP");
  ASSERT_EQ(b.size(), 54u + 16u * 3u);  // rows of 15 bytes padded to 16
  EXPECT_EQ(b.substr(0, 2), "BM");
  EXPECT_EQ(le(b, 2, 4), b.size());
  EXPECT_EQ(le(b, 10, 4), 54u);
  EXPECT_EQ(le(b, 14, 4), 40u);
  EXPECT_EQ(le(b, 18, 4), 5u);
  EXPECT_EQ(le(b, 22, 4), 3u);  // positive: rows from the bottom
  EXPECT_EQ(le(b, 26, 2), 1u);
  EXPECT_EQ(le(b, 28, 2), 24u);
  EXPECT_EQ(le(b, 30, 4), 0u);
  EXPECT_EQ(le(b, 34, 4), 48u);
  for (int r = 0; r < 3; ++r) {
    for (int x = 0; x < 5; ++x) {
      uint32_t p = im.at(x, 2 - r);  // the file's first row is the image's last
      size_t at = 54 + 16 * r + 3 * x;
      EXPECT_EQ(le(b, at, 3), p) << r << "," << x;  // blue, green, red: the pixel read little-endian
    }
    EXPECT_EQ(b[54 + 16 * r + 15], 0);
  }

  // The area of the main window that the flowfield images take.
  kit::open_main_window(67, 0, 0, 1020, 715, 0, "main");
  kit::select_window(0);
  kit::set_area(0.5f, 0.002f, 1.0f, 0.596f);
  EXPECT_TRUE(kit::save_image("AF0001.BMP"));
  b = read_file("AF0001.BMP");
  EXPECT_EQ(le(b, 18, 4), 510u);
  EXPECT_EQ(le(b, 22, 4), 425u);
  EXPECT_EQ(b.size(), 54u + 1532u * 425u);
  EXPECT_FALSE(kit::save_image("no_such_dir/X.BMP"));
}

TEST_F(GraphicsTest, BitmapViewedInAChildWindow) {
  kit::open_main_window(67, 0, 0, 1020, 715, 0, "main");
  int b = kit::create_bitmap(1020, 715);
  kit::select_bitmap(b);
  kit::set_area(0, 0, 1, 1);
  kit::set_units(0, 0, 1, 1);
  kit::set_colour(95);
  kit::set_fill_style(kit::kSolid);
  kit::draw_rectangle(0, 0, 0.5f, 0.5f);
  int w = kit::open_child_window(2, 2, 1020, 715, 1, "Collision Cells - Close Window to Continue");
  kit::select_window(w);
  kit::view_bitmap(b);
  EXPECT_EQ(kit::window_image(w)->pixels, kit::bitmap_image(b)->pixels);
  EXPECT_EQ(count(*kit::window_image(0), kWhite), 1020 * 715);  // the main window is untouched
  kit::destroy_bitmap(b);
  kit::close_child_window(w);
  EXPECT_EQ(kit::window_image(w), nullptr);
  std::string reason = stop_reason([&] { kit::select_window(w); });
  EXPECT_NE(reason.find("there is no window"), std::string::npos) << reason;
}

TEST_F(GraphicsTest, ConsoleModeDrawsNothing) {
  TempWorkDir dir;
  kit::set_console_mode(true);
  EXPECT_EQ(kit::create_bitmap(10, 10), 0);
  EXPECT_EQ(kit::open_child_window(2, 2, 10, 10, 1, "x"), 0);
  kit::set_colour(223);
  kit::set_fill_style(kit::kSolid);
  kit::draw_rectangle(0, 0, 1, 1);
  kit::draw_text(100, 100, "x");
  kit::clear_window();
  EXPECT_EQ(count(*kit::window_image(0), kWhite), 1020 * 715);
  EXPECT_FALSE(kit::save_image("DECELLS.BMP"));
  EXPECT_TRUE(read_file("DECELLS.BMP").empty());
}

TEST_F(GraphicsTest, ScreenQueryAnswers1280By1024UnlessSet) {
  EXPECT_EQ(kit::screen_width(), 1280);
  EXPECT_EQ(kit::screen_height(), 1024);
  kit::set_screen_width(1099);
  kit::set_screen_height(700);
  EXPECT_EQ(kit::screen_width(), 1099);
  EXPECT_EQ(kit::screen_height(), 700);
  kit::reset();
  EXPECT_EQ(kit::screen_width(), 1280);
  EXPECT_EQ(kit::screen_height(), 1024);
}

}  // namespace
