// Neighbour pairs of sampling cells.
//
// The neighbours of a cell are searched from the division of its reference point: its own
// division, then rings 1 to 4 of divisions around it always, rings 5 and 6 only while fewer than
// eight neighbours are found. The first eight candidates fill the slots; in rings 0 to 4 a later
// candidate nearer than the farthest of those first eight takes the first slot that holds a
// farther one (the bound itself is not lowered). A cell with fewer than eight neighbours repeats
// its first neighbour in the empty slots.
#include "geometry/cell_pairs.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>

#include "common/array.hpp"
#include "common/diag_log.hpp"
#include "common/memory.hpp"
#include "common/stop.hpp"
#include "data/data_set.hpp"
#include "geometry/cell_divisions.hpp"
#include "geometry/cell_lookup.hpp"
#include "geometry/cells.hpp"
#include "geometry/geometry.hpp"
#include "geometry/setup_progress.hpp"

namespace {

constexpr int kSlots = 8;

// The neighbour slots of the cell being searched.
struct Neighbours {
  int32_t count = 0;
  float d2max = 0.0f;
  std::array<int32_t, kSlots> cell{};
  std::array<float, kSlots> d2{};
};

class NeighbourSearch {
 public:
  NeighbourSearch() : c_(CELLS), g_(GEOMETRY) {
    rings_ = {&c_.NEIGHBOR_LAYER_1, &c_.NEIGHBOR_LAYER_2, &c_.NEIGHBOR_LAYER_3,
              &c_.NEIGHBOR_LAYER_4, &c_.NEIGHBOR_LAYER_5, &c_.NEIGHBOR_LAYER_6};
  }

  Neighbours find(int32_t n) {
    n_ = n;
    s_ = Neighbours{};
    const float x = c_.CELL(CELL_X, n), y = c_.CELL(CELL_Y, n);
    // A reference point lies inside the grid; should one lie on or beyond its edge, the search
    // starts from the edge division in which the cell lists keep it.
    GridPosition p = division_at(x, y);
    if (p.row == 0 || p.col == 0) p = grid_position(x, y);
    const int32_t r = p.row, q = p.col;
    if (listed(r, q) > 1) division(r, q, true);
    for (int ring = 1; ring <= 4; ++ring) ring_of(ring, r, q, true);
    for (int ring = 5; ring <= 6 && s_.count < kSlots; ++ring) ring_of(ring, r, q, false);
    return s_;
  }

 private:
  int32_t listed(int32_t r, int32_t q) const {
    if (r < 1 || r > g_.NUM_Y_DIVISIONS || q < 1 || q > g_.NUM_X_DIVISIONS) return 0;
    return g_.DIVISION_STATE(3, r, q);
  }

  void ring_of(int ring, int32_t r, int32_t q, bool may_replace) {
    const Array2<int32_t>& t = *rings_[ring - 1];
    for (int32_t m = 1; m <= 8 * ring; ++m) division(r + t(m, 1), q + t(m, 2), may_replace);
  }

  void division(int32_t r, int32_t q, bool may_replace) {
    const int32_t count = listed(r, q);
    if (count == 0) return;
    const int32_t start = g_.DIVISION_STATE(4, r, q);
    for (int32_t i = 1; i <= count; ++i) candidate(c_.ICELL(ICELL_DIVISION_LIST, start + i), may_replace);
  }

  void candidate(int32_t m, bool may_replace) {
    if (m == n_) return;
    const float dy = c_.CELL(CELL_Y, m) - c_.CELL(CELL_Y, n_);
    const float dx = c_.CELL(CELL_X, m) - c_.CELL(CELL_X, n_);
    const float d2 = dy * dy + dx * dx;
    if (s_.count < kSlots) {
      s_.cell[s_.count] = m;
      s_.d2[s_.count] = d2;
      ++s_.count;
      if (d2 > s_.d2max) s_.d2max = d2;
    } else if (may_replace && d2 < s_.d2max) {
      for (int k = 0; k < kSlots; ++k)
        if (s_.d2[k] > d2) {
          s_.cell[k] = m;
          s_.d2[k] = d2;
          break;
        }
    }
  }

  Cells& c_;
  const Geometry& g_;
  std::array<const Array2<int32_t>*, 6> rings_{};
  int32_t n_ = 0;
  Neighbours s_;
};

}  // namespace

void SET_CELL_PAIRS() {
  Cells& c = CELLS;
  ProgressDialog dialog(kCellPairsWait);
  SAMPLING_CELL_DIVISIONS();

  const int32_t ncells = c.NCELLS;
  const int64_t mpair = int64_t{6} * ncells;
  if (mpair > std::numeric_limits<int32_t>::max()) {
    const StopMessage message;
    diag("PROGRAM COULD NOT ALLOCATE NUMBER OF CELL PAIRS");
    diag("6 x NCELLS EXCEEDS A 4-BYTE INTEGER, NCELLS", ncells);
    stop_program(StopKind::error, "too many sampling cells for the cell pairs");
  }
  c.MPAIR = static_cast<int32_t>(mpair);
  const char* const kMsg = "PROGRAM COULD NOT ALLOCATE NUMBER OF CELL PAIRS";
  Array2<int32_t> chapens;  // the neighbour of every slot of every cell
  allocate_or_stop(c.CELL_PAIRS, kMsg, 2, c.MPAIR);
  allocate_or_stop(c.PAIR_VALUE, kMsg, c.MPAIR);
  allocate_or_stop(c.NEIGHBOR_PAIR, kMsg, kSlots, ncells);
  allocate_or_stop(chapens, kMsg, kSlots, ncells);

  NeighbourSearch search;
  for (int32_t n = 1; n <= ncells; ++n) {
    const Neighbours s = search.find(n);
    if (s.count == 0) {
      diag("No adjacent cells in six layers, cell", n);
      stop_program(StopKind::error, "a sampling cell without neighbours in six layers");
    }
    for (int k = 0; k < kSlots; ++k) chapens(k + 1, n) = k < s.count ? s.cell[k] : s.cell[0];
  }

  // Pairs in the order of their first appearance, the cell whose list produced a pair first in
  // its element 1. A pair is found again by its two cells in either order.
  std::unordered_map<uint64_t, int32_t> pair_of;
  pair_of.reserve(static_cast<size_t>(ncells) * 4);
  c.NPAIR = 0;
  for (int32_t n = 1; n <= ncells; ++n)
    for (int32_t k = 1; k <= kSlots; ++k) {
      const int32_t m = chapens(k, n);
      const uint64_t key =
          n < m ? (uint64_t(uint32_t(n)) << 32) | uint32_t(m) : (uint64_t(uint32_t(m)) << 32) | uint32_t(n);
      const auto found = pair_of.find(key);
      if (found != pair_of.end()) {
        c.NEIGHBOR_PAIR(k, n) = found->second;
        continue;
      }
      if (c.NPAIR >= c.MPAIR) {
        diag("NPAIR exceeds MPAIR");
        stop_program(StopKind::error, "more cell pairs than MPAIR");
      }
      ++c.NPAIR;
      c.CELL_PAIRS(1, c.NPAIR) = n;
      c.CELL_PAIRS(2, c.NPAIR) = m;
      c.NEIGHBOR_PAIR(k, n) = c.NPAIR;
      pair_of.emplace(key, c.NPAIR);
    }
  diag("Number of cell pairs", c.NPAIR, " the dimensioned maximum is", c.MPAIR);

  const float sf = DATA_SET.SCALE_FACTOR;
  float sum = 0.0f;  // metres, in a 4-byte real as the line shows it
  for (int32_t p = 1; p <= c.NPAIR; ++p) {
    const int32_t a = c.CELL_PAIRS(1, p), b = c.CELL_PAIRS(2, p);
    const float dy = c.CELL(CELL_Y, a) - c.CELL(CELL_Y, b);
    const float dx = c.CELL(CELL_X, a) - c.CELL(CELL_X, b);
    c.PAIR_VALUE(p) = std::sqrt(dy * dy + dx * dx);
    sum += c.PAIR_VALUE(p) / sf;
  }
  diag("The average spacing of cell neighbors is", sum / static_cast<float>(c.NPAIR));

  dialog.finish();
}
