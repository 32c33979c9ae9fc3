// Elements and their flow fractions.
//
// Every division holds EPDY rows of EPDX elements. An element of a division in the flow lies
// wholly in the flow; in a cut division each element is sampled on a regular grid of 100 by 100
// sub-points, and the number of sub-points on the flow side of the surfaces is its flow
// fraction in units of 1/10000. Each sub-row is filled from the division's left edge: the state
// there (in the flow or not) comes from the crossing points on side 1, and toggles at every
// point where the sub-row crosses a line interval.
//
// The sub-row height and the crossing abscissa are held in 8-byte precision; fractions are
// stored as 4-byte reals and counts as 4-byte integers.
#include "geometry/elements.hpp"

#include <cmath>
#include <cstdint>

#include "common/diag_log.hpp"
#include "common/memory.hpp"
#include "common/numeric.hpp"
#include "data/data_set.hpp"
#include "geometry/cells.hpp"
#include "geometry/close_request.hpp"
#include "geometry/geometry.hpp"
#include "geometry/setup_progress.hpp"

namespace {

// Crossings of one sub-row: fraction of the division width and end flag (+1 or -1 when the
// crossing lies at an end of its interval, by the side of the sub-row on which the interval's
// other end lies; 0 otherwise). The right edge closes the list.
struct SubRowCrossings {
  Array1<float> f_found, f_sorted;
  Array1<int32_t> flag_found, flag_sorted;
  int32_t found = 0, count = 0;

  void allocate(int32_t room) {
    const char* const kMsg = "PROGRAM COULD NOT ALLOCATE ELEMENTS";
    allocate_or_stop(f_found, kMsg, room);
    allocate_or_stop(flag_found, kMsg, room);
    allocate_or_stop(f_sorted, kMsg, room);
    allocate_or_stop(flag_sorted, kMsg, room);
  }

  void remove(int32_t i) {
    for (int32_t j = i; j < count; ++j) f_sorted(j) = f_sorted(j + 1), flag_sorted(j) = flag_sorted(j + 1);
    --count;
  }
};

// Cut divisions numbered rows upward (list number k'), each with its intervals counted; then
// ISFE holds the intervals of all cut divisions in list order.
void number_cut_divisions_and_fill_isfe() {
  Geometry& g = GEOMETRY;
  const int32_t nxd = g.NUM_X_DIVISIONS, nyd = g.NUM_Y_DIVISIONS;
  int32_t kp = 0;
  g.NUM_SFE = 0;
  for (int32_t r = 1; r <= nyd; ++r)
    for (int32_t c = 1; c <= nxd; ++c) {
      int32_t& state = g.DIVISION_STATE(1, r, c);
      if (state == -1) {
        state = 0;
      } else if (state == 0) {
        state = -(++kp);
        g.CUT_DIVISION(2, kp) = g.NUM_SFE;
        int32_t n = 0;
        for (int32_t slot = 1; slot <= g.MNSEG; ++slot)
          if (g.IASS(slot, r, c) >= 1) ++n;
        g.CUT_DIVISION(1, kp) = n;
        g.NUM_SFE += n;
      }
    }
  allocate_or_stop(g.ISFE, "PROGRAM COULD NOT ALLOCATE ISFE", g.NUM_SFE);
  CHECK_CLOSE_REQUEST();
  for (int32_t r = 1; r <= nyd; ++r)
    for (int32_t c = 1; c <= nxd; ++c) {
      if (g.DIVISION_STATE(1, r, c) >= 0) continue;
      const int32_t kp2 = -g.DIVISION_STATE(1, r, c);
      for (int32_t slot = 1; slot <= g.CUT_DIVISION(1, kp2); ++slot)
        g.ISFE(g.CUT_DIVISION(2, kp2) + slot) = g.IASS(slot, r, c);
    }
  g.IASS.deallocate();
  CHECK_CLOSE_REQUEST();
}

// State (1 in the flow, anything else outside) at the left edge of the division at height h
// above its lower edge, from the crossing points on side 1.
int32_t left_edge_state(int32_t k, double h) {
  const Geometry& g = GEOMETRY;
  const int32_t c1 = g.LEVC(1, k), c2 = g.LEVC(2, k), n = g.CROSSING_COUNT(k);
  auto side = [&](int32_t i) { return g.CROSSING_LIST(3, i, k); };
  auto corner_flag = [&](int32_t i) { return g.CROSSING_LIST(5, i, k); };
  auto direction = [&](int32_t i) { return g.CROSSING_LIST(2, i, k); };
  if (c1 == 0 && n > 0) {
    // A surface passes through corner 1: the crossing there decides for every sub-row.
    int32_t i;
    if (side(1) == 1)
      i = n >= 2 && side(2) == 1 && corner_flag(2) == -1 ? 2 : 1;
    else
      i = n > 1 && side(n - 1) == 4 && corner_flag(n - 1) == 1 ? n - 1 : n;
    return direction(i) == 1 ? 1 : 0;
  }
  int32_t i = 0;
  while (i < n && g.CROSSING_KEY(i + 1, k) < h) ++i;
  if (i == 0) return c1;
  if (corner_flag(i) != -1) return direction(i) == 1 ? 1 : 0;
  // The last point below lies at corner 1: the next point on side 1, if any, tells.
  if (i + 1 <= n && g.CROSSING_KEY(i + 1, k) < g.DIVISION_HEIGHT) return direction(i + 1) == -1 ? 1 : 0;
  return c2;
}

// The crossings of the sub-row at y with the intervals of cut division k' (list number), in
// the order found.
void find_sub_row_crossings(int32_t kp, double y, float x0, SubRowCrossings& sr) {
  const Geometry& g = GEOMETRY;
  const float dw = g.DIVISION_WIDTH, x_right = x0 + dw;
  sr.found = 0;
  for (int32_t j = 1; j <= g.CUT_DIVISION(1, kp); ++j) {
    const int32_t l = g.ISFE(g.CUT_DIVISION(2, kp) + j);
    const float a = g.LINE_REAL(1, l), b = g.LINE_REAL(2, l), c = g.LINE_REAL(3, l);
    if (std::fabs(a) <= 1.0E-6f) continue;
    const float X1 = g.POINT_X(g.LINE_INT(1, l)), Y1 = g.POINT_Y(g.LINE_INT(1, l));
    const float X2 = g.POINT_X(g.LINE_INT(2, l)), Y2 = g.POINT_Y(g.LINE_INT(2, l));
    const double x = -(double(b) * y + c) / a;
    const double t =
        std::fabs(X2 - X1) > std::fabs(Y2 - Y1) ? (x - X1) / (double(X2) - X1) : (y - Y1) / (double(Y2) - Y1);
    if (!(t > -1.0E-6 && t < 1.000001 && x >= x0 && x <= x_right)) continue;
    int32_t flag = 0;
    if (t < 1.0E-6)
      flag = Y2 < y ? -1 : (Y2 > y ? 1 : 0);
    else if (t > 0.999999)
      flag = Y1 < y ? -1 : (Y1 > y ? 1 : 0);
    ++sr.found;
    sr.f_found(sr.found) = static_cast<float>((x - x0) / dw);
    sr.flag_found(sr.found) = flag;
  }
}

// Ascending fractions, equal ones in the order found, then the right edge (f = 1).
void sort_sub_row_crossings(SubRowCrossings& sr) {
  for (int32_t place = 1; place <= sr.found; ++place) {
    float smallest = 3.0f;
    int32_t best = 0;
    for (int32_t j = 1; j <= sr.found; ++j)
      if (sr.f_found(j) < smallest) smallest = sr.f_found(j), best = j;
    sr.f_sorted(place) = smallest;
    sr.flag_sorted(place) = sr.flag_found(best);
    sr.f_found(best) = 4.0f;
  }
  sr.count = sr.found + 1;
  sr.f_sorted(sr.count) = 1.0f;
  sr.flag_sorted(sr.count) = 0;
}

// Merges crossings within 1.0E-5 of each other: the later of a pair goes. Two coincident
// crossings that are both interval ends with equal non-zero flags mark a vertex at which the
// sub-row only touches the surface (both intervals lie above it, or both below): there the
// earlier one goes too, so that the state is left unchanged. With opposite flags the surface
// passes through the sub-row and the one crossing left toggles the state.
void merge_sub_row_crossings(SubRowCrossings& sr) {
  int32_t i = 2;
  while (i <= sr.count) {
    if (std::fabs(sr.f_sorted(i) - sr.f_sorted(i - 1)) < 1.0E-5f) {
      const int32_t removed_flag = sr.flag_sorted(i);
      sr.remove(i);
      if (removed_flag != 0 && sr.flag_sorted(i - 1) == removed_flag) {
        sr.remove(i - 1);
        continue;  // the next pair is the one that followed the removed pair
      }
    }
    ++i;
  }
}

// Counts the sub-columns of element row m that lie in the flow, toggling the state at every
// entry; an element with at least one sub-point in the flow is marked in the maps.
void fill_sub_row(int32_t k, int32_t r, int32_t c, int32_t m, int32_t state, const SubRowCrossings& sr) {
  Geometry& g = GEOMETRY;
  Cells& cells = CELLS;
  const int32_t epdx = g.ELEMENTS_PER_DIVISION_X, last = 100 * epdx;
  const float f_scale = 99.9f * static_cast<float>(epdx);
  int32_t s = 1;
  for (int32_t p = 1; p <= sr.count; ++p) {
    int32_t e = trunc_i4(f_scale * sr.f_sorted(p) + 1.0f, "sub-column of a crossing");
    if (e > last) e = last;
    if (state == 1) {
      for (int32_t z = s; z <= e; ++z) {
        const int32_t col = (z - 1) / 100 + 1;
        ++g.ELEMENT_FLOW_FRACTION(k, m, col);
        cells.NCFEL(r, c, m, col) = 0;
        cells.NCCFEL(r, c, m, col) = 0;
      }
    }
    s = e + 1;
    state = state == 1 ? 0 : 1;
  }
}

// Elements at the corners and along the sides of the division lose a count where the corners
// lie outside the flow or on a surface, and gain one where they lie in the flow.
void apply_corner_and_side_rule(int32_t k) {
  Geometry& g = GEOMETRY;
  const int32_t ex = g.ELEMENTS_PER_DIVISION_X, ey = g.ELEMENTS_PER_DIVISION_Y;
  // Element (row, column) at corners 1 to 4.
  const int32_t corner_row[4] = {1, ey, ey, 1}, corner_col[4] = {1, 1, ex, ex};
  int32_t code[4];
  for (int i = 0; i < 4; ++i) code[i] = g.LEVC(i + 1, k);
  auto side_add = [&](int side, int32_t delta) {  // side 1 left, 2 top, 3 right, 4 bottom
    if (side == 1 || side == 3) {
      const int32_t col = side == 1 ? 1 : ex;
      for (int32_t row = 1; row <= ey; ++row) g.ELEMENT_FLOW_FRACTION(k, row, col) += delta;
    } else {
      const int32_t row = side == 2 ? ey : 1;
      for (int32_t col = 1; col <= ex; ++col) g.ELEMENT_FLOW_FRACTION(k, row, col) += delta;
    }
  };
  for (int i = 0; i < 4; ++i)
    if (code[i] <= 0) --g.ELEMENT_FLOW_FRACTION(k, corner_row[i], corner_col[i]);
  for (int s = 0; s < 4; ++s)
    if (code[s] <= 0 && code[(s + 1) % 4] <= 0) side_add(s + 1, -1);
  for (int i = 0; i < 4; ++i)
    if (code[i] == 1) ++g.ELEMENT_FLOW_FRACTION(k, corner_row[i], corner_col[i]);
  for (int s = 0; s < 4; ++s)
    if (code[s] == 1 && code[(s + 1) % 4] == 1) side_add(s + 1, 1);
}

// Flow fractions of the elements of cut division (r, c).
void set_cut_division_fractions(int32_t r, int32_t c, SubRowCrossings& sr) {
  const Geometry& g = GEOMETRY;
  const int32_t k = g.DIVISION_STATE(2, r, c), kp = -g.DIVISION_STATE(1, r, c);
  const float x0 = DATA_SET.X_MIN + static_cast<float>(c - 1) * g.DIVISION_WIDTH;
  const float y0 = DATA_SET.Y_MIN + static_cast<float>(r - 1) * g.DIVISION_HEIGHT;
  const double eh = g.ELEMENT_HEIGHT;
  for (int32_t m = 1; m <= g.ELEMENTS_PER_DIVISION_Y; ++m)
    for (int32_t j = 1; j <= 100; ++j) {
      const double h = (m - 1) * eh + (j - 0.5) * 0.01 * eh;
      const int32_t state = left_edge_state(k, h);
      find_sub_row_crossings(kp, y0 + h, x0, sr);
      sort_sub_row_crossings(sr);
      merge_sub_row_crossings(sr);
      fill_sub_row(k, r, c, m, state, sr);
    }
  apply_corner_and_side_rule(k);
}

// The total plane area of the flow, logged in square metres. A negative fraction left by the
// corner rule adds nothing.
void log_total_flow_area() {
  const Geometry& g = GEOMETRY;
  const double division_area = double(g.DIVISION_WIDTH) * g.DIVISION_HEIGHT;
  double area = 0.0;
  for (int32_t c = 1; c <= g.NUM_X_DIVISIONS; ++c)
    for (int32_t r = 1; r <= g.NUM_Y_DIVISIONS; ++r) {
      const int32_t state = g.DIVISION_STATE(1, r, c);
      if (state > 0) {
        area += division_area;
      } else if (state < 0) {
        const int32_t k = g.DIVISION_STATE(2, r, c);
        int64_t sum = 0;
        for (int32_t col = 1; col <= g.ELEMENTS_PER_DIVISION_X; ++col)
          for (int32_t row = 1; row <= g.ELEMENTS_PER_DIVISION_Y; ++row) {
            const int32_t f = g.ELEMENT_FLOW_FRACTION(k, row, col);
            if (f > 0) sum += f;
          }
        area += double(sum) / (double(g.ELEMENTS_PER_DIVISION) * 10000.0) * division_area;
      }
    }
  const double sf = DATA_SET.SCALE_FACTOR;
  diag("TOTAL AREA FROM ELEMENTS", static_cast<float>(area / (sf * sf)));
}

}  // namespace

void set_element_flow_fractions() {
  Geometry& g = GEOMETRY;
  Cells& cells = CELLS;
  CHECK_CLOSE_REQUEST();
  ProgressDialog dialog(kGeometryProgress);
  cells.ADAPTION_COUNT = 0;

  SetupProgress progress = dialog.start_bar(g.NUM_X_DIVISIONS, "Setting the Geometry and Cell Structure");
  CHECK_CLOSE_REQUEST();

  number_cut_divisions_and_fill_isfe();
  diag("SET ELEMENT AREAS");

  const int32_t nxd = g.NUM_X_DIVISIONS, nyd = g.NUM_Y_DIVISIONS;
  const int32_t ex = g.ELEMENTS_PER_DIVISION_X, ey = g.ELEMENTS_PER_DIVISION_Y;
  const char* const kMsg = "PROGRAM COULD NOT ALLOCATE ELEMENTS";
  allocate_or_stop(cells.NCFEL, kMsg, nyd, nxd, ey, ex);
  allocate_or_stop(cells.NCCFEL, kMsg, nyd, nxd, ey, ex);
  allocate_or_stop(g.ELEMENT_FLOW_FRACTION, kMsg, g.NUM_CUT_DIVISIONS, ey, ex);
  SubRowCrossings sr;
  sr.allocate(g.MNSEG + 1);
  cells.NCFEL.fill(-1);
  cells.NCCFEL.fill(-1);

  for (int32_t c = 1; c <= nxd; ++c) {
    progress.advance();
    for (int32_t r = 1; r <= nyd; ++r) {
      const int32_t state = g.DIVISION_STATE(1, r, c);
      if (state > 0) {
        for (int32_t col = 1; col <= ex; ++col)
          for (int32_t row = 1; row <= ey; ++row) cells.NCFEL(r, c, row, col) = cells.NCCFEL(r, c, row, col) = 0;
      } else if (state < 0) {
        set_cut_division_fractions(r, c, sr);
      }
    }
  }
  dialog.unload();
  log_total_flow_area();
}
