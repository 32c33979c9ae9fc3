// links: kybo_core
// The pair collision (COLLIDE_PAIR) in a gas at rest: 4,000 molecules in 160 groups of 25, the
// molecules of a collision cell, so that a pair lies close together in memory as the collision
// step finds it. Pairs are drawn in advance, two molecules of one group. Argument 1, the gas:
// 0 argon (VHS) at 300 K; 1 nitrogen (VHS, rotation with Z_r = 5, one vibrational mode of
// 3371 K with the collision number of C1 = 9.1, C2 = 220) at 300 K, where the vibration is
// almost frozen; 2 the same nitrogen at 3000 K. Argument 2: 0 every pair collides ((sigma c_r)max
// cleared before each: the cost of one collision), 1 the no-time-counter test against a
// (sigma c_r)max of 1.5 times the largest met in a warm-up (most selections are rejected).
// Counters: ns per call of COLLIDE_PAIR (ns_per_selection) and per collision (ns_per_collision).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "common/random.hpp"
#include "common/records.hpp"
#include "core/equilibrium_samplers.hpp"
#include "core/gas_constants.hpp"
#include "core/molecules.hpp"
#include "core/pair_collision.hpp"
#include "core/physical_constants.hpp"
#include "core/run_state.hpp"
#include "core/samples.hpp"
#include "data/gas_species.hpp"
#include "data/reaction_tables.hpp"
#include "geometry/cells.hpp"

namespace {

constexpr int32_t kGroup = 25;
constexpr int32_t kGroups = 160;
constexpr int32_t kMolecules = kGroup * kGroups;
constexpr int32_t kPairs = 1 << 16;

void set_gas(int gas) {
  GasSpecies& g = GAS_SPECIES;
  const bool nitrogen = gas != 0;
  g.NUM_SPECIES = 1;
  g.MAX_VIB_MODES = nitrogen ? 1 : 0;
  g.SPECIES_PROPS.allocate(5, 1);
  g.SPECIES_ROT.allocate(2, 1);
  g.SPECIES_ROT_COEF.allocate(3, 1);
  g.SPECIES_VIB_MODES.allocate(1);
  g.SPECIES_PAIR_PROPS.allocate(10, 1, 1);
  g.SPECIES_PROPS(SPECIES_DIAMETER, 1) = 4.17E-10f;
  g.SPECIES_PROPS(SPECIES_REF_TEMP, 1) = 273.0f;
  g.SPECIES_PROPS(SPECIES_OMEGA, 1) = nitrogen ? 0.74f : 0.81f;
  g.SPECIES_PROPS(SPECIES_VSS_ALPHA_R, 1) = 1.0f;
  g.SPECIES_PROPS(SPECIES_MASS, 1) = nitrogen ? 4.65E-26f : 6.63E-26f;
  if (nitrogen) {
    g.SPECIES_ROT(ROT_DOF, 1) = 2;
    g.SPECIES_ROT_COEF(ROT_COEF_CONSTANT, 1) = 5.0f;
    g.SPECIES_VIB_MODES(1) = 1;
    g.VIB_CHAR_TEMP.allocate(1, 1);
    g.VIB_RELAX_COEF.allocate(2, 1, 1);
    g.VIB_CHAR_TEMP(1, 1) = 3371.0f;
    g.VIB_RELAX_COEF(1, 1, 1) = 9.1f;
    g.VIB_RELAX_COEF(2, 1, 1) = 220.0f;
  }
  REACTION_TABLES.NUM_REACTIONS = 0;
  set_pair_constants();
  set_single_species_reference();
}

void set_molecules(float t) {
  Molecules& m = MOLECULES;
  const GasSpecies& g = GAS_SPECIES;
  m.MNM = m.NM = kMolecules;
  m.IPC_DIM = 1;
  m.IP_DIM = 2;
  m.PV_DIM = g.SPECIES_ROT(ROT_DOF, 1) > 0 ? 4 : 3;
  m.PP.allocate(2, kMolecules);
  m.PV.allocate(m.PV_DIM, kMolecules);
  m.IP.allocate(2, kMolecules);
  m.IPC.allocate(1, kMolecules);
  if (g.MAX_VIB_MODES > 0) m.VIB_LEVEL.allocate(g.MAX_VIB_MODES, kMolecules);
  const float c = std::sqrt(kTwoBoltzmann * t / g.SPECIES_PROPS(SPECIES_MASS, 1));
  for (int32_t n = 1; n <= kMolecules; ++n) {
    float w = 0.0f, unused = 0.0f;
    GAUSS_PAIR(m.PV(1, n), m.PV(2, n), c);
    GAUSS_PAIR(w, unused, c);
    m.PV(3, n) = w;
    if (m.PV_DIM == 4) SAMPLE_ROT_ENERGY(1, t, m.PV(4, n));
    if (g.MAX_VIB_MODES > 0) SAMPLE_VIB_LEVEL(1, t, m.VIB_LEVEL(1, n), 1);
    m.PP(1, n) = RF(), m.PP(2, n) = RF();
    m.IP(2, n) = 1;
  }
  Cells& cells = CELLS;
  cells.NCCELLS = cells.COLLISION_CELL_CAPACITY = 1;
  cells.CCELL.allocate(11, 1);
  cells.ICCELL.allocate(4, 1);
  cells.ICCELL(ICCELL_SAMPLING_CELL, 1) = 1;
  SAMPLES.CELL_COLL_COUNT.allocate(1);
  SAMPLES.CELL_COLL_SEPARATION.allocate(1);
  SAMPLES.COLLISION_PAIR_COUNT.allocate(1, 1);
}

struct Pair {
  int32_t L, M;
};

std::vector<Pair> make_pairs() {
  std::vector<Pair> pairs(kPairs);
  for (Pair& p : pairs) {
    const int32_t first = kGroup * static_cast<int32_t>(RF() * kGroups);
    p.L = first + 1 + static_cast<int32_t>(RF() * kGroup);
    do p.M = first + 1 + static_cast<int32_t>(RF() * kGroup);
    while (p.M == p.L);
  }
  return pairs;
}

void BM_CollidePair(benchmark::State& state) {
  const int gas = static_cast<int>(state.range(0));
  const bool selection = state.range(1) != 0;
  reset_all_records();
  set_gas(gas);
  set_molecules(gas == 2 ? 3000.0f : 300.0f);
  const std::vector<Pair> pairs = make_pairs();
  float& max_sigma_cr = CELLS.CCELL(CCELL_MAX_SIGMA_CR, 1);
  if (selection) {
    for (const Pair& p : pairs) COLLIDE_PAIR(1, p.L, p.M);
    max_sigma_cr *= 1.5f;
  }
  const double before = RUN_STATE.COLLISION_COUNT;
  size_t k = 0;
  for (auto _ : state) {
    const Pair& p = pairs[k];
    k = (k + 1) & (kPairs - 1);
    if (!selection) max_sigma_cr = 0.0f;
    COLLIDE_PAIR(1, p.L, p.M);
  }
  const double collisions = RUN_STATE.COLLISION_COUNT - before;
  state.counters["ns_per_selection"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["ns_per_collision"] =
      benchmark::Counter(collisions, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["accepted"] = collisions / static_cast<double>(state.iterations());
  reset_all_records();
}
BENCHMARK(BM_CollidePair)->ArgsProduct({{0, 1, 2}, {0, 1}});

}  // namespace
