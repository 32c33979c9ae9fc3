// Column and row of the division that holds a coordinate.
#pragma once

#include <cstdint>

#include "data/data_set.hpp"
#include "geometry/geometry.hpp"

// trunc((v - lo) x count / size + 1) in 4-byte arithmetic, limited to 1 .. count. The limits are
// applied before the conversion, so that a coordinate far off the grid (or not a number) never
// reaches an integer conversion out of range.
inline int32_t grid_index(float v, float lo, int32_t count, float size) {
  const float q = (v - lo) * static_cast<float>(count) / size + 1.0f;
  if (!(q >= 1.0f)) return 1;
  if (q >= static_cast<float>(count) + 1.0f) return count;
  const int32_t i = static_cast<int32_t>(q);
  return i > count ? count : i;
}

inline int32_t division_column(float x) {
  const Geometry& g = GEOMETRY;
  return grid_index(x, DATA_SET.X_MIN, g.NUM_X_DIVISIONS, g.DOMAIN_WIDTH);
}

inline int32_t division_row(float y) {
  const Geometry& g = GEOMETRY;
  return grid_index(y, DATA_SET.Y_MIN, g.NUM_Y_DIVISIONS, g.DOMAIN_HEIGHT);
}
