// Surface set-up of a new run.
//
// The surfaces come from the reader as chains of points (arcs already cut into chords) in XSI
// and YSI. Here they become one flat point list and the straight line intervals between
// consecutive points, with their line equations, normals, areas and distances along the
// surface. The flow lies to the right of each surface walked from its first point to its last:
// for an interval from (x1, y1) to (x2, y2) the vector (y2 - y1, x1 - x2) points into the flow.
#include "geometry/surfaces.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <new>
#include <string>

#include "common/diag_log.hpp"
#include "common/edit_format.hpp"
#include "common/memory.hpp"
#include "common/stop.hpp"
#include "core/run_state.hpp"
#include "core/samples.hpp"
#include "data/data_set.hpp"
#include "data/gas_species.hpp"
#include "data/surface_data.hpp"
#include "geometry/close_request.hpp"
#include "geometry/geometry.hpp"
#include "geometry/geometry_notices.hpp"
#include "geometry/side_entries.hpp"

namespace {

constexpr float kPi = 3.1415927f;

// The point and interval arrays: a failed allocation reports the message with the status code,
// then the status code alone, and the run ends (nothing that follows can work without them).
template <typename T, int N, typename... D>
void allocate_points(Array<T, N>& a, D... dims) {
  try {
    a.allocate(dims...);
  } catch (const std::bad_alloc&) {
    const StopMessage message;
    diag("PROGRAM COULD NOT ALLOCATE POINTS AND LINE intervalS", int32_t{kAllocationFailureStatus});
    diag(int32_t{kAllocationFailureStatus});
    stop_program(StopKind::error, "surface arrays not allocated");
  }
}

// Grid and element sizes from the counts the reader set, in this order.
void set_grid_sizes() {
  Geometry& g = GEOMETRY;
  const DataSet& d = DATA_SET;
  g.DOMAIN_WIDTH = d.X_MAX - d.X_MIN;
  g.DOMAIN_HEIGHT = d.Y_MAX - d.Y_MIN;
  g.DIVISION_WIDTH = g.DOMAIN_WIDTH / static_cast<float>(g.NUM_X_DIVISIONS);
  g.DIVISION_HEIGHT = g.DOMAIN_HEIGHT / static_cast<float>(g.NUM_Y_DIVISIONS);
  g.NUM_DIVISIONS = g.NUM_X_DIVISIONS * g.NUM_Y_DIVISIONS;
  g.MIN_DIVISION_SIZE = g.DIVISION_HEIGHT < g.DIVISION_WIDTH ? g.DIVISION_HEIGHT : g.DIVISION_WIDTH;
  g.ELEMENT_WIDTH = g.DIVISION_WIDTH / static_cast<float>(g.ELEMENTS_PER_DIVISION_X);
  g.ELEMENT_HEIGHT = g.DIVISION_HEIGHT / static_cast<float>(g.ELEMENTS_PER_DIVISION_Y);
  g.ELEMENTS_PER_DIVISION = g.ELEMENTS_PER_DIVISION_X * g.ELEMENTS_PER_DIVISION_Y;
  g.NUM_ELEMENTS = g.ELEMENTS_PER_DIVISION * g.NUM_DIVISIONS;
  g.ELEMENT_DIAGONAL = std::sqrt(g.ELEMENT_HEIGHT * g.ELEMENT_HEIGHT + g.ELEMENT_WIDTH * g.ELEMENT_WIDTH);
  g.NUM_ELEMENT_COLUMNS = g.NUM_X_DIVISIONS * g.ELEMENTS_PER_DIVISION_X;
  g.NUM_ELEMENT_ROWS = g.NUM_Y_DIVISIONS * g.ELEMENTS_PER_DIVISION_Y;
  g.ELEMENT_AREA = g.ELEMENT_WIDTH * g.ELEMENT_HEIGHT;
}

// Which sides of the flow rectangle a point lies on: only the coordinate across a side is
// looked at, so a point beyond the end of a side still counts.
struct OnSides {
  bool min_x, max_x, min_y, max_y;
  bool any() const { return min_x || max_x || min_y || max_y; }
};

OnSides on_sides(float x, float y) {
  const DataSet& d = DATA_SET;
  const float tol = GEOMETRY.GEOM_TOLERANCE;
  return {std::fabs(x - d.X_MIN) < tol, std::fabs(x - d.X_MAX) < tol, std::fabs(y - d.Y_MIN) < tol,
          std::fabs(y - d.Y_MAX) < tol};
}

[[noreturn]] void neither_open_nor_closed(int32_t n) {
  StopMessage message;
  if (RUN_STATE.console_program()) {
    diag("Surface", n, " is neither open or closed");
    diag("A closed surface requires coincident endpoints");
    diag("Open surface must begin and end on a boundary");
  } else {
    // The box is the whole message: the log holds none of it.
    neither_open_nor_closed_box(n);
    message.note(" " + open_or_closed_error_text(n));
  }
  stop_program(StopKind::error, "surface neither open nor closed");
}

[[noreturn]] void interval_on_side(int32_t n, float x1, float y1, float x2, float y2) {
  const float sf = DATA_SET.SCALE_FACTOR;
  const StopMessage message;
  diag("Surface segments must not lie on a flow boundary.");
  diag("Offending segment from", x1 / sf, y1 / sf, " to", x2 / sf, y2 / sf, " on line", n);
  stop_program(StopKind::error, "surface interval on a flow boundary");
}

// Classifies surface n from its first point F and last point E: open when both lie on sides
// (clearing the flags of the sides it leaves wholly behind it), closed when they coincide within
// 2 x GEOM_TOLERANCE, otherwise a geometry error.
void classify_surface(int32_t n, std::array<int32_t, 4>& side_in_flow) {
  const SurfaceData& s = SURFACE_DATA;
  const int32_t np = s.SURFACE_POINT_COUNT(n);
  const float fx = s.XSI(1, n), fy = s.YSI(1, n);
  const float ex = s.XSI(np, n), ey = s.YSI(np, n);
  const OnSides f = on_sides(fx, fy), e = on_sides(ex, ey);
  if (f.any() && e.any()) {
    SURFACE_DATA.SURFACE_INFO(2, n) = 0;
    if (f.min_y && e.max_y) side_in_flow[0] = 0;
    if (f.max_y && e.min_y) side_in_flow[1] = 0;
    if (f.max_x && e.min_x) side_in_flow[2] = 0;
    if (f.min_x && e.max_x) side_in_flow[3] = 0;
    return;
  }
  const float dx = ex - fx, dy = ey - fy;
  if (std::sqrt(dx * dx + dy * dy) < 2.0f * GEOMETRY.GEOM_TOLERANCE) {
    SURFACE_DATA.SURFACE_INFO(2, n) = 1;
    return;
  }
  neither_open_nor_closed(n);
}

// An interval must not lie along a side of the flow rectangle. The test uses the absolute
// tolerance 1.0E-7 on the line's offset; that offset is computed in 8-byte arithmetic from the
// 4-byte end points, since in 4-byte arithmetic -C/B of a horizontal interval at y = 1.5 can
// miss its own y by more than 1.0E-7 and the interval would pass unnoticed.
bool lies_on_side(float x1, float y1, float x2, float y2) {
  const DataSet& d = DATA_SET;
  const double a = double(y2) - double(y1), b = double(x1) - double(x2);
  const double c = double(x2) * double(y1) - double(x1) * double(y2);
  if (std::fabs(a) < 1.0E-7) {
    const double y0 = -c / b;
    if (std::fabs(y0 - d.Y_MIN) < 1.0E-7 || std::fabs(y0 - d.Y_MAX) < 1.0E-7) return true;
  }
  if (std::fabs(b) < 1.0E-7) {
    const double x0 = -c / a;
    if (std::fabs(x0 - d.X_MIN) < 1.0E-7 || std::fabs(x0 - d.X_MAX) < 1.0E-7) return true;
  }
  return false;
}

// The point list and the line intervals, surface by surface.
void build_points_and_intervals(std::array<int32_t, 4>& side_in_flow, Array1<float>& surface_length) {
  Geometry& g = GEOMETRY;
  SurfaceData& s = SURFACE_DATA;
  const bool axially_symmetric = DATA_SET.FLOW_GEOMETRY == 1;
  int32_t line = 0, off = 0;
  for (int32_t n = 1; n <= s.NUM_SURFACES; ++n) {
    const int32_t np = s.SURFACE_POINT_COUNT(n);
    s.SURFACE_INFO(1, n) = off;
    for (int32_t i = 1; i <= np; ++i) {
      if (i == 1) classify_surface(n, side_in_flow);
      g.POINT_X(off + i) = s.XSI(i, n);
      g.POINT_Y(off + i) = s.YSI(i, n);
      g.POINT_SURFACE(off + i) = n;
      if (i == np) continue;
      const float x1 = s.XSI(i, n), y1 = s.YSI(i, n), x2 = s.XSI(i + 1, n), y2 = s.YSI(i + 1, n);
      ++line;
      // C is a small difference of two large products: form it in 8-byte arithmetic and round
      // once, or its error (a few units in the last place of the products) moves the line by a
      // good fraction of a short interval and a grid line touched by a vertex is missed.
      const float a = y2 - y1, b = x1 - x2;
      const float c = static_cast<float>(double(x2) * y1 - double(x1) * y2);
      if (lies_on_side(x1, y1, x2, y2)) interval_on_side(n, x1, y1, x2, y2);
      const float len = std::sqrt(a * a + b * b);
      surface_length(i) = len;
      g.LINE_REAL(8, line) = i == 1 ? len / 2.0f : g.LINE_REAL(8, line - 1) + (surface_length(i - 1) + len) / 2.0f;
      g.LINE_INT(1, line) = off + i;
      g.LINE_INT(2, line) = off + i + 1;
      g.LINE_INT(3, line) = std::fabs(a) <= std::fabs(b) ? 1 : 2;
      g.LINE_INT(5, line) = n;
      g.LINE_REAL(1, line) = a;
      g.LINE_REAL(2, line) = b;
      g.LINE_REAL(3, line) = c;
      g.LINE_REAL(4, line) = len;
      g.LINE_REAL(5, line) = a / len;
      g.LINE_REAL(6, line) = b / len;
      g.LINE_REAL(7, line) = axially_symmetric ? kPi * len * (y1 + y2) : len;
    }
    off += np;
  }
}

// Area, temperature and area-weighted emissivity of each solid group. A group without area has
// emissivity 0 (its mean is undefined; 0 keeps NaN out of the radiative equilibrium).
void set_solid_groups() {
  Geometry& g = GEOMETRY;
  const SurfaceData& s = SURFACE_DATA;
  g.SOLID_GROUP.zero();
  for (int32_t k = 1; k <= s.NUM_SOLID_INTERVALS; ++k) {
    const int32_t line = s.SOLID_INTERVAL_CODES(1, k), group = s.SOLID_INTERVAL_CODES(2, k);
    g.SOLID_GROUP(2, group) = DATA_SET.STREAM_TEMPERATURE;
    g.SOLID_GROUP(1, group) += g.LINE_REAL(7, line);
    g.SOLID_GROUP(3, group) += g.LINE_REAL(7, line) * s.SOLID_INTERVAL_PROPS(WALL_EMISSIVITY, k);
  }
  for (int32_t group = 1; group <= s.NUM_SOLID_GROUPS; ++group) {
    const float area = g.SOLID_GROUP(1, group);
    g.SOLID_GROUP(3, group) = area > 0.0f ? g.SOLID_GROUP(3, group) / area : 0.0f;
    diag("Surface group", group, " emissivity is", g.SOLID_GROUP(3, group));
  }
}

}  // namespace

std::string open_or_closed_error_text(int32_t n) {
  return "Surface" + format_iw(n, 4) + " is neither open or closed!  " +
         "(A closed surface requires coincident endpoints. Open surface must begin and end on a boundary.)";
}

// The first geometry step of a new run, directly after the data set reader: derives the grid
// sizes, builds the point list and the line intervals, classifies the surfaces, sums the solid
// groups, builds the side entry intervals, allocates the surface sample sums and frees the
// reader's copies XSI and YSI of the points.
void SET_SURFACES() {
  Geometry& g = GEOMETRY;
  SurfaceData& s = SURFACE_DATA;
  set_grid_sizes();
  g.GEOM_TOLERANCE = 3.0E-5f;
  g.NUM_LINES = 0;
  g.TOTAL_POINTS = 0;
  for (int32_t n = 1; n <= s.NUM_SURFACES; ++n) {
    const int32_t np = s.SURFACE_POINT_COUNT(n);
    g.SURFACE_LINES(1, n) = np - 1;
    g.SURFACE_LINES(2, n) = g.NUM_LINES;
    g.NUM_LINES += np - 1;
    g.TOTAL_POINTS += np;
  }

  // A negative extent counts as zero (Dim gives an empty dimension).
  const int32_t nl = g.NUM_LINES, ns = GAS_SPECIES.NUM_SPECIES, nsurf = s.NUM_SURFACES;
  allocate_points(g.POINT_X, g.TOTAL_POINTS);
  allocate_points(g.POINT_Y, g.TOTAL_POINTS);
  allocate_points(g.POINT_SURFACE, g.TOTAL_POINTS);
  Array1<float> surface_length;
  allocate_points(surface_length, Dim(0, s.MAX_SURFACE_POINTS));
  allocate_points(SAMPLES.SURFACE_SAMPLE, Dim(0, 8), nl, ns, 2);
  allocate_points(SAMPLES.SURFACE_SAMPLE_B, 6, nl);
  allocate_points(SAMPLES.SURFACE_SAMPLE_C, 2, nl);
  allocate_points(SAMPLES.GROUP_SAMPLE, 2, s.NUM_SOLID_GROUPS);
  allocate_points(g.SOLID_GROUP, 3, s.NUM_SOLID_GROUPS);
  allocate_points(SAMPLES.SURFACE_FORCE_SAMPLE, 4, nsurf, 2);

  std::array<int32_t, 4> side_in_flow{1, 1, 1, 1};
  build_points_and_intervals(side_in_flow, surface_length);
  set_solid_groups();
  for (int k = 0; k < 5; ++k) CHECK_CLOSE_REQUEST();
  set_side_entry_intervals(side_in_flow);

  if (nsurf > 0) {
    s.XSI.deallocate();
    s.YSI.deallocate();
  }
}
