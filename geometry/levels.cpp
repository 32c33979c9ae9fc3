// Levels of the divisions that no surface cuts.
//
// A division next to a cut division, across a side whose two corners lie in the flow or on a
// surface, gets level 1; the levels then spread through the divisions that are not cut, each
// one more than its lowest neighbour across a side or a corner, so that a level is the distance
// in divisions from the surfaces. Divisions the levels never reach (the inside of a closed body)
// keep -1: outside the flow.
#include <vector>

#include "common/text_file.hpp"
#include "geometry/close_request.hpp"
#include "geometry/division_stages.hpp"
#include "geometry/geometry.hpp"

namespace {

// Level 1 for each edge neighbour of a cut division across a side whose corners both have
// codes of 0 or more (columns outer, rows inner).
void seed_level_one(std::vector<int64_t>& seeded) {
  Geometry& g = GEOMETRY;
  const int32_t nxd = g.NUM_X_DIVISIONS, nyd = g.NUM_Y_DIVISIONS;
  // Across side 1 (column - 1) corners 1 and 2, side 2 (row + 1) corners 2 and 3, side 3
  // (column + 1) corners 3 and 4, side 4 (row - 1) corners 4 and 1.
  const int dr[4] = {0, 1, 0, -1}, dc[4] = {-1, 0, 1, 0};
  const int ca[4] = {1, 2, 3, 4}, cb[4] = {2, 3, 4, 1};
  for (int32_t c = 1; c <= nxd; ++c)
    for (int32_t r = 1; r <= nyd; ++r) {
      if (g.DIVISION_STATE(1, r, c) != 0) continue;
      const int32_t k = g.DIVISION_STATE(2, r, c);
      for (int s = 0; s < 4; ++s) {
        const int32_t nr = r + dr[s], nc = c + dc[s];
        if (nr < 1 || nr > nyd || nc < 1 || nc > nxd || g.DIVISION_STATE(1, nr, nc) != -1) continue;
        if (g.LEVC(ca[s], k) >= 0 && g.LEVC(cb[s], k) >= 0) {
          g.DIVISION_STATE(1, nr, nc) = 1;
          seeded.push_back(int64_t(nc - 1) * nyd + (nr - 1));
        }
      }
    }
}

// Spreads the levels: every division of level m gives m + 1 to its eight neighbours still at
// -1. The divisions of each level are kept in a list, so each pass visits only them. Returns
// the m of the first pass that gives no new level.
int32_t spread_levels(std::vector<int64_t>& current) {
  Geometry& g = GEOMETRY;
  const int32_t nxd = g.NUM_X_DIVISIONS, nyd = g.NUM_Y_DIVISIONS;
  std::vector<int64_t> next;
  next.reserve(static_cast<size_t>(nxd) * nyd);
  int32_t m = 1;
  for (;; ++m) {
    next.clear();
    for (int64_t p : current) {
      const int32_t c = static_cast<int32_t>(p / nyd) + 1, r = static_cast<int32_t>(p % nyd) + 1;
      for (int32_t nc = c - 1; nc <= c + 1; ++nc)
        for (int32_t nr = r - 1; nr <= r + 1; ++nr) {
          if (nr < 1 || nr > nyd || nc < 1 || nc > nxd || g.DIVISION_STATE(1, nr, nc) != -1) continue;
          g.DIVISION_STATE(1, nr, nc) = m + 1;
          next.push_back(int64_t(nc - 1) * nyd + (nr - 1));
        }
    }
    if (next.empty()) return m;
    current.swap(next);
  }
}

void write_division_states() {
  const Geometry& g = GEOMETRY;
  TextFile divs;
  divs.open_or_stop("DIVS.TXT");
  divs.line("  ROW    COLUMN");
  for (int32_t r = 1; r <= g.NUM_Y_DIVISIONS; ++r)
    for (int32_t c = 1; c <= g.NUM_X_DIVISIONS; ++c) {
      const int32_t level = g.DIVISION_STATE(1, r, c);
      if (level == -1) {
        divs.line(" ", r, c, " OUTSIDE FLOW");
      } else if (level == 0) {
        const int32_t k = g.DIVISION_STATE(2, r, c);
        divs.line(" ", r, c, " CORNER CODES", g.LEVC(1, k), g.LEVC(2, k), g.LEVC(3, k), g.LEVC(4, k));
      } else {
        divs.line(" ", r, c, " IS LEVEL", level);
      }
    }
  divs.close_or_stop();
}

}  // namespace

void set_division_levels() {
  Geometry& g = GEOMETRY;
  std::vector<int64_t> current;
  current.reserve(static_cast<size_t>(g.NUM_X_DIVISIONS) * g.NUM_Y_DIVISIONS);
  seed_level_one(current);
  CHECK_CLOSE_REQUEST();
  g.MAX_LEVEL = spread_levels(current);
  write_division_states();
  CHECK_CLOSE_REQUEST();
}
