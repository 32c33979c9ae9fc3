// Boundary points: the outline of the flow region as closed loops.
//
// Loop 1 walks the flow rectangle clockwise (x to the right, y upward) through the grid corners
// that lie in the flow, with every open surface spliced in where it begins; each closed surface
// is a loop of its own. Walk sides: 1 the minimum-x side (upward), 2 the maximum-y side (toward
// larger x), 3 the maximum-x side (downward), 4 the minimum-y side (toward smaller x), 0 a
// point on no side.
#include "geometry/boundary_points.hpp"

#include <cmath>
#include <cstdint>

#include "common/memory.hpp"
#include "common/text_file.hpp"
#include "data/data_set.hpp"
#include "data/surface_data.hpp"
#include "geometry/geometry.hpp"

namespace {

struct Outline {
  Array2<float> pts;     // PBPT
  Array1<int32_t> side;  // walk side of each point
  int32_t n = 0;

  void append(float x, float y, int32_t s) {
    ++n;
    pts(1, n) = x, pts(2, n) = y, side(n) = s;
  }
};

// Walk side of a point: at a corner of the rectangle the higher walk side wins.
int32_t walk_side(float x, float y) {
  const DataSet& d = DATA_SET;
  const float tol = GEOMETRY.GEOM_TOLERANCE;
  if (std::fabs(y - d.Y_MIN) < tol) return 4;
  if (std::fabs(x - d.X_MAX) < tol) return 3;
  if (std::fabs(y - d.Y_MAX) < tol) return 2;
  if (std::fabs(x - d.X_MIN) < tol) return 1;
  return 0;
}

// The grid corner (corner 1 to 4 of division (r, c)) lies in the flow.
bool corner_in_flow(int32_t r, int32_t c, int corner) {
  const Geometry& g = GEOMETRY;
  const int32_t state = g.DIVISION_STATE(1, r, c);
  if (state > 0) return true;
  return state < 0 && g.LEVC(corner, g.DIVISION_STATE(2, r, c)) == 1;
}

void walk_rectangle(Outline& o) {
  const Geometry& g = GEOMETRY;
  const DataSet& d = DATA_SET;
  const int32_t nxd = g.NUM_X_DIVISIONS, nyd = g.NUM_Y_DIVISIONS;
  const float dw = g.DIVISION_WIDTH, dh = g.DIVISION_HEIGHT;
  auto visit = [&](float x, float y, int32_t r, int32_t c, int corner, int32_t s) {
    if (corner_in_flow(r, c, corner)) o.append(x, y, s);
  };
  for (int32_t i = 1; i <= nyd + 1; ++i)
    visit(d.X_MIN, d.Y_MIN + static_cast<float>(i - 1) * dh, i <= nyd ? i : nyd, 1, i <= nyd ? 1 : 2, 1);
  for (int32_t i = 1; i <= nxd - 1; ++i) visit(d.X_MIN + static_cast<float>(i) * dw, d.Y_MAX, nyd, i, 3, 2);
  for (int32_t i = 1; i <= nyd + 1; ++i)
    visit(d.X_MAX, d.Y_MAX - static_cast<float>(i - 1) * dh, i <= nyd ? nyd - i + 1 : 1, nxd, i <= nyd ? 3 : 4, 3);
  for (int32_t i = 1; i <= nxd; ++i)
    visit(d.X_MAX - static_cast<float>(i) * dw, d.Y_MIN, 1, i < nxd ? nxd - i : 1, i < nxd ? 4 : 1, 4);
}

// Inserts the points of open surface s at the place where the walk reaches its first point.
void splice_open_surface(Outline& o, int32_t s) {
  const Geometry& g = GEOMETRY;
  const float tol = g.GEOM_TOLERANCE;
  const int32_t first = SURFACE_DATA.SURFACE_INFO(1, s) + 1, np = SURFACE_DATA.SURFACE_POINT_COUNT(s);
  const float x = g.POINT_X(first), y = g.POINT_Y(first);
  const int32_t c = walk_side(x, y);
  int32_t at = o.n + 1;
  for (int32_t j = 1; j <= o.n; ++j) {
    const int32_t sj = o.side(j);
    const float xj = o.pts(1, j), yj = o.pts(2, j);
    const bool beyond =
        (c == 1 && yj > y + tol) || (c == 2 && xj > x + tol) || (c == 3 && yj < y - tol) || (c == 4 && xj < x - tol);
    if (sj > c || (sj == c && beyond)) {
      at = j;
      break;
    }
  }
  for (int32_t j = o.n; j >= at; --j) {  // make room for the surface's points
    o.pts(1, j + np) = o.pts(1, j), o.pts(2, j + np) = o.pts(2, j);
    o.side(j + np) = o.side(j);
  }
  for (int32_t i = 0; i < np; ++i) {
    const float px = g.POINT_X(first + i), py = g.POINT_Y(first + i);
    o.pts(1, at + i) = px, o.pts(2, at + i) = py;
    o.side(at + i) = walk_side(px, py);
  }
  o.n += np;
}

// Drops every point within 10 TOL of the point kept before it.
void remove_near_duplicates(Outline& o) {
  const float limit = 10.0f * GEOMETRY.GEOM_TOLERANCE;
  int32_t kept = o.n > 0 ? 1 : 0;
  for (int32_t i = 2; i <= o.n; ++i) {
    const float dx = o.pts(1, i) - o.pts(1, kept), dy = o.pts(2, i) - o.pts(2, kept);
    if (std::sqrt(dx * dx + dy * dy) < limit) continue;
    ++kept;
    o.pts(1, kept) = o.pts(1, i), o.pts(2, kept) = o.pts(2, i);
  }
  o.n = kept;
}

}  // namespace

void SET_BOUNDARY_POINTS() {
  Geometry& g = GEOMETRY;
  const SurfaceData& sd = SURFACE_DATA;
  const int32_t nsurf = sd.NUM_SURFACES;
  int32_t closed = 0, all_points = 0;
  for (int32_t s = 1; s <= nsurf; ++s) {
    if (sd.SURFACE_INFO(2, s) == 1) ++closed;
    all_points += sd.SURFACE_POINT_COUNT(s);
  }
  g.NUM_BOUNDARY_POINTS = 0;
  g.NUM_BOUNDARY_LOOPS = 1 + closed;
  const int32_t capacity = 2 * (g.NUM_X_DIVISIONS + g.NUM_Y_DIVISIONS) + 5 + all_points;
  const char* const kMsg = "PROGRAM COULD NOT ALLOCATE TEMPORARY BOUNDARY POINTS";
  allocate_or_stop(g.BOUNDARY_LOOPS, kMsg, 2, g.NUM_BOUNDARY_LOOPS);
  Outline o;
  allocate_or_stop(o.pts, kMsg, 2, capacity);
  allocate_or_stop(o.side, kMsg, capacity);
  g.NUM_BOUNDARY_LOOPS = 1;

  walk_rectangle(o);
  for (int32_t s = 1; s <= nsurf; ++s)
    if (sd.SURFACE_INFO(2, s) == 0) splice_open_surface(o, s);
  remove_near_duplicates(o);
  g.BOUNDARY_LOOPS(1, 1) = o.n;
  g.BOUNDARY_LOOPS(2, 1) = 0;
  for (int32_t s = 1; s <= nsurf; ++s) {
    if (sd.SURFACE_INFO(2, s) != 1) continue;
    const int32_t loop = ++g.NUM_BOUNDARY_LOOPS, np = sd.SURFACE_POINT_COUNT(s);
    const int32_t first = sd.SURFACE_INFO(1, s) + 1;
    g.BOUNDARY_LOOPS(1, loop) = np;
    g.BOUNDARY_LOOPS(2, loop) = o.n;
    for (int32_t i = 0; i < np; ++i) o.append(g.POINT_X(first + i), g.POINT_Y(first + i), 0);
  }
  g.NUM_BOUNDARY_POINTS = o.n;

  allocate_or_stop(g.BOUNDARY_POINTS, "PROGRAM COULD NOT ALLOCATE BOUNDARY POINTS", 2, g.NUM_BOUNDARY_POINTS);
  const float sf = DATA_SET.SCALE_FACTOR;
  TextFile bound;
  bound.open_or_stop("BOUND.TXT");
  bound.line("BOUNDARY POINTS");
  for (int32_t i = 1; i <= g.NUM_BOUNDARY_POINTS; ++i) {
    g.BOUNDARY_POINTS(1, i) = o.pts(1, i);
    g.BOUNDARY_POINTS(2, i) = o.pts(2, i);
    bound.line("POINT", i, " X,Y", o.pts(1, i) / sf, o.pts(2, i) / sf);
  }
  bound.close_or_stop();
}
