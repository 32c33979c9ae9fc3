// The element lookups of the hot loops without a division: each axis of the grid as a table of
// thresholds.
//
// The lookup of a point (geometry/cell_lookup.hpp) forms, along y, the division row from one
// 4-byte quotient and then the element row inside that division from another, whose origin is
// the division's edge; along x the same for columns. Counted over the whole grid, the element
// row R = (division row - 1) EPDY + element row is a non-decreasing step function of y: every
// step of the quotients (a subtraction, a product and a quotient by positive constants, a
// truncation, the limits) keeps the order of its argument, and at a division's edge the element
// row of the division below is limited to EPDY while that of the division above starts at 1 or
// more. So R is known from the least coordinate of every step: R(y) is the largest k whose
// threshold lower[k] <= y. The thresholds are found once per grid by bisection over the 4-byte
// numbers with the lookup's own arithmetic, which makes the table exact by construction, not by
// a bound on the round-off. A lookup takes an estimate from one product and corrects it by
// comparing against the two thresholds around it: no division, and the same element as the
// quotients for every coordinate (a coordinate not a number takes the first element, as there).
//
// Coordinates are internal length units. Nothing here writes a record.
#pragma once

#include <cstdint>

#include "common/array.hpp"

struct GridAxis {
  // lower[k] for k = 1 .. n + 1: lower[k] (2 <= k <= n) the least coordinate of element index k
  // or more; lower[1] and lower[n + 1] are not numbers, so that no comparison moves past them.
  const float* lower = nullptr;
  // division[k]: the division (row or column) of element index k, 1 .. n.
  const int32_t* division = nullptr;
  float origin = 0;       // the grid's minimum coordinate
  float per_element = 0;  // elements per internal unit, for the estimate only
  int32_t n = 0;          // elements along the axis

  // The element index (1 .. n) that the quotients give for v.
  int32_t index(float v) const {
    const float q = (v - origin) * per_element;
    int32_t k = 1;
    if (q >= static_cast<float>(n)) {
      k = n;
    } else if (q >= 0.0f) {
      k = static_cast<int32_t>(q) + 1;
    }
    while (v < lower[k]) --k;
    while (v >= lower[k + 1]) ++k;
    return k;
  }
};

// Both axes of the grid as it stands, the element of global row R and column C at
// [(R - 1) + column_stride (C - 1)] of the maps laid out in grid order (core/move_cell_boxes.hpp).
// Built again only when the grid's extents or counts differ from those of the last build; the
// reference holds until the next call. Empty axes (n 0) without a grid.
struct GridAxes {
  GridAxis x, y;
  int64_t column_stride = 0;
  // The place in a map in grid order of the element that holds (x, y).
  int64_t element_of(float px, float py) const { return (y.index(py) - 1) + column_stride * (x.index(px) - 1); }
  // Whether an element map (NCCFEL, NCFEL) has this grid's shape, so that its copy in grid order
  // is indexed by element_of.
  bool fits(const Array4<int32_t>& map) const {
    return column_stride == map.extent(1) * map.extent(3) && x.n == map.extent(2) * map.extent(4);
  }
};
const GridAxes& grid_axes();
