#include "core/grid_axes.hpp"

#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

#include "data/data_set.hpp"
#include "geometry/geometry.hpp"
#include "geometry/grid_index.hpp"

namespace {

// One axis as the lookup sees it: the grid's origin and extent, its divisions, their size and
// the elements of a division.
struct AxisGrid {
  float origin, extent, division_size;
  int32_t divisions, elements;
  bool operator==(const AxisGrid&) const = default;

  // The element index over the whole axis, in the lookup's arithmetic (element_position).
  int32_t index(float v) const {
    const int32_t d = grid_index(v, origin, divisions, extent);
    const float edge = origin + static_cast<float>(d - 1) * division_size;
    return (d - 1) * elements + grid_index(v, edge, elements, division_size);
  }
};

struct AxisTables {
  AxisGrid from{};
  std::vector<float> lower;
  std::vector<int32_t> division;
};

AxisTables g_x, g_y;
GridAxes g_axes;

// The 4-byte numbers in their order as unsigned keys, and back.
uint32_t key_of(float f) {
  const uint32_t u = std::bit_cast<uint32_t>(f);
  return (u & 0x80000000u) ? ~u : (u | 0x80000000u);
}
float float_of(uint32_t k) { return std::bit_cast<float>((k & 0x80000000u) ? (k & 0x7fffffffu) : ~k); }

// Brings the tables of one axis up to date with `grid`; returns the axis.
GridAxis axis(AxisTables& t, const AxisGrid& grid) {
  const int32_t n = grid.divisions > 0 && grid.elements > 0 ? grid.divisions * grid.elements : 0;
  if (!(grid == t.from) || t.lower.size() != static_cast<size_t>(n) + 2) {
    t.from = grid;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    t.lower.assign(static_cast<size_t>(n) + 2, nan);
    t.division.assign(static_cast<size_t>(n) + 1, 0);
    // Least key whose index is k or more, by bisection between the threshold of k - 1 and +inf.
    uint32_t lo = key_of(-std::numeric_limits<float>::infinity());
    const uint32_t top = key_of(std::numeric_limits<float>::infinity());
    for (int32_t k = 2; k <= n; ++k) {
      uint32_t a = lo, b = top;  // index(a) < k <= index(b)
      while (b - a > 1) {
        const uint32_t m = a + (b - a) / 2;
        if (grid.index(float_of(m)) >= k) {
          b = m;
        } else {
          a = m;
        }
      }
      t.lower[static_cast<size_t>(k)] = float_of(b);
      lo = a;
    }
    for (int32_t k = 1; k <= n; ++k) t.division[static_cast<size_t>(k)] = (k - 1) / grid.elements + 1;
  }
  GridAxis a;
  a.lower = t.lower.data();
  a.division = t.division.data();
  a.origin = grid.origin;
  a.per_element = n > 0 && grid.extent > 0.0f ? static_cast<float>(n) / grid.extent : 0.0f;
  a.n = n;
  return a;
}

}  // namespace

const GridAxes& grid_axes() {
  const DataSet& d = DATA_SET;
  const Geometry& g = GEOMETRY;
  g_axes.x = axis(g_x, {d.X_MIN, g.DOMAIN_WIDTH, g.DIVISION_WIDTH, g.NUM_X_DIVISIONS, g.ELEMENTS_PER_DIVISION_X});
  g_axes.y = axis(g_y, {d.Y_MIN, g.DOMAIN_HEIGHT, g.DIVISION_HEIGHT, g.NUM_Y_DIVISIONS, g.ELEMENTS_PER_DIVISION_Y});
  g_axes.column_stride = g_axes.y.n;
  return g_axes;
}
