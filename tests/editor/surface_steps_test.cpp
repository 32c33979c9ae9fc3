// Whole editor passes through the surfaces, interval groups, sides and computational variables:
// what they write, what the data set reader makes of it, and the modify and review passes over
// the demonstration data sets.
#include "editor/surface_steps.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "data/case_records.hpp"
#include "data/demo_cases.hpp"
#include "data/read_data.hpp"
#include "tests/editor/editor_session.hpp"

namespace {

using SurfaceStepsTest = EditorSession;

std::vector<Item> operator+(std::vector<Item> a, const std::vector<Item>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// New data, metric, plane flow, Argon, a stream of 1.0E20 /m3 at 300 K and 1000 m/s.
const std::string kArgonStream =
    "dialog 102\ndialog 137\ndialog 192\ndialog 103\ndialog 105\ndialog 165\nradio 1069\n"
    "dialog 114\nreal 1010 1.0E20\nreal 1009 300\nreal 1007 1000\n";
const std::vector<Item> kArgonStreamItems = {
    I(3),         I(8), I(30),      I(0),      R(-0.5f),   R(0.5f),      R(-0.5f),  R(0.5f),  R(1.0f),
    R(1.0f),      I(1), I(0),       I(0),      I(0),       R(4.17e-10f), R(273.0f), R(0.81f), R(1.0f),
    R(6.63e-26f), I(0), R(1.0e20f), R(300.0f), R(1000.0f), R(0.0f),      R(0.0f),   R(1.0f)};
// Sides stream, vacuum, symmetry, symmetry; stream initial state, no file molecules, no
// secondary stream; then 166 as given.
const std::string kSides = "dialog 148\nradio 1023\ndialog 148\nradio 1069\ndialog 148\ndialog 148\ndialog 177\n";
const std::vector<Item> kSideItems = {I(3), I(4), I(2), I(2), I(1), I(0), I(0)};

// The data set after a pass: read by READ_DATA from a fresh state.
void read_back() {
  reset_all_records();
  READ_DATA();
}

// The summary that READ_DATA writes, as the case it describes: numbers compared to the six
// digits that the data set's reals keep; the lines of the version, the file molecules and the
// state of an entry line while it is off are left out (3.1 data sets lack those items).
void expect_same_case(const std::string& a, const std::string& b) {
  auto kept = [](const std::string& text) {
    std::vector<std::string> out;
    for (const std::string& l : text_lines(text))
      if (l.find("version number") == std::string::npos && l.find("DSMIF") == std::string::npos &&
          l.find("when the flow is stopped") == std::string::npos)
        out.push_back(l);
    return out;
  };
  const std::vector<std::string> la = kept(a), lb = kept(b);
  ASSERT_EQ(la.size(), lb.size());
  for (size_t n = 0; n < la.size(); ++n) {
    std::istringstream sa(la[n]), sb(lb[n]);
    std::string ta, tb;
    while (sa >> ta && sb >> tb) {
      char* end_a = nullptr;
      char* end_b = nullptr;
      const double va = std::strtod(ta.c_str(), &end_a), vb = std::strtod(tb.c_str(), &end_b);
      if (*end_a == 0 && *end_b == 0 && end_a != ta.c_str())
        EXPECT_NEAR(va, vb, 5.0e-6 * std::fabs(vb)) << la[n];
      else
        EXPECT_EQ(ta, tb) << la[n];
    }
  }
}

TEST_F(SurfaceStepsTest, TheGoldenPassWritesItsThirtySixLinesAndRunsWithNearestNeighbourOption2) {
  EXPECT_EQ(run_editor(kArgonStream + "dialog 107\n" + kSides + "dialog 166\ndialog 115\n"), -1);
  EXPECT_TRUE(kit::script_used_up());
  const std::vector<Item> items =
      kArgonStreamItems + std::vector<Item>{I(0)} + kSideItems + std::vector<Item>{I(1), I(0)};
  ASSERT_EQ(items.size(), 36u);
  EXPECT_EQ(file("KYBOD.DAT"), data_set_of(items));
  EXPECT_EQ(file("KYBOD.SCR"), scratch_of(items));
  // The editor's standard values stay where the data set has no custom block.
  DATA_SET.FILE_MOLECULES_FLAG = 0;
  READ_DATA();
  EXPECT_EQ(DATA_SET.NEAREST_NEIGHBOR_OPTION, 2);
  EXPECT_EQ(DATA_SET.MOVES_PER_COLLISION_TIME, 5);
  EXPECT_EQ(DATA_SET.MOVES_PER_TRANSIT_TIME, 2);
  EXPECT_EQ(DATA_SET.CONTINUOUS_INDEXING, 0);
}

TEST_F(SurfaceStepsTest, ModifyAndReviewPassesOverTheDemonstrationDataSetsKeepTheirCase) {
  for (int k = 1; k <= 9; ++k) {
    SCOPED_TRACE(k);
    run_demo_case(k, 0);
    read_back();
    const std::string summary = file("KYBOD.TXT");
    // A modify pass that accepts every preset writes a 3.8 data set of the same case; the
    // review that follows it writes the same bytes again.
    EXPECT_EQ(run_editor("dialog 102\nradio 1006\nauto\n"), -1);
    EXPECT_EQ(count_boxes("End of File"), 0);
    // Case 1 (version 3.1) has an entry line without start, stop and state: 0, 1.0E20, reflecting.
    if (k == 1) {
      EXPECT_EQ(calls_starting("dialog_put_real 134 1028 \"(G12.6)\" \"0.100000E+21").size(), 1u);
      EXPECT_EQ(calls_starting("dialog_put_radio 134 1005").size(), 1u);
    }
    const std::string modified = file("KYBOD.DAT");
    read_back();
    expect_same_case(file("KYBOD.TXT"), summary);
    EXPECT_EQ(run_editor("dialog 102\nradio 1006\nauto\n"), -1);
    EXPECT_EQ(file("KYBOD.DAT"), modified);
  }
}

// A plane metric pass with two surfaces (a square of four straight segments with groups of all
// four types, a full circle with one wall group), a moving wall, a secondary stream and custom
// parameters left at their standard values.
const std::string kFullPlane =
    kArgonStream +
    "dialog 107\nint 1015 2\ndialog 108\nint 1015 4\n"
    "dialog 110\ndialog 109\nreal 1007 -0.1\nreal 1008 -0.1\ndialog 111\nreal 1007 0.1\nreal 1008 -0.1\nint 1015 2\n"
    "dialog 110\ndialog 111\nreal 1007 0.1\nreal 1008 0.1\nint 1015 2\n"
    "dialog 110\ndialog 111\nreal 1007 -0.1\nreal 1008 0.1\nint 1015 2\n"
    "dialog 110\ndialog 111\nreal 1007 -0.1\nreal 1008 -0.1\nint 1015 2\n"
    "dialog 175\nint 1015 4\n"
    "dialog 104\nint 1015 4\ndialog 113\ndialog 185\n"
    "dialog 104\nradio 1006\nint 1015 2\ndialog 113\ndialog 185\n"
    "dialog 104\nradio 1023\nint 1015 1\ndialog 173\n"
    "dialog 104\nradio 1069\nint 1015 1\n"
    "dialog 108\nint 1015 1\ndialog 110\nradio 1023\ndialog 109\nreal 1007 0.35\nreal 1008 0.3\n"
    "dialog 112\nreal 1007 0.35\nreal 1008 0.3\nreal 1009 0.3\nreal 1010 0.3\nint 1015 4\n"
    "dialog 175\ndialog 104\ndialog 113\ndialog 185\n"
    "dialog 148\nradio 1073\nreal 1007 100\ndialog 148\nradio 1023\ndialog 148\ndialog 148\n"
    "dialog 177\nradio 1006\nreal 1007 0.4\n"
    "dialog 179\nreal 1010 1.0E19\nreal 1009 200\nreal 1007 100\nreal 1008 10\nreal 1077 1\n"
    "dialog 166\nradio 1069\ndialog 176\ndialog 115\n";
const std::vector<Item> kFullPlaneItems =
    kArgonStreamItems +
    std::vector<Item>{I(2), S(9), S(5), S(9), S(3), S(10), S(2),
                      // the square
                      I(4), I(1), P(-0.1f, -0.1f), P(0.1f, -0.1f), I(2), I(1), P(0.1f, 0.1f), I(2), I(1),
                      P(-0.1f, 0.1f), I(2), I(1), P(-0.1f, -0.1f), I(2), I(4), I(4), I(1), R(300.0f), R(0.0f), R(0.0f),
                      I(0), R(1.0f), R(0.0f), R(0.0f), I(2), I(2), R(300.0f), R(0.0f), R(0.0f), I(0), R(1.0f), R(0.0f),
                      R(0.0f), R(0.0f), I(1), I(3), R(1000.0f), R(0.0f), R(0.0f), R(300.0f), R(1.0e20f), R(1.0f),
                      R(0.0f), R(0.0f), I(0), I(1), I(4),
                      // the circle
                      I(1), I(-2), P(0.3f, 0.3f), P(0.35f, 0.3f), P(0.35f, 0.3f), I(4), I(1), I(4), I(1), R(300.0f),
                      R(0.0f), R(0.0f), I(0), R(1.0f), R(0.0f), R(0.0f),
                      // sides, initial state, secondary stream, custom parameters
                      I(7), I(3), I(2), I(2), R(100.0f), I(1), I(0), I(1), R(0.4f), R(1.0e19f), R(200.0f), R(100.0f),
                      R(10.0f), R(1.0f), I(1), I(1), R(1.0f), I(10), R(1.0f), I(5), I(2), R(1.0f), R(1.0f), I(0), I(2)};

TEST_F(SurfaceStepsTest, APlanePassWithSurfacesGroupsAMovingWallAndASecondaryStreamIsReadBack) {
  EXPECT_EQ(run_editor(kFullPlane), -1);
  EXPECT_TRUE(kit::script_used_up());
  EXPECT_EQ(file("KYBOD.DAT"), data_set_of(kFullPlaneItems));
  EXPECT_EQ(file("KYBOD.SCR"), scratch_of(kFullPlaneItems));
  // Five segments drawn, each with its arrow; the circle in 252 chords.
  EXPECT_EQ(calls_starting("draw_arrow").size(), 5u);
  EXPECT_EQ(calls_starting("line_to").size(), 4u + 252u);
  EXPECT_EQ(calls_starting("set_colour 31").size(), 4u);
  EXPECT_EQ(calls_starting("set_colour 62").size(), 1u);
  EXPECT_NO_THROW(read_back());
  EXPECT_EQ(DATA_SET.MOVING_WALL_SPEED, 100.0f);
}
// The numbers of a drawing call's transcript line.
std::vector<float> arguments(const std::string& line) {
  std::istringstream in(line.substr(line.find(' ')));
  std::vector<float> v;
  for (float x; in >> x;) v.push_back(x);
  return v;
}

TEST_F(SurfaceStepsTest, ASegmentIsDrawnInChordsWithItsArrowOnTheFlowSide) {
  struct Case {
    const char* what;
    int32_t type;
    float xi, yi, xf, yf;
    int32_t lines;
    float arrow[4];  // from, to
  };
  // Start (1, 0) about the origin; the flow lies to the right of travel.
  const Case cases[] = {
      {"straight line along x: the arrow points to -y", 1, 0.0f, 0.0f, 1.0f, 0.0f, 1, {0.5f, 0.0f, 0.5f, -0.2f}},
      {"full circle (end on start), anti-clockwise: outward",
       -2,
       1.0f,
       0.0f,
       1.0f,
       0.0f,
       252,
       {-1.0f, 0.0f, -1.4f, 0.0f}},
      {"half circle, clockwise declared: inward at the middle",
       2,
       1.0f,
       0.0f,
       -1.0f,
       0.0f,
       126,
       {0.0f, 1.0f, 0.0f, 0.8f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kit::reset();
    kit::set_transcript_recording(true);
    kit::set_transcript_level(kit::TranscriptLevel::all);
    kit::open_main_window(67, 0, 0, 1020, 715, 0, "KYBO");
    EXPECT_EQ(draw_segment(c.type, c.xi, c.yi, c.xf, c.yf, 0.0f, 0.0f), c.lines);
    EXPECT_EQ(calls_starting("line_to").size(), static_cast<size_t>(c.lines));
    const std::vector<std::string> arrows = calls_starting("draw_arrow");
    ASSERT_EQ(arrows.size(), 1u);
    const std::vector<float> a = arguments(arrows[0]);
    ASSERT_EQ(a.size(), 5u);
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(a[k], c.arrow[k], 1.0e-5f) << k;
    EXPECT_EQ(a[4], 2.0f);
    // The last chord ends at the final point.
    const std::vector<float> last = arguments(calls_starting("line_to").back());
    EXPECT_NEAR(last[0], c.xf, 1.0e-5f);
    EXPECT_NEAR(last[1], c.yf, 1.0e-5f);
  }
}

// The surface block of a pass over the Argon stream, sides and standard parameters: the lines of
// the scratch file after the stream and before the sides.
std::vector<std::string> surface_block(const std::string& scratch) {
  std::vector<std::string> l = text_lines(scratch);
  return {l.begin() + 26, l.end() - 9};
}
std::vector<std::string> lines_of_items(const std::vector<Item>& items) { return text_lines(scratch_of(items)); }

TEST_F(SurfaceStepsTest, SurfacesAndGroupsWriteWhatTheirDialogsTake) {
  struct Case {
    const char* what;
    std::string script;
    std::vector<Item> block;
    int data_errors;
  };
  const std::string arc = "dialog 108\nint 1015 1\ndialog 110\nradio 1006\ndialog 109\nreal 1007 1\ndialog 112\n";
  const Case cases[] = {
      {"no surfaces: only the count", "dialog 107\n", {I(0)}, 0},
      {"a surface without segments: groups asked with 0 intervals",
       "dialog 107\nint 1015 1\ndialog 108\ndialog 175\nint 1015 0\n",
       {I(1), I(0), I(0)},
       0},
      {"arcs of ratio 0.9989 (refused), 0.999 and 1.001; a centre on the initial point refused",
       "dialog 107\nint 1015 2\n" + arc + "real 1008 0.9989\nmessage 1\ndialog 112\nreal 1008 0.999\n" +
           "dialog 175\nint 1015 0\n" + arc + "real 1009 1\nreal 1008 1.001\nmessage 1\ndialog 112\nreal 1008 1.001\n" +
           "dialog 175\nint 1015 0\n",
       {I(2), I(1), I(2), P(0.0f, 0.0f), P(1.0f, 0.0f), P(0.0f, 0.999f), I(1), I(0), I(1), I(2), P(0.0f, 0.0f),
        P(1.0f, 0.0f), P(0.0f, 1.001f), I(1), I(0)},
       2},
      {"groups: an adiabatic wall, a stream entry group of two lines",
       "dialog 107\nint 1015 1\ndialog 108\nint 1015 1\ndialog 110\ndialog 109\ndialog 111\nreal 1007 1\nint 1015 10\n"
       "dialog 175\nint 1015 2\ndialog 104\nint 1015 4\ndialog 113\nradio 1006\nreal 1161 0.8\ndialog 185\n"
       "dialog 104\nradio 1069\n",
       {I(1), I(1), I(1), P(0.0f, 0.0f), P(1.0f, 0.0f), I(10), I(2), I(4), I(1), R(-300.0f), R(0.8f), R(0.0f), R(0.0f),
        I(0), R(1.0f), R(0.0f), R(0.0f), I(6), I(4)},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(run_editor(kArgonStream + c.script + kSides + "dialog 166\ndialog 115\n"), -1);
    EXPECT_TRUE(kit::script_used_up());
    EXPECT_EQ(surface_block(file("KYBOD.SCR")), lines_of_items(c.block));
    EXPECT_EQ(count_boxes("Data Error"), c.data_errors);
  }
  // The last case: the remaining intervals 10, then 6; the single species.
  EXPECT_EQ(calls_starting("dialog_put_string 104 1021 \"Number of intervals still to be set is   10\"").size(), 1u);
  EXPECT_EQ(calls_starting("dialog_put_string 104 1021 \"Number of intervals still to be set is    6\"").size(), 1u);
  EXPECT_EQ(calls_starting("dialog_put_string 185 1020 \"for the single species\"").size(), 1u);
  EXPECT_EQ(calls_starting("dialog_put_string 175 1020 \"   10 intervals on surface     1\"").size(), 1u);
}

TEST_F(SurfaceStepsTest, AnAxiallySymmetricUsPassConvertsToSiUnits) {
  // US units, axially symmetric with weighting; Argon at 80.6 F. A segment from (10, 5) to
  // (20, 5) ft; a species-dependent wall at 80.6 F moving at 10 ft/s and 100 rad/s, outgassing
  // 1 lb/sq ft/s; a stream entry group. A wall moving at 150 ft/s; a secondary stream beyond
  // y = 1 ft with every field left at 0; unsteady flow with custom parameters.
  const std::string script =
      "dialog 102\ndialog 137\nradio 1006\ndialog 192\ndialog 103\nradio 1006\ndialog 101\nradio 1006\n"
      "dialog 149\ndialog 165\nradio 1069\ndialog 146\nreal 1009 80.6\nreal 1007 1\nreal 1010 1\n"
      "dialog 107\nint 1015 1\ndialog 108\nint 1015 1\ndialog 110\ndialog 140\nreal 1007 10\nreal 1008 5\n"
      "dialog 106\nreal 1007 20\nreal 1008 5\nint 1015 2\n"
      "dialog 175\nint 1015 2\ndialog 104\nradio 1006\nint 1015 1\ndialog 186\nreal 1007 80.6\nreal 1010 10\n"
      "real 1077 100\ndialog 194\nreal 1085 1\ndialog 104\nradio 1069\n"
      "dialog 182\nradio 1073\nreal 1007 150\ndialog 182\ndialog 182\ndialog 182\n"
      "dialog 178\nradio 1023\nreal 1007 1\ndialog 180\n"
      "dialog 166\nradio 1006\nradio 1069\ndialog 176\ndialog 115\n";
  EXPECT_EQ(run_editor(script), -1);
  EXPECT_TRUE(kit::script_used_up());
  const std::vector<Item> tail = {
      I(1), S(3), S(3), S(1), S(1), S(1), I(1), I(1), P(3.048f, 1.524f), P(6.096f, 1.524f), I(2), I(2), I(1), I(2),
      R(300.0f), R(3.048f), R(100.0f), I(0), R(1.0f), R(0.0f), R(0.0f), R(4.8823357f), I(1), I(4),
      // sides and speed, initial state, secondary stream at 0 F and y velocity 0
      I(7), I(2), I(2), I(2), R(45.72f), I(1), I(0), I(-1), R(0.3048f), R(0.0f), R(255.22223f), R(0.0f), R(0.0f),
      R(0.0f),
      // unsteady, custom: weighting factor, ..., time average, delay buffer, indexing, option
      I(0), I(1), R(10000.0f), R(1.0f), I(10), R(1.0f), I(5), I(2), R(1.0f), R(1.0f), R(0.5f), R(1.0f), I(0), I(2)};
  const std::vector<std::string> dat = text_lines(file("KYBOD.DAT")), expected = text_lines(data_set_of(tail));
  ASSERT_GE(dat.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(dat.end() - static_cast<long>(expected.size()), dat.end()), expected);
  EXPECT_NO_THROW(read_back());
}

TEST_F(SurfaceStepsTest, ModifyPassesPresetFromThePreviousDataSetAndKeepItInStep) {
  EXPECT_EQ(run_editor(kFullPlane), -1);
  const std::string full = file("KYBOD.DAT");
  struct Case {
    const char* what;
    std::string script;
    std::vector<Item> items;
    size_t delete_dialogs;
  };
  std::vector<Item> one_circle = kFullPlaneItems;
  // The circle alone: its summary, then the rest as before (its group's presets are its own).
  const auto square_begin = one_circle.begin() + 26, square_end = one_circle.begin() + 33 + 47;
  one_circle.erase(square_begin, square_end);
  one_circle.insert(one_circle.begin() + 26, {I(1), S(5), S(5), S(1), S(4), S(0)});
  std::vector<Item> no_secondary = kFullPlaneItems;
  no_secondary.erase(no_secondary.end() - 18, no_secondary.end() - 11);
  no_secondary.insert(no_secondary.end() - 11, I(0));
  const std::string to_surfaces =
      "dialog 102\nradio 1006\ndialog 192\ndialog 103\ndialog 105\ndialog 165\nradio 1005\ndialog 114\n";
  const Case cases[] = {
      {"every preset accepted", "dialog 102\nradio 1006\nauto\n", kFullPlaneItems, 0},
      {"one surface of two: the first old one deleted, the rest read past",
       to_surfaces + "dialog 107\nint 1015 1\ndialog 181\nradio 1006\nauto\n", one_circle, 1},
      {"no separation boundary: the old secondary stream read past",
       to_surfaces + "dialog 107\ndialog 108\ndialog 110\ndialog 109\ndialog 111\ndialog 110\ndialog 111\n"
                     "dialog 110\ndialog 111\ndialog 110\ndialog 111\ndialog 175\ndialog 104\ndialog 113\n"
                     "dialog 185\ndialog 104\ndialog 113\ndialog 185\ndialog 104\ndialog 173\ndialog 104\n"
                     "dialog 108\ndialog 110\ndialog 109\ndialog 112\ndialog 175\ndialog 104\ndialog 113\n"
                     "dialog 185\ndialog 148\ndialog 148\ndialog 148\ndialog 148\ndialog 177\nradio 1005\n"
                     "dialog 166\ndialog 176\ndialog 115\n",
       no_secondary, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write_file("KYBOD.DAT", full);
    EXPECT_EQ(run_editor(c.script), -1);
    EXPECT_EQ(count_boxes("End of File"), 0);
    EXPECT_EQ(file("KYBOD.DAT"), data_set_of(c.items));
    EXPECT_EQ(calls_starting("dialog_put_string 181 1020 \" Old Surface     1\"").size(), c.delete_dialogs);
    EXPECT_NO_THROW(read_back());
  }
}

// Case 9's data set (version 3.7, plane, Argon) up to its line n: its first surface, an
// anti-clockwise arc of 90 intervals with one wall group, begins at line 34.
std::string demo_9_first_lines(int n) {
  const std::string all = read_file(std::filesystem::path(KYBO_FIXTURES) / "data/demo/KYBOD_9.DAT");
  size_t end = 0;
  for (int l = 0; l < n; ++l) end = all.find("\r\n", end) + 2;
  return all.substr(0, end);
}

TEST_F(SurfaceStepsTest, AfterTheEndOfThePreviousDataSetASurfaceIsOfferedTheNewDataPresets) {
  // Every preset accepted. Once a read has met the end, the segment or group in hand and all
  // that follow are preset as with new data, never from items that were not read: a straight
  // line of 1 interval, 1 group, the surface's remaining intervals.
  struct Case {
    const char* what;
    int lines;
    int end_boxes;
    std::vector<Item> surface_1;  // the surface count, then surface 1 up to its first group's type
  };
  const std::vector<Item> old_arc = {I(2), I(1), I(-2), P(0.1524f, 0.0f), P(0.3048f, 0.0f), P(0.0f, 0.0f), I(90)};
  const Case cases[] = {
      {"inside the first segment's final point: its y and its intervals not read",
       40,
       2,
       {I(2), I(1), I(1), P(0.0f, 0.0f), P(0.0f, 0.0f), I(1), I(1), I(1), I(1)}},
      {"at the group count: one group of the surface's 90 intervals", 42, 1,
       old_arc + std::vector<Item>{I(1), I(90), I(1)}},
      {"at the first group's intervals: its type not read either", 43, 2,
       old_arc + std::vector<Item>{I(1), I(90), I(1)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string previous = demo_9_first_lines(c.lines);
    write_file("KYBOD.DAT", previous);
    EXPECT_EQ(run_editor("dialog 102\nradio 1006\nauto\n"), -1);
    EXPECT_EQ(count_boxes("End of File"), c.end_boxes);
    EXPECT_EQ(EDITOR_STATE.EDIT_MODE, 1);
    const std::vector<std::string> scr = text_lines(file("KYBOD.SCR"));
    // The scratch file's first 26 lines are the region, the gas and the stream.
    ASSERT_GE(scr.size(), 26 + c.surface_1.size());
    EXPECT_EQ(std::vector<std::string>(scr.begin() + 26, scr.begin() + 26 + static_cast<long>(c.surface_1.size())),
              lines_of_items(c.surface_1));
    EXPECT_EQ(file("KYBOD.OLD"), previous);
  }
}

TEST_F(SurfaceStepsTest, AnAdiabaticWallComesBackAsEnteredInAModifyPass) {
  EXPECT_EQ(run_editor(kArgonStream +
                       "dialog 107\nint 1015 1\ndialog 108\nint 1015 1\ndialog 110\ndialog 109\ndialog 111\n"
                       "real 1007 1\ndialog 175\ndialog 104\ndialog 113\nradio 1006\nreal 1161 0.8\ndialog 185\n" +
                       kSides + "dialog 166\ndialog 115\n"),
            -1);
  const std::string first = file("KYBOD.DAT");
  EXPECT_EQ(run_editor("dialog 102\nradio 1006\nauto\n"), -1);
  EXPECT_EQ(file("KYBOD.DAT"), first);
  EXPECT_EQ(calls_starting("dialog_put_radio 113 1006").size(), 1u);
  EXPECT_EQ(calls_starting("dialog_put_real 113 1007 \"(G12.6)\" \"300.000 ").size(), 1u);
  EXPECT_EQ(calls_starting("dialog_put_real 113 1161 \"(G12.6)\" \"0.800000 ").size(), 1u);
}

TEST_F(SurfaceStepsTest, SidesWriteTheirCodesAndTheMovingWallSpeed) {
  struct Case {
    const char* what;
    std::string script;
    std::vector<Item> sides;
  };
  const Case cases[] = {
      {"minimum x periodic: maximum x repeats it without a dialog",
       "dialog 148\nradio 1090\ndialog 148\ndialog 148\n",
       {I(5), I(5), I(2), I(2)}},
      {"a moving wall at speed 0 writes its speed",
       "dialog 148\nradio 1073\ndialog 148\ndialog 148\ndialog 148\n",
       {I(7), I(2), I(2), I(2), R(0.0f)}},
      {"not in flow on maximum y",
       "dialog 148\ndialog 148\ndialog 148\ndialog 148\nradio 1074\n",
       {I(2), I(2), I(2), I(8)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(run_editor(kArgonStream + "dialog 107\n" + c.script + "dialog 177\ndialog 166\ndialog 115\n"), -1);
    EXPECT_TRUE(kit::script_used_up());
    EXPECT_EQ(file("KYBOD.SCR"), scratch_of(kArgonStreamItems + std::vector<Item>{I(0)} + c.sides +
                                            std::vector<Item>{I(1), I(0), I(0), I(1), I(0)}));
  }
}

TEST_F(SurfaceStepsTest, ASideNotInTheFlowAsksAgainInAUsModifyPass) {
  // The US boundary dialog has no "Not in Flow": the previous code 8 presets no radio, and the
  // dialog comes back until a code is chosen.
  EXPECT_EQ(run_editor(kArgonStream + "dialog 107\ndialog 148\ndialog 148\ndialog 148\ndialog 148\nradio 1074\n" +
                       "dialog 177\ndialog 166\ndialog 115\n"),
            -1);
  fresh();
  RUN_STATE.INPUT_UNITS = 2;
  EXPECT_EQ(run_editor("dialog 102\nradio 1006\ndialog 192\ndialog 103\ndialog 149\ndialog 165\nradio 1005\n"
                       "dialog 146\ndialog 107\ndialog 182\ndialog 182\ndialog 182\ndialog 182\ndialog 182\n"
                       "radio 1069\ndialog 178\ndialog 166\ndialog 115\n",
                       false),
            -1);
  EXPECT_TRUE(kit::script_used_up());
  const std::vector<std::string> dat = text_lines(file("KYBOD.DAT"));
  ASSERT_GE(dat.size(), 9u);
  EXPECT_EQ(std::vector<std::string>(dat.end() - 9, dat.end()),
            lines_of_items({I(2), I(2), I(2), I(4), I(1), I(0), I(0), I(1), I(0)}));
}

TEST_F(SurfaceStepsTest, GroupsThatDoNotAddUpReachTheReaderWhichRefusesThem) {
  // A surface of 10 intervals given one group of 4: the editor writes it as entered.
  EXPECT_EQ(run_editor(kArgonStream +
                       "dialog 107\nint 1015 1\ndialog 108\nint 1015 1\ndialog 110\ndialog 109\ndialog 111\n"
                       "real 1007 0.2\nint 1015 10\ndialog 175\ndialog 104\nradio 1069\nint 1015 4\n" +
                       kSides + "dialog 166\ndialog 115\n"),
            -1);
  EXPECT_THROW(read_back(), ProgramStop);
  EXPECT_TRUE(logged("INCONSISTENT DATA"));
}

TEST_F(SurfaceStepsTest, ASpeciesWithoutAFractionFieldGetsZeroInANewDataSetWithALogLine) {
  // A custom gas of 13 species (every species field left), a specified entry group.
  std::string species;
  for (int l = 0; l < 13; ++l) species += "dialog 169\n";
  EXPECT_EQ(run_editor("dialog 102\ndialog 137\ndialog 192\ndialog 103\ndialog 105\ndialog 165\nradio 1006\n"
                       "dialog 168\nint 1015 13\n" +
                       species +
                       "dialog 114\ndialog 107\nint 1015 1\ndialog 108\ndialog 175\ndialog 104\nradio 1023\n"
                       "int 1015 0\ndialog 173\n" +
                       kSides + "dialog 166\ndialog 115\n"),
            -1);
  EXPECT_TRUE(kit::script_used_up());
  EXPECT_TRUE(logged("THE ENTRY INTERVAL DIALOG HAS NO FIELD FOR THE FRACTION OF SPECIES"));
  // The entry group ends in fraction 13, start, stop and state, ahead of the 9 lines of the sides
  // and the parameters.
  const std::vector<std::string> scr = text_lines(file("KYBOD.SCR"));
  ASSERT_GT(scr.size(), 13u);
  EXPECT_EQ(std::vector<std::string>(scr.end() - 13, scr.end() - 9), lines_of_items({R(0.0f), R(0.0f), R(0.0f), I(0)}));
  EXPECT_EQ(scr[scr.size() - 14], lines_of_items({R(0.0f)})[0]);  // species 12, from its field
}
}  // namespace
