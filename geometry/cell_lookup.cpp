#include "geometry/cell_lookup.hpp"

#include "common/random.hpp"

void RETRY_SAMPLING_CELL(int32_t& cell, float& x, float& y) {
  if (cell >= 0) return;
  const DataSet& d = DATA_SET;
  const float x0 = x, y0 = y;
  const float step = 0.05f * GEOMETRY.ELEMENT_DIAGONAL;
  for (int32_t k = 1; k <= 100 && cell < 0; ++k) {
    const float h = static_cast<float>(k) * step;
    const float r1 = RF();
    const float r2 = RF();
    x = x0 + (2.0f * r1 - 1.0f) * h;
    y = y0 + (2.0f * r2 - 1.0f) * h;
    // A point on the edge of the flow rectangle is not looked up; the try still counts.
    if (d.X_MIN < x && x < d.X_MAX && d.Y_MIN < y && y < d.Y_MAX) FIND_SAMPLING_CELL(cell, x, y);
  }
}
