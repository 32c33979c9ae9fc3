// The move phase of a time step, and the random-retry lookups of a collision cell.
//
// Every collision cell has its own time step, twice its half step CCELL(CCELL_HALF_STEP, c);
// every molecule its own time PT. A molecule moves in a step only when the flow time leads its
// time by more than the half step of its cell, and then for twice that half step, as a chain of
// straight segments (core/move_plane.hpp) each ending at a division face, a surface or the end of
// the path. A remainder below a tenth of the half step of the cell where the molecule ended is
// given back to its time, so it is due again as soon as it lags by more than its half step.
//
// Molecules appended during the phase are visited in the same phase (the loop re-reads NM); a
// removal lowers both NM and the molecule number, so the slot is examined again.
#pragma once

#include <cstdint>

#include "common/random.hpp"
#include "data/data_set.hpp"
#include "geometry/geometry.hpp"

// Moves every molecule that is due; counts the moves in RUN_STATE.MOVE_COUNT and leaves the
// division of the last segment in CELLS.NROW, NCOL. In axially symmetric flow with radial
// weighting each move that leaves the molecule in the flow ends with its weight change.
void MOVE_MOLECULES();

// For a point (X, Y) whose collision-cell lookup gave NC < 0 (an element outside the flow): up
// to 100 random points around it, X0 + (2 R1 - 1) h then Y0 + (2 R2 - 1) h with h = k 0.005
// ELEMENT_DIAGONAL at try k, each looked up with FIND_COLLISION_CELL unless it lies on or beyond
// a side of the flow rectangle, until a cell >= 0 is found. X, Y keep the last point tried, even
// after 100 failures (NC then stays negative). NC >= 0 on entry returns at once without a draw.
void RETRY_CELL(int32_t& NC, float& X, float& Y);

// The same inside the current division CELLS.NROW, NCOL (FIND_COLLISION_CELL_DIV).
void RETRY_CELL_DIV(int32_t& NC, float& X, float& Y);

// The same in division (row, col) through the value form of the lookup: writes no index.
void retry_cell_in_division(int32_t row, int32_t col, int32_t& NC, float& X, float& Y);

// The trials of the retries; lookup(x, y) gives the collision cell of a point.
template <typename Lookup>
inline void retry_cell_around(int32_t& NC, float& X, float& Y, Lookup lookup) {
  if (NC >= 0) return;
  const DataSet& d = DATA_SET;
  const float x0 = X, y0 = Y;
  const float diagonal = GEOMETRY.ELEMENT_DIAGONAL;
  for (int32_t k = 1; k <= 100 && NC < 0; ++k) {
    const float h = static_cast<float>(k) * 0.005f * diagonal;
    X = x0 + (2.0f * RF() - 1.0f) * h;
    Y = y0 + (2.0f * RF() - 1.0f) * h;
    // A point on or beyond a side of the flow rectangle is not looked up; the try still counts.
    if (X <= d.X_MIN || X >= d.X_MAX || Y <= d.Y_MIN || Y >= d.Y_MAX) continue;
    NC = lookup(X, Y);
  }
}
