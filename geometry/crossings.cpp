// Crossing points and corner codes of the cut divisions.
//
// The perimeter of division (r, c), x0..x1 by y0..y1, is walked clockwise from corner 1:
// side 1 up x = x0 from corner 1 (x0, y0) to corner 2 (x0, y1), side 2 along y = y1 to corner 3
// (x1, y1), side 3 down x = x1 to corner 4 (x1, y0), side 4 back along y = y0. The key of a
// point on the perimeter is its distance from corner 1 along this walk. The points where the
// line intervals of the division cross the perimeter, in key order, say which stretches of the
// perimeter lie on the flow side (A x + B y + C > 0) of the surfaces, and so which corners lie
// in the flow: corner codes 1 in the flow, -1 outside, 0 on a surface, -10 not determined.
// Keys, offsets and tolerances are 4-byte reals.
#include <cmath>
#include <utility>

#include "common/diag_log.hpp"
#include "common/memory.hpp"
#include "common/stop.hpp"
#include "common/text_file.hpp"
#include "core/run_state.hpp"
#include "data/data_set.hpp"
#include "geometry/close_request.hpp"
#include "geometry/division_stages.hpp"
#include "geometry/geometry.hpp"
#include "geometry/geometry_notices.hpp"

namespace {

// The perimeter of one cut division.
struct Perimeter {
  int32_t r, c, k;
  float x0, x1, y0, y1, dw, dh;
};

Perimeter perimeter_of(int32_t r, int32_t c) {
  const Geometry& g = GEOMETRY;
  Perimeter p;
  p.r = r, p.c = c, p.k = g.DIVISION_STATE(2, r, c);
  p.dw = g.DIVISION_WIDTH, p.dh = g.DIVISION_HEIGHT;
  p.x0 = DATA_SET.X_MIN + static_cast<float>(c - 1) * p.dw;
  p.x1 = p.x0 + p.dw;
  p.y0 = DATA_SET.Y_MIN + static_cast<float>(r - 1) * p.dh;
  p.y1 = p.y0 + p.dh;
  return p;
}

// Raw crossing points in the order found, before the corner shift and the sort.
struct RawCrossings {
  Array2<float> key;     // (4 MNSEG, NUM_CUT_DIVISIONS)
  Array3<int32_t> list;  // (5, 4 MNSEG, NUM_CUT_DIVISIONS)
};

void write_point(TextFile& f, float key, int32_t l, int32_t dir, int32_t side) {
  f.line(key / DATA_SET.SCALE_FACTOR, l, dir, side);
}

// The crossing points of cut division p in the raw lists, with the corner codes of the corners
// that a surface passes within TOL of.
void collect_crossings(const Perimeter& p, RawCrossings& raw) {
  Geometry& g = GEOMETRY;
  const float tol = g.GEOM_TOLERANCE;
  const int32_t k = p.k;
  int32_t& n = g.CROSSING_COUNT(k);
  n = 0;
  for (int32_t s = 1; s <= 4; ++s) {
    for (int32_t slot = 1; slot <= g.MNSEG; ++slot) {
      const int32_t l = g.IASS(slot, p.r, p.c);
      if (l < 1) continue;
      const int32_t i1 = g.LINE_INT(1, l), i2 = g.LINE_INT(2, l);
      const float X1 = g.POINT_X(i1), Y1 = g.POINT_Y(i1), X2 = g.POINT_X(i2), Y2 = g.POINT_Y(i2);
      const float a = g.LINE_REAL(1, l), b = g.LINE_REAL(2, l), c = g.LINE_REAL(3, l);
      const float ex = X2 - X1, ey = Y2 - Y1;
      const float e = tol / std::sqrt(ex * ex + ey * ey);

      // Where the interval's line meets the line of side s.
      float x, y;
      bool on_side;
      if (s == 1 || s == 3) {
        if (!(std::fabs(b) > 1.0E-10f)) continue;
        x = s == 1 ? p.x0 : p.x1;
        y = -(a * x + c) / b;
        on_side = p.y0 - tol < y && y < p.y1 + tol;
      } else {
        if (!(std::fabs(a) > 1.0E-10f)) continue;
        y = s == 2 ? p.y1 : p.y0;
        x = -(b * y + c) / a;
        on_side = p.x0 - tol < x && x < p.x1 + tol;
      }
      const float t = g.LINE_INT(3, l) == 1 ? (x - X1) / (X2 - X1) : (y - Y1) / (Y2 - Y1);
      if (!(on_side && -e < t && t < 1.0f + e)) continue;

      ++n;
      float key, xr, yr;  // key, and the side's reference point a tenth of a side before its start
      switch (s) {
        case 1:
          key = y - p.y0, xr = p.x0, yr = p.y0 - p.dh / 10.0f;
          break;
        case 2:
          key = p.dh + (x - p.x0), xr = p.x0 - p.dw / 10.0f, yr = p.y1;
          break;
        case 3:
          key = p.dh + p.dw + (p.y1 - y), xr = p.x1, yr = p.y1 + p.dh / 10.0f;
          break;
        default:
          key = 2.0f * p.dh + p.dw + (p.x1 - x), xr = p.x1 + p.dw / 10.0f, yr = p.y0;
          break;
      }
      raw.key(n, k) = key;
      raw.list(1, n, k) = l;
      // +1 when the walk passes here from the side A x + B y + C < 0 to the flow side.
      raw.list(2, n, k) = a * xr + b * yr + c < 0.0f ? 1 : -1;
      raw.list(3, n, k) = s;
      int32_t far_end = 0;
      if (t < 2.0f * e) far_end = i2;
      if (t > 1.0f - 2.0f * e) far_end = i1;
      raw.list(4, n, k) = far_end;
      // Corner flag: -1 at the corner where the side begins, +1 where it ends; the corner's code
      // becomes 0. Tested in this order, the later standing when both hold.
      int32_t flag = 0;
      switch (s) {
        case 1:
          if (y < p.y0 + tol) flag = -1, g.LEVC(1, k) = 0;
          if (y > p.y1 - tol) flag = 1, g.LEVC(2, k) = 0;
          break;
        case 2:
          if (x < p.x0 + tol) flag = -1, g.LEVC(2, k) = 0;
          if (x > p.x1 - tol) flag = 1, g.LEVC(3, k) = 0;
          break;
        case 3:
          if (y < p.y0 + tol) flag = 1, g.LEVC(4, k) = 0;
          if (y > p.y1 - tol) flag = -1, g.LEVC(3, k) = 0;
          break;
        default:
          if (x < p.x0 + tol) flag = 1, g.LEVC(1, k) = 0;
          if (x > p.x1 - tol) flag = -1, g.LEVC(4, k) = 0;
          break;
      }
      raw.list(5, n, k) = flag;
    }
  }
}

// A division crossed only once, not at an interval end lying at a corner, cannot be told apart
// into flow and body: the set-up ends with the notice of dialog 196 (the console program only
// writes the warning).
void check_single_crossing(const Perimeter& p, const RawCrossings& raw) {
  const Geometry& g = GEOMETRY;
  if (g.CROSSING_COUNT(p.k) != 1) return;
  if (raw.list(4, 1, p.k) != 0 && raw.list(5, 1, p.k) != 0) return;
  const float sf = DATA_SET.SCALE_FACTOR;
  const StopMessage message;
  diag("WARNING- SINGLE INTERACTION WITH DIVISION", p.r, p.c);
  diag("X1,Y1,X2,Y2", p.x0 / sf, p.y0 / sf, p.x1 / sf, p.y1 / sf);
  // The console program warns and goes on.
  if (RUN_STATE.console_program()) return;
  single_crossing_notice();
  stop_program(StopKind::error, "single crossing of a division");
}

// Points found at a corner move 3 TOL away from it along the perimeter, so that the corner lies
// between the two points found there: +1 (end of its side) back, -1 (start of its side) on.
void shift_corner_points(const Perimeter& p, RawCrossings& raw) {
  const Geometry& g = GEOMETRY;
  const int32_t n = g.CROSSING_COUNT(p.k);
  if (n <= 1) return;
  const float shift = 3.0f * g.GEOM_TOLERANCE;
  for (int32_t i = 1; i <= n; ++i) {
    if (raw.list(5, i, p.k) == 1) raw.key(i, p.k) -= shift;
    if (raw.list(5, i, p.k) == -1) raw.key(i, p.k) += shift;
  }
}

// Copies the raw points into CROSSING_KEY and CROSSING_LIST in ascending key order; equal keys
// keep the order found.
void sort_crossings(const Perimeter& p, RawCrossings& raw) {
  Geometry& g = GEOMETRY;
  const int32_t k = p.k, n = g.CROSSING_COUNT(k);
  const float bound = 3.0f * (p.dh + p.dw), taken = 4.0f * (p.dh + p.dw);
  for (int32_t place = 1; place <= n; ++place) {
    float smallest = bound;
    int32_t best = 0;
    for (int32_t j = 1; j <= n; ++j)
      if (raw.key(j, k) < smallest) smallest = raw.key(j, k), best = j;
    if (best == 0) break;  // keys never reach the bound: the perimeter is 2 (DH + DW) long
    g.CROSSING_KEY(place, k) = smallest;
    for (int e = 1; e <= 5; ++e) g.CROSSING_LIST(e, place, k) = raw.list(e, best, k);
    raw.key(best, k) = taken;
  }
}

void write_current_list(TextFile& dint, const char* heading, int32_t k) {
  const Geometry& g = GEOMETRY;
  dint.line(heading, g.CROSSING_COUNT(k), " POINTS");
  for (int32_t i = 1; i <= g.CROSSING_COUNT(k); ++i)
    write_point(dint, g.CROSSING_KEY(i, k), g.CROSSING_LIST(1, i, k), g.CROSSING_LIST(2, i, k),
                g.CROSSING_LIST(3, i, k));
}

// Where two intervals meet on a side of the division both give a crossing point: one of the two
// goes when the surface passes through the side there; when it only touches the side and turns
// back both stay, ordered along the side by their far ends.
void reduce_coincident_points(const Perimeter& p, TextFile& dint) {
  Geometry& g = GEOMETRY;
  const int32_t k = p.k;
  const float near = 3.0f * g.GEOM_TOLERANCE;
  for (int32_t i = 1; i < g.CROSSING_COUNT(k); ++i) {
    const int32_t s = g.CROSSING_LIST(3, i, k);
    if (std::fabs(g.CROSSING_KEY(i, k) - g.CROSSING_KEY(i + 1, k)) < near && s == g.CROSSING_LIST(3, i + 1, k)) {
      const int32_t pi = g.CROSSING_LIST(4, i, k), pj = g.CROSSING_LIST(4, i + 1, k);
      if (pi == 0 || pj == 0) {
        if (s == 1)
          dint.line(p.r, p.c, "has coincident points not at segment junction");
        else
          dint.line("Coincident points not at segment junction");
      } else {
        // Offsets of the far ends from the side's line, and their positions along the side.
        float oi, oj;
        bool swap;
        const float xi = g.POINT_X(pi), yi = g.POINT_Y(pi), xj = g.POINT_X(pj), yj = g.POINT_Y(pj);
        switch (s) {
          case 1:
            oi = p.x0 - xi, oj = p.x0 - xj, swap = yj < yi;
            break;
          case 2:
            oi = p.y1 - yi, oj = p.y1 - yj, swap = xj < xi;
            break;
          case 3:
            oi = p.x1 - xi, oj = p.x1 - xj, swap = yj > yi;
            break;
          default:
            oi = p.y0 - yi, oj = p.y0 - yj, swap = xj > xi;
            break;
        }
        if ((oi < 0.0f && oj > 0.0f) || (oi > 0.0f && oj < 0.0f))
          CROSSING_REMOVE(i + 1, k);
        else if (swap)
          CROSSING_SWAP(i, i + 1, k);
      }
    }
    write_current_list(dint, "AFTER REDUCTION", k);
  }
}

// Codes of the corners that no surface passes through: the state of the perimeter just before
// the next crossing point along the walk, or just after the last one.
void set_corner_codes(const Perimeter& p) {
  Geometry& g = GEOMETRY;
  const int32_t k = p.k;
  // A division without any crossing point (an interval end near its side marked it, or a
  // closed surface lies wholly inside it) reads its list as one zero entry.
  const int32_t n = g.CROSSING_COUNT(k) > 0 ? g.CROSSING_COUNT(k) : 1;
  if (g.CROSSING_COUNT(k) == 0) diag("WARNING- NO CROSSING POINTS IN CUT DIVISION", p.r, p.c);
  if (g.LEVC(1, k) != 0) g.LEVC(1, k) = -g.CROSSING_LIST(2, 1, k);
  const float corner_key[3] = {p.dh, p.dh + p.dw, 2.0f * p.dh + p.dw};
  for (int corner = 2; corner <= 4; ++corner) {
    if (g.LEVC(corner, k) == 0) continue;
    const float ck = corner_key[corner - 2];
    int32_t i = 1;
    while (i < n && g.CROSSING_KEY(i, k) < ck) ++i;
    const float key = g.CROSSING_KEY(i, k);
    if (key < ck)
      g.LEVC(corner, k) = g.CROSSING_LIST(2, i, k);
    else if (key > ck)
      g.LEVC(corner, k) = -g.CROSSING_LIST(2, i, k);
  }
}

}  // namespace

void CROSSING_REMOVE(int32_t n, int32_t l) {
  Geometry& g = GEOMETRY;
  const int32_t count = g.CROSSING_COUNT(l);
  for (int32_t i = n; i < count; ++i) {
    g.CROSSING_KEY(i, l) = g.CROSSING_KEY(i + 1, l);
    for (int e = 1; e <= 5; ++e) g.CROSSING_LIST(e, i, l) = g.CROSSING_LIST(e, i + 1, l);
  }
  g.CROSSING_COUNT(l) = count - 1;
}

void CROSSING_SWAP(int32_t i, int32_t j, int32_t l) {
  Geometry& g = GEOMETRY;
  std::swap(g.CROSSING_KEY(i, l), g.CROSSING_KEY(j, l));
  for (int e = 1; e <= 5; ++e) std::swap(g.CROSSING_LIST(e, i, l), g.CROSSING_LIST(e, j, l));
}

void set_division_crossings_and_levels() {
  Geometry& g = GEOMETRY;
  const int32_t ncut = g.NUM_CUT_DIVISIONS, room = 4 * g.MNSEG;
  const char* const kLists = "PROGRAM COULD NOT ALLOCATE ICHECK";
  allocate_or_stop(g.ICHECK, kLists, room);
  allocate_or_stop(g.CROSSING_KEY, kLists, room, ncut);
  allocate_or_stop(g.CROSSING_LIST, kLists, 5, room, ncut);
  RawCrossings raw;
  allocate_or_stop(raw.key, kLists, room, ncut);
  allocate_or_stop(raw.list, kLists, 5, room, ncut);
  allocate_or_stop(g.CROSSING_COUNT, kLists, ncut);
  CHECK_CLOSE_REQUEST();
  CHECK_CLOSE_REQUEST();
  allocate_or_stop(g.LEVC, "PROGRAM COULD NOT ALLOCATE LEVC", 4, ncut);
  allocate_or_stop(g.CUT_DIVISION, "PROGRAM COULD NOT ALLOCATE LEVC", 2, ncut);
  g.LEVC.fill(-10);

  TextFile dint;
  dint.open_or_stop("DINT.TXT");
  for (int32_t r = 1; r <= g.NUM_Y_DIVISIONS; ++r) {
    for (int32_t c = 1; c <= g.NUM_X_DIVISIONS; ++c) {
      if (g.DIVISION_STATE(1, r, c) != 0) continue;
      const Perimeter p = perimeter_of(r, c);
      const int32_t k = p.k;
      collect_crossings(p, raw);
      dint.line("ROW", r, " COLUMN", c);
      dint.line("INITIAL LEV0");
      dint.line(g.LEVC(1, k), g.LEVC(2, k), g.LEVC(3, k), g.LEVC(4, k));
      dint.line("BEFORE SORTING", g.CROSSING_COUNT(k), " POINTS");
      for (int32_t i = 1; i <= g.CROSSING_COUNT(k); ++i)
        write_point(dint, raw.key(i, k), raw.list(1, i, k), raw.list(2, i, k), raw.list(3, i, k));
      check_single_crossing(p, raw);
      shift_corner_points(p, raw);
      sort_crossings(p, raw);
      dint.line("ROW", r, " COLUMN", c);
      write_current_list(dint, "BEFORE REDUCTION", k);
      reduce_coincident_points(p, dint);
      set_corner_codes(p);
    }
  }
  dint.close_or_stop();
  CHECK_CLOSE_REQUEST();
  set_division_levels();
}
