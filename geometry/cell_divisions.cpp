#include "geometry/cell_divisions.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

#include "common/diag_log.hpp"
#include "common/memory.hpp"
#include "common/stop.hpp"
#include "geometry/cells.hpp"
#include "geometry/geometry.hpp"
#include "geometry/grid_index.hpp"

namespace {

// A counting sort of the nodes by division: count, running start offsets, then each node in
// increasing number into its division's slots.
void list_nodes_by_division(int32_t count_slot, int32_t nodes, const Array2<float>& cell, Array2<int32_t>& list,
                            int32_t list_row, const char* list_name, const char* failure) {
  Geometry& g = GEOMETRY;
  const int32_t ny = g.NUM_Y_DIVISIONS, nx = g.NUM_X_DIVISIONS;
  const int32_t start_slot = count_slot + 1;
  // The node arrays and the list are sized by the cell capacity, which must cover the nodes.
  const int64_t capacity = std::min(cell.upper(2), list.upper(2));
  if (nodes > capacity) {
    diag("CELL NODES", nodes, "EXCEED THE", static_cast<int32_t>(capacity), "ENTRIES OF", list_name);
    stop_program(StopKind::error, std::string("more cell nodes than entries of ") + list_name);
  }
  for (int32_t c = 1; c <= nx; ++c)
    for (int32_t r = 1; r <= ny; ++r) g.DIVISION_STATE(count_slot, r, c) = 0;

  Array1<int32_t> node_row, node_col;
  allocate_or_stop(node_row, failure, nodes);
  allocate_or_stop(node_col, failure, nodes);
  for (int32_t n = 1; n <= nodes; ++n) {
    // A node on the upper edge, or outside the rectangle, lies in the nearest edge division.
    const int32_t r = division_row(cell(CELL_Y, n));
    const int32_t c = division_column(cell(CELL_X, n));
    node_row(n) = r;
    node_col(n) = c;
    ++g.DIVISION_STATE(count_slot, r, c);
  }

  int32_t s = 0;
  for (int32_t r = 1; r <= ny; ++r)
    for (int32_t c = 1; c <= nx; ++c) {
      g.DIVISION_STATE(start_slot, r, c) = s;
      s += g.DIVISION_STATE(count_slot, r, c);
      g.DIVISION_STATE(count_slot, r, c) = 0;
    }

  for (int32_t n = 1; n <= nodes; ++n) {
    const int32_t r = node_row(n), c = node_col(n);
    const int32_t k = ++g.DIVISION_STATE(count_slot, r, c);
    list(list_row, g.DIVISION_STATE(start_slot, r, c) + k) = n;
  }
}

}  // namespace

void SAMPLING_CELL_DIVISIONS() {
  Cells& c = CELLS;
  list_nodes_by_division(3, c.NCELLS, c.CELL, c.ICELL, 2, "ICELL",
                         "PROGRAM COULD NOT ALLOCATE SAMPLING CELL DIVISIONS");
}

void COLLISION_CELL_DIVISIONS() {
  Cells& c = CELLS;
  list_nodes_by_division(5, c.NCCELLS, c.CCELL, c.ICCELL, 3, "ICCELL",
                         "PROGRAM COULD NOT ALLOCATE COLLISION CELL DIVISIONS");
}
