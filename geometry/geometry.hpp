// GEOMETRY: surfaces as points and line intervals, the division grid and its elements.
//
// The members below are those the data set reader sets or allocates: the numbers of
// divisions and of elements per division, the interval totals and the line-interval arrays
// whose element 4 links an interval to its solid interval or entry element. The geometry
// set-up fills the rest.
#pragma once

#include <cstdint>

#include "common/array.hpp"

struct Geometry {
  int32_t NUM_X_DIVISIONS = 0, NUM_Y_DIVISIONS = 0;  // at least 2 each
  int32_t ELEMENTS_PER_DIVISION_X = 0, ELEMENTS_PER_DIVISION_Y = 0;
  int32_t NUM_LINES = 0;     // line intervals over all surfaces
  int32_t TOTAL_POINTS = 0;  // surface points over all surfaces

  Array<int32_t, 2> SURFACE_LINES;  // (2, NSURF)
  // (5, NL): element 4 the solid interval (positive) or minus the entry element.
  Array<int32_t, 2> LINE_INT;
  Array<float, 2> LINE_REAL;  // (8, NL)

  void reset() { *this = Geometry(); }
};

inline Geometry GEOMETRY;
