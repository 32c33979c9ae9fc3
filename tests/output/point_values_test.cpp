// Streamlines through a sampled velocity field on a row of unit divisions (one sampling cell
// each), the reaction labels and the surface range conversion of the control dialogs.
#include "output/display/point_values.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/samples.hpp"
#include "data/case_records.hpp"
#include "geometry/cells.hpp"
#include "kit/dialogs.hpp"
#include "kit/graphics.hpp"
#include "kit/session.hpp"
#include "kit/windows.hpp"
#include "output/display/display_dialogs.hpp"
#include "output/display_state.hpp"
#include "output/run_events.hpp"
#include "tests/geometry/cell_grid.hpp"

namespace {

// nx unit divisions along x, one row, y 0..1; every cell 100 molecules at u = 500 m/s, Mach 2.
void make_row(int nx) {
  cell_grid::make_grid(0.0f, static_cast<float>(nx), 0.0f, 1.0f, nx, 1, 1);
  for (int c = 1; c <= nx; ++c) CELLS.NCFEL(1, c, 1, 1) = c, CELLS.NCCFEL(1, c, 1, 1) = c;
  CELLS.NCELLS = CELLS.NCCELLS = nx;
  Samples& s = SAMPLES;
  s.SAMPLE_COUNT = 10;
  s.CELL_PROPS.allocate(Dim(0, 23), nx);
  for (int c = 1; c <= nx; ++c) s.CELL_PROPS(0, c) = 100.0f, s.CELL_PROPS(5, c) = 500.0f, s.CELL_PROPS(12, c) = 2.0f;
  DisplayState& ds = DISPLAY_STATE;
  ds.PLOT_AREA_STATE = 1;  // the flowfield's area and units are current
  ds.PREVIEW_X_RIGHT = static_cast<float>(nx), ds.PREVIEW_Y_TOP = 1.0f;
  ds.FLOW_HALF_SHOWN = 1;
  kit::reset();
  kit::open_main_window(0, 0, 0, 1020, 715, 0, "test");
  kit::set_transcript_recording(true);
  kit::set_transcript_level(kit::TranscriptLevel::all);
}

// The points the pen draws to, in the order drawn.
std::vector<std::pair<float, float>> drawn() {
  kit::flush_transcript();
  std::vector<std::pair<float, float>> out;
  for (const std::string& l : kit::transcript()) {
    float x = 0, y = 0;
    if (l.rfind("line_to ", 0) == 0 && std::sscanf(l.c_str() + 8, "%f %f", &x, &y) == 2) out.emplace_back(x, y);
  }
  return out;
}

std::vector<float> xs(const std::vector<std::pair<float, float>>& p) {
  std::vector<float> v;
  for (const auto& q : p) v.push_back(q.first);
  return v;
}

class Streamline : public ::testing::Test {
 protected:
  void TearDown() override { kit::reset(); }
};

TEST_F(Streamline, SegmentsOfTwoDivisionsUntilTheLineEnds) {
  const struct {
    const char* name;
    void (*change)();
    std::vector<float> x;  // forward segment ends, then backward ones
  } cases[] = {
      {"uniform +x stream: to X_MAX, then back to X_MIN", [] {}, {4.5f, 6.5f, 8.5f, 0.5f}},
      // Mach 0.01 with 10 molecules (no more than twice the 10 samples) in the cell 5..6.
      {"stagnation ends the whole line",
       [] { SAMPLES.CELL_PROPS(0, 6) = 10.0f, SAMPLES.CELL_PROPS(12, 6) = 0.01f; },
       {4.5f}},
      // The cell 3..4 turns the flow back: the second step would end at the start point.
      {"no turning back past the start", [] { SAMPLES.CELL_PROPS(5, 4) = -1500.0f; }, {0.5f}},
      {"a start cell with a small sample draws nothing", [] { SAMPLES.CELL_PROPS(0, 3) = 20.0f; }, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    make_row(10);
    c.change();
    DRAW_STREAMLINE(2.5f, 0.5f);
    EXPECT_EQ(xs(drawn()), c.x);
  }
}

TEST_F(Streamline, AtMostAThousandSegmentsEachWayAndTheLowerHalfMirrored) {
  make_row(2010);
  DRAW_STREAMLINE(0.5f, 0.25f);
  const auto p = drawn();
  ASSERT_EQ(p.size(), 1000u);  // nothing backward: the first step leaves the flowfield
  EXPECT_FLOAT_EQ(p.back().first, 2000.5f);
  EXPECT_EQ(DISPLAY_STATE.STREAMLINE_DIRECTION, 1);

  make_row(10);
  DISPLAY_STATE.FLOW_HALF_SHOWN = 2;
  DRAW_STREAMLINE(2.5f, 0.25f);
  for (const auto& q : drawn()) EXPECT_FLOAT_EQ(q.second, 0.75f);
}

// Right clicks through the poll, on the upper-half and on the full display (preview box
// 0..10 by 0..1, or -1..1 for the full display); window units X = 5000 + 500 x.
TEST_F(Streamline, RightClicksStoreStartPoints) {
  const struct {
    const char* name;
    int half, side, X, Y;
    int count;
    float y;
    bool drawn;
  } cases[] = {
      {"surface plot half: nothing", 1, 3, 2500, 6500, 0, 0.0f, false},
      {"upper half: stored and drawn", 1, 3, 6250, 6500, 1, 0.5f, true},
      {"mirrored half over an axis: stored, drawn later", 3, 1, 6250, 7750, 1, 0.5f, false},
      {"mirrored half over a stream side: drawn at once", 3, 3, 6250, 7750, 1, 0.5f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    make_row(10);
    DisplayState& ds = DISPLAY_STATE;
    ds.FLOW_HALF_SHOWN = c.half;
    if (c.half == 3) ds.PREVIEW_Y_BOTTOM = -1.0f;
    DATA_SET.SIDE_CODE(3) = c.side;
    ds.OUTPUT_UNITS = ds.OUTPUT_UNITS_PREV = 1;
    ds.BACKGROUND_COLOUR = ds.BACKGROUND_COLOUR_PREV = 1;
    for (int id : {129, 128, 122}) kit::dialog_load(id);
    kit::load_script_text("click " + std::to_string(c.X) + " " + std::to_string(c.Y) + " 3\n");
    POLL_RUN_EVENTS();
    EXPECT_EQ(ds.STREAMLINE_COUNT, c.count);
    if (c.count == 1) {
      EXPECT_FLOAT_EQ(ds.STREAMLINE_Y[0], c.y);
    }
    EXPECT_EQ(!drawn().empty(), c.drawn);
  }
  // With 50 start points stored a right click changes nothing.
  DISPLAY_STATE.STREAMLINE_COUNT = 50;
  kit::load_script_text("click 6250 6500 3\n");
  POLL_RUN_EVENTS();
  EXPECT_EQ(DISPLAY_STATE.STREAMLINE_COUNT, 50);
}

TEST(ControlDialogs, ReactionLabelsAndSurfaceRanges) {
  EXPECT_STREQ(reaction_text(5), "Reaction type    5 is O2+O->3O");
  EXPECT_STREQ(reaction_text(23), "Reaction type   23 is N+O+M3->NO+M3");
  EXPECT_STREQ(reaction_text(24), "");
  const struct {
    int units;
    bool reverse;
    float min, max;
  } cases[] = {
      {1, false, 0.2f, 0.6f},                        // metres as typed
      {2, false, 0.2f / 3.28084f, 0.6f / 3.28084f},  // feet
      {3, false, 0.4f, 1.2f},                        // fractions of the 2 m surface
      {1, true, 1.4f, 1.8f},                         // from the far end
  };
  for (const auto& c : cases) {
    const SurfaceRange r = surface_range_in_metres(0.2f, 0.6f, c.units, c.reverse, 2.0f);
    EXPECT_FLOAT_EQ(r.min, c.min) << c.units << c.reverse;
    EXPECT_FLOAT_EQ(r.max, c.max) << c.units << c.reverse;
  }
}

}  // namespace
