/*
 * Checks the surface setup step: each test fills a case with TestCase and load_case, calls
 * SET_SURFACES, and reads the derived grid sizes, interval coefficients, surface kinds and solid
 * groups out of GEOMETRY, SURFACE_DATA and SAMPLES. Values the builder cannot express are written
 * into SURFACE_DATA after load_case and before SET_SURFACES, so that order matters. A rejected
 * case shows up as a thrown ProgramStop, caught by stop_of, together with the lines left in the
 * diagnostic log.
 */
#include "geometry/surfaces.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/stop.hpp"
#include "tests/geometry/case_builder.hpp"

namespace {

// Lines the program wrote to the diagnostic log, read back to check the exact messages
// SET_SURFACES produced.
const std::vector<std::string>& logged() { return diag_log().recorded(); }

// A stop of the program, as main would see it.
template <typename F>
ProgramStop stop_of(F&& f) {
  // Runs f and returns the stop it throws. If f returns normally, the test fails and a user stop
  // with an empty reason is returned, so a caller that compares the kind with StopKind::error
  // fails too.
  try {
    f();
  } catch (const ProgramStop& stop) {
    return stop;
  }
  ADD_FAILURE() << "the program did not stop";
  return ProgramStop(StopKind::user, "");
}

TEST(SetSurfaces, GridSizesAndCountsWithoutSurfaces) {
  TestCase t;
  // Worked sizes: 2.0 / 8 gives a division width of 0.25, 1.0 / 5 a height of 0.2, and 8 x 5 = 40
  // divisions. With 10 elements per division that makes 4000 elements in 80 columns by 50 rows,
  // each 0.025 by 0.02.
  t.x_max = 2.0f, t.y_max = 1.0f, t.nxd = 8, t.nyd = 5, t.epd = 10;
  load_case(t);
  SET_SURFACES();
  const Geometry& g = GEOMETRY;
  EXPECT_FLOAT_EQ(g.DIVISION_WIDTH, 0.25f);
  EXPECT_FLOAT_EQ(g.DIVISION_HEIGHT, 0.2f);
  EXPECT_FLOAT_EQ(g.MIN_DIVISION_SIZE, 0.2f);
  EXPECT_EQ(g.NUM_DIVISIONS, 40);
  EXPECT_EQ(g.NUM_ELEMENTS, 4000);
  EXPECT_EQ(g.NUM_ELEMENT_COLUMNS, 80);
  EXPECT_EQ(g.NUM_ELEMENT_ROWS, 50);
  EXPECT_FLOAT_EQ(g.ELEMENT_AREA, 0.025f * 0.02f);
  EXPECT_FLOAT_EQ(g.ELEMENT_DIAGONAL, std::sqrt(0.025f * 0.025f + 0.02f * 0.02f));
  EXPECT_FLOAT_EQ(g.GEOM_TOLERANCE, 3.0E-5f);
  // With no surfaces, the point arrays and samples are still allocated, only empty.
  EXPECT_EQ(g.NUM_LINES, 0);
  EXPECT_EQ(g.TOTAL_POINTS, 0);
  EXPECT_TRUE(g.POINT_X.allocated());
  EXPECT_EQ(g.POINT_X.size(), 0u);
  EXPECT_TRUE(SAMPLES.SURFACE_SAMPLE.allocated());
  EXPECT_EQ(SAMPLES.SURFACE_FORCE_SAMPLE.size(), 0u);
}

// One open surface from the minimum-y side to the maximum-y side with interval lengths 2, 4, 6,
// and a second one with a 45-degree interval.
TEST(SetSurfaces, IntervalsOfAnOpenSurface) {
  TestCase t;
  t.x_max = 20.0f, t.y_max = 12.0f, t.nxd = 4, t.nyd = 4;
  // Surface 1 has four points, so three intervals, and surface 2 has three points, so two: 5 lines
  // and 7 points in all.
  t.surfaces = {{{{1, 0}, {1, 2}, {1, 6}, {1, 12}}}, {{{20, 3}, {19, 4}, {20, 5}}}};
  load_case(t);
  SET_SURFACES();
  const Geometry& g = GEOMETRY;
  ASSERT_EQ(g.NUM_LINES, 5);
  ASSERT_EQ(g.TOTAL_POINTS, 7);
  EXPECT_EQ(g.SURFACE_LINES(1, 2), 2);
  EXPECT_EQ(g.SURFACE_LINES(2, 2), 3);
  EXPECT_EQ(SURFACE_DATA.SURFACE_INFO(1, 2), 4);
  EXPECT_EQ(SURFACE_DATA.SURFACE_INFO(2, 1), 0);
  EXPECT_EQ(SURFACE_DATA.SURFACE_INFO(2, 2), 0);
  // distances of the midpoints along the surface
  EXPECT_FLOAT_EQ(g.LINE_REAL(8, 1), 1.0f);
  // Interval lengths 2, 4 and 6 put the midpoints at 1, 2 + 2 = 4 and 6 + 3 = 9.
  EXPECT_FLOAT_EQ(g.LINE_REAL(8, 2), 4.0f);
  EXPECT_FLOAT_EQ(g.LINE_REAL(8, 3), 9.0f);
  // interval 2 from (1, 2) to (1, 6): A = 4, B = 0, C = -4, normal (1, 0) toward larger x
  EXPECT_FLOAT_EQ(g.LINE_REAL(1, 2), 4.0f);
  EXPECT_FLOAT_EQ(g.LINE_REAL(2, 2), 0.0f);
  EXPECT_FLOAT_EQ(g.LINE_REAL(3, 2), -4.0f);
  // Row 7 is the area, which in plane flow equals the interval length, 4 here.
  EXPECT_FLOAT_EQ(g.LINE_REAL(5, 2), 1.0f);
  EXPECT_FLOAT_EQ(g.LINE_REAL(7, 2), 4.0f);
  EXPECT_EQ(g.LINE_INT(1, 2), 2);
  EXPECT_EQ(g.LINE_INT(2, 2), 3);
  EXPECT_EQ(g.LINE_INT(3, 2), 2);
  EXPECT_EQ(g.LINE_INT(5, 2), 1);
  // the 45-degree interval counts as closer to x
  EXPECT_EQ(g.LINE_INT(3, 4), 1);
  EXPECT_EQ(g.LINE_INT(3, 5), 1);
  // Surface 1 takes points 1 to 4, so point 5 is the first of surface 2 and point 6 is its (19,
  // 4).
  EXPECT_EQ(g.POINT_SURFACE(5), 2);
  EXPECT_FLOAT_EQ(g.POINT_X(6), 19.0f);
  EXPECT_FALSE(SURFACE_DATA.XSI.allocated());
  EXPECT_FALSE(SURFACE_DATA.YSI.allocated());
}

TEST(SetSurfaces, AreaIsLengthInPlaneAndSweptSurfaceInAxiallySymmetricFlow) {
  // For axi = 1 the interval from (0, 1) to (1, 1), of length 1 at y = 1, sweeps 2π · 1 · 1; in
  // plane flow the area is just the length 1.
  for (int axi : {0, 1}) {
    TestCase t;
    t.x_max = 1.0f, t.y_max = 2.0f;
    t.flow_geometry = axi;
    t.surfaces = {{{{0, 1}, {1, 1}}}};
    load_case(t);
    SET_SURFACES();
    EXPECT_FLOAT_EQ(GEOMETRY.LINE_REAL(7, 1), axi ? 2.0f * 3.1415927f : 1.0f) << axi;
  }
}

TEST(SetSurfaces, SolidGroupAreaAndEmissivity) {
  // a closed body: intervals of lengths 1 and 3 in group 1 cannot differ in emissivity through
  // the builder, so the props are set by hand after loading
  TestCase t;
  t.x_max = 10.0f, t.y_max = 10.0f;
  t.surfaces = {{{{2, 2}, {2, 3}, {5, 3}, {2, 2}}}};
  load_case(t);
  // Written after load_case and before SET_SURFACES, so the hand-set groups are the ones
  // SET_SURFACES reads.
  SURFACE_DATA.SOLID_INTERVAL_CODES(2, 3) = 2;  // the closing interval alone in group 2
  SURFACE_DATA.NUM_SOLID_GROUPS = 2;
  SURFACE_DATA.SOLID_INTERVAL_PROPS(2, 1) = 0.2f;
  SURFACE_DATA.SOLID_INTERVAL_PROPS(2, 2) = 0.6f;
  SET_SURFACES();
  // Group 1 holds the intervals of lengths 1 and 3, so its area is 1 + 3 = 4.
  EXPECT_FLOAT_EQ(GEOMETRY.SOLID_GROUP(1, 1), 4.0f);
  EXPECT_FLOAT_EQ(GEOMETRY.SOLID_GROUP(3, 1), 0.5f);
  EXPECT_FLOAT_EQ(GEOMETRY.SOLID_GROUP(2, 1), 300.0f);
  EXPECT_EQ(SURFACE_DATA.SURFACE_INFO(2, 1), 1);
  ASSERT_GE(logged().size(), 2u);
  EXPECT_EQ(logged()[0], FreeFormatLine("Surface group", int32_t{1}, " emissivity is", 0.5f).lines()[0]);
}

TEST(SetSurfaces, GroupWithoutAreaHasEmissivityZero) {
  TestCase t;
  t.x_max = 10.0f, t.y_max = 10.0f;
  t.surfaces = {{{{2, 2}, {2, 3}, {3, 3}, {2, 2}}, 0.7f}};
  load_case(t);
  // Group 2 gets no interval, so it has no area; SET_SURFACES must still give it zeros rather than
  // stop.
  SURFACE_DATA.NUM_SOLID_GROUPS = 2;  // group 2 has no interval
  SET_SURFACES();
  EXPECT_FLOAT_EQ(GEOMETRY.SOLID_GROUP(3, 2), 0.0f);
  EXPECT_FLOAT_EQ(GEOMETRY.SOLID_GROUP(2, 2), 0.0f);
  EXPECT_FLOAT_EQ(GEOMETRY.SOLID_GROUP(3, 1), 0.7f);
}

TEST(SetSurfaces, ClosedWhenEndsLessThanTwiceTheToleranceApart) {
  struct Row {
    float gap;
    bool closed;
  };
  // With a tolerance of 3.0E-5 the limit is 2 x 3.0E-5 = 6.0E-5. A gap of 5.9E-5 closes the
  // surface, while 6.0E-5 leaves it neither open nor closed.
  for (const Row& row : {Row{5.9E-5f, true}, Row{6.0E-5f, false}}) {
    TestCase t;
    // Moving the minimum sides to -1 keeps both ends off the boundary, so only the gap decides.
    t.x_min = -1.0f, t.y_min = -1.0f;
    t.surfaces = {{{{0, 0}, {0, 0.5f}, {0.5f, 0.5f}, {row.gap, 0}}}};
    load_case(t);
    if (row.closed) {
      SET_SURFACES();
      EXPECT_EQ(SURFACE_DATA.SURFACE_INFO(2, 1), 1);
    } else {
      EXPECT_EQ(stop_of([] { SET_SURFACES(); }).kind(), StopKind::error);
      // The stop comes before ENTR is allocated.
      EXPECT_FALSE(GEOMETRY.ENTR.allocated());
    }
  }
}

TEST(SetSurfaces, OpenWhenBothEndsOnSidesEvenIfTheyCoincide) {
  TestCase t;
  // Both ends lie at (0.5, 0) on the minimum-y side, so being on a side outweighs coinciding.
  t.surfaces = {{{{0.5f, 0}, {0.7f, 0.3f}, {0.5f, 0}}}};
  load_case(t);
  SET_SURFACES();
  EXPECT_EQ(SURFACE_DATA.SURFACE_INFO(2, 1), 0);
}

TEST(SetSurfaces, ErrorTextOfASurfaceNeitherOpenNorClosed) {
  const std::string text = open_or_closed_error_text(2);
  // A 40-character head, with the surface number right-aligned in width 3, then the fixed
  // explanation of 136 - 40 = 96 characters.
  EXPECT_EQ(text.size(), 136u);
  EXPECT_EQ(text.substr(0, 40), "Surface   2 is neither open or closed!  ");
  EXPECT_EQ(text.substr(40),
            "(A closed surface requires coincident endpoints. Open surface must begin and end on a "
            "boundary.)");
}

TEST(SetSurfaces, IntervalAlongASideIsRejected) {
  struct Row {
    TestSurface surface;
    bool rejected;
  };
  // Y_MAX = 1.5: there -C/B of the horizontal interval misses 1.5 by more than 1.0E-7 in
  // 4-byte arithmetic.
  const Row rows[] = {
      {{{{0, 0.2f}, {0.1f, 1.5f}, {0.8f, 1.5f}, {1, 0.2f}}}, true},
      {{{{0, 0.2f}, {0.1f, 1.499f}, {0.8f, 1.499f}, {1, 0.2f}}}, false},
      {{{{0.3f, 0}, {0, 0.2f}, {0, 0.9f}, {0.3f, 1.5f}}}, true},
      {{{{0.4f, 0}, {0.4f, 0.7f}, {1, 1.1f}}}, false},  // vertical ending on the minimum-y side
  };
  for (const Row& row : rows) {
    TestCase t;
    t.x_max = 1.0f, t.y_max = 1.5f;
    t.surfaces = {row.surface};
    load_case(t);
    // For accepted rows it is enough that SET_SURFACES returns without stopping.
    if (!row.rejected) {
      SET_SURFACES();
      continue;
    }
    EXPECT_EQ(stop_of([] { SET_SURFACES(); }).kind(), StopKind::error);
    const float x1 = row.surface.points[1].first, y1 = row.surface.points[1].second;
    const float x2 = row.surface.points[2].first, y2 = row.surface.points[2].second;
    // The expected log is the fixed message followed by the FreeFormatLine lines built from the
    // second and third points of the surface, which bound the interval that lies on the side.
    std::vector<std::string> expected = {" Surface segments must not lie on a flow boundary."};
    for (const std::string& l :
         FreeFormatLine("Offending segment from", x1, y1, " to", x2, y2, " on line", int32_t{1}).lines())
      expected.push_back(l);
    EXPECT_EQ(logged(), expected);
  }
}

}  // namespace
