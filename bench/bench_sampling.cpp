// links: kybo_core
// One flowfield sample (SAMPLE_FLOW) of a million molecules on a grid of 200 by 100 divisions of
// 10 by 10 elements grouped into 80,000 sampling cells (4 per division) and 320,000 collision
// cells (16 per division); reported per molecule. Argument 1: the gas, 0 one monatomic species (3 velocity entries, 2
// integers, no vibration), 1 three species with rotation and up to two vibrational modes. Argument 2: the order of the
// molecules in the store, 0 scattered over the flow, 1 grouped by collision cell (neighbours in the store are
// neighbours in space), which shows how much of the cost is memory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/random.hpp"
#include "common/records.hpp"
#include "core/molecules.hpp"
#include "core/run_state.hpp"
#include "core/samples.hpp"
#include "core/sampling.hpp"
#include "data/data_set.hpp"
#include "data/gas_species.hpp"
#include "geometry/cell_lookup.hpp"
#include "geometry/cells.hpp"
#include "geometry/geometry.hpp"

namespace {

constexpr int32_t kMolecules = 1000000;
constexpr int kNx = 200, kNy = 100, kEpd = 10;
constexpr int32_t kCells = kNx * kNy * 4;

void set_grid() {
  DataSet& d = DATA_SET;
  d.X_MIN = 0.0f, d.X_MAX = 2.0f, d.Y_MIN = 0.0f, d.Y_MAX = 1.0f;
  d.SCALE_FACTOR = 1.0f;
  Geometry& g = GEOMETRY;
  g.NUM_X_DIVISIONS = kNx, g.NUM_Y_DIVISIONS = kNy;
  g.ELEMENTS_PER_DIVISION_X = g.ELEMENTS_PER_DIVISION_Y = kEpd;
  g.DOMAIN_WIDTH = 2.0f, g.DOMAIN_HEIGHT = 1.0f;
  g.DIVISION_WIDTH = g.DOMAIN_WIDTH / kNx, g.DIVISION_HEIGHT = g.DOMAIN_HEIGHT / kNy;
  Cells& c = CELLS;
  c.NCFEL.allocate(kNy, kNx, kEpd, kEpd);
  c.NCCFEL.allocate(kNy, kNx, kEpd, kEpd);
  // Four sampling cells per division (its quarters of 5 by 5 elements) and sixteen collision
  // cells (of 2 or 3 by 2 or 3 elements), both numbered division by division.
  auto part = [](int e, int parts) { return (e - 1) * parts / kEpd; };
  for (int col = 1; col <= kNx; ++col)
    for (int row = 1; row <= kNy; ++row)
      for (int ec = 1; ec <= kEpd; ++ec)
        for (int er = 1; er <= kEpd; ++er) {
          const int32_t division = (col - 1) * kNy + row - 1;
          c.NCFEL(row, col, er, ec) = 4 * division + 2 * part(ec, 2) + part(er, 2) + 1;
          c.NCCFEL(row, col, er, ec) = 16 * division + 4 * part(ec, 4) + part(er, 4) + 1;
        }
  const int32_t cc = 16 * kNx * kNy;
  c.NCELLS = c.SAMPLING_CELL_CAPACITY = kCells;
  c.NCCELLS = c.COLLISION_CELL_CAPACITY = cc;
  c.ICCELL.allocate(4, cc);
  for (size_t k = 0; k < c.NCFEL.size(); ++k) c.ICCELL(ICCELL_SAMPLING_CELL, c.NCCFEL.flat(k)) = c.NCFEL.flat(k);
}

void set_gas(bool internal) {
  GasSpecies& g = GAS_SPECIES;
  const int32_t ns = internal ? 3 : 1;
  g.NUM_SPECIES = ns;
  g.MAX_VIB_MODES = internal ? 2 : 0;
  g.SPECIES_ROT.allocate(2, ns);
  g.SPECIES_VIB_MODES.allocate(ns);
  g.VIB_CHAR_TEMP.allocate(g.MAX_VIB_MODES, ns);
  if (internal) {
    g.SPECIES_ROT(ROT_DOF, 2) = g.SPECIES_ROT(ROT_DOF, 3) = 2;
    g.SPECIES_VIB_MODES(2) = 1, g.SPECIES_VIB_MODES(3) = 2;
    g.VIB_CHAR_TEMP(1, 2) = 3371.0f, g.VIB_CHAR_TEMP(1, 3) = 2256.0f, g.VIB_CHAR_TEMP(2, 3) = 1000.0f;
  }
  SAMPLES.CS.allocate(Dim(0, 8 + g.MAX_VIB_MODES), kCells, ns);
  SAMPLES.CELL_MOL_COUNT.allocate(kCells);
}

void set_molecules(bool internal, bool ordered) {
  Molecules& m = MOLECULES;
  m.MNM = m.NM = kMolecules;
  m.PV_DIM = internal ? 4 : 3;
  m.IP_DIM = internal ? 3 : 2;
  m.PP.allocate(2, kMolecules);
  m.PV.allocate(m.PV_DIM, kMolecules);
  m.IP.allocate(m.IP_DIM, kMolecules);
  m.VIB_LEVEL.allocate(GAS_SPECIES.MAX_VIB_MODES, kMolecules);
  reset_random();
  struct At {
    float x, y;
    int32_t cc;
  };
  std::vector<At> at(kMolecules);
  for (At& p : at) {
    p.x = 2.0f * RF(), p.y = RF();
    p.cc = collision_cell_at(p.x, p.y).cell;
  }
  if (ordered) std::sort(at.begin(), at.end(), [](const At& a, const At& b) { return a.cc < b.cc; });
  for (int32_t n = 1; n <= kMolecules; ++n) {
    m.PP(1, n) = at[n - 1].x, m.PP(2, n) = at[n - 1].y;
    for (int32_t k = 1; k <= m.PV_DIM; ++k) m.PV(k, n) = 1000.0f * (RF() - 0.5f);
    m.IP(1, n) = n;
    m.IP(2, n) = at[n - 1].cc;
    if (internal) {
      m.IP(3, n) = 1 + static_cast<int32_t>(3.0f * RF()) % 3;
      m.VIB_LEVEL(1, n) = static_cast<int8_t>(4.0f * RF());
      m.VIB_LEVEL(2, n) = static_cast<int8_t>(4.0f * RF());
    }
  }
}

void BM_SampleFlow(benchmark::State& state) {
  const bool internal = state.range(0) != 0, ordered = state.range(1) != 0;
  reset_all_records();
  set_grid();
  set_gas(internal);
  set_molecules(internal, ordered);
  SAMPLES.NM_HISTORY_INDEX = 2;
  for (auto _ : state) {
    SAMPLE_FLOW();
    benchmark::DoNotOptimize(SAMPLES.CS.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kMolecules));
  state.counters["ns_per_molecule"] = benchmark::Counter(static_cast<double>(state.iterations()) * kMolecules,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  reset_all_records();
}
BENCHMARK(BM_SampleFlow)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMillisecond);

}  // namespace
