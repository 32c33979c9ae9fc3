// links: kybo_core
// The molecule index at the size of a large plane case: 6.6 million molecules on 265,000
// collision cells (25 molecules per cell). A synthetic store (only the integers the index reads
// and writes) and cells.
//
// BM_IndexAll: one counting sort per iteration, reported as time per molecule. Argument 0: the
// molecules lie in the store in cell order (as the initial molecules are placed, cell by cell);
// 1: in random order (after many steps of moves, entries and removals).
// BM_MoveBetweenCells: continuous indexing, one UNINDEX_MOL from the old cell and one INDEX_MOL
// into the new one per iteration, as the move calls them for a molecule that changes cell, the
// molecules taken in ascending order as the move visits them; reported per call. Argument 0:
// molecules in cell order, each moving to a neighbouring cell (+-1); 1: molecules in random
// order, each moving to any cell.
// BM_ResetContIndex: one complete rebuild of the continuous index, per molecule.
#include <benchmark/benchmark.h>

#include <vector>

#include "common/diag_log.hpp"
#include "common/random.hpp"
#include "core/molecule_index.hpp"
#include "data/data_set.hpp"

namespace {

constexpr int32_t kMolecules = 6600000;
constexpr int32_t kCells = 265000;

int32_t random_cell() { return static_cast<int32_t>(RF() * kCells) % kCells + 1; }

void build(bool ordered, bool continuous) {
  reset_all_records();
  DATA_SET.CONTINUOUS_INDEXING = continuous ? 1 : 0;
  DATA_SET.SCALE_FACTOR = 1.0f;
  Molecules& m = MOLECULES;
  m.MNM = kMolecules + kMolecules / 10;
  m.NM = kMolecules;
  m.IP_DIM = 3;
  m.IR_LENGTH = continuous ? 6 * m.MNM : 1;
  m.IP.allocate(3, m.MNM);
  m.IR.allocate(m.IR_LENGTH);
  for (int32_t n = 1; n <= kMolecules; ++n) {
    m.IP(2, n) = ordered ? static_cast<int32_t>(static_cast<int64_t>(n - 1) * kCells / kMolecules) + 1 : random_cell();
    m.IP(3, n) = 1;
  }
  Cells& c = CELLS;
  c.NCCELLS = c.COLLISION_CELL_CAPACITY = kCells;
  c.ICCELL.allocate(4, kCells);
  c.IRCELL.allocate(continuous ? kCells : 1);
  c.CCELL.allocate(11, kCells);
}

void BM_IndexAll(benchmark::State& state) {
  build(state.range(0) == 0, false);
  for (auto _ : state) {
    INDEX_ALL();
    benchmark::ClobberMemory();
  }
  state.counters["per_molecule"] = benchmark::Counter(
      static_cast<double>(kMolecules), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetLabel(state.range(0) == 0 ? "molecules in cell order" : "molecules in random order");
}
BENCHMARK(BM_IndexAll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_MoveBetweenCells(benchmark::State& state) {
  const bool anywhere = state.range(0) != 0;
  build(!anywhere, true);
  RESET_CONT_INDEX();
  // The new cells, drawn before the loop.
  std::vector<int32_t> step(1 << 20);
  for (int32_t& s : step) s = anywhere ? random_cell() : (RF() < 0.5f ? -1 : 1);
  Molecules& m = MOLECULES;
  size_t k = 0;
  int32_t n = 0;
  for (auto _ : state) {
    const size_t i = k++ & (step.size() - 1);
    if (++n > kMolecules) n = 1;
    const int32_t old_cell = m.IP(2, n);
    int32_t new_cell = anywhere ? step[i] : old_cell + step[i];
    if (new_cell < 1 || new_cell > kCells) new_cell = old_cell;
    m.IP(2, n) = new_cell;
    UNINDEX_MOL(old_cell, n);
    INDEX_MOL(new_cell, n);
  }
  state.counters["per_call"] =
      benchmark::Counter(2.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetLabel(anywhere ? "random order, to any cell" : "cell order, to a neighbouring cell");
  diag_log().clear_recorded();
}
BENCHMARK(BM_MoveBetweenCells)->Arg(0)->Arg(1);

void BM_ResetContIndex(benchmark::State& state) {
  build(false, true);
  for (auto _ : state) {
    RESET_CONT_INDEX();
    benchmark::ClobberMemory();
  }
  state.counters["per_molecule"] = benchmark::Counter(
      static_cast<double>(kMolecules), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  diag_log().clear_recorded();
}
BENCHMARK(BM_ResetContIndex)->Unit(benchmark::kMillisecond);

}  // namespace
