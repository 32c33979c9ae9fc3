// links: kybo_core
// The move phase on a plane box of a million argon molecules without collisions: 2 by 1 internal
// units (metres), 200 by 100 divisions of 4 by 4 elements, 80,000 collision cells of 2 by 2
// elements (12.5 molecules per cell), no surfaces, the x sides periodic and the y sides planes
// of symmetry. The molecules start in cell order at 300 K; the time step moves a molecule about
// a third of a collision cell, so nearly every move is one free flight and a few per cent walk
// across a division face or a side. Each iteration advances the flow time by one step.
//
// BM_MoveAndIndex: MOVE_MOLECULES then INDEX_ALL, as a time step without collisions runs them;
// the rate "moves" is molecule moves per second of one core.
// BM_Move: MOVE_MOLECULES alone.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "common/random.hpp"
#include "common/records.hpp"
#include "core/molecule_index.hpp"
#include "core/molecules.hpp"
#include "core/move.hpp"
#include "core/run_state.hpp"
#include "data/data_set.hpp"
#include "data/gas_species.hpp"
#include "geometry/cells.hpp"
#include "geometry/geometry.hpp"

namespace {

constexpr int32_t kMolecules = 1000000;
constexpr int kNx = 200, kNy = 100, kEpd = 4;
constexpr int32_t kCells = kNx * kNy * 4;
constexpr float kStep = 4.0e-6f;  // s: 1.6 mm at the mean speed, a third of a cell

int32_t cell_of(int row, int col, int er, int ec) {
  const int32_t division = (col - 1) * kNy + row - 1;
  return 4 * division + 2 * ((ec - 1) / 2) + (er - 1) / 2 + 1;
}

void build() {
  reset_all_records();
  DataSet& d = DATA_SET;
  d.X_MIN = 0.0f, d.X_MAX = 2.0f, d.Y_MIN = 0.0f, d.Y_MAX = 1.0f;
  d.SCALE_FACTOR = 1.0f;
  d.SIDE_CODE(1) = d.SIDE_CODE(2) = 5;
  d.SIDE_CODE(3) = d.SIDE_CODE(4) = 2;
  Geometry& g = GEOMETRY;
  g.NUM_X_DIVISIONS = kNx, g.NUM_Y_DIVISIONS = kNy;
  g.ELEMENTS_PER_DIVISION_X = g.ELEMENTS_PER_DIVISION_Y = kEpd;
  g.DOMAIN_WIDTH = 2.0f, g.DOMAIN_HEIGHT = 1.0f;
  g.DIVISION_WIDTH = g.DOMAIN_WIDTH / kNx, g.DIVISION_HEIGHT = g.DOMAIN_HEIGHT / kNy;
  g.ELEMENT_WIDTH = g.DIVISION_WIDTH / kEpd, g.ELEMENT_HEIGHT = g.DIVISION_HEIGHT / kEpd;
  g.ELEMENT_DIAGONAL = std::sqrt(g.ELEMENT_WIDTH * g.ELEMENT_WIDTH + g.ELEMENT_HEIGHT * g.ELEMENT_HEIGHT);
  g.GEOM_TOLERANCE = 3.0e-5f;
  g.DIVISION_STATE.allocate(6, kNy, kNx);
  for (int col = 1; col <= kNx; ++col)
    for (int row = 1; row <= kNy; ++row) g.DIVISION_STATE(1, row, col) = 100;  // no surfaces
  Cells& c = CELLS;
  c.NCCFEL.allocate(kNy, kNx, kEpd, kEpd);
  for (int col = 1; col <= kNx; ++col)
    for (int row = 1; row <= kNy; ++row)
      for (int ec = 1; ec <= kEpd; ++ec)
        for (int er = 1; er <= kEpd; ++er) c.NCCFEL(row, col, er, ec) = cell_of(row, col, er, ec);
  c.NCCELLS = c.COLLISION_CELL_CAPACITY = kCells;
  c.CCELL.allocate(11, kCells);
  c.ICCELL.allocate(4, kCells);
  c.IRCELL.allocate(1);
  for (int32_t k = 1; k <= kCells; ++k) c.CCELL(CCELL_HALF_STEP, k) = 0.5f * kStep;

  GAS_SPECIES.NUM_SPECIES = 1;
  Molecules& m = MOLECULES;
  m.MNM = kMolecules + kMolecules / 10;
  m.NM = kMolecules;
  m.PV_DIM = 3, m.IP_DIM = 2, m.IPC_DIM = 1, m.IR_LENGTH = 1;
  m.PP.allocate(2, m.MNM);
  m.PV.allocate(3, m.MNM);
  m.PT.allocate(m.MNM);
  m.IP.allocate(2, m.MNM);
  m.IPC.allocate(1, m.MNM);
  m.VIB_LEVEL.allocate(0, m.MNM);
  m.IR.allocate(1);
  // Argon at 300 K: each velocity component normal with standard deviation vmp / sqrt(2).
  const float sigma = std::sqrt(1.3806E-23f * 300.0f / 6.63E-26f);
  const float cell_size = 2.0f * g.ELEMENT_WIDTH;
  for (int32_t n = 1; n <= kMolecules; ++n) {
    // Molecule n in cell k, the cells filled in their numbering order.
    const int32_t k = static_cast<int32_t>(static_cast<int64_t>(n - 1) * kCells / kMolecules);
    const int32_t division = k / 4, quarter = k % 4;
    const int col = division / kNy + 1, row = division % kNy + 1;
    const float x0 = (col - 1) * g.DIVISION_WIDTH + (quarter / 2) * cell_size;
    const float y0 = (row - 1) * g.DIVISION_HEIGHT + (quarter % 2) * cell_size;
    m.PP(1, n) = x0 + RF() * cell_size;
    m.PP(2, n) = y0 + RF() * cell_size;
    for (int j = 1; j <= 3; ++j) {
      const float a = std::sqrt(-2.0f * std::log(RF())), b = 6.2831853f * RF();
      m.PV(j, n) = sigma * a * std::cos(b);
    }
    m.IP(2, n) = k + 1;
  }
  RUN_STATE.DTM = kStep;
  INDEX_ALL();
}

void report(benchmark::State& state) {
  state.counters["moves"] =
      benchmark::Counter(static_cast<double>(kMolecules), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["per_move"] = benchmark::Counter(
      static_cast<double>(kMolecules), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_MoveAndIndex(benchmark::State& state) {
  build();
  for (auto _ : state) {
    RUN_STATE.TIME += static_cast<double>(RUN_STATE.DTM);
    MOVE_MOLECULES();
    INDEX_ALL();
    benchmark::ClobberMemory();
  }
  if (MOLECULES.NM != kMolecules) state.SkipWithError("the molecule number changed");
  report(state);
}
BENCHMARK(BM_MoveAndIndex)->Unit(benchmark::kMillisecond);

void BM_Move(benchmark::State& state) {
  build();
  for (auto _ : state) {
    RUN_STATE.TIME += static_cast<double>(RUN_STATE.DTM);
    MOVE_MOLECULES();
    benchmark::ClobberMemory();
  }
  if (MOLECULES.NM != kMolecules) state.SkipWithError("the molecule number changed");
  report(state);
}
BENCHMARK(BM_Move)->Unit(benchmark::kMillisecond);

}  // namespace
