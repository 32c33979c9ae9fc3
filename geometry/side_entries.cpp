// Side entry intervals.
//
// Sides are numbered 1 minimum x, 2 maximum x, 3 minimum y, 4 maximum y. Each entry line lies
// GEOM_TOLERANCE inside the rectangle and is walked clockwise about it (side 1 upward, side 4
// toward larger x, side 2 downward, side 3 toward smaller x), so that the flow lies to the right
// of every interval as it does for surfaces. An open surface that begins on a side takes the
// side out of the flow from that point on; one that ends on a side gives it back.
#include "geometry/side_entries.hpp"

#include <cmath>

#include "common/array.hpp"
#include "common/memory.hpp"
#include "common/numeric.hpp"
#include "data/data_set.hpp"
#include "data/surface_data.hpp"
#include "geometry/close_request.hpp"
#include "geometry/geometry.hpp"

namespace {

struct SideWalk {
  float line;   // x of the entry line on sides 1 and 2, y on sides 3 and 4
  float start;  // walk from (y on sides 1 and 2, x on sides 3 and 4)
  float end;    // walk to
  bool upward;  // crossings taken in increasing position
};

SideWalk side_walk(int s) {
  const DataSet& d = DATA_SET;
  const float tol = GEOMETRY.GEOM_TOLERANCE;
  switch (s) {
    case 1:
      return {d.X_MIN + tol, d.Y_MIN, d.Y_MAX, true};
    case 2:
      return {d.X_MAX - tol, d.Y_MAX, d.Y_MIN, false};
    case 3:
      return {d.Y_MIN + tol, d.X_MAX, d.X_MIN, false};
    default:
      return {d.Y_MAX - tol, d.X_MIN, d.X_MAX, true};
  }
}

// Position along side s of a point on it, or false when the point is not on the side.
bool on_side(int s, float x, float y, float& pos) {
  const DataSet& d = DATA_SET;
  const float tol = GEOMETRY.GEOM_TOLERANCE;
  switch (s) {
    case 1:
      pos = y;
      return std::fabs(x - d.X_MIN) < tol;
    case 2:
      pos = y;
      return std::fabs(x - d.X_MAX) < tol;
    case 3:
      pos = x;
      return std::fabs(y - d.Y_MIN) < tol;
    default:
      pos = x;
      return std::fabs(y - d.Y_MAX) < tol;
  }
}

class EntryRows {
 public:
  explicit EntryRows(int32_t room) {
    allocate_or_stop(entrt_, "PROGRAM COULD NOT ALLOCATE ENTRT", 5, room);
    allocate_or_stop(entrt_side_, "PROGRAM COULD NOT ALLOCATE ENTRT", room);
  }

  // The interval from a to b on side s: cut into pieces about three division heights long on
  // the x sides when radially weighted (cut), otherwise one row.
  void make(int s, float a, float b, bool cut) {
    const SideWalk w = side_walk(s);
    if (s <= 2 && cut) {
      const float dh = GEOMETRY.DIVISION_HEIGHT;
      const int32_t m = trunc_i4(std::fabs(b - a) / (3.0f * dh) + 1.0f, "number of side entry pieces");
      const float delta = (b - a) / static_cast<float>(m);
      for (int32_t j = 0; j < m; ++j) {
        const float p = a + static_cast<float>(j) * delta, q = a + static_cast<float>(j + 1) * delta;
        append(s, w.line, p, w.line, q, q * q - p * p);
      }
    } else if (s <= 2) {
      append(s, w.line, a, w.line, b, DATA_SET.FLOW_GEOMETRY == 1 ? b * b - a * a : b - a);
    } else {
      append(s, a, w.line, b, w.line, b - a);
    }
  }

  // ENTR and ENTRY_SIDE_FLAG from the rows collected.
  void copy_out() {
    Geometry& g = GEOMETRY;
    allocate_or_stop(g.ENTR, "PROGRAM COULD NOT ALLOCATE ENTR", 10, g.NUM_SIDE_ENTRIES);
    allocate_or_stop(g.ENTRY_SIDE_FLAG, "PROGRAM COULD NOT ALLOCATE ENTR", g.NUM_SIDE_ENTRIES);
    CHECK_CLOSE_REQUEST();
    for (int32_t k = 1; k <= g.NUM_SIDE_ENTRIES; ++k) {
      for (int e = 1; e <= 5; ++e) g.ENTR(e, k) = entrt_(e, k);
      g.ENTRY_SIDE_FLAG(k) = entrt_side_(k);
    }
  }

 private:
  void append(int s, float x1, float y1, float x2, float y2, float extent) {
    Geometry& g = GEOMETRY;
    const int32_t k = ++g.NUM_SIDE_ENTRIES;
    if (k > entrt_side_.upper()) {  // the room is a proven bound; growing keeps it safe anyway
      reallocate_or_stop(entrt_, "PROGRAM COULD NOT ALLOCATE ENTRT", 5, 2 * k);
      reallocate_or_stop(entrt_side_, "PROGRAM COULD NOT ALLOCATE ENTRT", 2 * k);
    }
    entrt_(1, k) = x1;
    entrt_(2, k) = y1;
    entrt_(3, k) = x2;
    entrt_(4, k) = y2;
    entrt_(5, k) = extent;
    entrt_side_(k) = s;
  }

  Array2<float> entrt_;
  Array1<int32_t> entrt_side_;
};

}  // namespace

void set_side_entry_intervals(const std::array<int32_t, 4>& side_in_flow) {
  Geometry& g = GEOMETRY;
  const DataSet& d = DATA_SET;
  const SurfaceData& sd = SURFACE_DATA;
  const int32_t nsurf = sd.NUM_SURFACES;
  g.NUM_SIDE_ENTRIES = 0;
  EntryRows rows(2 * nsurf + 4 + (d.RADIAL_WEIGHTING == 1 ? g.NUM_Y_DIVISIONS : 0));

  // Positions of the open surfaces' ends on the side: kind 0 a surface begins there, 1 it ends
  // there, -1 used by the walk.
  Array1<float> crossing_pos;
  Array1<int32_t> crossing_kind;
  allocate_or_stop(crossing_pos, "PROGRAM COULD NOT ALLOCATE ENTRT", 2 * nsurf);
  allocate_or_stop(crossing_kind, "PROGRAM COULD NOT ALLOCATE ENTRT", 2 * nsurf);

  // The minimum-x side's code decides the cutting of both x sides.
  const bool cut = d.RADIAL_WEIGHTING != 0 && d.SIDE_CODE(1) != 6;

  for (int s = 1; s <= 4; ++s) {
    const int32_t code = d.SIDE_CODE(s);
    if (code == 3 || (s <= 2 && code == 6)) {
      int32_t count = 0;
      for (int32_t n = 1; n <= nsurf; ++n) {
        if (sd.SURFACE_INFO(2, n) != 0) continue;
        const int32_t np = sd.SURFACE_POINT_COUNT(n);
        float pos;
        if (on_side(s, sd.XSI(1, n), sd.YSI(1, n), pos)) crossing_pos(++count) = pos, crossing_kind(count) = 0;
        if (on_side(s, sd.XSI(np, n), sd.YSI(np, n), pos)) crossing_pos(++count) = pos, crossing_kind(count) = 1;
      }
      const SideWalk w = side_walk(s);
      if (count == 0) {
        if (side_in_flow[s - 1] == 1) {
          if (s <= 2 && cut)
            rows.make(s, d.Y_MIN, d.Y_MAX, cut);
          else
            rows.make(s, w.start, w.end, cut);
        }
      } else {
        float c = w.start;
        for (int32_t left = count; left > 0; --left) {
          // The first crossing not yet used in walk order; of equal positions the one listed first.
          int32_t next = 0;
          for (int32_t j = 1; j <= count; ++j) {
            if (crossing_kind(j) < 0) continue;
            if (next == 0 || (w.upward ? crossing_pos(j) < crossing_pos(next) : crossing_pos(j) > crossing_pos(next)))
              next = j;
          }
          const float p = crossing_pos(next);
          if (crossing_kind(next) == 0) rows.make(s, c, p, cut);
          c = p;
          if (crossing_kind(next) == 1 && left == 1) rows.make(s, p, w.end, cut);
          crossing_kind(next) = -1;
        }
      }
    }
    if (s <= 3) CHECK_CLOSE_REQUEST();
  }
  rows.copy_out();
}
