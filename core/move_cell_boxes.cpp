#include "core/move_cell_boxes.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "data/data_set.hpp"
#include "geometry/cells.hpp"
#include "geometry/geometry.hpp"

namespace {

// The elements of one cell: its division (0 before the first element, -1 after elements in two
// divisions), the range of its element rows and columns, and how many it has.
struct CellExtent {
  int32_t row, col, er_lo, er_hi, ec_lo, ec_hi;
  int64_t count;
};

std::vector<CellExtent> g_extents;

// What the boxes were last built from: the grid's scalars, the collision-cell map and the
// division states. A phase whose inputs compare equal (a plain comparison of the arrays, several
// times faster than a build) keeps the boxes.
struct BuiltFrom {
  float x_min, x_max, y_min, y_max, width, height, division_width, division_height;
  int64_t capacity, ny, nx, ey, ex;
  bool operator==(const BuiltFrom&) const = default;
};
BuiltFrom g_from{};
std::vector<int32_t> g_map, g_states;
std::vector<CellBox> g_cell_boxes;
std::vector<int32_t> g_flat;

// The sampling-cell map as the last flat_sampling_map() call read it, its four extents, and the
// map in grid order. Maps of one size and the same values in storage order can still lay out
// over the grid apart (2 x 4 divisions against 4 x 2), so the extents are part of the key.
using MapExtents = std::array<int64_t, 4>;
std::vector<int32_t> g_sampling_map, g_flat_sampling;
MapExtents g_sampling_extents{};

// The extents of an element map (rows, columns, element rows, element columns); zeros without one.
MapExtents extents_of(const Array4<int32_t>& map) {
  if (map.size() == 0) return {};
  return {map.extent(1), map.extent(2), map.extent(3), map.extent(4)};
}

template <typename T>
bool same_then_keep(std::vector<int32_t>& copy, const T& a) {
  const size_t n = static_cast<size_t>(a.size());
  const int32_t* p = n > 0 ? a.data() : nullptr;
  if (copy.size() == n && (n == 0 || std::equal(copy.begin(), copy.end(), p))) return true;
  copy.assign(p, p + n);
  return false;
}

// The map `from` (NCCFEL's or NCFEL's storage order: row fastest, then column, element row,
// element column) laid out in grid order into `to`.
void lay_out_in_grid_order(const int32_t* from, int32_t ny, int32_t nx, int32_t ey, int32_t ex,
                           std::vector<int32_t>& to) {
  to.resize(static_cast<size_t>(ny) * nx * ey * ex);
  const int64_t flat_column = static_cast<int64_t>(ny) * ey;
  for (int32_t ec = 1; ec <= ex; ++ec)
    for (int32_t er = 1; er <= ey; ++er)
      for (int32_t col = 1; col <= nx; ++col)
        for (int32_t row = 1; row <= ny; ++row)
          to[static_cast<size_t>((row - 1) * ey + er - 1 + flat_column * ((col - 1) * ex + ec - 1))] = *from++;
}

}  // namespace

const CellBox* cell_boxes() {
  std::vector<CellBox>& boxes = g_cell_boxes;
  const Cells& cells = CELLS;
  const Geometry& g = GEOMETRY;
  const DataSet& d = DATA_SET;
  const int64_t capacity = cells.CCELL.size() > 0 ? cells.CCELL.extent(2) : 0;
  const MapExtents map_extents = extents_of(cells.NCCFEL);
  const BuiltFrom from{d.X_MIN,         d.X_MAX,          d.Y_MIN,           d.Y_MAX,  g.DOMAIN_WIDTH,
                       g.DOMAIN_HEIGHT, g.DIVISION_WIDTH, g.DIVISION_HEIGHT, capacity, map_extents[0],
                       map_extents[1],  map_extents[2],   map_extents[3]};
  // Both comparisons run, so that each copy is brought up to date.
  const bool same_map = same_then_keep(g_map, cells.NCCFEL);
  const bool same_states = same_then_keep(g_states, g.DIVISION_STATE);
  const bool same = same_map && same_states && from == g_from;
  g_from = from;
  if (same) return boxes.data();
  if (static_cast<int64_t>(boxes.size()) < capacity) boxes.resize(static_cast<size_t>(capacity));
  const float inf = std::numeric_limits<float>::infinity();
  std::fill(boxes.begin(), boxes.end(), CellBox{inf, -inf, inf, -inf});
  g_flat.clear();
  if (capacity == 0 || cells.NCCFEL.size() == 0 || g.DIVISION_STATE.size() == 0) return boxes.data();

  const int32_t ny = static_cast<int32_t>(cells.NCCFEL.extent(1)), nx = static_cast<int32_t>(cells.NCCFEL.extent(2));
  const int32_t ey = static_cast<int32_t>(cells.NCCFEL.extent(3)), ex = static_cast<int32_t>(cells.NCCFEL.extent(4));
  if (static_cast<int64_t>(g_extents.size()) < capacity) g_extents.resize(static_cast<size_t>(capacity));
  std::fill(g_extents.begin(), g_extents.begin() + capacity, CellExtent{0, 0, ey + 1, 0, ex + 1, 0, 0});
  lay_out_in_grid_order(&cells.NCCFEL(1, 1, 1, 1), ny, nx, ey, ex, g_flat);
  // NCCFEL's storage order: row fastest, then column, element row, element column.
  const int32_t* map = &cells.NCCFEL(1, 1, 1, 1);
  for (int32_t ec = 1; ec <= ex; ++ec)
    for (int32_t er = 1; er <= ey; ++er)
      for (int32_t col = 1; col <= nx; ++col)
        for (int32_t row = 1; row <= ny; ++row) {
          const int32_t k = *map++;
          if (k < 1 || k > capacity) continue;
          CellExtent& e = g_extents[static_cast<size_t>(k - 1)];
          if (e.row == 0) e.row = row, e.col = col;
          if (e.row != row || e.col != col) e.row = -1;
          e.er_lo = std::min(e.er_lo, er), e.er_hi = std::max(e.er_hi, er);
          e.ec_lo = std::min(e.ec_lo, ec), e.ec_hi = std::max(e.ec_hi, ec);
          ++e.count;
        }

  // The margin: 64 units in the 24th binary place of the largest coordinate and of the grid's
  // extent (the quotients' round-off is a few of them), plus a ten-thousandth of an element.
  const double ew = static_cast<double>(g.DIVISION_WIDTH) / ex, eh = static_cast<double>(g.DIVISION_HEIGHT) / ey;
  const double ulp = std::ldexp(64.0, -24);
  const double mx = ulp * (std::max(std::fabs(d.X_MIN), std::fabs(d.X_MAX)) + g.DOMAIN_WIDTH) + 1.0e-4 * ew;
  const double my = ulp * (std::max(std::fabs(d.Y_MIN), std::fabs(d.Y_MAX)) + g.DOMAIN_HEIGHT) + 1.0e-4 * eh;
  for (int64_t k = 0; k < capacity; ++k) {
    const CellExtent& e = g_extents[static_cast<size_t>(k)];
    if (e.row < 1) continue;
    const int64_t rectangle = static_cast<int64_t>(e.er_hi - e.er_lo + 1) * (e.ec_hi - e.ec_lo + 1);
    if (e.count != rectangle || g.DIVISION_STATE(1, e.row, e.col) < 0) continue;
    // The division's corner as the lookup forms it, in 4-byte arithmetic.
    const double xd = d.X_MIN + static_cast<float>(e.col - 1) * g.DIVISION_WIDTH;
    const double yd = d.Y_MIN + static_cast<float>(e.row - 1) * g.DIVISION_HEIGHT;
    const CellBox b{static_cast<float>(xd + (e.ec_lo - 1) * ew + mx), static_cast<float>(xd + e.ec_hi * ew - mx),
                    static_cast<float>(yd + (e.er_lo - 1) * eh + my), static_cast<float>(yd + e.er_hi * eh - my)};
    if (b.x_lo < b.x_hi && b.y_lo < b.y_hi) boxes[static_cast<size_t>(k)] = b;
  }
  return boxes.data();
}

const int32_t* flat_collision_map() { return g_flat.empty() ? nullptr : g_flat.data(); }

const int32_t* flat_sampling_map() {
  const Array4<int32_t>& map = CELLS.NCFEL;
  const MapExtents extents = extents_of(map);
  // The comparison runs first, so that the copy is brought up to date.
  const bool same_values = same_then_keep(g_sampling_map, map);
  if (!same_values || extents != g_sampling_extents) {
    g_sampling_extents = extents;
    g_flat_sampling.clear();
    if (!g_sampling_map.empty())
      lay_out_in_grid_order(g_sampling_map.data(), static_cast<int32_t>(extents[0]), static_cast<int32_t>(extents[1]),
                            static_cast<int32_t>(extents[2]), static_cast<int32_t>(extents[3]), g_flat_sampling);
  }
  return g_flat_sampling.empty() ? nullptr : g_flat_sampling.data();
}
