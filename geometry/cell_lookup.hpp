// The cell that holds a point, through the division grid and the elements of each division.
//
// Every quotient is formed in 4-byte reals and truncated toward zero, so a point on a division or
// element edge lies in the division or element above or to the right of it. The lookups run for
// every molecule move: inline, a few operations and one array read.
//
// Two forms. The value form (`sampling_cell_at`, `collision_cell_at`, `..._in_division`,
// `division_at`) returns the cell together with the division and element that hold the point and
// writes nothing: hot loops use it. The named routines (`FIND_SAMPLING_CELL`, ...) return the
// same and also leave the division row and column and the element row and column in CELLS.NROW,
// NCOL, NROWE and NCOLE, where routines that follow a lookup read them.
#pragma once

#include <cstdint>

#include "data/data_set.hpp"
#include "geometry/cells.hpp"
#include "geometry/geometry.hpp"
#include "geometry/grid_index.hpp"

// Division row and column and element row and column within that division.
struct GridPosition {
  int32_t row = 0;
  int32_t col = 0;
  int32_t erow = 0;
  int32_t ecol = 0;
};

// A cell of one network (positive; 0 an element in the flow without a cell; negative an element
// outside the flow) and the element that holds the point.
struct CellHit {
  int32_t cell = 0;
  GridPosition at;
};

// The element of (x, y) inside division (row, col), limited to the division's elements.
inline GridPosition element_position(int32_t row, int32_t col, float x, float y) {
  const Geometry& g = GEOMETRY;
  const DataSet& d = DATA_SET;
  const float xd = d.X_MIN + static_cast<float>(col - 1) * g.DIVISION_WIDTH;
  const float yd = d.Y_MIN + static_cast<float>(row - 1) * g.DIVISION_HEIGHT;
  return {row, col, grid_index(y, yd, g.ELEMENTS_PER_DIVISION_Y, g.DIVISION_HEIGHT),
          grid_index(x, xd, g.ELEMENTS_PER_DIVISION_X, g.DIVISION_WIDTH)};
}

// The division and element of (x, y); a point outside the flow rectangle takes the nearest edge
// division and element.
inline GridPosition grid_position(float x, float y) {
  return element_position(division_row(y), division_column(x), x, y);
}

inline int32_t cell_of(const Array4<int32_t>& map, const GridPosition& p) { return map(p.row, p.col, p.erow, p.ecol); }

// The sampling cell (NCFEL) and the collision cell (NCCFEL) of (x, y). Never fail.
inline CellHit sampling_cell_at(float x, float y) {
  const GridPosition p = grid_position(x, y);
  return {cell_of(CELLS.NCFEL, p), p};
}
inline CellHit collision_cell_at(float x, float y) {
  const GridPosition p = grid_position(x, y);
  return {cell_of(CELLS.NCCFEL, p), p};
}

// The lookups in a division that the caller already knows (it must be a division of the grid;
// it is not tested): only the element is found, limited to that division even for a point
// outside it.
inline CellHit sampling_cell_in_division(int32_t row, int32_t col, float x, float y) {
  const GridPosition p = element_position(row, col, x, y);
  return {cell_of(CELLS.NCFEL, p), p};
}
inline CellHit collision_cell_in_division(int32_t row, int32_t col, float x, float y) {
  const GridPosition p = element_position(row, col, x, y);
  return {cell_of(CELLS.NCCFEL, p), p};
}

// Row and column of the division of (x, y), each 0 when the point lies outside the grid in that
// direction (at X_MAX or Y_MAX itself too); the element indices are 0.
inline GridPosition division_at(float x, float y) {
  const Geometry& g = GEOMETRY;
  const DataSet& d = DATA_SET;
  auto index_or_zero = [](float q, int32_t count) -> int32_t {
    if (!(q >= 1.0f) || q >= static_cast<float>(count) + 1.0f) return 0;
    return static_cast<int32_t>(q);
  };
  GridPosition p;
  p.col =
      index_or_zero((x - d.X_MIN) * static_cast<float>(g.NUM_X_DIVISIONS) / g.DOMAIN_WIDTH + 1.0f, g.NUM_X_DIVISIONS);
  p.row =
      index_or_zero((y - d.Y_MIN) * static_cast<float>(g.NUM_Y_DIVISIONS) / g.DOMAIN_HEIGHT + 1.0f, g.NUM_Y_DIVISIONS);
  return p;
}

// ---- The named routines: the same lookups, leaving the indices in CELLS ----

inline void set_grid_indices(const GridPosition& p) {
  Cells& c = CELLS;
  c.NROW = p.row, c.NCOL = p.col, c.NROWE = p.erow, c.NCOLE = p.ecol;
}

inline CellHit FIND_SAMPLING_CELL(int32_t& cell, float x, float y) {
  const CellHit h = sampling_cell_at(x, y);
  set_grid_indices(h.at);
  cell = h.cell;
  return h;
}

inline CellHit FIND_COLLISION_CELL(int32_t& cell, float x, float y) {
  const CellHit h = collision_cell_at(x, y);
  set_grid_indices(h.at);
  cell = h.cell;
  return h;
}

// In the division (NROW, NCOL) of the last lookup.
inline CellHit FIND_SAMPLING_CELL_DIV(int32_t& cell, float x, float y) {
  const CellHit h = sampling_cell_in_division(CELLS.NROW, CELLS.NCOL, x, y);
  set_grid_indices(h.at);
  cell = h.cell;
  return h;
}

inline CellHit FIND_COLLISION_CELL_DIV(int32_t& cell, float x, float y) {
  const CellHit h = collision_cell_in_division(CELLS.NROW, CELLS.NCOL, x, y);
  set_grid_indices(h.at);
  cell = h.cell;
  return h;
}

// NCOL and NROW of (x, y) as division_at gives them; NROWE and NCOLE are not touched.
inline GridPosition FIND_DIVISION(float x, float y) {
  const GridPosition p = division_at(x, y);
  CELLS.NROW = p.row, CELLS.NCOL = p.col;
  return p;
}

// For a point whose element lies outside the flow (cell < 0 on entry): up to 100 random points
// in a square around it that grows by a twentieth of an element diagonal per try, until one
// lies in a sampling cell (cell >= 0). (x, y) become each point tried; after 100 failures cell
// stays negative. A cell of 0 or more on entry returns at once, drawing no random numbers. The
// indices in CELLS are those of the last point looked up.
void RETRY_SAMPLING_CELL(int32_t& cell, float& x, float& y);
