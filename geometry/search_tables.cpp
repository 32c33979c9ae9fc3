#include "geometry/search_tables.hpp"

#include <cstdint>

#include "geometry/cells.hpp"

namespace {

// Ring L: the 8 L divisions whose larger offset (rows or columns, without sign) is exactly L,
// counter-clockwise (x to the right, y upward) from the division L rows below: along the lower
// row to the right, up the right column, along the upper row to the left, down the left column
// and along the lower row back to the start.
void set_ring(Array2<int32_t>& ring, int32_t L) {
  int32_t m = 0;
  auto put = [&](int32_t row, int32_t col) {
    ++m;
    ring(m, 1) = row;
    ring(m, 2) = col;
  };
  for (int32_t c = 0; c <= L; ++c) put(-L, c);
  for (int32_t r = -L + 1; r <= L; ++r) put(r, L);
  for (int32_t c = L - 1; c >= -L; --c) put(L, c);
  for (int32_t r = L - 1; r >= -L; --r) put(r, -L);
  for (int32_t c = -L + 1; c <= -1; ++c) put(-L, c);
}

// Row and column offsets of the slots, for each neighbour in ring order; slot 1 is the division
// itself, slot 2 the neighbour, the others the divisions a straight path between the two can
// cross. A row offset of 10 is an empty slot; (0, 0) repeats the division itself.
constexpr int32_t kSlotsB[8][4][2] = {
    {{0, 0}, {-1, 0}, {10, 0}, {0, 0}}, {{0, 0}, {-1, 1}, {-1, 0}, {0, 1}},   {{0, 0}, {0, 1}, {10, 0}, {0, 0}},
    {{0, 0}, {1, 1}, {0, 1}, {1, 0}},   {{0, 0}, {1, 0}, {10, 0}, {0, 0}},    {{0, 0}, {1, -1}, {1, 0}, {0, -1}},
    {{0, 0}, {0, -1}, {10, 0}, {0, 0}}, {{0, 0}, {-1, -1}, {-1, 0}, {0, -1}},
};

constexpr int32_t kSlotsA[16][7][2] = {
    {{0, 0}, {-2, 0}, {-1, 0}, {10, 0}, {0, 0}, {0, 0}, {0, 0}},
    {{0, 0}, {-2, 1}, {-1, 0}, {-1, 1}, {0, 1}, {-2, 0}, {10, 0}},
    {{0, 0}, {-2, 2}, {-1, 0}, {-2, 1}, {-1, 1}, {-1, 2}, {0, 1}},
    {{0, 0}, {-1, 2}, {-1, 0}, {-1, 1}, {0, 1}, {0, 2}, {10, 0}},
    {{0, 0}, {0, 2}, {0, 1}, {10, 0}, {0, 0}, {0, 0}, {0, 0}},
    {{0, 0}, {1, 2}, {0, 1}, {1, 1}, {1, 0}, {0, 2}, {10, 0}},
    {{0, 0}, {2, 2}, {0, 1}, {1, 0}, {1, 1}, {1, 2}, {2, 1}},
    {{0, 0}, {2, 1}, {0, 1}, {1, 1}, {1, 0}, {2, 0}, {10, 0}},
    {{0, 0}, {2, 0}, {1, 0}, {10, 0}, {0, 0}, {0, 0}, {0, 0}},
    {{0, 0}, {2, -1}, {0, -1}, {1, -1}, {1, 0}, {2, 0}, {10, 0}},
    {{0, 0}, {2, -2}, {0, -1}, {1, -1}, {1, 0}, {2, -1}, {1, -2}},
    {{0, 0}, {1, -2}, {0, -1}, {1, -1}, {1, 0}, {0, -2}, {10, 0}},
    {{0, 0}, {0, -2}, {0, -1}, {10, 0}, {0, 0}, {0, 0}, {0, 0}},
    {{0, 0}, {-1, -2}, {0, -1}, {0, -2}, {-1, -1}, {-1, 0}, {10, 0}},
    {{0, 0}, {-2, -2}, {0, -1}, {-1, -1}, {-1, -2}, {-1, 0}, {-2, -1}},
    {{0, 0}, {-2, -1}, {-1, 0}, {-1, -1}, {0, -1}, {-2, 0}, {10, 0}},
};

}  // namespace

void set_search_tables() {
  Cells& c = CELLS;
  set_ring(c.NEIGHBOR_LAYER_1, 1);
  set_ring(c.NEIGHBOR_LAYER_2, 2);
  set_ring(c.NEIGHBOR_LAYER_3, 3);
  set_ring(c.NEIGHBOR_LAYER_4, 4);
  set_ring(c.NEIGHBOR_LAYER_5, 5);
  set_ring(c.NEIGHBOR_LAYER_6, 6);
  // Ring 4 lists (4, -1) before (4, 0); the cell pairs meet their candidates in this order.
  c.NEIGHBOR_LAYER_4(17, 1) = 4, c.NEIGHBOR_LAYER_4(17, 2) = -1;
  c.NEIGHBOR_LAYER_4(18, 1) = 4, c.NEIGHBOR_LAYER_4(18, 2) = 0;

  for (int32_t m = 1; m <= 8; ++m)
    for (int32_t j = 1; j <= 4; ++j) {
      c.SEARCH_TABLE_B(m, j) = kSlotsB[m - 1][j - 1][0];
      c.SEARCH_TABLE_B(m + 8, j) = kSlotsB[m - 1][j - 1][1];
    }
  for (int32_t m = 1; m <= 16; ++m)
    for (int32_t j = 1; j <= 7; ++j) {
      c.SEARCH_TABLE_A(m, 2 * j - 1) = kSlotsA[m - 1][j - 1][0];
      c.SEARCH_TABLE_A(m, 2 * j) = kSlotsA[m - 1][j - 1][1];
    }
}
