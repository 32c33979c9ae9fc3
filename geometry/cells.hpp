// The cells of the flow: the element-to-cell maps and the cell networks built on them.
#pragma once

#include <cstdint>

#include "common/array.hpp"
#include "common/records.hpp"

// The first subscript of CELL (1 to 7) and CCELL (1 to 11): volume, position (the node while the
// cells are formed, then the reference point or centre), the box of the cell's elements, and the
// collision cell's flow fraction, selection remainder, half time step and largest sigma c_r.
enum CellSlot : int32_t {
  CELL_VOLUME = 1,
  CELL_X = 2,
  CELL_Y = 3,
  CELL_X_MIN = 4,
  CELL_X_MAX = 5,
  CELL_Y_MIN = 6,
  CELL_Y_MAX = 7,
  CCELL_FLOW_FRACTION = 8,
  CCELL_REMAINDER = 9,
  CCELL_HALF_STEP = 10,
  CCELL_MAX_SIGMA_CR = 11,
};

// The first subscript of ICCELL: list positions before the cell's block and molecules in it
// (indexing), the division-ordered list, the sampling cell of the centre; and of ICELL.
enum CellListSlot : int32_t {
  ICCELL_START = 1,
  ICCELL_COUNT = 2,
  ICCELL_DIVISION_LIST = 3,
  ICCELL_SAMPLING_CELL = 4,
  ICELL_DIVISION_LIST = 2,
};

struct Cells {
  Cells() {
    // The ring and search tables have fixed sizes: ring L holds 8 L divisions.
    NEIGHBOR_LAYER_1.allocate(8, 2);
    NEIGHBOR_LAYER_2.allocate(16, 2);
    NEIGHBOR_LAYER_3.allocate(24, 2);
    NEIGHBOR_LAYER_4.allocate(32, 2);
    NEIGHBOR_LAYER_5.allocate(40, 2);
    NEIGHBOR_LAYER_6.allocate(48, 2);
    SEARCH_TABLE_B.allocate(16, 4);
    SEARCH_TABLE_A.allocate(16, 14);
  }

  // Sampling and collision cell of each element, (NUM_Y_DIVISIONS, NUM_X_DIVISIONS, EPDY, EPDX)
  // indexed (row, column, element row, element column): negative outside the flow, 0 in the
  // flow without a cell yet, positive the cell.
  Array4<int32_t> NCFEL;
  Array4<int32_t> NCCFEL;
  int32_t ADAPTION_COUNT = 0;  // collision-cell adaptions made

  // ---- Cell networks, lookups and search tables ----
  // Division row and column and element row and column of the point of the last lookup; several
  // loops use them as their indices too.
  int32_t NROW = 0;
  int32_t NCOL = 0;
  int32_t NROWE = 0;
  int32_t NCOLE = 0;

  int32_t NCELLS = 0;   // sampling cells in use
  int32_t NCCELLS = 0;  // collision cells in use
  // Allocated extents of the arrays of the sampling and of the collision cells (the per-cell
  // sample sums among them); equal to the counts after the set-up and after every adaption.
  int32_t SAMPLING_CELL_CAPACITY = 0;
  int32_t COLLISION_CELL_CAPACITY = 0;
  // (7, SAMPLING_CELL_CAPACITY): 1 flow volume (area per unit depth in plane flow), 2-3 the node
  // and then the cell centre, 4-5 smallest and largest x, 6-7 smallest and largest y of the
  // boxes of the cell's elements.
  Array2<float> CELL;
  // (2, SAMPLING_CELL_CAPACITY): 2 the sampling cells grouped by the division of their node.
  Array2<int32_t> ICELL;
  // (11, COLLISION_CELL_CAPACITY): 1-7 as CELL, 8 flow fraction of the cell's rectangle.
  Array2<float> CCELL;
  // (4, COLLISION_CELL_CAPACITY): 1 the list positions before the cell's block and 2 the
  // molecules in it (the molecule index, core/molecule_index.hpp), 3 the collision cells grouped
  // by the division of their node, 4 the sampling cell that holds the collision cell's centre.
  Array2<int32_t> ICCELL;
  Array1<double> CELL_TIME;  // (COLLISION_CELL_CAPACITY) time of each collision cell
  // (COLLISION_CELL_CAPACITY) with continuous indexing, a single entry with normal indexing:
  // the slots of the molecule list IR allotted to each cell.
  Array1<int32_t> IRCELL;
  // Nodes that the cell adaptions place before a re-formation, (SAMPLING_CELL_CAPACITY) or
  // (COLLISION_CELL_CAPACITY); EXTEND_XNCL grows them.
  Array1<float> XNCL;
  Array1<float> YNCL;

  // Neighbour pairs of sampling cells for the Chapman-Enskog parameter: MPAIR = 6 NCELLS slots,
  // NPAIR in use; CELL_PAIRS (2, MPAIR) the two cells of each pair, PAIR_VALUE (MPAIR) the
  // distance of their reference points, NEIGHBOR_PAIR (8, NCELLS) the pair of each neighbour slot.
  int32_t MPAIR = 0;
  int32_t NPAIR = 0;
  Array2<int32_t> CELL_PAIRS;
  Array1<float> PAIR_VALUE;
  Array2<int32_t> NEIGHBOR_PAIR;

  // Rings of divisions around a division, ring L (8 L, 2): (m, 1) the row offset and (m, 2) the
  // column offset of its m-th division, counter-clockwise from the division L rows below.
  Array2<int32_t> NEIGHBOR_LAYER_1;
  Array2<int32_t> NEIGHBOR_LAYER_2;
  Array2<int32_t> NEIGHBOR_LAYER_3;
  Array2<int32_t> NEIGHBOR_LAYER_4;
  Array2<int32_t> NEIGHBOR_LAYER_5;
  Array2<int32_t> NEIGHBOR_LAYER_6;
  // Divisions whose walls lie between a division and ring-1 neighbour m: (m, j) the row offset
  // and (m + 8, j) the column offset of slot j = 1..4; a row offset of 10 is an empty slot.
  Array2<int32_t> SEARCH_TABLE_B;
  // The same for ring-2 neighbour m with slots j = 1..7 at (m, 2 j - 1) and (m, 2 j).
  Array2<int32_t> SEARCH_TABLE_A;
  // ---- end of the cell networks ----

  void reset() { *this = Cells(); }
  bool operator==(const Cells&) const = default;
};

inline Cells CELLS;
inline const RecordRegistration CELLS_RECORD = register_record<CELLS>("CELLS");
