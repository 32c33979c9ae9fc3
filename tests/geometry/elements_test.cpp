#include "geometry/elements.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "geometry/boundary_points.hpp"
#include "geometry/divisions.hpp"
#include "geometry/surfaces.hpp"
#include "tests/geometry/case_builder.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

void set_up(const std::vector<TestSurface>& surfaces, int n = 4) {
  set_up_divisions(surfaces, n);
  diag_log().clear_recorded();
  set_element_flow_fractions();
}

// The area of the "TOTAL AREA FROM ELEMENTS" log line.
float logged_area() {
  for (const std::string& l : diag_log().recorded())
    if (l.find("TOTAL AREA FROM ELEMENTS") != std::string::npos) return std::stof(l.substr(26));
  ADD_FAILURE() << "no area line";
  return 0.0f;
}

int fraction(int r, int c, int row, int col) {
  return GEOMETRY.ELEMENT_FLOW_FRACTION(GEOMETRY.DIVISION_STATE(2, r, c), row, col);
}

class Elements : public ::testing::Test {
 protected:
  TempWorkDir dir_;
};

TEST_F(Elements, NoSurfaces) {
  set_up({}, 3);
  EXPECT_EQ(GEOMETRY.NUM_SFE, 0);
  EXPECT_EQ(GEOMETRY.ISFE.size(), 0u);
  EXPECT_FALSE(GEOMETRY.IASS.allocated());
  for (size_t i = 0; i < CELLS.NCFEL.size(); ++i) {
    EXPECT_EQ(CELLS.NCFEL.flat(i), 0);
    EXPECT_EQ(CELLS.NCCFEL.flat(i), 0);
  }
  EXPECT_EQ(GEOMETRY.DIVISION_STATE(1, 2, 2), 100);
  EXPECT_EQ(diag_log().recorded()[0], " SET ELEMENT AREAS");
  EXPECT_FLOAT_EQ(logged_area(), 1.0f);

  SET_BOUNDARY_POINTS();
  const Geometry& g = GEOMETRY;
  EXPECT_EQ(g.NUM_BOUNDARY_LOOPS, 1);
  ASSERT_EQ(g.NUM_BOUNDARY_POINTS, 2 * (3 + 3) + 1);
  EXPECT_EQ(g.BOUNDARY_LOOPS(1, 1), 13);
  EXPECT_EQ(g.BOUNDARY_LOOPS(2, 1), 0);
  const float walk[13][2] = {{0, 0},       {0, 1 / 3.f}, {0, 2 / 3.f}, {0, 1},       {1 / 3.f, 1}, {2 / 3.f, 1}, {1, 1},
                             {1, 2 / 3.f}, {1, 1 / 3.f}, {1, 0},       {2 / 3.f, 0}, {1 / 3.f, 0}, {0, 0}};
  for (int i = 0; i < 13; ++i) {
    EXPECT_NEAR(g.BOUNDARY_POINTS(1, i + 1), walk[i][0], 1e-6) << i;
    EXPECT_NEAR(g.BOUNDARY_POINTS(2, i + 1), walk[i][1], 1e-6) << i;
  }
  const std::string bound = read_file("BOUND.TXT");
  const std::string first =
      FreeFormatLine("BOUNDARY POINTS").text() + FreeFormatLine("POINT", int32_t{1}, " X,Y", 0.0f, 0.0f).text();
  EXPECT_EQ(bound.substr(0, first.size()), first);
  EXPECT_EQ(bound.substr(first.size(), 23), " POINT           2  X,Y");
}

// A wall up x = 0.6: in division (r, 3), x 0.5 to 0.75, the flow lies right of element
// column 4. Corners 1 and 2 (code -1) take a count from the left column and its corner
// elements, corners 3 and 4 (code 1) add one to the right column and its corner elements.
TEST_F(Elements, StraightWallFractionsAndCornerRule) {
  set_up({{{{0.6f, 0}, {0.6f, 1}}}});
  const Geometry& g = GEOMETRY;
  for (int r = 1; r <= 4; ++r) {
    EXPECT_EQ(g.DIVISION_STATE(1, r, 3), -r);  // list numbers rows upward
    EXPECT_EQ(g.DIVISION_STATE(1, r, 2), 0);
    EXPECT_EQ(g.DIVISION_STATE(1, r, 4), 1);
    EXPECT_EQ(g.CUT_DIVISION(1, r), 1);
    EXPECT_EQ(g.CUT_DIVISION(2, r), r - 1);
  }
  for (int row = 1; row <= 10; ++row) {
    const bool corner_row = row == 1 || row == 10;
    for (int col = 1; col <= 10; ++col) {
      int want = col <= 4 ? 0 : 10000;
      if (col == 1) want -= corner_row ? 2 : 1;
      if (col == 10) want += corner_row ? 2 : 1;
      EXPECT_EQ(fraction(2, 3, row, col), want) << row << "," << col;
      EXPECT_EQ(CELLS.NCFEL(2, 3, row, col), col <= 4 ? -1 : 0) << row << "," << col;
    }
  }
  EXPECT_NEAR(logged_area(), 0.4f, 1e-5);
}

// A tent standing on the minimum-y side with its apex 1.25E-4 above y = 0.5, at the height of
// the first sub-row of division (3, 3): the sub-row only touches the surface there, so its
// state does not change and the whole sub-row lies in the flow.
TEST_F(Elements, SubRowTouchingAVertexKeepsItsState) {
  set_up({{{{0.65f, 0}, {0.6f, 0.500125f}, {0.55f, 0}}}});
  for (int col = 2; col <= 9; ++col) EXPECT_EQ(fraction(3, 3, 1, col), 10001) << col;  // side 4 in the flow: +1
}

// A wall along x + y = 1 through the grid nodes, the flow above it. Division (3, 3) has its
// corner 1 on the wall and lies wholly in the flow: the crossing at that corner gives the left
// edge for every sub-row. Division (2, 2), touched only at its corner 3, lies wholly outside;
// division (3, 2) is halved along its diagonal.
TEST_F(Elements, WallThroughGridNodes) {
  set_up({{{{1, 0}, {0, 1}}}});
  for (int row = 1; row <= 10; ++row)
    for (int col = 1; col <= 10; ++col) {
      // Corner 1 on the wall takes one count off element (1, 1); corners 2 to 4 in the flow add
      // one to their elements and to the top row and the right column.
      int want = 10000 - (row == 1 && col == 1);
      want += (row == 10 && col == 1) + (row == 10 && col == 10) + (row == 1 && col == 10);
      want += (row == 10) + (col == 10);
      EXPECT_EQ(fraction(3, 3, row, col), want) << row << "," << col;
      EXPECT_LE(fraction(2, 2, row, col), 0) << row << "," << col;
      EXPECT_EQ(CELLS.NCFEL(2, 2, row, col), -1) << row << "," << col;
      // Element centres of division (3, 2) lie above the wall when row + col > 11.
      const int f = fraction(3, 2, row, col);
      if (row + col > 11) {
        EXPECT_GE(f, 10000) << row << "," << col;
      } else if (row + col < 11) {
        EXPECT_LE(f, 0) << row << "," << col;
      } else {
        EXPECT_NEAR(f, 5000, 60) << row << "," << col;
      }
    }
  EXPECT_NEAR(logged_area(), 0.5f, 2e-4);
}

// Flow area of a closed square body, within the element resolution, and its outline loop.
TEST_F(Elements, ClosedBodyAreaAndOutline) {
  set_up({{{{0.2f, 0.2f}, {0.8f, 0.2f}, {0.8f, 0.8f}, {0.2f, 0.8f}, {0.2f, 0.2f}}}}, 8);
  EXPECT_NEAR(logged_area(), 1.0f - 0.36f, 2e-4);
  for (int row = 1; row <= 10; ++row)
    for (int col = 1; col <= 10; ++col) EXPECT_EQ(CELLS.NCFEL(4, 4, row, col), -1);

  SET_BOUNDARY_POINTS();
  const Geometry& g = GEOMETRY;
  EXPECT_EQ(g.NUM_BOUNDARY_LOOPS, 2);
  EXPECT_EQ(g.BOUNDARY_LOOPS(1, 1), 2 * (8 + 8) + 1);
  EXPECT_EQ(g.BOUNDARY_LOOPS(1, 2), 5);
  EXPECT_EQ(g.BOUNDARY_LOOPS(2, 2), g.BOUNDARY_LOOPS(1, 1));
  EXPECT_FLOAT_EQ(g.BOUNDARY_POINTS(1, 34), 0.2f);
  EXPECT_FLOAT_EQ(g.BOUNDARY_POINTS(1, 35), 0.8f);
}

// A wedge standing on the minimum-y side: its grid corners under the wedge drop out of loop 1,
// and its points are spliced in where the walk along the minimum-y side reaches its first
// point.
TEST_F(Elements, OpenSurfaceSplicedIntoTheOutline) {
  set_up({{{{0.7f, 0}, {0.5f, 0.6f}, {0.3f, 0}}}});
  EXPECT_NEAR(logged_area(), 1.0f - 0.12f, 2e-4);
  SET_BOUNDARY_POINTS();
  const Geometry& g = GEOMETRY;
  std::vector<std::pair<float, float>> got;
  for (int i = 1; i <= g.NUM_BOUNDARY_POINTS; ++i) got.push_back({g.BOUNDARY_POINTS(1, i), g.BOUNDARY_POINTS(2, i)});
  // (0.5, 0) lies under the wedge and is left out; the walk goes 1 -> 0.75 -> wedge -> 0.25 -> 0.
  const std::vector<std::pair<float, float>> tail = {{0.75f, 0}, {0.7f, 0},  {0.5f, 0.6f},
                                                     {0.3f, 0},  {0.25f, 0}, {0, 0}};
  ASSERT_GE(got.size(), tail.size());
  for (size_t i = 0; i < tail.size(); ++i) {
    EXPECT_NEAR(got[got.size() - tail.size() + i].first, tail[i].first, 1e-6) << i;
    EXPECT_NEAR(got[got.size() - tail.size() + i].second, tail[i].second, 1e-6) << i;
  }
  EXPECT_EQ(g.NUM_BOUNDARY_POINTS, 2 * (4 + 4) + 1 - 1 + 3);
}

}  // namespace
