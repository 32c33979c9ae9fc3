// The surface distribution display on one straight surface of n line intervals of unit length
// (centres at 0.5, 1.5, ...: the surface is n long), 100 incident molecules on each, argon:
// smoothing weights, the value and distance ranges through the markers' positions, the units,
// the fall back of the logarithmic scale, the titles, the curve colours, the random draws and the
// smoothing level typed into the surface dialog.
#include "output/display/surface_plot.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/random.hpp"
#include "common/records.hpp"
#include "core/run_state.hpp"
#include "core/samples.hpp"
#include "data/case_records.hpp"
#include "geometry/geometry.hpp"
#include "kit/dialogs.hpp"
#include "kit/graphics.hpp"
#include "kit/resources.hpp"
#include "kit/session.hpp"
#include "kit/windows.hpp"
#include "output/display/display_dialogs.hpp"
#include "output/display/run_display.hpp"
#include "output/display_state.hpp"
#include "tests/core/gas_case.hpp"
#include "tests/support/program_variant.hpp"
#include "tests/support/text_lines.hpp"

namespace {

constexpr float kPressure = 1000.0f;

void make_surface(int32_t n) {
  reset_all_records();
  reset_random();
  set_species({argon()});
  SURFACE_DATA.NUM_SURFACES = 1;
  GEOMETRY.SURFACE_LINES.allocate(2, 1);
  GEOMETRY.SURFACE_LINES(1, 1) = n;
  Array3<float>& p = SAMPLES.SURFACE_PLOT_DATA;
  p.allocate(Dim(0, 33), 1, n);
  for (int32_t l = 1; l <= n; ++l) {
    p(0, 1, l) = static_cast<float>(l) - 0.5f;
    p(1, 1, l) = 100.0f;
    p(22, 1, l) = kPressure;
  }
  DATA_SET.FND = 1.0e20f;
  DATA_SET.STREAM_TEMPERATURE = 300.0f;
  RUN_STATE.FDEN = 0.01f;
  RUN_STATE.FVEL = 100.0f;
  RUN_STATE.STREAM_PRESSURE = 500.0f;
  DisplayState& ds = DISPLAY_STATE;
  ds.SURFACE_PLOT_SURFACE = 1;
  ds.SURFACE_PLOT_PROPERTY = 4;
  ds.SURFACE_LOG_SCALE = ds.SURFACE_LOG_SCALE_PREV = 1;
  ds.SURFACE_LINE_STYLE = 1;
  ds.BACKGROUND_COLOUR = 1;
  ds.OUTPUT_UNITS = 1;
  kit::reset();
  kit::set_transcript_recording(true);
  kit::set_transcript_level(kit::TranscriptLevel::all);
  kit::open_main_window(0, 0, 0, 1020, 715, 0, "test");
  kit::dialog_load(127);
  kit::clear_transcript();
}

// The (x, y) of every marker drawn.
std::vector<std::pair<float, float>> markers() {
  std::vector<std::pair<float, float>> out;
  for (const std::string& l : calls_starting("draw_marker ")) {
    const std::vector<float> a = call_numbers(l);
    out.push_back({a[0], a[1]});
  }
  return out;
}

TEST(SurfacePlot, SmoothingReachAndWeights) {
  struct Reach {
    int32_t level, in_range, reach;
  };
  // At most half the intervals in range minus one each side, whatever the level: 2 level + 1
  // does not fit in 32 bits for the last two.
  for (const Reach& c : {Reach{5, 6, 2}, Reach{5, 11, 5}, Reach{2, 4, 1}, Reach{1, 2, 0}, Reach{3, 7, 3},
                         Reach{1073741824, 40, 19}, Reach{2147483647, 3, 0}})
    EXPECT_EQ(smoothing_reach(c.level, c.in_range), c.reach) << c.level << " " << c.in_range;

  // A lone valid neighbour at distance j weighs 0.5 - 0.1 j beside the point's own 1.
  for (int32_t j = 1; j <= 5; ++j) {
    std::vector<float> v(static_cast<size_t>(j + 1), 0.0f);
    v[j] = 1.0f;
    std::vector<bool> valid(v.size(), false);
    valid[0] = valid[j] = true;
    smooth_curve(v, valid, j);
    const float w = 0.5f - 0.1f * static_cast<float>(j);
    EXPECT_NEAR(v[0], w / (1.0f + w), 1e-6f) << "distance " << j;
  }
  // Two valid neighbours weigh 1 each; an invalid one takes no part; a reach of 0 changes nothing.
  std::vector<float> v{3.0f, 0.0f, 6.0f, 9.0f};
  smooth_curve(v, {true, true, true, false}, 1);
  EXPECT_NEAR(v[1], 3.0f, 1e-6f);                         // (3 + 0 + 6) / 3
  EXPECT_NEAR(v[2], (0.4f * 0.0f + 6.0f) / 1.4f, 1e-6f);  // the left neighbour alone
  std::vector<float> same{1.0f, 5.0f};
  smooth_curve(same, {true, true}, 0);
  EXPECT_EQ(same, (std::vector<float>{1.0f, 5.0f}));
}

struct MarkerCase {
  const char* what;
  int32_t n;
  std::function<void()> change;
  std::vector<std::pair<float, float>> expected;  // marker positions
};

TEST(SurfacePlot, MarkerPositions) {
  // A constant pressure: high 1.1 v, low 0.9 v, margins 2 % each, so every marker at y = 50.
  const float c0 = (0.0f + 0.1f) * 100.0f / 5.2f;  // coefficients 0..5 on -0.1 .. 5.1
  const MarkerCase cases[] = {
      {"constant field in the middle", 3, [] {}, {{100.0f / 6, 50}, {50, 50}, {500.0f / 6, 50}}},
      {"reverse direction plots at S - s",
       3,
       [] { DISPLAY_STATE.SURFACE_REVERSE = 1; },
       {{500.0f / 6, 50}, {50, 50}, {100.0f / 6, 50}}},
      {"a surface of one interval is twice its centre long",
       1,
       [] { SAMPLES.SURFACE_PLOT_DATA(0, 1, 1) = 0.25f; },
       {{50, 50}}},
      {"an interval with 10 molecules and one not finite take no part",
       3,
       [] {
         SAMPLES.SURFACE_PLOT_DATA(1, 1, 1) = 10.9f;
         SAMPLES.SURFACE_PLOT_DATA(22, 1, 3) = NAN;
       },
       {{50, 50}}},
      {"pressure coefficient (p - p_inf) 2 / (rho U^2)",
       2,
       [] {
         DISPLAY_STATE.OUTPUT_UNITS = 3;
         // q = rho U^2 / 2 = 50: coefficients 0 and 5.
         SAMPLES.SURFACE_PLOT_DATA(22, 1, 1) = 500.0f;
         SAMPLES.SURFACE_PLOT_DATA(22, 1, 2) = 750.0f;
       },
       {{25, c0}, {75, 5.1f * 100.0f / 5.2f}}},
      {"a set range keeps the intervals inside it",
       4,
       [] {
         DisplayState& ds = DISPLAY_STATE;
         ds.SURFACE_RANGE_SET = 1;
         ds.SURFACE_RANGE_MIN = 1.0f;
         ds.SURFACE_RANGE_MAX = 3.0f;
       },
       // x range 1 - 0.004 .. 3 + 0.004
       {{(1.5f - 0.996f) * 100.0f / 2.008f, 50}, {(2.5f - 0.996f) * 100.0f / 2.008f, 50}}},
      {"a surface that does not exist draws nothing", 3, [] { DISPLAY_STATE.SURFACE_PLOT_SURFACE = 2; }, {}},
  };
  for (const MarkerCase& c : cases) {
    make_surface(c.n);
    c.change();
    PLOT_SURFACE_PROPERTY();
    const auto got = markers();
    ASSERT_EQ(got.size(), c.expected.size()) << c.what;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].first, c.expected[i].first, 1e-3f) << c.what << " marker " << i;
      EXPECT_NEAR(got[i].second, c.expected[i].second, 1e-3f) << c.what << " marker " << i;
    }
    EXPECT_EQ(DISPLAY_STATE.PLOT_AREA_STATE, 0) << c.what;
  }
}

TEST(SurfacePlot, NoIntervalInRangeKeepsTheLogScale) {
  make_surface(3);
  DisplayState& ds = DISPLAY_STATE;
  ds.SURFACE_RANGE_SET = 1;
  ds.SURFACE_RANGE_MIN = 5.0f;
  ds.SURFACE_RANGE_MAX = 6.0f;
  ds.SURFACE_LOG_SCALE = 2;
  PLOT_SURFACE_PROPERTY();
  EXPECT_EQ(ds.SURFACE_LOG_SCALE, 2);
  EXPECT_TRUE(calls_starting("dialog_put_radio").empty());
  EXPECT_EQ(calls_starting("draw_rectangle").size(), 2u);  // background and frame
  EXPECT_FALSE(calls_starting("draw_text ").empty());
}

TEST(SurfacePlot, LogScaleWithAZeroFallsBackToLinear) {
  make_surface(3);
  DisplayState& ds = DISPLAY_STATE;
  ds.SURFACE_LOG_SCALE = ds.SURFACE_LOG_SCALE_PREV = 2;
  SAMPLES.SURFACE_PLOT_DATA(22, 1, 2) = 0.0f;
  PLOT_SURFACE_PROPERTY();
  EXPECT_EQ(ds.SURFACE_LOG_SCALE, 1);
  EXPECT_EQ(ds.SURFACE_LOG_SCALE_PREV, 1);
  EXPECT_EQ(calls_starting("dialog_put_radio"), (std::vector<std::string>{"dialog_put_radio 127 1074"}));
  EXPECT_TRUE(calls_starting("draw_text 100 4270 \"Log10\"").empty());

  // Positive values stay logarithmic: 10, 100, 1000 lie at the bottom margin, the middle, the top.
  make_surface(3);
  ds.SURFACE_LOG_SCALE = 2;
  for (int l = 1; l <= 3; ++l) SAMPLES.SURFACE_PLOT_DATA(22, 1, l) = std::pow(10.0f, static_cast<float>(l));
  PLOT_SURFACE_PROPERTY();
  EXPECT_EQ(ds.SURFACE_LOG_SCALE, 2);
  const auto m = markers();
  ASSERT_EQ(m.size(), 3u);
  EXPECT_NEAR(m[0].second, 0.04f * 100.0f / 2.08f, 1e-3f);
  EXPECT_NEAR(m[1].second, 50.0f, 1e-3f);
  EXPECT_EQ(calls_starting("draw_text 100 4270 \"Log10\"").size(), 1u);
}

TEST(SurfacePlot, TitlesAndUnits) {
  // The value axis spans 208 N / sq m: its exponent text "x10" comes first.
  make_surface(3);
  PLOT_SURFACE_PROPERTY();
  std::vector<std::string> titles;
  for (const std::string& l : calls_starting("draw_text ")) titles.push_back(l.substr(l.find('"')));
  EXPECT_EQ(titles, (std::vector<std::string>{"\"x10\"", "\"Distance along Surface\"", "\"m\"", "\"Pressure  \"",
                                              "\"N / sq m\""}));

  make_surface(3);
  DISPLAY_STATE.OUTPUT_UNITS = 2;
  DISPLAY_STATE.SURFACE_PLOT_PROPERTY = 16;  // percentage of species 1: no unit
  SAMPLES.SURFACE_PLOT_DATA(33, 1, 1) = 100.0f;
  PLOT_SURFACE_PROPERTY();
  titles.clear();
  for (const std::string& l : calls_starting("draw_text ")) titles.push_back(l.substr(l.find('"')));
  EXPECT_EQ(titles, (std::vector<std::string>{"\"x10\"", "\"Distance along Surface\"", "\"ft\"",
                                              "\"Percentage of Species 1\""}));
  EXPECT_EQ(DISPLAY_STATE.SURFACE_PLOT_STATE, 1);
}

TEST(SurfacePlot, CurveColoursByBackground) {
  struct ColourCase {
    int32_t property, background;
    std::vector<int> colours;
  };
  const ColourCase cases[] = {
      {3, 1, {63, 31, 95}},
      {3, 2, {159, 31, 95}},
      {8, 1, {63, 31, 95, 191}},
  };
  for (const ColourCase& c : cases) {
    make_surface(3);
    DISPLAY_STATE.SURFACE_PLOT_PROPERTY = c.property;
    DISPLAY_STATE.BACKGROUND_COLOUR = c.background;
    for (int l = 1; l <= 3; ++l)
      for (int k = 5; k <= 18; ++k) SAMPLES.SURFACE_PLOT_DATA(k, 1, l) = 100.0f * static_cast<float>(l);
    PLOT_SURFACE_PROPERTY();
    // The colour in force at the first marker of each curve.
    std::vector<int> got;
    int colour = -1;
    bool marked = false;
    for (const std::string& l : kit::transcript()) {
      if (l.rfind("set_colour ", 0) == 0) colour = std::stoi(l.substr(11)), marked = false;
      if (l.rfind("draw_marker ", 0) == 0 && !marked) got.push_back(colour), marked = true;
    }
    EXPECT_EQ(got, c.colours) << "property " << c.property << " background " << c.background;
  }
}

TEST(SurfacePlot, EachDrawingTakesEightNumbersPerInterval) {
  for (int32_t n : {1, 5}) {
    make_surface(n);
    PLOT_SURFACE_PROPERTY();
    const RandomState after = g_random_state;
    reset_random();
    for (int32_t k = 0; k < 8 * n; ++k) RF();
    EXPECT_EQ(std::vector<uint64_t>(after.s, after.s + 4),
              std::vector<uint64_t>(g_random_state.s, g_random_state.s + 4))
        << n << " intervals";
  }
  // In the console program nothing is drawn and nothing is drawn from the generator.
  make_surface(5);
  set_console_program(true);
  PLOT_SURFACE_PROPERTY();
  set_console_program(false);
  const RandomState untouched = g_random_state;
  reset_random();
  EXPECT_EQ(untouched.s[0], g_random_state.s[0]);
}

// A level typed into the smoothing spin (1046 of dialog 127) is held to the spin's 0 to 5: the
// level, the spin and the curves drawn are those of the held level. A level beyond 5 would weigh
// lone neighbours negatively, and 1073741824 smoothed each point over a billion neighbours.
TEST(SurfacePlot, TypedSmoothingLevelIsHeldToTheSpinRange) {
  struct Typed {
    const char* text;
    int32_t held;
  };
  constexpr int32_t kInForce = 2, kIntervals = 40;
  // In the range as typed, above it, below it, and a text that is not a number.
  const Typed cases[] = {{"3", 3},          {"5", 5},  {"0", 0},           {"6", 5},           {"9", 5},
                         {"1073741824", 5}, {"-1", 0}, {"-2147483648", 0}, {"level", kInForce}};
  const kit::ControlResource* spin = nullptr;
  for (const kit::ControlResource& c : kit::find_dialog_resource(127)->controls)
    if (c.number == 1046) spin = &c;
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(spin->range_low, 0);
  EXPECT_EQ(spin->range_high, kMaxSmoothingLevel);

  // Pressures alternating by half, so that every level draws other curves.
  auto make_case = [] {
    make_surface(kIntervals);
    for (int32_t l = 1; l <= kIntervals; l += 2) SAMPLES.SURFACE_PLOT_DATA(22, 1, l) = 1.5f * kPressure;
  };
  auto markers_at = [&](int32_t level) {
    make_case();
    DISPLAY_STATE.SURFACE_SMOOTH_LEVEL = level;
    PLOT_SURFACE_PROPERTY();
    return markers();
  };
  for (const Typed& c : cases) {
    SCOPED_TRACE(c.text);
    const auto expected = markers_at(c.held);
    make_case();
    SETUP_RUN_DISPLAY();
    DisplayState& ds = DISPLAY_STATE;
    ds.OUTPUT_UNITS_PREV = ds.OUTPUT_UNITS;
    RUN_STATE.OUTPUT_INTERVAL_COUNT = 1;
    ds.SURFACE_SMOOTH_LEVEL = ds.SURFACE_SMOOTH_LEVEL_PREV = kInForce;
    kit::dialog_select(127);
    kit::dialog_put_string(1046, c.text);
    reset_random();
    kit::clear_transcript();
    DISPLAY_DIALOG_EVENTS();
    EXPECT_EQ(ds.SURFACE_SMOOTH_LEVEL, c.held);
    EXPECT_EQ(ds.SURFACE_SMOOTH_LEVEL_PREV, c.held);
    kit::dialog_select(127);
    EXPECT_EQ(kit::dialog_get_int(1046), c.held);
    if (c.held == kInForce) {
      EXPECT_TRUE(markers().empty());  // no change, no drawing
    } else {
      EXPECT_EQ(markers(), expected);
    }
  }
}

}  // namespace
