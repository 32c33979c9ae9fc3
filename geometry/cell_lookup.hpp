// The cell that holds a point, through the division grid and the elements of each division.
//
// A lookup leaves the division row and column and the element row and column of the point in
// CELLS.NROW, NCOL, NROWE and NCOLE, which the caller may read right after the call. Every
// quotient is formed in 4-byte reals and truncated toward zero, so a point on a division or
// element edge lies in the division or element above or to the right of it. The lookups run
// for every molecule move: inline, a few operations and one array read.
#pragma once

#include <cstdint>

#include "data/data_set.hpp"
#include "geometry/cells.hpp"
#include "geometry/geometry.hpp"
#include "geometry/grid_index.hpp"

// NROWE and NCOLE of (x, y) inside division (NROW, NCOL), limited to the division's elements.
inline void set_element_indices(float x, float y) {
  Cells& c = CELLS;
  const Geometry& g = GEOMETRY;
  const float xd = DATA_SET.X_MIN + static_cast<float>(c.NCOL - 1) * g.DIVISION_WIDTH;
  const float yd = DATA_SET.Y_MIN + static_cast<float>(c.NROW - 1) * g.DIVISION_HEIGHT;
  c.NCOLE = grid_index(x, xd, g.ELEMENTS_PER_DIVISION_X, g.DIVISION_WIDTH);
  c.NROWE = grid_index(y, yd, g.ELEMENTS_PER_DIVISION_Y, g.DIVISION_HEIGHT);
}

// NROW, NCOL, NROWE and NCOLE of (x, y); a point outside the flow rectangle takes the nearest
// edge division and element.
inline void set_grid_indices(float x, float y) {
  Cells& c = CELLS;
  c.NCOL = division_column(x);
  c.NROW = division_row(y);
  set_element_indices(x, y);
}

// cell = NCFEL of the element that holds (x, y): a sampling cell, or negative for an element
// outside the flow. Never fails.
inline void FIND_SAMPLING_CELL(int32_t& cell, float x, float y) {
  set_grid_indices(x, y);
  const Cells& c = CELLS;
  cell = c.NCFEL(c.NROW, c.NCOL, c.NROWE, c.NCOLE);
}

// The same for the collision cells (NCCFEL).
inline void FIND_COLLISION_CELL(int32_t& cell, float x, float y) {
  set_grid_indices(x, y);
  const Cells& c = CELLS;
  cell = c.NCCFEL(c.NROW, c.NCOL, c.NROWE, c.NCOLE);
}

// The lookups in the division (NROW, NCOL) that the caller already knows (it must be a division
// of the grid; it is neither tested nor changed): only the element indices are found, limited
// to that division even for a point outside it.
inline void FIND_SAMPLING_CELL_DIV(int32_t& cell, float x, float y) {
  set_element_indices(x, y);
  const Cells& c = CELLS;
  cell = c.NCFEL(c.NROW, c.NCOL, c.NROWE, c.NCOLE);
}

inline void FIND_COLLISION_CELL_DIV(int32_t& cell, float x, float y) {
  set_element_indices(x, y);
  const Cells& c = CELLS;
  cell = c.NCCFEL(c.NROW, c.NCOL, c.NROWE, c.NCOLE);
}

// NCOL and NROW of (x, y), each 0 when the point lies outside the grid in that direction (at
// X_MAX or Y_MAX itself too); NROWE and NCOLE are not touched.
inline void FIND_DIVISION(float x, float y) {
  Cells& c = CELLS;
  const Geometry& g = GEOMETRY;
  const DataSet& d = DATA_SET;
  auto index_or_zero = [](float q, int32_t count) -> int32_t {
    if (!(q >= 1.0f) || q >= static_cast<float>(count) + 1.0f) return 0;
    return static_cast<int32_t>(q);
  };
  c.NCOL =
      index_or_zero((x - d.X_MIN) * static_cast<float>(g.NUM_X_DIVISIONS) / g.DOMAIN_WIDTH + 1.0f, g.NUM_X_DIVISIONS);
  c.NROW =
      index_or_zero((y - d.Y_MIN) * static_cast<float>(g.NUM_Y_DIVISIONS) / g.DOMAIN_HEIGHT + 1.0f, g.NUM_Y_DIVISIONS);
}

// For a point whose element lies outside the flow (cell < 0 on entry): up to 100 random points
// in a square around it that grows by a twentieth of an element diagonal per try, until one
// lies in a sampling cell (cell >= 0). (x, y) become each point tried; after 100 failures cell
// stays negative. A cell of 0 or more on entry returns at once, drawing no random numbers.
void RETRY_SAMPLING_CELL(int32_t& cell, float& x, float& y);
