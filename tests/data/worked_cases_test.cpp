// The worked cases of the data set reader: scale factor, divisions, version gates, arcs,
// interval groups, moving walls and the reaction tables.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/data_reader.hpp"
#include "kit/session.hpp"
#include "tests/data/case_text.hpp"
#include "tests/data/read_case.hpp"
#include "tests/support/program_variant.hpp"

namespace {

// These refer to the global records, which each read_case refills. A value is only meaningful
// after the read that set it.
const DataSet& d = DATA_SET;
const SurfaceData& s = SURFACE_DATA;
const ReactionTables& t = REACTION_TABLES;

// Base case with its four domain limits replaced by the given texts.
std::string limits(const char* x0, const char* x1, const char* y0, const char* y1) {
  std::string text = with(kBaseCase, "xmin", std::string(x0) + " xmin");
  text = with(text, "xmax", std::string(x1) + " xmax");
  text = with(text, "ymin", std::string(y0) + " ymin");
  return with(text, "ymax", std::string(y1) + " ymax");
}

// The expected factors come from the rows as follows. An x extent of 0.5 gives 10 / 0.5 = 20. An
// extent of 5 gives 2, which is below 3, so the factor stays 1. An x extent of 20 gives 1 whatever
// the y extent is. The fourth row expects 1 / 0.3 = 10 / 3, using the y extent of 3, and not 10 /
// 9 from the x extent.
TEST(ScaleFactor, OnlyASmallXExtentMagnifiesAndNotBelowThree) {
  struct Case {
    const char *x0, *x1, *y0, *y1;
    float factor;
  } cases[] = {
      {"0", "0.5", "0", "2", 20.0f},  // 10 / 0.5
      {"0", "5", "0", "20", 1.0f},    // 10 / 5 = 2 is below 3
      {"0", "20", "0", "0.1", 1.0f},  // only the x extent is tested against 10
      {"0", "9", "0", "3", 1.0f / 0.3f},
  };
  for (const Case& c : cases) {
    const ReadOutcome out = read_case(limits(c.x0, c.x1, c.y0, c.y1));
    ASSERT_FALSE(out.stopped) << c.x1;
    EXPECT_FLOAT_EQ(d.SCALE_FACTOR, c.factor) << c.x1;
    // X_MAX is stored scaled. For example, 0.5 * 20 = 10.
    EXPECT_FLOAT_EQ(d.X_MAX, std::stof(c.x1) * c.factor);
    EXPECT_TRUE(out.log_has(" The Scale Factor is"));
  }
}

// The x extent of 0.5 gives a factor of 20. The arc's centre (0.3, 0.2), start (0.4, 0.2) and end
// (0.3, 0.3) become (6, 4), (8, 4) and (6, 6). The entry times 0.25 and 2.0 become 5 and 40, and
// the separation coordinate 0.05 becomes 1.0.
TEST(ScaleFactor, ScalesEveryLengthAndTimeButNotTheSummary) {
  std::string text = limits("0", "0.5", "0", "2");
  text = with(text, "type", "-2 type\n0.3, 0.2 centre");
  text = with(text, "start", "0.4, 0.2 start");
  text = with(text, "end", "0.3, 0.3 end");
  // With no solid groups and two entry elements, the single interval group must be an entry group,
  // which is what carries the times under test.
  text = with(text, "solid_groups", "0 solid_groups");
  text = with(text, "solid_intervals", "0 solid_intervals");
  text = with(text, "entry_elements", "2 entry_elements");
  text = with(text, "group_type",
              "3 group_type\n0 u\n0 v\n0 w\n300 t\n1E20 n\n1.0 f\n0.25 start_time\n2.0 stop_time\n0 state");
  for (const char* label : {"wall_temperature", "in_plane", "normal", "model", "rot_accom", "specular", "adsorbed"})
    text = with(text, label, "");
  // A secondary stream with coordinate 0.05 and its own state; only its coordinate is checked,
  // scaled by 20.
  text = with(text, "secondary", "-1 secondary\n0.05 coord\n1E19 n2\n300 t2\n0 u2\n0 v2\n1.0 f2");
  const ReadOutcome out = read_case(text);
  ASSERT_FALSE(out.stopped) << out.log.back();
  ASSERT_FLOAT_EQ(d.SCALE_FACTOR, 20.0f);
  EXPECT_FLOAT_EQ(d.X_MAX, 10.0f);
  EXPECT_FLOAT_EQ(d.Y_MAX, 40.0f);
  EXPECT_FLOAT_EQ(s.XSI(1, 1), 8.0f);    // arc start
  EXPECT_NEAR(s.XSI(3, 1), 6.0f, 1e-5);  // arc end, a quarter turn about (6, 4)
  EXPECT_NEAR(s.YSI(3, 1), 6.0f, 1e-5);
  EXPECT_FLOAT_EQ(s.ENTRY_PROPS(8, 1), 5.0f);
  // The stop time of element 2 is checked, so the group's times must reach every element of the
  // group, not only the first.
  EXPECT_FLOAT_EQ(s.ENTRY_PROPS(9, 2), 40.0f);
  EXPECT_FLOAT_EQ(d.SEPARATION_COORD, 1.0f);
  // The summary holds the values as read.
  EXPECT_NE(out.summary.find(" The arc is a circle with center at  0.3000000      0.2000000    \r\n"),
            std::string::npos);
  // The summary prints the unscaled value 0.05 as read into a float, which is why it shows
  // 5.0000001E-02.
  EXPECT_NE(out.summary.find(" y =  5.0000001E-02\r\n"), std::string::npos);
  EXPECT_NE(out.summary.find(" The flow ceases at time   2.000000    \r\n"), std::string::npos);
}

// The limits are 2 by 1 and N is 2000. The aspect ratio of 2 enters as sqrt(2000 * 2) = 63.2 and
// sqrt(2000 / 2) = 31.6, and both truncate to 63 and 31.
TEST(Divisions, FromTheUnscaledLimitsThenTheDivisionFactor) {
  std::string text = with(limits("0", "2", "0", "1"), "megabytes", "10 megabytes");
  ReadOutcome out = read_case(text);
  ASSERT_FALSE(out.stopped);
  EXPECT_EQ(GEOMETRY.NUM_X_DIVISIONS, 63);  // N = 2000: sqrt(4000), sqrt(1000)
  EXPECT_EQ(GEOMETRY.NUM_Y_DIVISIONS, 31);
  EXPECT_EQ(GEOMETRY.ELEMENTS_PER_DIVISION_X, 10);
  EXPECT_EQ(GEOMETRY.ELEMENTS_PER_DIVISION_Y, 10);
  // The division counts must be the first two log lines, ahead of anything else the reader logs.
  ASSERT_GE(out.log.size(), 3u);
  EXPECT_EQ(out.log[0], " The number of divisions in the x direction is          63");
  EXPECT_EQ(out.log[1], " The number of divisions in the y direction is          31");

  // 15 megabytes on a square: 50 by 50; a factor of 0.01 gives 0.5, raised to 2.
  text = with(with(kBaseCase, "megabytes", "15 megabytes"), "custom",
              "1 custom\n0.01 division_factor\n6 elements\n1.0 mf\n5 mpct\n2 mptt\n1.0 sif\n1.0 oif\n0 ci\n2 nno");
  out = read_case(text);
  ASSERT_FALSE(out.stopped) << out.log.back();
  EXPECT_EQ(GEOMETRY.NUM_X_DIVISIONS, 2);
  EXPECT_EQ(GEOMETRY.NUM_Y_DIVISIONS, 2);
  // The 6 is the custom block's elements value, read after the division factor.
  EXPECT_EQ(GEOMETRY.ELEMENTS_PER_DIVISION_Y, 6);
  // The log keeps the 50 computed before the factor, then a separate line for each changed count.
  EXPECT_TRUE(out.log_has(" The number of divisions in the x direction is          50"));
  EXPECT_TRUE(out.log_has(" The number of divisions in the x direction changes to           2"));
  EXPECT_TRUE(out.log_has(" The number of divisions in the y direction changes to           2"));
}

// Each version holds exactly the gated items of its row; a misread item shifts every later
// value, which the distinct values below would show.
TEST(VersionGates, EachVersionHoldsItsItems) {
  // A major and minor version, and which gated items that version's file holds: density ratio,
  // entry times, file flag, obsolete integer, nearest-neighbour option.
  struct Case {
    int n, m;
    bool density, times, flag, obsolete, nno;
  } cases[] = {
      {3, 1, false, false, false, true, false},  {3, 3, false, false, false, true, true},
      {3, 4, true, false, false, true, true},    {3, 6, true, true, false, true, true},
      {3, 7, true, true, true, true, true},      {3, 8, true, true, true, false, true},
      {2, 9, false, false, false, false, false},  // both numbers tested: no obsolete item
      {4, 1, true, true, true, false, false},     // both numbers tested: no nearest-neighbour item
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.n) + "." + std::to_string(c.m));
    std::string text = with(kBaseCase, "major", std::to_string(c.n) + " major");
    text = with(text, "minor", std::to_string(c.m) + " minor");
    // Each gated item is written only when its row says the version holds it. An extra or missing
    // line would shift every later value.
    text = with(text, "density_ratio", c.density ? "2.5 density_ratio" : "");
    text = with(text, "solid_groups", "0 solid_groups");
    text = with(text, "solid_intervals", "0 solid_intervals");
    // Two entry elements and an entry group, so the effect of the times gate shows in ENTRY_PROPS
    // and ENTRY_CODES.
    text = with(text, "entry_elements", "2 entry_elements");
    std::string entry = "3 group_type\n10 u\n0 v\n0 w\n300 t\n1E20 n\n1.0 f";
    if (c.times) entry += "\n0.5 start_time\n7.0 stop_time\n0 state";
    text = with(text, "group_type", entry);
    for (const char* label : {"wall_temperature", "in_plane", "normal", "model", "rot_accom", "specular", "adsorbed"})
      text = with(text, label, "");
    text = with(text, "file_flag", c.flag ? "0 file_flag" : "");
    std::string custom = "1 custom\n1.0 df\n10 epd\n1.0 mf\n5 mpct\n2 mptt\n1.0 sif\n1.0 oif\n0 ci";
    if (c.obsolete) custom += "\n0 obsolete";
    if (c.nno) custom += "\n1 nno";
    text = with(text, "custom", custom);
    const ReadOutcome out = read_case(text);
    ASSERT_FALSE(out.stopped) << out.log.back();
    // Absent items take defaults: a density ratio of 1.0, a start of 0 and a stop of 1.0e20. The
    // state code is 1 when no times were read, and 0 when the file's state 0 was read.
    EXPECT_EQ(d.DENSITY_RATIO_ESTIMATE, c.density ? 2.5f : 1.0f);
    EXPECT_EQ(s.ENTRY_PROPS(8, 2), c.times ? 0.5f : 0.0f);
    EXPECT_EQ(s.ENTRY_PROPS(9, 2), c.times ? 7.0f : 1.0e20f);
    EXPECT_EQ(s.ENTRY_CODES(3, 2), c.times ? 0 : 1);
    EXPECT_EQ(d.NEAREST_NEIGHBOR_OPTION, c.nno ? 1 : 0);
    // The summary names DSMIF.DAT only when the file flag was read.
    EXPECT_EQ(out.summary.find("DSMIF.DAT") != std::string::npos, c.flag);
  }
}

// The end point is split over two lines as "1.0" and "1.0 end_y", and an integer 1 stands where a
// real velocity is read. Both must give the same values as the usual form.
TEST(Lexical, PairsOnOneOrTwoLinesAndIntegersForRealsReadTheSame) {
  std::string text = with(kBaseCase, "end", "1.0\n1.0 end_y");
  text = with(text, "normal", "1 normal");  // an integer where a velocity is expected
  const ReadOutcome two = read_case(text);
  ASSERT_FALSE(two.stopped);
  // Point 3 is the end of the base case's two-interval surface.
  EXPECT_EQ(s.XSI(3, 1), 1.0f);
  EXPECT_EQ(s.YSI(3, 1), 1.0f);
  EXPECT_EQ(s.SOLID_INTERVAL_PROPS(4, 2), 1.0f);
}

// A quarter circle from (1, 0) to (0, 1) about the origin in four intervals: anticlockwise
// the short way, clockwise the long way through 270 degrees.
TEST(Arcs, QuarterCircleInEitherSense) {
  // Expected angles of points 2 to 5. Point 1 is the start at 0 degrees.
  struct Case {
    const char* type;
    float degrees[4];
  } cases[] = {{"-2", {22.5f, 45.0f, 67.5f, 90.0f}}, {"2", {292.5f, 225.0f, 157.5f, 90.0f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    std::string text = with(kBaseCase, "type", std::string(c.type) + " type\n0, 0 centre");
    text = with(text, "start", "1, 0 start");
    text = with(text, "end", "0, 1 end");
    // The interval, point, solid-interval and group-interval counts are all raised to four
    // intervals together, since the group intervals must cover the surface exactly.
    text = with(text, "intervals", "4 intervals");
    text = with(text, "points", "5 points");
    text = with(text, "max_points", "5 max_points");
    text = with(text, "solid_intervals", "4 solid_intervals");
    text = with(text, "group_intervals", "4 group_intervals");
    const ReadOutcome out = read_case(text);
    ASSERT_FALSE(out.stopped) << out.log.back();
    EXPECT_EQ(s.XSI(1, 1), 1.0f);
    for (int i = 0; i < 4; ++i) {
      const double a = c.degrees[i] * 3.14159265358979 / 180.0;
      EXPECT_NEAR(s.XSI(i + 2, 1), std::cos(a), 2e-6) << i;
      EXPECT_NEAR(s.YSI(i + 2, 1), std::sin(a), 2e-6) << i;
    }
  }
}

// The end must lie within 0.1% of the radius. 1.0005 is off by 0.05% and accepted; 1.002 is off by
// 0.2% and refused, and so is 0.998 on the inside.
TEST(Arcs, EndMustLieOnTheCircleToATenthOfAPercent) {
  struct Case {
    const char* end;
    bool accepted;
  } cases[] = {{"0, 1.0005", true}, {"0, 1.002", false}, {"0, 0.998", false}};
  for (const Case& c : cases) {
    std::string text = with(kBaseCase, "type", "-2 type\n0, 0 centre");
    text = with(text, "start", "1, 0 start");
    text = with(text, "end", std::string(c.end) + " end");
    const ReadOutcome out = read_case(text);
    EXPECT_EQ(out.stopped, !c.accepted) << c.end;
    if (!c.accepted) {
      ASSERT_GE(out.log.size(), 2u);
      // The stop writes two log lines: the message, then the centre coordinates.
      EXPECT_EQ(out.log[out.log.size() - 2],
                " Line           1  arc segment           1  ends are not on circle centered at");
      EXPECT_EQ(out.log.back(), "  0.0000000E+00  0.0000000E+00");
      // The summary ends with the end point that was refused.
      EXPECT_NE(out.summary.rfind(" The segment ends at"), std::string::npos);
      EXPECT_EQ(out.summary.find("sampling property intervals"), std::string::npos);
    }
  }
}

// The base surface has 2 intervals. Both 1 and 3 group intervals stop the read, and the log names
// the count that was set and the 2 it should have been.
TEST(IntervalGroups, MustCoverTheSurfaceExactly) {
  struct Case {
    const char* group_intervals;
    const char* set_line;
  } cases[] = {{"1", "           1  INTERVALS HAVE BEEN SET ALONG SURFACE           1"},
               {"3", "           3  INTERVALS HAVE BEEN SET ALONG SURFACE           1"}};
  for (const Case& c : cases) {
    const ReadOutcome out =
        read_case(with(kBaseCase, "group_intervals", std::string(c.group_intervals) + " group_intervals"));
    ASSERT_TRUE(out.stopped);
    ASSERT_GE(out.log.size(), 3u);
    EXPECT_EQ(out.log[out.log.size() - 3], " INCONSISTENT DATA");
    EXPECT_EQ(out.log[out.log.size() - 2], c.set_line);
    EXPECT_EQ(out.log.back(), " THIS SHOULD HAVE BEEN           2");
  }
}

// LINE_INT(4, l) links line interval l to its data. A positive value is the solid interval number;
// a negative value is minus the entry element number.
TEST(IntervalGroups, IntervalsLinkedToTheirSolidOrEntryData) {
  // Surface of 4 intervals: a solid group of 2 (Tw 0.05: conducting adiabatic, no emissivity
  // item), an entry line of 1, a solid group of 1 with an insulated wall.
  std::string text = with(kBaseCase, "intervals", "4 intervals");
  text = with(text, "points", "5 points");
  text = with(text, "max_points", "5 max_points");
  text = with(text, "solid_groups", "2 solid_groups");
  text = with(text, "solid_intervals", "3 solid_intervals");
  text = with(text, "entry_elements", "1 entry_elements");
  text = with(text, "groups", "3 groups");
  text = with(text, "wall_temperature", "0.05 wall_temperature");
  text = with(
      text, "adsorbed",
      "0.0 adsorbed\n1 gi2\n4 gt2\n1 gi3\n1 gt3\n-250 tw3\n0.7 emissivity3\n5 v3\n6 w3\n0 m3\n1 r3\n0.2 sp3\n0.3 ad3");
  const ReadOutcome out = read_case(text);
  ASSERT_FALSE(out.stopped) << out.log.back();
  const Array<int32_t, 2>& li = GEOMETRY.LINE_INT;
  EXPECT_EQ(li(4, 1), 1);
  EXPECT_EQ(li(4, 2), 2);
  EXPECT_EQ(li(4, 3), -1);
  EXPECT_EQ(li(4, 4), 3);
  // SOLID_INTERVAL_CODES row 1 holds the line interval, and row 2 the solid group. Solid interval
  // 3 sits on line interval 4 in solid group 2, while intervals 1 and 2 belong to group 1.
  EXPECT_EQ(s.SOLID_INTERVAL_CODES(1, 3), 4);
  EXPECT_EQ(s.SOLID_INTERVAL_CODES(2, 2), 1);
  EXPECT_EQ(s.SOLID_INTERVAL_CODES(2, 3), 2);
  EXPECT_EQ(s.ENTRY_CODES(1, 1), 3);
  EXPECT_EQ(s.ENTRY_PROPS(1, 1), 1000.0f);  // a stream boundary takes the stream
  EXPECT_EQ(s.ENTRY_PROPS(9, 1), 1.0e20f);
  EXPECT_EQ(s.SOLID_INTERVAL_PROPS(2, 2), 0.0f);    // no emissivity in the file
  EXPECT_EQ(s.SOLID_INTERVAL_PROPS(5, 2), 300.0f);  // adiabatic: starts at the stream temperature
  EXPECT_EQ(s.SOLID_INTERVAL_PROPS(2, 3), 0.7f);
  EXPECT_EQ(s.SOLID_INTERVAL_PROPS(4, 3), 6.0f);
  EXPECT_EQ(s.SOLID_SPECIES_PROPS(4, 1, 3), -1.0f);
  EXPECT_EQ(s.SOLID_SPECIES_PROPS(9, 1, 3), 0.2f);
  EXPECT_EQ(s.SURFACE_INFO(3, 1), 1);
  // Group 1 had no emissivity item, yet the summary still states an emissivity of 0 for it.
  EXPECT_NE(out.summary.find(" and an emissivity of  0.0000000E+00\r\n"), std::string::npos);
}

TEST(MovingWall, SidesAlongItBecomePlanesOfSymmetry) {
  // All four side codes and the wall speed follow in order at side 1's place. The other side
  // labels are emptied so that their lines are not read twice.
  std::string text = with(kBaseCase, "side_1", "7 s1\n4 s2\n3 s3\n6 s4\n250 speed");
  for (const char* label : {"side_2", "side_3", "side_4"}) text = with(text, label, "");
  const ReadOutcome out = read_case(text);
  ASSERT_FALSE(out.stopped) << out.log.back();
  EXPECT_EQ(d.SIDE_CODE(1), 7);
  EXPECT_EQ(d.SIDE_CODE(2), 4);
  // The file gave codes 3 and 6 for the two sides along the moving wall, and both come out as 2.
  // Side 2, opposite the wall, keeps its 4.
  EXPECT_EQ(d.SIDE_CODE(3), 2);
  EXPECT_EQ(d.SIDE_CODE(4), 2);
  EXPECT_EQ(d.MOVING_WALL_SPEED, 250.0f);
}

// Code 7 on side 2 stops the read before side 2 is described. The summary therefore ends with the
// heading for the maximum-x side.
TEST(MovingWall, OnAnotherSideEndsTheProgramAfterItsBox) {
  const ReadOutcome out = read_case(with(kBaseCase, "side_2", "7 side_2"));
  ASSERT_TRUE(out.stopped);
  const std::string tail =
      " The side at the minimum x coord is\r\n a stream boundary\r\n The side at the maximum x coord is\r\n";
  ASSERT_GE(out.summary.size(), tail.size());
  EXPECT_EQ(out.summary.substr(out.summary.size() - tail.size()), tail);
  const std::string text = moving_wall_message(2);
  // The message has a fixed layout: the side number is padded to three places, which makes the
  // text 84 characters long.
  EXPECT_EQ(text.size(), 84u);
  EXPECT_EQ(text, "Boundary   2 has been set as a moving wall!  (. Only boundary 1 at x=XMIN can move.)");
}

// The interactive program shows its box and logs nothing of it; the console program has no box
// and writes two lines of its own to the console, which is its log.
TEST(MovingWall, OnAnotherSideTheBoxOrTheConsoleLines) {
  for (const int side : {2, 3, 4}) {
    for (const bool console : {false, true}) {
      SCOPED_TRACE("side " + std::to_string(side) + (console ? ", console" : ", interactive"));
      const std::string label = "side_" + std::to_string(side);
      // Records are reset here, before the program kind is set, and read_case is told not to reset
      // again, so no reset comes after the setting.
      reset_all_records();
      set_console_program(console);
      kit::set_transcript_recording(true);
      // Stdout is captured to show that neither program kind writes its message to the screen
      // directly.
      testing::internal::CaptureStdout();
      const ReadOutcome out = read_case(with(kBaseCase, label, "7 " + label), /*fresh=*/false);
      const std::string screen = testing::internal::GetCapturedStdout();
      const std::vector<std::string> calls = kit::transcript();
      kit::reset();
      ASSERT_TRUE(out.stopped);
      EXPECT_EQ(screen, "");
      ASSERT_GE(out.log.size(), 2u);
      if (console) {
        EXPECT_EQ(out.log[out.log.size() - 2],
                  " Boundary           " + std::to_string(side) + "  has been set as a moving wall!  ");
        EXPECT_EQ(out.log.back(), " Only boundary 1 at x=XMIN can move. Illegal Boundary Specification");
        for (const std::string& call : calls) EXPECT_EQ(call.find("message_box"), std::string::npos) << call;
      } else {
        // The interactive program's last log line is still the scale factor line, so its box added
        // nothing to the log.
        EXPECT_EQ(out.log.back().rfind(" The Scale Factor is", 0), 0u) << out.log.back();
        ASSERT_FALSE(calls.empty());
        // The box must be the last kit call made, and it is answered with 1.
        EXPECT_EQ(calls.back(),
                  "message_box 0 1 0 \"Illegal Boundary Specification\" \"" + moving_wall_message(side) + "\" -> 1");
      }
    }
  }
}

TEST(StandardParameters, KeepTheIndexingAndNeighbourChoices) {
  // With "0 steady" the standard parameters give a time-average fraction of 0.5. The base case's
  // own line, read below, gives 1.0.
  ReadOutcome out = read_case(with(kBaseCase, "steady", "0 steady"));
  ASSERT_FALSE(out.stopped);
  EXPECT_EQ(d.NEAREST_NEIGHBOR_OPTION, 0);
  EXPECT_EQ(d.CONTINUOUS_INDEXING, 0);
  EXPECT_EQ(d.TIME_AVERAGE_FRACTION, 0.5f);
  EXPECT_EQ(d.MOVES_PER_COLLISION_TIME, 5);
  EXPECT_EQ(d.MOVES_PER_TRANSIT_TIME, 2);
  EXPECT_EQ(d.MOLECULE_FACTOR, 1.0f);
  // The editor leaves 2 in memory before it writes a file with the standard parameters.
  DATA_SET.NEAREST_NEIGHBOR_OPTION = 2;
  // No reset, so the 2 left in memory reaches the reader, and the reader keeps it instead of its
  // standard 0.
  out = read_case(kBaseCase, /*fresh=*/false);
  EXPECT_EQ(d.NEAREST_NEIGHBOR_OPTION, 2);
  EXPECT_EQ(d.TIME_AVERAGE_FRACTION, 1.0f);
}

// Three species; a dissociation of (2, 1), an exchange of (1, 2), a recombination of (3, 3)
// with third-body table 2; surface reactions of (3, 3) and of (1, none).
TEST(Reactions, PairListsProductsAndSurfaceLists) {
  // Three species, 0 for mvm, three reactions, two third-body tables and two surface reactions,
  // followed by six values for each species.
  std::string species = "3 ns\n0 mvm\n3 nr\n2 ntb\n2 nsr";
  for (int L = 0; L < 3; ++L) species += "\n3E-10\n273\n0.75\n1.0\n5E-26\n0";
  std::string text = with(kBaseCase, "fnd", species + "\n1.0E20 fnd");
  for (const char* label : {"species", "vib_modes", "reactions", "surface_reactions", "diameter", "ref_temp",
                            "power_law", "vss", "mass", "rot"})
    text = with(text, label, "");
  const char* reactions =
      "2\n1\n3\n3\n1\n1.0\n8E-19\n0.06\n-1.0\n-8E-19\n"  // dissociation of 2 into 3 and 3, 1 stays 1
      "1\n2\n0\n3\n2\n0.0\n2E-19\n1E-10\n1.0\n-2E-19\n"  // exchange into 3 and 2
      "3\n3\n-1\n1\n-2\n0.0\n0.0\n8E-35\n-0.5\n8E-19\n"  // recombination into 1, table 2
      "1\n1\n1\n2\n2\n2\n"                               // third-body tables
      "3\n3\n1\n0\n0\n0\n0\n0\n1E-19\n"
      "1\n0\n2\n3\n0\n0\n0\n0\n0.0\n";
  text = with(text, "fnd", std::string(reactions) + "1.0E20 fnd");
  // One stream fraction for each of the three species.
  text = with(text, "stream_fraction", "0.5\n0.5\n0.0");
  text = with(text, "adsorbed", "0.0 adsorbed\n0.1 p1\n0.2 p2");
  const ReadOutcome out = read_case(text);
  ASSERT_FALSE(out.stopped) << out.log.back();
  // A reaction is listed under both orders of its pair. The pair (1, 2) and the pair (2, 1) each
  // list reactions 1 and 2, while (3, 3) lists only reaction 3.
  EXPECT_EQ(t.REACTION_PAIR_COUNT(1, 2), 2);
  EXPECT_EQ(t.REACTION_PAIR_COUNT(2, 1), 2);
  EXPECT_EQ(t.REACTION_PAIR_COUNT(3, 3), 1);
  EXPECT_EQ(t.REACTION_PAIR_COUNT(1, 1), 0);
  for (int c = 1; c <= 2; ++c) {
    EXPECT_EQ(t.REACTION_PAIR_LIST(c, 1, 2), c);
    EXPECT_EQ(t.REACTION_PAIR_LIST(c, 2, 1), c);
  }
  EXPECT_EQ(t.REACTION_PAIR_LIST(1, 3, 3), 3);
  struct Products {
    int J, b1, b2, p11, p12, p21;
  } products[] = {{1, 2, 1, 3, 3, 1}, {2, 1, 1, 3, 0, 2}, {3, 1, 0, 1, 0, -2}};
  for (const Products& p : products) {
    EXPECT_EQ(t.REACTION_INT2_B(1, p.J), p.b1) << p.J;
    EXPECT_EQ(t.REACTION_INT2_B(2, p.J), p.b2) << p.J;
    EXPECT_EQ(t.REACTION_PRODUCTS(1, p.J, 1), p.p11) << p.J;
    EXPECT_EQ(t.REACTION_PRODUCTS(1, p.J, 2), p.p12) << p.J;
    EXPECT_EQ(t.REACTION_PRODUCTS(2, p.J, 1), p.p21) << p.J;
  }
  EXPECT_EQ(t.REACTION_INT2_A(1, 1), 2);
  EXPECT_EQ(t.REACTION_REAL6(3, 1), 0.06f);
  EXPECT_EQ(t.REACTION_REAL6(6, 1), 0.0f);
  EXPECT_EQ(t.THIRD_BODY_FACTORS(2, 1), 2.0f);
  EXPECT_EQ(t.DIM_THIRD_BODY_TABLES, 2);
  // The sample counters are sized by the reaction counts: 3 gas reactions and 2 surface reactions.
  EXPECT_EQ(SAMPLES.REACTION_COUNT.extent(), 3);
  EXPECT_EQ(SAMPLES.SURF_REACTION_COUNT.extent(), 2);
  // Two incident molecules of species 3 list the reaction once for it.
  EXPECT_EQ(t.SURF_REACTION_SPECIES(3), 1);
  // Species 1 is the incident molecule of surface reaction 2, species 3 that of reaction 1, and
  // species 2 takes part in none.
  EXPECT_EQ(t.SURF_REACTION_SPECIES(1), 1);
  EXPECT_EQ(t.SURF_REACTION_SPECIES(2), 0);
  EXPECT_EQ(t.SURF_REACTION_LIST(1, 3), 1);
  EXPECT_EQ(t.SURF_REACTION_LIST(1, 1), 2);
  EXPECT_EQ(s.SURF_REACTION_PROB(2, 2), 0.2f);
  EXPECT_NE(out.summary.find(" The code of the third-body table is           2\r\n"), std::string::npos);
  // The second surface reaction has no second incident molecule and no third to sixth
  // reflected ones: their lines are left out.
  EXPECT_NE(out.summary.find(" Species code of the first incident molecule is           1\r\n"
                             " Species code of the first reflected molecule is           2\r\n"
                             " Species code of the second reflected molecule is           3\r\n"
                             " The energy input to the surface is  0.0000000E+00\r\n"),
            std::string::npos);
}

// With no reactions, the reaction arrays still have an extent of 1, not 0.
TEST(Reactions, NoneStillHaveTheirArraysOfExtentOne) {
  const ReadOutcome out = read_case(kBaseCase);
  ASSERT_FALSE(out.stopped);
  EXPECT_EQ(t.DIM_REACTIONS, 1);
  EXPECT_EQ(t.DIM_SURFACE_REACTIONS, 1);
  EXPECT_EQ(t.REACTION_PAIR_LIST.extent(1), 1);
  EXPECT_EQ(s.SURF_REACTION_PROB.extent(1), 1);
  EXPECT_EQ(SAMPLES.REACTION_COUNT.extent(), 1);
}

TEST(Cases, WithoutSurfacesHaveNoSurfaceArrays) {
  const std::string text = without_surfaces(kBaseCase);
  // The second read skips the reset, so the reader itself must release the surface arrays of the
  // case before it.
  read_case(kBaseCase);  // a case with surfaces first: nothing of it may remain
  const ReadOutcome out = read_case(text, /*fresh=*/false);
  ASSERT_FALSE(out.stopped) << out.log.back();
  EXPECT_FALSE(s.SURFACE_POINT_COUNT.allocated());
  EXPECT_FALSE(s.XSI.allocated());
  EXPECT_FALSE(s.SOLID_INTERVAL_PROPS.allocated());
  EXPECT_FALSE(GEOMETRY.LINE_INT.allocated());
  EXPECT_EQ(GEOMETRY.NUM_LINES, 0);
  EXPECT_EQ(GEOMETRY.TOTAL_POINTS, 0);
}

// The file asks for 2 vibrational modes on a species without rotation. The count becomes 0, yet
// VIB_CHAR_TEMP keeps the file's extent of 2, and the summary leaves out the modes line.
TEST(Cases, ASpeciesWithoutRotationHasNoVibrationalModes) {
  std::string text = with(kBaseCase, "vib_modes", "2 vib_modes");
  text = with(text, "temperature", "300.0 temperature\n300.0 vib_temperature");
  text = with(text, "adsorbed", "0.0 adsorbed");
  text = with(text, "rot_accom", "1.0 rot_accom\n1.0 vib_accom");
  const ReadOutcome out = read_case(text);
  ASSERT_FALSE(out.stopped) << out.log.back();
  EXPECT_EQ(GAS_SPECIES.SPECIES_VIB_MODES(1), 0);
  EXPECT_EQ(GAS_SPECIES.VIB_CHAR_TEMP.extent(1), 2);
  EXPECT_EQ(out.summary.find(" vibrational modes\r\n"), std::string::npos);
}

}  // namespace
