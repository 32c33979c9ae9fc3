// The control dialogs and the clicks of a run, on demonstration case 9 after its first output
// interval: the TECPLOT files off unless the user enables them, picture sets saved from the
// graphics-output dialog, the flowfield dialog's pass, the surface range dialog, and the point
// values of a left click in the three kinds of units.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/edit_format.hpp"
#include "core/run_state.hpp"
#include "core/samples.hpp"
#include "data/case_records.hpp"
#include "data/gas_species.hpp"
#include "geometry/cell_lookup.hpp"
#include "geometry/geometry.hpp"
#include "kit/dialogs.hpp"
#include "kit/session.hpp"
#include "output/display/display_dialogs.hpp"
#include "output/display/point_values.hpp"
#include "output/display_state.hpp"
#include "output/run_events.hpp"
#include "tests/run/kybo_session.hpp"

namespace {

using DisplayControlsRun = KyboSession;

// Case 9 to step 145 (the first output interval comes at step 130) without enabling the files;
// "Save picture set" clicked in dialog 128 at the 135th and the 138th look.
const std::string kCaseNineWithPictures =
    "dialog 116\nradio 1091\ndialog 141\nradio 1075\nauto\ndialog 199\n"
    "modeless 128 135\nradio 1023\nmodeless 128 138\nradio 1023\nclose 145\n";

// Flowfield drawings since the transcript was last cleared: each clears the colour bar's strip.
size_t flowfield_drawings() {
  kit::flush_transcript();
  return static_cast<size_t>(
      std::count_if(kit::transcript().begin(), kit::transcript().end(),
                    [](const std::string& l) { return l.rfind("clear_window_rect 5001 9000 9999 9999", 0) == 0; }));
}

TEST_F(DisplayControlsRun, CaseNineControlsAndClicks) {
  ASSERT_EQ(run_kybo(kCaseNineWithPictures, 1280, false), 0);
  ASSERT_EQ(RUN_STATE.OUTPUT_INTERVAL_COUNT, 1);
  DisplayState& ds = DISPLAY_STATE;

  // The TECPLOT files of the steady flow stay off.
  EXPECT_FALSE(exists("KYBFF.DAT"));
  EXPECT_FALSE(exists("KYBSU.DAT"));
  const std::vector<std::string> diag = diag_lines();
  EXPECT_EQ(
      std::count_if(diag.begin(), diag.end(),
                    [](const std::string& l) { return l.find("ASCII (TECPLOT format) files written") != l.npos; }),
      0);
  // Two picture sets, numbered 1 and 2; the dialog shows the next number and its save radio is
  // released for the next click.
  for (const char* name :
       {"WF0001.BMP", "WS0001.BMP", "WL0001.TXT", "S0001.BMP", "WF0002.BMP", "WS0002.BMP", "WL0002.TXT", "S0002.BMP"})
    EXPECT_TRUE(exists(name)) << name;
  EXPECT_FALSE(exists("WF0003.BMP"));
  EXPECT_EQ(ds.PICTURE_NUMBER, 3);
  kit::dialog_select(128);
  EXPECT_EQ(kit::dialog_get_int(1015), 3);
  EXPECT_NE(kit::dialog_get_radio(1023), 1);

  kit::set_transcript_recording(true);
  kit::set_transcript_level(kit::TranscriptLevel::all);

  // The flowfield dialog's pass. Each case starts from a range of 5..10 with the lock on.
  struct FlowCase {
    const char* what;
    void (*change)();
    bool range_cleared, lock_kept;
    size_t drawings;
  };
  const FlowCase flow_cases[] = {
      {"nothing changed", [] {}, false, true, 0},
      {"another property", [] { kit::dialog_put_list(1027, DISPLAY_STATE.FLOW_PLOT_PROPERTY == 1 ? 2 : 1); }, true,
       false, 1},
      {"log scale", [] { kit::dialog_put_radio(1069); }, true, true, 1},
      {"colour map 4", [] { kit::dialog_put_int(1046, 4); }, false, true, 0},
      {"not a number in the colour map", [] { kit::dialog_put_string(1046, "two"); }, false, true, 0},
  };
  for (const FlowCase& c : flow_cases) {
    SCOPED_TRACE(c.what);
    kit::dialog_select(124);
    kit::dialog_put_int(1001, 5);
    kit::dialog_put_int(1002, 10);
    kit::dialog_put_check(1036, 1);
    kit::dialog_put_radio(1023);
    ds.FLOW_LOG_SCALE = ds.FLOW_LOG_SCALE_PREV = 1;
    ds.FLOW_RANGE_LOW = ds.FLOW_RANGE_LOW_PREV = 5;
    ds.FLOW_RANGE_HIGH = ds.FLOW_RANGE_HIGH_PREV = 10;
    ds.FLOW_RANGE_LOCK = 1;
    const int32_t map = ds.FLOW_COLOUR_MAP;
    c.change();
    kit::clear_transcript();
    DISPLAY_DIALOG_EVENTS();
    EXPECT_EQ(flowfield_drawings(), c.drawings);
    kit::dialog_select(124);
    EXPECT_EQ(ds.FLOW_RANGE_LOW == 0 && ds.FLOW_RANGE_HIGH == 0, c.range_cleared);
    EXPECT_EQ(kit::dialog_get_int(1001) == 0, c.range_cleared);
    EXPECT_EQ(ds.FLOW_RANGE_LOCK == 1, c.lock_kept);
    EXPECT_EQ(kit::dialog_get_check(1036) == 1, c.lock_kept);
    EXPECT_EQ(ds.FLOW_COLOUR_MAP, map);
    EXPECT_EQ(kit::dialog_get_int(1046), map);
  }

  // Before the first output interval the plot groups wait: a new property is not taken.
  RUN_STATE.OUTPUT_INTERVAL_COUNT = 0;
  kit::dialog_select(124);
  const int32_t property = ds.FLOW_PLOT_PROPERTY;
  kit::dialog_put_list(1027, property == 1 ? 2 : 1);
  kit::clear_transcript();
  DISPLAY_DIALOG_EVENTS();
  EXPECT_EQ(ds.FLOW_PLOT_PROPERTY, property);
  EXPECT_EQ(flowfield_drawings(), 0u);
  RUN_STATE.OUTPUT_INTERVAL_COUNT = 1;

  // "Set Surface Range": dialog 145 is shown again while a field holds no number.
  ds.OUTPUT_UNITS = ds.OUTPUT_UNITS_PREV = 1;
  kit::dialog_select(129);
  kit::dialog_put_radio(1005);
  kit::load_script_text("dialog 145\ntext 1007 near\ndialog 145\nreal 1007 0.01\nreal 1008 0.02\n");
  kit::dialog_select(127);
  kit::dialog_put_check(1037, 1);
  DISPLAY_DIALOG_EVENTS();
  EXPECT_TRUE(kit::script_used_up());
  EXPECT_EQ(ds.SURFACE_RANGE_SET, 1);
  EXPECT_FLOAT_EQ(ds.SURFACE_RANGE_MIN, 0.01f);
  EXPECT_FLOAT_EQ(ds.SURFACE_RANGE_MAX, 0.02f);

  // A left click in the surface plot (left half of the window) picks no point.
  const int32_t column = ds.POINT_ELEMENT_COLUMN, row = ds.POINT_ELEMENT_ROW;
  kit::load_script_text("click 2500 6500 1\n");
  POLL_RUN_EVENTS();
  EXPECT_EQ(ds.POINT_ELEMENT_COLUMN, column);
  EXPECT_EQ(ds.POINT_ELEMENT_ROW, row);

  // A left click in the flow area: the flow point under the pointer, its element column and
  // row, its values in dialog 125, a marker.
  const DataSet& d = DATA_SET;
  const Geometry& g = GEOMETRY;
  const float x = (8800.0f - 5000.0f) * (ds.PREVIEW_X_RIGHT - ds.PREVIEW_X_LEFT) / 5000.0f + ds.PREVIEW_X_LEFT;
  const float y = (9000.0f - 7000.0f) * (ds.PREVIEW_Y_TOP - ds.PREVIEW_Y_BOTTOM) / 5000.0f + ds.PREVIEW_Y_BOTTOM;
  ASSERT_GT(y, d.Y_MIN);
  kit::clear_transcript();
  kit::load_script_text("click 8800 7000 1\n");
  POLL_RUN_EVENTS();
  EXPECT_EQ(ds.POINT_ELEMENT_COLUMN, static_cast<int32_t>((x - d.X_MIN) / g.ELEMENT_WIDTH + 1.0f));
  EXPECT_EQ(ds.POINT_ELEMENT_ROW, static_cast<int32_t>((y - d.Y_MIN) / g.ELEMENT_HEIGHT + 1.0f));
  EXPECT_EQ(calls_starting("draw_marker ").size(), 1u);
  const int32_t s = sampling_cell_at(x, y).cell;
  ASSERT_GE(s, 1);
  const Array2<float>& p = SAMPLES.CELL_PROPS;
  ASSERT_GT(p(0, s), 40.0f);
  kit::dialog_select(125);
  EXPECT_EQ(kit::dialog_get_int(1046), ds.POINT_ELEMENT_COLUMN);
  EXPECT_EQ(kit::dialog_get_int(1001), ds.POINT_ELEMENT_ROW);
  EXPECT_EQ(kit::dialog_get_int(1002), static_cast<int32_t>(p(0, s)));
  EXPECT_EQ(trim_left(kit::dialog_get_string(1009)), trim_left(format_gw(p(5, s), 13, 4)));

  // The same point in US units and in ratios to the stream.
  const RunState& r = RUN_STATE;
  struct UnitCase {
    int32_t units, dialog, field;
    float expected;
  };
  const UnitCase unit_cases[] = {
      {1, 125, 1007, x / d.SCALE_FACTOR},
      {2, 117, 1007, 3.28084f * x / d.SCALE_FACTOR},
      {3, 119, 1007, (x - d.X_MIN) / (d.X_MAX - d.X_MIN)},
      {2, 117, 1009, 3.28084f * p(5, s)},
      {3, 119, 1009, p(5, s) / r.FVEL},
      {2, 117, 1078, 0.0208854f * p(19, s)},
      {3, 119, 1078, p(19, s) / r.STREAM_PRESSURE},
      {2, 117, 1083, 0.062428f * p(4, s)},
      {3, 119, 1082, p(3, s) / d.FND},
      {2, 117, 1088, 1.8f * p(11, s) - 459.4f},
      {3, 119, 1088, p(11, s) / d.STREAM_TEMPERATURE},
      {2, 117, 1105, p(14, s)},
      {3, 119, 1105, p(14, s) / r.MEAN_COLL_TIME},
      {3, 119, 1104, p(15, s) / r.MEAN_FREE_PATH},
      {2, 117, 1030, p(18, s)},
  };
  for (const UnitCase& c : unit_cases) {
    ds.OUTPUT_UNITS = c.units;
    SHOW_POINT_VALUES(x, y, 1);
    kit::dialog_select(c.dialog);
    EXPECT_NEAR(kit::dialog_get_real(c.field), c.expected, 1e-3f * std::fabs(c.expected) + 1e-6f)
        << "units " << c.units << " field " << c.field;
  }
  ds.OUTPUT_UNITS = 1;
  // A gas without vibration leaves the vibrational temperature and its label disabled.
  if (GAS_SPECIES.MAX_VIB_MODES < 1) {
    EXPECT_FALSE(calls_starting("dialog_field_state 125 1087 0").empty());
    EXPECT_FALSE(calls_starting("dialog_field_state 125 1026 0").empty());
  }
}

// Non-dimensional units need a stream: with the stream at rest the choice is refused with a
// warning and SI comes back.
TEST_F(DisplayControlsRun, DimensionlessUnitsNeedAStreamSpeed) {
  ASSERT_EQ(run_kybo("dialog 116\nradio 1091\ndialog 141\nradio 1075\nauto\ndialog 199\nclose 5\n", 1280, false), 0);
  DisplayState& ds = DISPLAY_STATE;
  ds.OUTPUT_UNITS = ds.OUTPUT_UNITS_PREV = 1;
  RUN_STATE.FVEL = 0.0f;
  kit::set_transcript_recording(true);
  kit::load_script_text("message 1\n");
  kit::dialog_select(129);
  kit::dialog_put_radio(1023);
  DISPLAY_DIALOG_EVENTS();
  EXPECT_TRUE(kit::script_used_up());
  EXPECT_EQ(ds.OUTPUT_UNITS, 1);
  kit::dialog_select(129);
  EXPECT_EQ(kit::dialog_get_radio(1005), 1);
  const std::vector<std::string> boxes = calls_starting("message_box ");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("Option not available"), std::string::npos);
}

}  // namespace
