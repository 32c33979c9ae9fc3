#include "geometry/boundary_points.hpp"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "geometry/divisions.hpp"
#include "geometry/elements.hpp"
#include "geometry/surfaces.hpp"
#include "tests/geometry/case_builder.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

using Points = std::vector<std::pair<float, float>>;

// Loop 1 of the outline of a 4 by 4 grid over the unit square with one open surface.
TEST(BoundaryPoints, OpenSurfacesAtTheCornersAndEndsOfTheWalk) {
  struct Row {
    const char* what;
    TestSurface surface;
    Points want;
  };
  const Row rows[] = {
      // A bump on the minimum-x side beginning at the corner (X_MIN, Y_MIN): that corner lies on
      // the minimum-y side too, whose higher walk side puts the bump at the end of the walk, after
      // the minimum-y points, and not before the first minimum-x point.
      {"begins at the corner (X_MIN, Y_MIN)",
       {{{0, 0}, {0.4f, 0.6f}, {0, 0.8f}}},
       {{0, 1},
        {0.25f, 1},
        {0.5f, 1},
        {0.75f, 1},
        {1, 1},
        {1, 0.75f},
        {1, 0.5f},
        {1, 0.25f},
        {1, 0},
        {0.75f, 0},
        {0.5f, 0},
        {0.25f, 0},
        {0, 0},
        {0.4f, 0.6f},
        {0, 0.8f}}},
      // The corner (X_MIN, Y_MIN) lies below the surface, outside the flow: the loop neither
      // begins nor ends there. The grid corner (0, 0.5) lies on the surface and comes in as the
      // surface's own last point.
      {"corner (X_MIN, Y_MIN) outside the flow",
       {{{1, 0}, {0.5f, 0.5f}, {0, 0.5f}}},
       {{0, 0.75f},
        {0, 1},
        {0.25f, 1},
        {0.5f, 1},
        {0.75f, 1},
        {1, 1},
        {1, 0.75f},
        {1, 0.5f},
        {1, 0.25f},
        {1, 0},
        {0.5f, 0.5f},
        {0, 0.5f}}},
      // A tent ending 2.0E-4 (less than 10 TOL) right of the grid corner (0.25, 0), which lies in
      // the flow: of the two neighbours in the loop the later one, the grid corner, goes.
      {"point within 10 TOL of the one before",
       {{{0.7f, 0}, {0.5f, 0.6f}, {0.2502f, 0}}},
       {{0, 0},
        {0, 0.25f},
        {0, 0.5f},
        {0, 0.75f},
        {0, 1},
        {0.25f, 1},
        {0.5f, 1},
        {0.75f, 1},
        {1, 1},
        {1, 0.75f},
        {1, 0.5f},
        {1, 0.25f},
        {1, 0},
        {0.75f, 0},
        {0.7f, 0},
        {0.5f, 0.6f},
        {0.2502f, 0},
        {0, 0}}},
  };
  for (const Row& row : rows) {
    TempWorkDir dir;
    set_up_divisions({row.surface});
    set_element_flow_fractions();
    SET_BOUNDARY_POINTS();
    const Geometry& g = GEOMETRY;
    EXPECT_EQ(g.NUM_BOUNDARY_LOOPS, 1) << row.what;
    EXPECT_EQ(g.BOUNDARY_LOOPS(1, 1), g.NUM_BOUNDARY_POINTS) << row.what;
    Points got;
    for (int32_t i = 1; i <= g.NUM_BOUNDARY_POINTS; ++i)
      got.push_back({g.BOUNDARY_POINTS(1, i), g.BOUNDARY_POINTS(2, i)});
    EXPECT_EQ(got, row.want) << row.what;
  }
}

}  // namespace
