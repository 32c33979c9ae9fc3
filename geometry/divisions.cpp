// The division grid against the surfaces.
//
// Every line interval is laid over the grid of divisions and entered into the slot list IASS of
// each division it meets; a division met by at least one interval is cut. Division (row r,
// column c) spans x from X_MIN + (c - 1) DW to X_MIN + c DW and y from Y_MIN + (r - 1) DH to
// Y_MIN + r DH. The marking works in 4-byte arithmetic: which divisions count as met near a
// division line depends on it.
#include "geometry/divisions.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/diag_log.hpp"
#include "common/memory.hpp"
#include "data/data_set.hpp"
#include "data/surface_data.hpp"
#include "geometry/close_request.hpp"
#include "geometry/division_stages.hpp"
#include "geometry/geometry.hpp"
#include "geometry/grid_index.hpp"

namespace {

// The divisions that the interval under treatment meets: the mark array and the list of marked
// divisions, so that only those are visited and cleared.
class DivisionMarks {
 public:
  DivisionMarks(Array2<int32_t>& mark, int32_t nyd, int32_t nxd) : mark_(mark), nyd_(nyd), nxd_(nxd) {
    // An interval marks at most 10 divisions at its ends and 4 per division line it crosses.
    marked_.reserve(static_cast<size_t>(10 + 4 * (nxd + nyd)));
  }

  void mark(int32_t r, int32_t c) {
    if (r < 1 || r > nyd_ || c < 1 || c > nxd_ || mark_(r, c) != 0) return;
    mark_(r, c) = 1;
    marked_.push_back(int64_t(r - 1) * nxd_ + (c - 1));
  }

  void clear() {
    for (int64_t p : marked_) mark_(row_of(p), column_of(p)) = 0;
    marked_.clear();
  }

  // The marked divisions, rows outer and columns inner.
  const std::vector<int64_t>& in_grid_order() {
    std::sort(marked_.begin(), marked_.end());
    return marked_;
  }
  int32_t row_of(int64_t p) const { return static_cast<int32_t>(p / nxd_) + 1; }
  int32_t column_of(int64_t p) const { return static_cast<int32_t>(p % nxd_) + 1; }

 private:
  Array2<int32_t>& mark_;
  int32_t nyd_, nxd_;
  std::vector<int64_t> marked_;
};

// Marks the divisions that line interval l meets.
void mark_divisions(int32_t l, DivisionMarks& marks) {
  const Geometry& g = GEOMETRY;
  const float x_min = DATA_SET.X_MIN, y_min = DATA_SET.Y_MIN;
  const float dw = g.DIVISION_WIDTH, dh = g.DIVISION_HEIGHT, tol = g.GEOM_TOLERANCE;
  const int32_t nxd = g.NUM_X_DIVISIONS, nyd = g.NUM_Y_DIVISIONS;
  const float x1 = g.POINT_X(g.LINE_INT(1, l)), y1 = g.POINT_Y(g.LINE_INT(1, l));
  const float x2 = g.POINT_X(g.LINE_INT(2, l)), y2 = g.POINT_Y(g.LINE_INT(2, l));
  const float a = g.LINE_REAL(1, l), b = g.LINE_REAL(2, l), c = g.LINE_REAL(3, l);

  // The interval widened by TOL at both ends along each axis, so that xb - xa and yb - ya are
  // never zero.
  float xa, xb, ya, yb;
  if (x1 > x2)
    xa = x1 + tol, xb = x2 - tol;
  else
    xa = x1 - tol, xb = x2 + tol;
  if (y1 > y2)
    ya = y1 + tol, yb = y2 - tol;
  else
    ya = y1 - tol, yb = y2 + tol;
  const int32_t ca = division_column(xa), cb = division_column(xb);
  const int32_t ra = division_row(ya), rb = division_row(yb);

  // An end within 2 TOL of a side of its division also marks the division across that side
  // (near a corner the two across the nearby sides, not the diagonal one).
  const float t2 = 2.0f * tol;
  auto end_tests = [&](float x, float y, int32_t r, int32_t col) {
    if (std::fabs(x - (x_min + static_cast<float>(col) * dw)) < t2 && col < nxd) marks.mark(r, col + 1);
    if (std::fabs(x - (x_min + static_cast<float>(col - 1) * dw)) < t2 && col > 1) marks.mark(r, col - 1);
    if (std::fabs(y - (y_min + static_cast<float>(r) * dh)) < t2 && r < nyd) marks.mark(r + 1, col);
    if (std::fabs(y - (y_min + static_cast<float>(r - 1) * dh)) < t2 && r > 1) marks.mark(r - 1, col);
  };
  end_tests(xa, ya, ra, ca);
  end_tests(xb, yb, rb, cb);
  marks.mark(ra, ca);
  marks.mark(rb, cb);

  // Division lines of constant x crossed between the ends.
  if (b != 0.0f) {
    for (int32_t col = std::min(ca, cb); col < std::max(ca, cb); ++col) {
      const float xg = x_min + static_cast<float>(col) * dw;
      const float y = -(a * xg + c) / b;
      const float t = (y - ya) / (yb - ya);
      if (!(t > 0.0f && t < 1.0f)) continue;
      const int32_t r = division_row(y);
      marks.mark(r, col);
      marks.mark(r, col + 1);
      if (r < nyd && std::fabs(y - (y_min + static_cast<float>(r) * dh)) < tol) {
        marks.mark(r + 1, col);
        marks.mark(r + 1, col + 1);
      }
      if (r > 1 && std::fabs(y - (y_min + static_cast<float>(r - 1) * dh)) < tol) {
        marks.mark(r - 1, col);
        marks.mark(r - 1, col + 1);
      }
    }
  }
  // Division lines of constant y crossed between the ends.
  if (a != 0.0f) {
    for (int32_t r = std::min(ra, rb); r < std::max(ra, rb); ++r) {
      const float yg = y_min + static_cast<float>(r) * dh;
      const float x = -(b * yg + c) / a;
      const float t = (x - xa) / (xb - xa);
      if (!(t > 0.0f && t < 1.0f)) continue;
      const int32_t col = division_column(x);
      marks.mark(r, col);
      marks.mark(r + 1, col);
      if (col < nxd && std::fabs(x - (x_min + static_cast<float>(col) * dw)) < tol) {
        marks.mark(r, col + 1);
        marks.mark(r + 1, col + 1);
      }
      if (col > 1 && std::fabs(x - (x_min + static_cast<float>(col - 1) * dw)) < tol) {
        marks.mark(r, col - 1);
        marks.mark(r + 1, col - 1);
      }
    }
  }
}

// One more slot in every division, keeping the slots held.
void grow_slots(int32_t r, int32_t c) {
  Geometry& g = GEOMETRY;
  reallocate_or_stop(g.IASS, "PROGRAM COULD NOT REALLOCATE IASS", g.MNSEG + 1, g.NUM_Y_DIVISIONS, g.NUM_X_DIVISIONS);
  ++g.MNSEG;
  diag("MNSEG extended to", g.MNSEG, " division", r, c);
}

// Enters line interval l into the division (r, c) unless it stands there already; a division
// entered for the first time becomes the next cut division.
void enter_interval(int32_t l, int32_t r, int32_t c) {
  Geometry& g = GEOMETRY;
  int32_t held = 0;
  for (int32_t slot = 1; slot <= g.MNSEG; ++slot) {
    const int32_t v = g.IASS(slot, r, c);
    if (v == l) return;
    if (v >= 1) ++held;
  }
  const int32_t n = held + 1;
  if (n > g.MNSEG) grow_slots(r, c);
  g.IASS(n, r, c) = l;
  if (n == 1) {
    ++g.NUM_CUT_DIVISIONS;
    g.DIVISION_STATE(1, r, c) = 0;
    g.DIVISION_STATE(2, r, c) = g.NUM_CUT_DIVISIONS;
  }
}

}  // namespace

void SET_DIVISIONS() {
  Geometry& g = GEOMETRY;
  const int32_t nxd = g.NUM_X_DIVISIONS, nyd = g.NUM_Y_DIVISIONS;
  g.MNSEG = 2;
  allocate_or_stop(g.IASS, "PROGRAM COULD NOT ALLOCATE IASS", 2, nyd, nxd);
  allocate_or_stop(g.DIVISION_STATE, "PROGRAM COULD NOT ALLOCATE IASS", 6, nyd, nxd);
  Array2<int32_t> division_mark;
  allocate_or_stop(division_mark, "PROGRAM COULD NOT ALLOCATE IASS", nyd, nxd);

  // Level -1 (outside the flow) until the levels are spread; 100 everywhere without surfaces.
  const int32_t start_level = SURFACE_DATA.NUM_SURFACES < 1 ? 100 : -1;
  for (int32_t c = 1; c <= nxd; ++c)
    for (int32_t r = 1; r <= nyd; ++r) g.DIVISION_STATE(1, r, c) = start_level;
  g.NUM_CUT_DIVISIONS = 0;
  CHECK_CLOSE_REQUEST();

  DivisionMarks marks(division_mark, nyd, nxd);
  for (int32_t l = 1; l <= g.NUM_LINES; ++l) {
    mark_divisions(l, marks);
    for (int64_t p : marks.in_grid_order()) enter_interval(l, marks.row_of(p), marks.column_of(p));
    marks.clear();
  }

  set_division_crossings_and_levels();
}
