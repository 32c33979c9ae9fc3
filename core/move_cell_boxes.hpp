// The bounds against which the plane move tests the end point of a molecule that may have stayed
// in its collision cell, before any cell lookup.
//
// A collision cell gets a box when its elements fill a rectangle of elements of one division that
// no surface cuts (DIVISION_STATE(1, .) >= 0): a path that starts and ends inside that rectangle
// stays in it, and the segment walk (core/move_plane.hpp) makes of it one segment that ends in the
// cell, at start + displacement. The box is the rectangle shrunk on every side by a margin larger
// than the round-off of the lookup's 4-byte quotients (a few units in the last place of the
// coordinates and the grid's width) plus a ten-thousandth of an element: inside the box, the
// division and element quotients cannot truncate to another division or element, and the
// segment's face fractions exceed 1. A point in the margin, outside the box or not a number takes
// the exact lookup. Every other cell gets an empty box (lower bounds above upper ones).
//
// Beside the boxes, the move reads its end-point lookups from a copy of the collision-cell map in
// grid order (flat_collision_map): the same values, so the same cells.
//
// Coordinates are internal length units, like the positions. Nothing here writes a record.
#pragma once

#include <cstdint>

struct CellBox {
  float x_lo, x_hi, y_lo, y_hi;
  // False for a point not a number.
  bool holds(float x, float y) const { return x >= x_lo && x <= x_hi && y >= y_lo && y <= y_hi; }
};

// The boxes of the collision cells 1 .. the capacity of CELLS.CCELL, cell c at [c - 1], for the
// collision-cell map NCCFEL, the division states and the grid as they stand. They are built again
// only when one of those differs from what the last build read (kept copies, compared in full),
// so no writer of the cells has to announce a change. The storage only grows; the pointer holds
// until the next call.
const CellBox* cell_boxes();

// The collision-cell map as the last cell_boxes() call read it, laid out over the whole grid of
// elements: the element of global row R = (row - 1) EPDY + erow and column
// C = (col - 1) EPDX + ecol at [(R - 1) + NY EPDY (C - 1)]. Neighbouring elements are neighbours
// in memory, where NCCFEL puts the elements of one division a whole map apart. Null without a map.
const int32_t* flat_collision_map();

// The sampling-cell map NCFEL laid out in grid order as flat_collision_map(), for the flowfield
// sample's lookups; built again when NCFEL's values or extents differ from what the last call
// read. Null without a map.
const int32_t* flat_sampling_map();
