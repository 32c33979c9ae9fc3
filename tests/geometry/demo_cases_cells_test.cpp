// Cell formation on the geometry of demonstration data sets (among the smaller of the nine, one
// axially symmetric and two plane, one of them in small units): every element of the flow gets a
// cell in both networks, and the cell volumes add up to the flow of the elements.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/stop.hpp"
#include "geometry/cell_formation.hpp"
#include "geometry/divisions.hpp"
#include "geometry/elements.hpp"
#include "geometry/search_tables.hpp"
#include "geometry/surfaces.hpp"
#include "tests/geometry/case_builder.hpp"
#include "tests/geometry/cell_grid.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

// Nodes at element centres, division by division in row order: in a division in the flow at
// the given elements, in a cut division at the first of them whose flow fraction is 10000.
cell_grid::Points place_nodes(const std::vector<std::pair<int, int>>& elements) {
  const Geometry& g = GEOMETRY;
  cell_grid::Points nodes;
  for (int r = 1; r <= g.NUM_Y_DIVISIONS; ++r)
    for (int c = 1; c <= g.NUM_X_DIVISIONS; ++c) {
      const int state = g.DIVISION_STATE(1, r, c);
      for (const auto& [er, ec] : elements) {
        if (state == 0) break;
        if (state < 0 && g.ELEMENT_FLOW_FRACTION(g.DIVISION_STATE(2, r, c), er, ec) != 10000) continue;
        nodes.push_back({DATA_SET.X_MIN + (c - 1) * g.DIVISION_WIDTH + (ec - 0.5f) * g.ELEMENT_WIDTH,
                         DATA_SET.Y_MIN + (r - 1) * g.DIVISION_HEIGHT + (er - 0.5f) * g.ELEMENT_HEIGHT});
        if (state < 0) break;
      }
    }
  return nodes;
}

// The flow volume of the elements, summed in 8-byte reals: the plane area, or the volume swept
// about the axis.
double element_volume() {
  const Geometry& g = GEOMETRY;
  double v = 0;
  for (int r = 1; r <= g.NUM_Y_DIVISIONS; ++r)
    for (int c = 1; c <= g.NUM_X_DIVISIONS; ++c)
      for (int er = 1; er <= g.ELEMENTS_PER_DIVISION_Y; ++er)
        for (int ec = 1; ec <= g.ELEMENTS_PER_DIVISION_X; ++ec) {
          const int state = g.DIVISION_STATE(1, r, c);
          if (CELLS.NCFEL(r, c, er, ec) < 0 || state == 0) continue;
          double a = g.ELEMENT_AREA;
          if (state < 0) a *= g.ELEMENT_FLOW_FRACTION(g.DIVISION_STATE(2, r, c), er, ec) / 10000.0;
          const double yc = DATA_SET.Y_MIN + (r - 1) * double(g.DIVISION_HEIGHT) + (er - 0.5) * g.ELEMENT_HEIGHT;
          v += DATA_SET.FLOW_GEOMETRY == 1 ? a * 2 * 3.14159265358979 * yc : a;
        }
  return v;
}

TEST(DemonstrationCases, EveryFlowElementJoinsACellOfEachNetwork) {
  for (int k : {4, 8, 9}) {
    SCOPED_TRACE("case " + std::to_string(k));
    TempWorkDir dir;
    try {
      read_demo_case(k);
      SET_SURFACES();
      SET_DIVISIONS();
      set_element_flow_fractions();
      set_search_tables();
      cell_grid::set_sampling_nodes(place_nodes({{6, 1}}));
      FORM_SAMPLING_CELLS();
      cell_grid::set_collision_nodes(place_nodes({{2, 4}, {4, 10}, {7, 6}, {10, 2}}));
      FORM_COLLISION_CELLS();
    } catch (const ProgramStop& stop) {
      ADD_FAILURE() << "stopped: " << stop.reason();
      continue;
    }
    const Cells& c = CELLS;
    int64_t unassigned = 0, mismatched = 0;
    for (size_t i = 0; i < c.NCFEL.size(); ++i) {
      const int32_t s = c.NCFEL.flat(i), q = c.NCCFEL.flat(i);
      unassigned += (s == 0) + (q == 0);
      mismatched += (s < 0) != (q < 0);
      if (s > c.NCELLS || q > c.NCCELLS) ADD_FAILURE() << "a cell beyond the count";
    }
    EXPECT_EQ(unassigned, 0);
    EXPECT_EQ(mismatched, 0);
    const double expected = element_volume();
    double vs = 0, vc = 0;
    for (int n = 1; n <= c.NCELLS; ++n) vs += c.CELL(1, n);
    for (int n = 1; n <= c.NCCELLS; ++n) vc += c.CCELL(1, n);
    EXPECT_NEAR(vs / expected, 1.0, 1e-4);
    EXPECT_NEAR(vc / expected, 1.0, 1e-4);
  }
}

}  // namespace
