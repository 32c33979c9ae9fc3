// Small division grids for the tests of the cell lookups, node lists and formation, set into the
// records as the geometry set-up leaves them: sizes, division states, cut divisions with their
// wall intervals and element flow fractions, element maps, and nodes placed by hand.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "common/diag_log.hpp"
#include "common/random.hpp"
#include "common/stop.hpp"
#include "data/data_set.hpp"
#include "geometry/cell_divisions.hpp"
#include "geometry/cells.hpp"
#include "geometry/geometry.hpp"
#include "geometry/search_tables.hpp"
#include "kit/session.hpp"

namespace cell_grid {

// Every record back to a fresh process, the tables set, the kit recording its calls.
inline void reset_all() {
  reset_all_records();
  kit::set_transcript_recording(true);
  set_search_tables();
}

// nx by ny divisions of epd by epd elements over the rectangle, every division in the flow, no
// surfaces; both element maps 0 (in the flow, to be assigned).
inline void make_grid(float x_min, float x_max, float y_min, float y_max, int nx, int ny, int epd) {
  reset_all();
  DataSet& d = DATA_SET;
  d.X_MIN = x_min, d.X_MAX = x_max, d.Y_MIN = y_min, d.Y_MAX = y_max;
  d.SCALE_FACTOR = 1.0f;
  Geometry& g = GEOMETRY;
  g.NUM_X_DIVISIONS = nx, g.NUM_Y_DIVISIONS = ny;
  g.ELEMENTS_PER_DIVISION_X = g.ELEMENTS_PER_DIVISION_Y = epd;
  g.DOMAIN_WIDTH = x_max - x_min;
  g.DOMAIN_HEIGHT = y_max - y_min;
  g.DIVISION_WIDTH = g.DOMAIN_WIDTH / static_cast<float>(nx);
  g.DIVISION_HEIGHT = g.DOMAIN_HEIGHT / static_cast<float>(ny);
  g.NUM_DIVISIONS = nx * ny;
  g.MIN_DIVISION_SIZE = std::min(g.DIVISION_WIDTH, g.DIVISION_HEIGHT);
  g.ELEMENT_WIDTH = g.DIVISION_WIDTH / static_cast<float>(epd);
  g.ELEMENT_HEIGHT = g.DIVISION_HEIGHT / static_cast<float>(epd);
  g.ELEMENT_AREA = g.ELEMENT_WIDTH * g.ELEMENT_HEIGHT;
  g.ELEMENT_DIAGONAL = std::sqrt(g.ELEMENT_WIDTH * g.ELEMENT_WIDTH + g.ELEMENT_HEIGHT * g.ELEMENT_HEIGHT);
  g.ELEMENTS_PER_DIVISION = epd * epd;
  g.GEOM_TOLERANCE = 3.0e-5f;
  g.DIVISION_STATE.allocate(6, ny, nx);
  for (int c = 1; c <= nx; ++c)
    for (int r = 1; r <= ny; ++r) g.DIVISION_STATE(1, r, c) = 1;
  CELLS.NCFEL.allocate(ny, nx, epd, epd);
  CELLS.NCCFEL.allocate(ny, nx, epd, epd);
}

// Every element of both maps set to v (for example -1: nothing to assign).
inline void fill_maps(int v) {
  CELLS.NCFEL.fill(v);
  CELLS.NCCFEL.fill(v);
}

struct Line {
  float x1, y1, x2, y2;
  bool solid = true;  // a flow entry interval when false
};

// The line intervals with their line equations and dominant directions, as the surface set-up
// leaves them; interval L joins points 2 L - 1 and 2 L.
inline void set_lines(const std::vector<Line>& lines) {
  Geometry& g = GEOMETRY;
  const int n = static_cast<int>(lines.size());
  g.NUM_LINES = n;
  g.TOTAL_POINTS = 2 * n;
  g.POINT_X.allocate(2 * n);
  g.POINT_Y.allocate(2 * n);
  g.LINE_INT.allocate(5, n);
  g.LINE_REAL.allocate(8, n);
  for (int L = 1; L <= n; ++L) {
    const Line& l = lines[L - 1];
    g.POINT_X(2 * L - 1) = l.x1, g.POINT_Y(2 * L - 1) = l.y1;
    g.POINT_X(2 * L) = l.x2, g.POINT_Y(2 * L) = l.y2;
    g.LINE_INT(1, L) = 2 * L - 1;
    g.LINE_INT(2, L) = 2 * L;
    const float a = l.y2 - l.y1, b = l.x1 - l.x2;
    g.LINE_INT(3, L) = std::fabs(a) <= std::fabs(b) ? 1 : 2;
    g.LINE_INT(4, L) = l.solid ? L : -L;
    g.LINE_REAL(1, L) = a;
    g.LINE_REAL(2, L) = b;
    g.LINE_REAL(3, L) = l.x2 * l.y1 - l.x1 * l.y2;
  }
}

struct CutDivision {
  int row, col;
  std::vector<int> intervals;  // the line intervals listed in the division
};

// Marks the divisions cut, with list numbers k' in row order and serial numbers k in the reverse
// order (the two numberings differ in general), their intervals in ISFE and every element's flow
// fraction 10000. Map entries are left as they are.
inline void set_cut_divisions(std::vector<CutDivision> cuts) {
  Geometry& g = GEOMETRY;
  std::sort(cuts.begin(), cuts.end(), [](const CutDivision& a, const CutDivision& b) {
    return std::pair(a.row, a.col) < std::pair(b.row, b.col);
  });
  const int n = static_cast<int>(cuts.size());
  const int epd = g.ELEMENTS_PER_DIVISION_X;
  g.NUM_CUT_DIVISIONS = n;
  g.CUT_DIVISION.allocate(2, n);
  g.ELEMENT_FLOW_FRACTION.allocate(n, epd, epd);
  g.ELEMENT_FLOW_FRACTION.fill(10000);
  int total = 0;
  for (const CutDivision& cd : cuts) total += static_cast<int>(cd.intervals.size());
  g.NUM_SFE = total;
  g.ISFE.allocate(total);
  int sfe = 0;
  for (int kp = 1; kp <= n; ++kp) {
    const CutDivision& cd = cuts[kp - 1];
    g.DIVISION_STATE(1, cd.row, cd.col) = -kp;
    g.DIVISION_STATE(2, cd.row, cd.col) = n + 1 - kp;
    g.CUT_DIVISION(1, kp) = static_cast<int>(cd.intervals.size());
    g.CUT_DIVISION(2, kp) = sfe;
    for (int L : cd.intervals) g.ISFE(++sfe) = L;
  }
}

// The flow fraction of an element of a cut division.
inline int32_t& fraction(int row, int col, int erow, int ecol) {
  Geometry& g = GEOMETRY;
  return g.ELEMENT_FLOW_FRACTION(g.DIVISION_STATE(2, row, col), erow, ecol);
}

using Points = std::vector<std::pair<float, float>>;

// Sampling nodes at the points, listed by division.
inline void set_sampling_nodes(const Points& nodes) {
  Cells& c = CELLS;
  const int n = static_cast<int>(nodes.size());
  c.NCELLS = n;
  c.CELL.allocate(7, std::max(n, 1));
  c.ICELL.allocate(2, std::max(n, 1));
  for (int k = 1; k <= n; ++k) c.CELL(2, k) = nodes[k - 1].first, c.CELL(3, k) = nodes[k - 1].second;
  SAMPLING_CELL_DIVISIONS();
}

// Collision nodes at the points, listed by division.
inline void set_collision_nodes(const Points& nodes) {
  Cells& c = CELLS;
  const int n = static_cast<int>(nodes.size());
  c.NCCELLS = n;
  c.CCELL.allocate(11, std::max(n, 1));
  c.ICCELL.allocate(4, std::max(n, 1));
  for (int k = 1; k <= n; ++k) c.CCELL(2, k) = nodes[k - 1].first, c.CCELL(3, k) = nodes[k - 1].second;
  COLLISION_CELL_DIVISIONS();
}

// The reason of the stop that `body` ends in; fails the test when it does not stop.
template <typename F>
std::string stop_reason(F body) {
  try {
    body();
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.kind(), StopKind::error);
    return stop.reason();
  }
  ADD_FAILURE() << "the program did not stop";
  return std::string();
}

}  // namespace cell_grid
