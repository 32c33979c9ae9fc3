// links: kybo_core
// The molecule store's operations on a store of a million molecules (4 velocity entries,
// 3 integers, 1 partner, 2 vibrational modes): one removal, one replacement by a copy and one
// append at NM + 1 as the entry writes it, each per call; and one EXTEND_MNM(1.1) of the whole
// store through its spill files in a scratch directory, with normal and continuous indexing.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/diag_log.hpp"
#include "common/random.hpp"
#include "core/molecule_store.hpp"

namespace {

constexpr int32_t kMolecules = 1000000;

void build_store(int32_t mnm, bool continuous) {
  reset_all_records();
  Molecules& m = MOLECULES;
  GAS_SPECIES.MAX_VIB_MODES = 2;
  DATA_SET.CONTINUOUS_INDEXING = continuous ? 1 : 0;
  m.MNM = mnm;
  m.NM = mnm;
  m.PV_DIM = 4;
  m.IP_DIM = 3;
  m.IPC_DIM = 1;
  m.IR_LENGTH = continuous ? 6 * mnm : 1;
  m.PP.allocate(2, mnm);
  m.PV.allocate(4, mnm);
  m.IP.allocate(3, mnm);
  m.PT.allocate(mnm);
  m.IR.allocate(m.IR_LENGTH);
  m.VIB_LEVEL.allocate(2, mnm);
  m.IPC.allocate(1, mnm);
  for (int32_t n = 1; n <= mnm; ++n) {
    m.PP(1, n) = static_cast<float>(n);
    m.PV(1, n) = static_cast<float>(n);
    m.IP(2, n) = n % 1000 + 1;
    m.IP(3, n) = 1;
    m.PT(n) = n;
  }
  if (continuous) {
    // 1000 collision cells, the molecules listed by a complete rebuild.
    Cells& c = CELLS;
    c.NCCELLS = c.COLLISION_CELL_CAPACITY = 1000;
    c.ICCELL.allocate(4, 1000);
    c.IRCELL.allocate(1000);
    RESET_CONT_INDEX();
    diag_log().clear_recorded();
  }
}

// Removes molecules until half are gone, then starts over with the full count (the contents
// of the slots do not matter to the cost; with continuous indexing the index is rebuilt then,
// outside the timing, so that every removal takes a listed molecule out of its cell). Argument 1: 0 the slots in
// ascending order, as the move removes the molecule it is visiting; 1 scattered slots, each a cache miss in every
// array. Argument 2: continuous indexing.
void BM_RemoveMol(benchmark::State& state) {
  const bool scattered = state.range(0) != 0;
  build_store(kMolecules, state.range(1) != 0);
  // The slots, all within the half that stays: ascending, or scattered by a multiplicative step.
  std::vector<int32_t> slots(1 << 16);
  for (size_t k = 0; k < slots.size(); ++k)
    slots[k] = static_cast<int32_t>(scattered ? (k * 7919) % (kMolecules / 2) + 1 : k + 1);
  size_t k = 0;
  for (auto _ : state) {
    int32_t n = slots[k++ & (slots.size() - 1)];
    REMOVE_MOL(n);
    benchmark::DoNotOptimize(n);
    if (MOLECULES.NM <= kMolecules / 2) {
      MOLECULES.NM = kMolecules;
      if (DATA_SET.CONTINUOUS_INDEXING == 1) {
        state.PauseTiming();
        RESET_CONT_INDEX();
        diag_log().clear_recorded();
        state.ResumeTiming();
      }
    }
  }
  state.SetLabel(std::string(scattered ? "scattered" : "ascending") +
                 (state.range(1) ? ", continuous indexing" : ", normal indexing"));
}
BENCHMARK(BM_RemoveMol)->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1});

void BM_SubstituteMol(benchmark::State& state) {
  build_store(kMolecules, false);
  reset_random();
  int32_t n = 0;
  for (auto _ : state) {
    if (++n > kMolecules) n = 1;
    SUBSTITUTE_MOL(n);
  }
}
BENCHMARK(BM_SubstituteMol);

// A new molecule written at NM + 1 the way the entry writes it, the store never full.
void BM_AppendMol(benchmark::State& state) {
  build_store(kMolecules, false);
  MOLECULES.NM = 0;
  for (auto _ : state) {
    Molecules& m = MOLECULES;
    if (m.NM >= m.MNM) m.NM = 0;  // stands in for EXTEND_MNM, which this measures apart
    const int32_t n = ++m.NM;
    m.PP(1, n) = 1.0f;
    m.PP(2, n) = 2.0f;
    for (int32_t k = 1; k <= m.PV_DIM; ++k) m.PV(k, n) = 3.0f;
    m.IP(2, n) = 5;
    m.IP(m.IP_DIM, n) = 1;
    for (int32_t k = 1; k <= m.IPC_DIM; ++k) m.IPC(k, n) = 0;
    for (int32_t k = 1; k <= GAS_SPECIES.MAX_VIB_MODES; ++k) m.VIB_LEVEL(k, n) = 0;
    m.PT(n) = 0.5;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_AppendMol);

void BM_ExtendMnm1M(benchmark::State& state) {
  char tmpl[] = "/tmp/kybo_bench_XXXXXX";
  const std::filesystem::path dir = ::mkdtemp(tmpl);
  const std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  for (auto _ : state) {
    state.PauseTiming();
    build_store(kMolecules, state.range(0) != 0);
    diag_log().clear_recorded();
    state.ResumeTiming();
    EXTEND_MNM(1.1f);
  }
  std::filesystem::current_path(old);
  std::filesystem::remove_all(dir);
  state.SetLabel(state.range(0) ? "continuous indexing" : "normal indexing");
}
BENCHMARK(BM_ExtendMnm1M)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
