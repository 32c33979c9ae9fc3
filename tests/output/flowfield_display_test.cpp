// The flowfield display on the 2 by 2 box of the output tests (cell 1 bottom left, 2 bottom
// right, 3 top left, 4 top right), with the derived properties set by hand: the cell colours
// through FLOW_RASTER, the range, the legend through the transcript, the half and full
// displays through the window image.
#include "output/display/flowfield_display.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/run_state.hpp"
#include "core/samples.hpp"
#include "data/case_records.hpp"
#include "geometry/cells.hpp"
#include "kit/dialogs.hpp"
#include "kit/graphics.hpp"
#include "kit/image.hpp"
#include "kit/session.hpp"
#include "kit/windows.hpp"
#include "output/display_state.hpp"
#include "tests/output/output_case.hpp"

namespace {

// Temperatures 100, 200, 300, 400 K in cells 1..4, 100 molecules sampled in each, the
// temperature shown linear in SI units on the rainbow map, the upper half on black.
void make_display_case() {
  output_case::make_case({argon()});
  kit::reset();
  kit::set_transcript_recording(true);
  kit::open_main_window(0, 0, 0, 1020, 715, 0, "test");
  kit::dialog_load(124);
  Samples& s = SAMPLES;
  for (int32_t c = 1; c <= 4; ++c) {
    s.CELL_PROPS(0, c) = 100.0f;
    s.CELL_PROPS(1, c) = CELLS.CELL(CELL_X, c);
    s.CELL_PROPS(11, c) = 100.0f * static_cast<float>(c);
    s.CELL_PROPS(14, c) = 1.0e-3f;
    CELLS.ICCELL(ICCELL_COUNT, c) = 5;
  }
  DisplayState& ds = DISPLAY_STATE;
  ds.FLOW_PLOT_PROPERTY = 16;
  ds.FLOW_LOG_SCALE = ds.FLOW_LOG_SCALE_PREV = 1;
  ds.FLOW_COLOUR_MAP = 1;
  ds.FLOW_HALF_SHOWN = 1;
  ds.BACKGROUND_COLOUR = 1;
  ds.OUTPUT_UNITS = 1;
}

// Raster entries at the four corners: bottom left (cell 1), bottom right (2), top left (3),
// top right (4).
std::vector<int32_t> corners() {
  const Array2<int32_t>& r = DISPLAY_STATE.FLOW_RASTER;
  return {r(1, 1), r(480, 1), r(1, 480), r(480, 480)};
}

struct RasterCase {
  const char* name;
  std::function<void()> change;
  std::vector<int32_t> colours;  // at the corners
  float low, high;
};

TEST(FlowfieldDisplay, CellColoursAndRange) {
  DisplayState& ds = DISPLAY_STATE;
  Samples& s = SAMPLES;
  const RasterCase cases[] = {
      {"lowest value 1, highest 254", [] {}, {1, 85, 170, 254}, 100, 400},
      {"a point in no cell", [] { CELLS.NCCFEL(1, 1, 1, 1) = 0; }, {0, 85, 170, 254}, 100, 400},
      {"a cell with too small a sample", [&] { s.CELL_PROPS(0, 4) = 10.0f; }, {1, 127, 254, 255}, 100, 300},
      {"a cell without a sampling cell",
       [] { CELLS.ICCELL(ICCELL_SAMPLING_CELL, 2) = 0; },
       {1, 255, 170, 254},
       100,
       400},
      {"a value that is not a number", [&] { s.CELL_PROPS(11, 2) = NAN; }, {1, 255, 170, 254}, 100, 400},
      {"all values equal",
       [&] {
         for (int c = 1; c <= 4; ++c) s.CELL_PROPS(11, c) = 300.0f;
       },
       {127, 127, 127, 127},
       300,
       300},
      {"logarithmic scale",
       [&] {
         ds.FLOW_LOG_SCALE = 2;
         for (int c = 1; c <= 4; ++c) s.CELL_PROPS(11, c) = std::pow(10.0f, static_cast<float>(c - 1));
       },
       {1, 85, 170, 254},
       0,
       3},
      {"logarithm of a zero falls back to linear",
       [&] {
         ds.FLOW_LOG_SCALE = 2;
         s.CELL_PROPS(11, 1) = 0.0f;
       },
       {1, 127, 191, 254},
       0,
       400},
      {"range high -40 meets the mean",
       [&] { ds.FLOW_RANGE_HIGH = -40; },
       {254, 254, 254, 254},
       0.985f * 70,
       1.015f * 70},
      {"no counted cell",
       [&] {
         for (int c = 1; c <= 4; ++c) s.CELL_PROPS(0, c) = 10.0f;
       },
       {255, 255, 255, 255},
       1.0e6f,
       -1.0e6f},
      {"molecules per collision cell, counts below 1 as 0.5",
       [&] {
         ds.FLOW_PLOT_PROPERTY = 3;
         const int k[4] = {0, 1, 3, 7};
         for (int c = 1; c <= 4; ++c) CELLS.ICCELL(ICCELL_COUNT, c) = k[c - 1], s.CELL_PROPS(0, c) = 1.0f;
       },
       {1, 19, 98, 254},
       0.5f,
       7},
      {"mean free path: no collision time, white",
       [&] {
         ds.FLOW_PLOT_PROPERTY = 21;
         for (int c = 1; c <= 4; ++c) s.CELL_PROPS(15, c) = static_cast<float>(c);
         s.CELL_PROPS(14, 4) = 1.0e10f;
       },
       {1, 127, 254, 255},
       1,
       3},
      {"moving wall: cells near the piston white",
       [&] {
         DATA_SET.SIDE_CODE(1) = 7;
         GEOMETRY.DIVISION_WIDTH = 0.25f;  // the piston at x = 0: raster from 0.5, cells below 0.75 out
       },
       {255, 1, 255, 254},
       200,
       400},
  };
  for (const RasterCase& c : cases) {
    SCOPED_TRACE(c.name);
    make_display_case();
    c.change();
    PLOT_FLOWFIELD();
    EXPECT_EQ(corners(), c.colours);
    EXPECT_FLOAT_EQ(ds.FLOW_VALUE_LOW, c.low);
    EXPECT_FLOAT_EQ(ds.FLOW_VALUE_HIGH, c.high);
    EXPECT_EQ(ds.PLOT_AREA_STATE, 1);
    EXPECT_EQ(kit::palette_colour(1), kit::rgb(255, 255, 255) - kit::rgb(4, 4, 4));  // default again
  }
}

TEST(FlowfieldDisplay, LogarithmOfAZeroSelectsTheLinearButton) {
  make_display_case();
  DISPLAY_STATE.FLOW_LOG_SCALE = 2;
  SAMPLES.CELL_PROPS(11, 1) = 0.0f;
  PLOT_FLOWFIELD();
  EXPECT_EQ(DISPLAY_STATE.FLOW_LOG_SCALE, 1);
  EXPECT_EQ(DISPLAY_STATE.FLOW_LOG_SCALE_PREV, 1);
  EXPECT_EQ(kit::dialog_get_radio(1023), 1);
  bool put = false;
  for (const std::string& l : kit::transcript()) put |= l == "dialog_put_radio 124 1023";
  EXPECT_TRUE(put);
}

TEST(FlowfieldDisplay, SelectionKeptBelowOneAndSpeciesCappedAbove35) {
  make_display_case();
  PLOT_FLOWFIELD();
  const std::vector<int32_t> temperature = corners();
  DISPLAY_STATE.FLOW_PLOT_PROPERTY = 0;
  SAMPLES.CELL_PROPS(11, 1) = 50.0f;  // a new sample; the temperature is still shown
  PLOT_FLOWFIELD();
  EXPECT_EQ(temperature, (std::vector<int32_t>{1, 85, 170, 254}));
  EXPECT_EQ(corners(), (std::vector<int32_t>{1, 109, 182, 254}));  // (T - 50) x 255 / 350
  EXPECT_FLOAT_EQ(DISPLAY_STATE.FLOW_VALUE_LOW, 50.0f);

  for (int c = 1; c <= 4; ++c) SAMPLES.CELL_SPECIES_PROPS(1, c, 1) = 100.0f;
  DISPLAY_STATE.FLOW_PLOT_PROPERTY = 40;  // species 17 of a one-species gas: species 1
  PLOT_FLOWFIELD();
  EXPECT_EQ(DISPLAY_STATE.FLOW_PLOT_STATE, 1);
  EXPECT_EQ(corners(), (std::vector<int32_t>{127, 127, 127, 127}));
}

// The lines of the legend's texts.
std::vector<std::string> legend_texts() {
  std::vector<std::string> out;
  for (const std::string& l : kit::transcript())
    if (l.rfind("draw_text ", 0) == 0 || l.rfind("draw_integer ", 0) == 0 || l.rfind("draw_real ", 0) == 0)
      out.push_back(l);
  return out;
}

TEST(FlowfieldDisplay, LegendTexts) {
  // SI: 100..400 K, span 300 = 3.0 x 10^2, labels every 0.5 x 10^2 above 100 and below 400.
  make_display_case();
  kit::set_transcript_level(kit::TranscriptLevel::all);
  FlowSelection sel = select_flow_property();
  draw_flow_legend(sel, flow_value_range(sel));
  EXPECT_EQ(legend_texts(), (std::vector<std::string>{
                                "draw_text 5500 9900 \"Temperature\"",
                                "draw_text 8000 9900 \"K\"",
                                "draw_text 8700 9900 \"x10\"",
                                "draw_integer 9000 9830 -2 3 \" -2\"",
                                "draw_real 5830 9600 1.5 \"(F5.1)\" \"  1.5\"",
                                "draw_real 6580 9600 2 \"(F5.1)\" \"  2.0\"",
                                "draw_real 7330 9600 2.5 \"(F5.1)\" \"  2.5\"",
                                "draw_real 8080 9600 3 \"(F5.1)\" \"  3.0\"",
                                "draw_real 8830 9600 3.5 \"(F5.1)\" \"  3.5\"",
                            }));

  // Ratio to the stream speed on a log scale: speeds 100..1000 m/s over 100 m/s, log10 0..1.
  make_display_case();
  kit::set_transcript_level(kit::TranscriptLevel::all);
  DisplayState& ds = DISPLAY_STATE;
  ds.OUTPUT_UNITS = 3;
  ds.FLOW_PLOT_PROPERTY = 6;
  ds.FLOW_LOG_SCALE = 2;
  RUN_STATE.FVEL = 100.0f;
  const float speed[4] = {100, 200, 500, 1000};
  for (int c = 1; c <= 4; ++c) SAMPLES.CELL_PROPS(17, c) = speed[c - 1];
  sel = select_flow_property();
  draw_flow_legend(sel, flow_value_range(sel));
  // Span 1: mantissa 1, exponent 0, major 0.2: labels at 0.2 .. 0.8 (0 and 1 are the ends).
  const std::vector<std::string> texts = legend_texts();
  ASSERT_EQ(texts.size(), 7u);
  EXPECT_EQ(texts[0], "draw_text 5200 9900 \"Log10\"");
  EXPECT_EQ(texts[1], "draw_text 5800 9900 \"Flow Speed\"");
  EXPECT_EQ(texts[2], "draw_text 7100 9900 \"/ Stream Speed\"");
  EXPECT_EQ(texts[3], "draw_real 5980 9600 0.2 \"(F5.1)\" \"  0.2\"");
  EXPECT_EQ(texts[6], "draw_real 8680 9600 0.8 \"(F5.1)\" \"  0.8\"");
}

TEST(FlowfieldDisplay, BandsOnBothSidesOfZeroWithZeroOnce) {
  // Values -1..3: span 4, minor ticks every 0.1; a band starts at each tick inside the range.
  make_display_case();
  DisplayState& ds = DISPLAY_STATE;
  ds.FLOW_COLOUR_MAP = 2;
  const float t[4] = {-1, 0.5f, 1, 3};
  for (int c = 1; c <= 4; ++c) SAMPLES.CELL_PROPS(11, c) = t[c - 1];
  PLOT_FLOWFIELD();
  const auto& list = ds.COLOUR_BAND_LIST;
  EXPECT_EQ(list[0], 63);  // 0: (0 + 1) x 255 / 4
  EXPECT_EQ(std::count(list.begin(), list.end(), 63), 1);
  const auto last = std::find(list.begin(), list.end(), 0) - 1;
  EXPECT_EQ(*last, 6);  // -0.9
  EXPECT_GE(last - list.begin(), 38);
  EXPECT_EQ(ds.FLOW_RASTER(1, 1), 1);
}

TEST(FlowfieldDisplay, NoCountedCellShowsTheTitleOnly) {
  make_display_case();
  kit::set_transcript_level(kit::TranscriptLevel::all);
  for (int c = 1; c <= 4; ++c) SAMPLES.CELL_PROPS(0, c) = 10.0f;
  const FlowSelection sel = select_flow_property();
  draw_flow_legend(sel, flow_value_range(sel));
  EXPECT_EQ(legend_texts(), (std::vector<std::string>{"draw_text 5500 9900 \"Temperature\""}));
}

// The pixels of the flow area of the main window (x 0.5 to 1, y 0.1 to 0.6 of 1020 x 715).
std::vector<uint32_t> flow_area_rows(int& width, int& height) {
  const kit::Image& im = *kit::window_image(0);
  const int x0 = 510, x1 = 1020, y0 = im.height - static_cast<int>(0.6 * im.height),
            y1 = im.height - static_cast<int>(0.1 * im.height);
  width = x1 - x0, height = y1 - y0;
  std::vector<uint32_t> out;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) out.push_back(im.at(x, y));
  return out;
}

TEST(FlowfieldDisplay, LowerHalfIsTheUpperHalfTurnedOverAndTheFullFlowIsMirrored) {
  make_display_case();
  PLOT_FLOWFIELD();
  int w = 0, h = 0;
  const std::vector<uint32_t> upper = flow_area_rows(w, h);
  DISPLAY_STATE.FLOW_HALF_SHOWN = 2;
  PLOT_FLOWFIELD();
  const std::vector<uint32_t> lower = flow_area_rows(w, h);
  // Rows of the picture between the box's margins turn over about the middle of the box.
  int differ = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      differ += upper[static_cast<size_t>(y * w + x)] != lower[static_cast<size_t>((h - 1 - y) * w + x)];
  EXPECT_LE(differ, 2 * w) << "more than two rows differ";

  DISPLAY_STATE.FLOW_HALF_SHOWN = 3;
  PLOT_FLOWFIELD();
  const Array2<int32_t>& r = DISPLAY_STATE.FLOW_RASTER;
  for (int32_t i = 1; i <= 480; i += 7)
    for (int32_t j = 1; j <= 240; ++j) ASSERT_EQ(r(i, j), r(i, 481 - j)) << i << " " << j;
  EXPECT_EQ(r(1, 480), 170);  // top left: cell 3
  EXPECT_EQ(r(1, 1), 170);    // its mirror image
  EXPECT_FLOAT_EQ(DISPLAY_STATE.PREVIEW_Y_BOTTOM, -DISPLAY_STATE.PREVIEW_Y_TOP);
}

}  // namespace
