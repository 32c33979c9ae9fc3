// The run display: the control dialogs as resources, their loading and places at the set-up, the
// reset values and the checks of the display state, the images of the interval.
#include "output/display/run_display.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/diag_log.hpp"
#include "common/records.hpp"
#include "core/run_state.hpp"
#include "core/samples.hpp"
#include "data/case_records.hpp"
#include "kit/dialogs.hpp"
#include "kit/image.hpp"
#include "kit/resources.hpp"
#include "kit/session.hpp"
#include "kit/windows.hpp"
#include "output/display/flowfield_display.hpp"
#include "output/display_state.hpp"
#include "tests/output/output_case.hpp"
#include "tests/support/program_variant.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using K = kit::ControlKind;

// One row of expectations: a dialog resource number, the control kind every listed field must
// have, and the control numbers to look up in that dialog.
struct Controls {
  int dialog;
  K kind;
  std::vector<int> fields;
};

// Real-valued fields shared by dialogs 125, 117 and 119; the loop that builds the table adds this
// one list to each of the three.
const std::vector<int> kPointReals = {1007, 1008, 1009, 1010, 1028, 1029, 1030, 1031, 1077, 1078, 1082, 1083,
                                      1084, 1085, 1087, 1088, 1034, 1035, 1032, 1033, 1086, 1095, 1104, 1105};

// Each row's dialog must exist, and each listed field must be found in it with the row's kind and
// lie wholly inside the dialog. A missing dialog or control stops the test through ASSERT, so
// later rows go unchecked.
TEST(RunDisplayDialogs, EveryDialogHasTheControlsTheDisplaysAddress) {
  std::vector<Controls> table = {
      {128, K::radio, {1005, 1006, 1090, 1091, 1023, 1069}},
      {128, K::integer, {1015}},
      {122, K::radio, {1005, 1006, 1090, 1091, 1073, 1074, 1023, 1069}},
      {122, K::integer, {1015}},
      {129, K::radio, {1005, 1006, 1023}},
      {124, K::list, {1027}},
      {124, K::radio, {1023, 1069, 1005, 1006}},
      {124, K::spin, {1001, 1002, 1046}},
      {124, K::check, {1036}},
      {127, K::list, {1027}},
      {127, K::spin, {1057, 1046}},
      {127, K::radio, {1074, 1075, 1023, 1069}},
      {127, K::check, {1036, 1037}},
      {120, K::string, {1053}},
      {120, K::spin, {1054}},
      {120, K::text, {1056, 1065, 1020, 1021}},
      {126, K::real, {1007, 1008}},
      {131, K::real, {1007, 1008}},
      {130, K::real, {1007, 1009, 1010, 1077}},
      {159, K::real, {1007, 1008}},
      {121, K::real, {1007, 1008}},
      {133, K::real, {1007, 1009, 1077}},
      {123, K::real, {1007, 1008, 1009, 1010}},
      {118, K::real, {1007, 1008, 1009, 1010}},
      {132, K::real, {1007, 1008, 1009, 1078, 1077}},
  };
  // Rows shared by several dialogs are appended in loops so that their field lists are written
  // once.
  for (int d : {126, 131, 130, 159, 121, 133}) table.push_back({d, K::radio, {1005, 1006, 1023}});
  for (int d : {126, 131, 130, 159, 121, 133, 123, 118, 132}) table.push_back({d, K::spin, {1015}});
  for (int d : {125, 117, 119}) {
    table.push_back({d, K::spin, {1015, 1046, 1001}});
    table.push_back({d, K::integer, {1002, 1062}});
    table.push_back({d, K::real, kPointReals});
    table.push_back({d, K::text, {1026}});
  }
  for (const Controls& c : table) {
    const kit::DialogResource* d = kit::find_dialog_resource(c.dialog);
    ASSERT_NE(d, nullptr) << c.dialog;
    for (int f : c.fields) {
      const kit::ControlResource* found = nullptr;
      // The scan keeps the last control with the number, so if a number were repeated the later
      // control would be the one checked.
      for (const kit::ControlResource& r : d->controls)
        if (r.number == f) found = &r;
      ASSERT_NE(found, nullptr) << "dialog " << c.dialog << " field " << f;
      EXPECT_EQ(found->kind, c.kind) << "dialog " << c.dialog << " field " << f;
      // The right and bottom edges may touch the dialog's edge: a control at x 10 and width 50 in
      // a dialog 60 wide passes, since 60 <= 60.
      EXPECT_TRUE(found->x >= 0 && found->y >= 0 && found->x + found->width <= d->width &&
                  found->y + found->height <= d->height)
          << "dialog " << c.dialog << " field " << f << " outside the dialog";
    }
  }
}

// Returns the first control of the dialog with the field number and throws when there is none, so
// a wrong number fails the test with an exception.
const kit::ControlResource& control(int dialog, int field) {
  for (const kit::ControlResource& r : kit::find_dialog_resource(dialog)->controls)
    if (r.number == field) return r;
  throw std::runtime_error("no control");
}

TEST(RunDisplayDialogs, ListsTextsAndRadioGroups) {
  const kit::ControlResource& flow = control(124, 1027);
  ASSERT_EQ(flow.items.size(), 35u);
  // "16" is the same number the set-up gives FLOW_PLOT_PROPERTY when it resets, and items[15] is
  // the sixteenth entry.
  EXPECT_EQ(flow.value, "16");
  EXPECT_EQ(flow.items[15], "Temperature");
  EXPECT_EQ(flow.items[34], "Percentage Species 12");
  const kit::ControlResource& surface = control(127, 1027);
  ASSERT_EQ(surface.items.size(), 27u);
  // "4" likewise matches the reset value of SURFACE_PLOT_PROPERTY.
  EXPECT_EQ(surface.value, "4");
  EXPECT_EQ(surface.items[24], "percentage Species 10");
  EXPECT_EQ(control(128, 1023).text, "Left click here for WF#.BMP and WS#.BMP with #=");
  EXPECT_TRUE(control(128, 1069).hidden);
  EXPECT_EQ(control(122, 1005).text, "Black");
  EXPECT_EQ(control(129, 1005).text, "Metric  (SI)");

  // The groups: picture radio and its hidden partner apart from the output and background ones.
  kit::reset();
  // Dialog 122 lists its radios as 1005, 1006, 1090, 1091, 1073, 1074, 1023, 1069.
  kit::dialog_load(122);
  kit::dialog_put_radio(1074);
  kit::dialog_put_radio(1069);
  kit::dialog_put_radio(1006);
  // 1074 is the fourth button of the group starting at 1090 (1090, 1091, 1073, 1074). The 1023
  // group holds 1023 and 1069, and the 1005 group holds 1005 and 1006. This gives 4, 2 and 2, with
  // each put touching only its own group.
  EXPECT_EQ(kit::dialog_get_radio(1090), 4);
  EXPECT_EQ(kit::dialog_get_radio(1023), 2);
  EXPECT_EQ(kit::dialog_get_radio(1005), 2);
  // This test is outside the fixture, so it clears the loaded dialog itself before later tests
  // run.
  kit::reset();
}

// Loop tests call SetUp again for each case, so every case starts from cleared records, a reset
// kit and an empty diagnostic log, with the transcript recording.
class RunDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_all_records();
    kit::reset();
    kit::set_transcript_recording(true);
    diag_log().clear_recorded();
  }
  void TearDown() override { kit::reset(); }

  // Keeps the transcript lines that begin with "dialog_show_modeless " and drops that 21-character
  // prefix. What is left reads like "128 0 317 0", in the order the dialogs were shown.
  static std::vector<std::string> shown() {
    std::vector<std::string> out;
    for (const std::string& l : kit::transcript())
      if (l.rfind("dialog_show_modeless ", 0) == 0) out.push_back(l.substr(21));
    return out;
  }
};

TEST_F(RunDisplay, DialogsShownAtTheirPlacesByFlowAndUnits) {
  // Positions on the 1280 x 1024 screen: (0, 3100) -> (0, 317), (7000, 0) -> (896, 0),
  // (5000, 2320) -> (640, 237), (7000, 325) -> (896, 33), (3010, 2320) -> (385, 237).
  const struct {
    const char* name;
    // These five values go into the records just before SETUP_RUN_DISPLAY; dialogs is the expected
    // ordered list of shown lines.
    int surfaces, axi, min_y_side, steady, units;
    std::vector<std::string> dialogs;
  } cases[] = {
      {"no surfaces", 0, 0, 3, 1, 1, {"128 0 317 0", "129 896 0 0", "124 640 237 0", "125 896 33 0", "120 0 0 0"}},
      {"plane, plane of symmetry at the minimum y, US units",
       1,
       0,
       2,
       0,
       2,
       {"122 0 317 0", "129 896 0 0", "124 640 237 0", "117 896 33 0", "127 385 237 0", "121 0 237 0", "120 0 0 0"}},
      {"plane, stream at the minimum y",
       1,
       0,
       3,
       1,
       1,
       {"128 0 317 0", "129 896 0 0", "124 640 237 0", "125 896 33 0", "127 385 237 0", "123 0 237 0", "120 0 0 0"}},
      {"axially symmetric, ratios",
       1,
       1,
       1,
       1,
       3,
       {"128 0 317 0", "129 896 0 0", "124 640 237 0", "119 896 33 0", "127 385 237 0", "130 0 237 0", "120 0 0 0"}},
  };
  // The positions scale by 1280 or 1024 over 10000 and are truncated: 2320 * 1024 / 10000 = 237.57
  // gives 237.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    SURFACE_DATA.NUM_SURFACES = c.surfaces;
    DATA_SET.FLOW_GEOMETRY = c.axi;
    DATA_SET.SIDE_CODE(3) = c.min_y_side;
    DATA_SET.STEADY_FLOW = c.steady;
    DISPLAY_STATE.OUTPUT_UNITS = c.units;
    SETUP_RUN_DISPLAY();
    // The comparison depends on order, so both the set of dialogs and the sequence in which they
    // are shown are checked.
    EXPECT_EQ(shown(), c.dialogs);
    kit::dialog_select(129);
    // Dialog 129's first radio group shows the units chosen, so 1, 2 and 3 select its first,
    // second and third button.
    EXPECT_EQ(kit::dialog_get_radio(1005), c.units);
  }
}

TEST_F(RunDisplay, ReactionFieldsDisabledWithoutReactions) {
  for (int reactions : {0, 3}) {
    SetUp();
    DISPLAY_STATE.OUTPUT_UNITS = 1;
    REACTION_TABLES.NUM_REACTIONS = reactions;
    SETUP_RUN_DISPLAY();
    std::vector<std::string> disabled;
    // The 23-character prefix "dialog_field_state 120 " leaves "field state"; all four fields get
    // state 0 only when there are no reactions.
    for (const std::string& l : kit::transcript())
      if (l.rfind("dialog_field_state 120 ", 0) == 0) disabled.push_back(l.substr(23));
    const std::vector<std::string> expected =
        reactions == 0 ? std::vector<std::string>{"1053 0", "1054 0", "1056 0", "1065 0"} : std::vector<std::string>{};
    EXPECT_EQ(disabled, expected);
  }
}

// With no sample yet the plot choices go back to their start values; with 5 samples they keep what
// was set before the set-up.
TEST_F(RunDisplay, ResetValuesOnlyWithoutASample) {
  for (int samples : {0, 5}) {
    SCOPED_TRACE(samples);
    SetUp();
    SURFACE_DATA.NUM_SURFACES = 1;
    DATA_SET.SIDE_CODE(3) = 1;  // an axis: the half-flow choice
    SAMPLES.SAMPLE_COUNT = samples;
    DisplayState& ds = DISPLAY_STATE;
    ds.OUTPUT_UNITS = 1, ds.PICTURE_NUMBER = 7, ds.STREAMLINE_COUNT = 2;
    ds.FLOW_PLOT_PROPERTY = 5, ds.FLOW_COLOUR_MAP = 2, ds.FLOW_HALF_SHOWN = 3, ds.BACKGROUND_COLOUR = 2;
    ds.AUTO_OUTPUT_MODE = 4, ds.DAT_OUTPUT_ENABLED = 1, ds.SURFACE_PLOT_PROPERTY = 9, ds.FLOW_RANGE_LOCK = 1;
    ds.POINT_SPECIES = 3, ds.STREAMLINE_MODE = 2, ds.SURFACE_SMOOTH_LEVEL = 4;
    SETUP_RUN_DISPLAY();
    // The reset branch is taken only for samples == 0, and the expected values are chosen from it.
    const bool reset = samples == 0;
    EXPECT_EQ(ds.FLOW_PLOT_PROPERTY, reset ? 16 : 5);
    EXPECT_EQ(ds.FLOW_COLOUR_MAP, reset ? 1 : 2);
    EXPECT_EQ(ds.FLOW_HALF_SHOWN, reset ? 1 : 3);
    EXPECT_EQ(ds.BACKGROUND_COLOUR, reset ? 1 : 2);
    EXPECT_EQ(ds.AUTO_OUTPUT_MODE, reset ? 1 : 4);
    EXPECT_EQ(ds.DAT_OUTPUT_ENABLED, reset ? 2 : 1);
    EXPECT_EQ(ds.SURFACE_PLOT_PROPERTY, reset ? 4 : 9);
    EXPECT_EQ(ds.FLOW_RANGE_LOCK, reset ? 0 : 1);
    // At every set-up.
    EXPECT_EQ(ds.POINT_SPECIES, 1);
    EXPECT_EQ(ds.STREAMLINE_MODE, 1);
    EXPECT_EQ(ds.SURFACE_SMOOTH_LEVEL, 0);
    // Never reset.
    EXPECT_EQ(ds.PICTURE_NUMBER, 7);
    EXPECT_EQ(ds.STREAMLINE_COUNT, 2);
    // The force dialog shows the half-flow choice the set-up found; the output dialog its
    // first choice and the picture number.
    kit::dialog_select(159);
    EXPECT_EQ(kit::dialog_get_radio(1005), 3);
    kit::dialog_select(128);
    EXPECT_EQ(kit::dialog_get_radio(1090), 1);
    EXPECT_EQ(kit::dialog_get_int(1015), 7);
  }
}

// Each value out of its range is replaced and logged in this order, the numbers right-aligned in
// 12 columns. FLOW_PLOT_PROPERTY_PREV follows the corrected 16.
TEST_F(RunDisplay, OutOfRangeChoicesFallBackWithALogLine) {
  SAMPLES.SAMPLE_COUNT = 5;
  DisplayState& ds = DISPLAY_STATE;
  ds.OUTPUT_UNITS = 9, ds.FLOW_PLOT_PROPERTY = 99, ds.FLOW_COLOUR_MAP = -1, ds.FLOW_HALF_SHOWN = 0;
  ds.BACKGROUND_COLOUR = 3;
  SETUP_RUN_DISPLAY();
  EXPECT_EQ(ds.OUTPUT_UNITS, 1);
  EXPECT_EQ(ds.FLOW_PLOT_PROPERTY, 16);
  EXPECT_EQ(ds.FLOW_COLOUR_MAP, 1);
  EXPECT_EQ(ds.FLOW_HALF_SHOWN, 1);
  EXPECT_EQ(ds.BACKGROUND_COLOUR, 1);
  EXPECT_EQ(ds.FLOW_PLOT_PROPERTY_PREV, 16);
  EXPECT_EQ(diag_log().recorded(),
            (std::vector<std::string>{" OUTPUT_UNITS           9 OUT OF RANGE, SET TO           1",
                                      " FLOW_PLOT_PROPERTY          99 OUT OF RANGE, SET TO          16",
                                      " FLOW_COLOUR_MAP          -1 OUT OF RANGE, SET TO           1",
                                      " FLOW_HALF_SHOWN           0 OUT OF RANGE, SET TO           1",
                                      " BACKGROUND_COLOUR           3 OUT OF RANGE, SET TO           1"}));
}

// With the console program set, the set-up still assigns the output switches, but no drawing pass
// runs, no flow raster is kept and no file appears in the empty work directory.
TEST_F(RunDisplay, TheConsoleProgramDrawsNothing) {
  TempWorkDir dir;
  output_case::make_case({argon()});
  kit::set_transcript_recording(true);
  set_console_program(true);
  DISPLAY_STATE.OUTPUT_UNITS = 1;
  RUN_STATE.OUTPUT_INTERVAL_COUNT = 1;
  SETUP_RUN_DISPLAY();
  PLOT_FLOWFIELD();
  save_interval_images();
  EXPECT_EQ(DISPLAY_STATE.DAT_OUTPUT_ENABLED, 2);  // the output switches still have their values
  EXPECT_EQ(DISPLAY_STATE.FLOW_RASTER.size(), 0u);
  // rfind with position 0 is a prefix test, so any transcript line beginning with "drawing_pass"
  // fails here.
  for (const std::string& l : kit::transcript()) EXPECT_NE(l.rfind("drawing_pass", 0), 0u) << l;
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// The pixels of a 24-bit bottom-up bitmap file, rows from the top, as 0xRRGGBB.
kit::Image read_bmp(const std::string& bytes) {
  kit::Image im;
  // Anything shorter than the 54-byte header yields an empty image.
  if (bytes.size() < 54) return im;
  int32_t w = 0, h = 0;
  // Width and height are read from bytes 18 and 22 in host byte order.
  std::memcpy(&w, bytes.data() + 18, 4);
  std::memcpy(&h, bytes.data() + 22, 4);
  im.resize(w, h);
  // Rows are padded to a multiple of 4 bytes: a width of 510 gives 1530 bytes, rounded to 1532.
  const size_t row = (static_cast<size_t>(w) * 3 + 3) / 4 * 4;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The file stores rows bottom-up, so image row y reads file row h - 1 - y; pixels are stored
      // blue, green, red, hence p[2] is red.
      const auto* p = reinterpret_cast<const unsigned char*>(bytes.data()) + 54 + (h - 1 - y) * row + x * 3;
      im.pixels[static_cast<size_t>(y * w + x)] = kit::rgb(p[2], p[1], p[0]);
    }
  return im;
}

// The crop of the main window that an image of the area x 0.5 to 1, y 0.002 to 0.596 holds.
kit::Image flow_crop(const kit::Image& window, int w, int h) {
  kit::Image im;
  im.resize(w, h);
  // The crop is aligned to the window's right edge: for a 1020-wide window and w 510, left is 510.
  const int left = window.width - w;
  // For a 715-row window 715 * 0.998 = 713.57 rounds to 714, so the crop's bottom row is 713, and
  // 425 rows start at 289.
  const int bottom = static_cast<int>(std::lround(window.height * 0.998)) - 1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) im.pixels[static_cast<size_t>(y * w + x)] = window.at(left + x, bottom - h + 1 + y);
  return im;
}

TEST_F(RunDisplay, IntervalImagesShowThePreviousInterval) {
  TempWorkDir dir;
  output_case::make_case({argon()});
  kit::reset();
  kit::set_transcript_recording(true);
  kit::open_main_window(0, 0, 0, 1020, 715, 0, "test");
  DisplayState& ds = DISPLAY_STATE;
  ds.OUTPUT_UNITS = 1;
  SETUP_RUN_DISPLAY();
  // Cells 1 to 4 get entry 0 at 100 and entry 11 rising as 100, 200, 300, 400, so the first
  // drawing is not uniform.
  for (int c = 1; c <= 4; ++c) SAMPLES.CELL_PROPS(0, c) = 100.0f, SAMPLES.CELL_PROPS(11, c) = 100.0f * c;

  // Interval 1: the images of the empty window, then the first drawing.
  RUN_STATE.OUTPUT_INTERVAL_COUNT = 1;
  // Saving comes before drawing in each interval, so the files numbered N hold what was on screen
  // from interval N - 1.
  save_interval_images();
  PLOT_FLOWFIELD();
  const kit::Image first = *kit::window_image(0);
  // Interval 2: the images of the first drawing, then a new one.
  RUN_STATE.OUTPUT_INTERVAL_COUNT = 2;
  save_interval_images();
  // Changing cell 1 makes the second drawing differ from the first; the files of interval 2 must
  // still show the first.
  SAMPLES.CELL_PROPS(11, 1) = 900.0f;
  PLOT_FLOWFIELD();

  const kit::Image af2 = read_bmp(read_file("AF0002.BMP"));
  ASSERT_EQ(af2.width, 510);
  ASSERT_EQ(af2.height, 425);  // 0.594 of 715 rows
  // AF0002 must match pixel for pixel the first drawing's crop, while AF0001, taken from the empty
  // window, must differ.
  EXPECT_TRUE(af2.pixels == flow_crop(first, af2.width, af2.height).pixels);
  const kit::Image af1 = read_bmp(read_file("AF0001.BMP"));
  EXPECT_FALSE(af1.pixels == af2.pixels);
  const kit::Image as2 = read_bmp(read_file("AS0002.BMP"));
  EXPECT_EQ(as2.width, 510);
  EXPECT_EQ(as2.height, 427);  // 0.596 of 715 rows, rounded at both edges
  const std::vector<std::string>& t = kit::transcript();
  // The recorded save call of the first AS image reports 1.
  EXPECT_NE(std::find(t.begin(), t.end(), "save_image \"AS0001.BMP\" -> 1"), t.end());
}

}  // namespace
