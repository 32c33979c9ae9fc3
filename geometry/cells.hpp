// The cells of the flow: the element-to-cell maps and the cell networks built on them.
#pragma once

#include <cstdint>

#include "common/array.hpp"

struct Cells {
  // Sampling and collision cell of each element, (NUM_Y_DIVISIONS, NUM_X_DIVISIONS, EPDY, EPDX)
  // indexed (row, column, element row, element column): negative outside the flow, 0 in the
  // flow without a cell yet, positive the cell.
  Array4<int32_t> NCFEL;
  Array4<int32_t> NCCFEL;
  int32_t ADAPTION_COUNT = 0;  // collision-cell adaptions made

  void reset() { *this = Cells(); }
};

inline Cells CELLS;
