#include "core/grid_axes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "common/random.hpp"
#include "geometry/cell_lookup.hpp"
#include "tests/geometry/cell_grid.hpp"

namespace {

// The axis tables against the quotients of the cell lookup, coordinate by coordinate: random
// points over the grid and beyond it, every division edge as the lookup forms it and every
// threshold with the 4-byte numbers next to them, and the coordinates that are not ordinary
// numbers. Grids with awkward origins and sizes, where the quotients round across edges.
TEST(GridAxes, EveryCoordinateTakesTheElementOfTheQuotients) {
  struct Grid {
    const char* what;
    float x_min, x_max, y_min, y_max;
    int nx, ny, epd;
  } const grids[] = {
      {"unit divisions from the origin", 0.0f, 12.0f, 0.0f, 8.0f, 12, 8, 3},
      {"a demonstration-like grid in metres", -0.3048f, 0.4572f, 0.0f, 0.3962f, 115, 54, 10},
      {"far from the origin, narrow", 1000.0f, 1000.01f, -7.3f, -7.29f, 37, 11, 7},
      {"one division", 0.1f, 0.7f, 0.2f, 0.9f, 1, 1, 5},
  };
  const float inf = std::numeric_limits<float>::infinity();
  for (const Grid& k : grids) {
    SCOPED_TRACE(k.what);
    cell_grid::make_grid(k.x_min, k.x_max, k.y_min, k.y_max, k.nx, k.ny, k.epd);
    const GridAxes& axes = grid_axes();
    ASSERT_EQ(axes.x.n, k.nx * k.epd);
    ASSERT_EQ(axes.y.n, k.ny * k.epd);
    ASSERT_EQ(axes.column_stride, axes.y.n);
    const Geometry& g = GEOMETRY;
    const auto check = [&](float x, float y) {
      const GridPosition p = grid_position(x, y);
      const int32_t R = axes.y.index(y), C = axes.x.index(x);
      ASSERT_EQ(R, (p.row - 1) * k.epd + p.erow) << "y " << y;
      ASSERT_EQ(C, (p.col - 1) * k.epd + p.ecol) << "x " << x;
      ASSERT_EQ(axes.y.division[R], p.row) << "y " << y;
      ASSERT_EQ(axes.x.division[C], p.col) << "x " << x;
    };
    std::vector<float> xs, ys;
    for (int col = 0; col <= k.nx; ++col) xs.push_back(k.x_min + static_cast<float>(col) * g.DIVISION_WIDTH);
    for (int row = 0; row <= k.ny; ++row) ys.push_back(k.y_min + static_cast<float>(row) * g.DIVISION_HEIGHT);
    for (int32_t i = 2; i <= axes.x.n; ++i) xs.push_back(axes.x.lower[i]);
    for (int32_t i = 2; i <= axes.y.n; ++i) ys.push_back(axes.y.lower[i]);
    for (int i = 0; i < 20000; ++i) {
      xs.push_back(k.x_min + (1.2f * RF() - 0.1f) * (k.x_max - k.x_min));
      ys.push_back(k.y_min + (1.2f * RF() - 0.1f) * (k.y_max - k.y_min));
    }
    for (size_t i = 0; i < std::max(xs.size(), ys.size()); ++i) {
      const float x = xs[i % xs.size()], y = ys[i % ys.size()];
      check(x, y);
      check(std::nextafter(x, -inf), std::nextafter(y, inf));
      check(std::nextafter(x, inf), std::nextafter(y, -inf));
    }
    for (const float v : {std::numeric_limits<float>::quiet_NaN(), inf, -inf, 3.0e38f, -3.0e38f, 0.0f, -0.0f})
      check(v, v);
  }
}

}  // namespace
