// links: kybo_core
// The collision step alone on a plane box of argon (VHS, d 4.17E-10 m at 273 K, omega 0.81) at
// n = 1E20 m^-3 and 300 K: 1 m x 1 m in K x K collision cells, 25 molecules per cell placed at
// random, time step 5E-6 s (about 0.075 collisions per molecule per step). One iteration is one
// collision step over every cell; items are molecule time steps, so items_per_second is the
// molecule time steps per second of the collision step. The molecules do not move between
// steps (the step is measured without move and index). Argument K: 200 (1,000,000 molecules,
// far beyond the caches) and 32 (25,600 molecules, in cache).
//
// The pair collision is the test stand-in (a VHS collision of a single gas without internal
// energy); with the system's pair collision the same loop runs as COLLISIONS().
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "common/random.hpp"
#include "common/records.hpp"
#include "core/collision_step.hpp"
#include "core/equilibrium_samplers.hpp"
#include "core/gas_constants.hpp"
#include "core/molecule_index.hpp"
#include "geometry/search_tables.hpp"
#include "tests/core/gas_case.hpp"
#include "tests/core/vhs_pair_stand_in.hpp"

namespace {

constexpr int32_t kPerCell = 25;
constexpr float kTimeStep = 5.0E-6f;

void build_box(int32_t k) {
  reset_all_records();
  set_search_tables();
  set_species({argon()});
  set_pair_constants();
  set_single_species_reference();
  DataSet& d = DATA_SET;
  d.SCALE_FACTOR = 1.0f;
  RUN_STATE.NEAREST_NEIGHBOR_ACTIVE = 1;

  const int32_t ncells = k * k;
  const float width = 1.0f / static_cast<float>(k);
  Cells& c = CELLS;
  c.NCCELLS = c.COLLISION_CELL_CAPACITY = ncells;
  c.CCELL.allocate(11, ncells);
  c.ICCELL.allocate(4, ncells);
  c.CELL_TIME.allocate(ncells);
  c.IRCELL.allocate(1);
  const float vmp = std::sqrt(kTwoBoltzmann * 300.0f / GAS_SPECIES.SPECIES_PROPS(SPECIES_MASS, 1));
  for (int32_t row = 0; row < k; ++row)
    for (int32_t col = 0; col < k; ++col) {
      const int32_t n = row * k + col + 1;
      c.CCELL(CELL_VOLUME, n) = width * width;
      c.CCELL(CELL_X_MIN, n) = static_cast<float>(col) * width;
      c.CCELL(CELL_X_MAX, n) = static_cast<float>(col + 1) * width;
      c.CCELL(CELL_Y_MIN, n) = static_cast<float>(row) * width;
      c.CCELL(CELL_Y_MAX, n) = static_cast<float>(row + 1) * width;
      c.CCELL(CCELL_FLOW_FRACTION, n) = 1.0f;
      c.CCELL(CCELL_REMAINDER, n) = RF();
      c.CCELL(CCELL_HALF_STEP, n) = 0.5f * kTimeStep;
      c.CCELL(CCELL_MAX_SIGMA_CR, n) = 2.0f * vmp * GAS_SPECIES.SPECIES_PAIR_PROPS(PAIR_CROSS_SECTION, 1, 1);
      c.ICCELL(ICCELL_SAMPLING_CELL, n) = n;
    }

  Molecules& m = MOLECULES;
  const int32_t nm = ncells * kPerCell;
  m.MNM = nm;
  m.NM = nm;
  m.FNUM = 1.0E20f / static_cast<float>(nm);
  m.PV_DIM = 3, m.IP_DIM = 2, m.IPC_DIM = 1;
  m.IR_LENGTH = 1;
  m.PP.allocate(2, nm);
  m.PV.allocate(3, nm);
  m.IP.allocate(2, nm);
  m.IPC.allocate(1, nm);
  m.PT.allocate(nm);
  m.IR.allocate(1);
  for (int32_t n = 1; n <= nm; ++n) {
    const float x = RF(), y = RF();
    m.PP(1, n) = x, m.PP(2, n) = y;
    const int32_t col = std::min(static_cast<int32_t>(x * static_cast<float>(k)), k - 1);
    const int32_t row = std::min(static_cast<int32_t>(y * static_cast<float>(k)), k - 1);
    m.IP(2, n) = row * k + col + 1;
    float w;
    GAUSS_PAIR(m.PV(1, n), m.PV(2, n), vmp);
    GAUSS_PAIR(m.PV(3, n), w, vmp);
  }
  INDEX_ALL();
}

void BM_CollisionStep(benchmark::State& state) {
  const int32_t k = static_cast<int32_t>(state.range(0));
  build_box(k);
  RunState& r = RUN_STATE;
  // A few steps first, so that (sigma c_r)max has settled as in a running case.
  for (int s = 0; s < 20; ++s) {
    r.TIME += kTimeStep;
    collide_cells(vhs_pair_stand_in);
  }
  const double before = r.COLLISION_COUNT;
  for (auto _ : state) {
    r.TIME += kTimeStep;
    collide_cells(vhs_pair_stand_in);
  }
  const double nm = MOLECULES.NM;
  state.SetItemsProcessed(state.iterations() * MOLECULES.NM);
  state.counters["molecules"] = nm;
  state.counters["collisions_per_molecule_step"] = (r.COLLISION_COUNT - before) / (nm * state.iterations());
}
BENCHMARK(BM_CollisionStep)->Arg(200)->Arg(32)->Unit(benchmark::kMillisecond);

}  // namespace
