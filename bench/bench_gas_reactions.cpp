// links: kybo_run
// Pair collisions of reacting five-species air (O2, N2, O, N, NO with the 23 reactions and the
// third-body tables of demonstration case 2) in a closed box near 10,000 K, against the same box
// with the reactions switched off (argument 0: NUM_REACTIONS = 0, 1: the reactions). 4,000
// molecules of 20 % O2 and 80 % N2 in one collision cell of number density 1E22 per m^3; pairs
// drawn in advance within groups of 25 neighbouring molecules, every pair accepted ((sigma c_r)max
// cleared before each), so the figure is the cost of one collision with its chemistry. The box is
// restored to its start (untimed) every 16,384 collisions, so that the composition stays near
// the start and the dissociation products never fill the store. Counter: ns_per_collision.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <vector>

#include "common/random.hpp"
#include "common/records.hpp"
#include "core/equilibrium_samplers.hpp"
#include "core/gas_constants.hpp"
#include "core/molecules.hpp"
#include "core/pair_collision.hpp"
#include "core/physical_constants.hpp"
#include "core/reaction_constants.hpp"
#include "core/run_state.hpp"
#include "core/samples.hpp"
#include "data/demo_cases.hpp"
#include "data/gas_species.hpp"
#include "data/reaction_tables.hpp"
#include "data/read_data.hpp"
#include "geometry/cells.hpp"
#include "kit/session.hpp"

namespace {

constexpr int32_t kGroup = 25;
constexpr int32_t kGroups = 160;
constexpr int32_t kMolecules = kGroup * kGroups;
constexpr int32_t kCapacity = 2 * kMolecules;
constexpr int32_t kBatch = 1 << 14;
constexpr float kTemperature = 10000.0f;

// The gas of case 2 as its data set gives it, with the pair and reaction constants.
void load_air() {
  char tmpl[] = "/tmp/kybo_bench_XXXXXX";
  const std::filesystem::path dir = ::mkdtemp(tmpl);
  const std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  reset_all_records();
  RUN_STATE.PROGRAM_VARIANT = ProgramVariant::console;
  kit::set_console_mode(true);
  run_demo_case(2, 0);
  READ_DATA();
  std::filesystem::current_path(old);
  std::filesystem::remove_all(dir);
  set_pair_constants();
  REACTION_CONSTANTS();
}

struct Saved {
  std::vector<float> pp, pv;
  std::vector<int32_t> ip, ipc;
  std::vector<int8_t> vib;
};

template <typename T, int N>
void save(const Array<T, N>& a, std::vector<T>& v) {
  v.assign(a.data(), a.data() + a.size());
}
template <typename T, int N>
void restore(Array<T, N>& a, const std::vector<T>& v) {
  std::memcpy(a.data(), v.data(), v.size() * sizeof(T));
}

void set_box(Saved& saved) {
  Molecules& m = MOLECULES;
  const GasSpecies& g = GAS_SPECIES;
  m.MNM = kCapacity;
  m.NM = kMolecules;
  m.FNUM = 1.0E12f;
  m.IPC_DIM = 1, m.IP_DIM = 3, m.PV_DIM = 4;
  m.IR_LENGTH = 1;
  m.PP.allocate(2, kCapacity);
  m.PV.allocate(4, kCapacity);
  m.IP.allocate(3, kCapacity);
  m.IPC.allocate(1, kCapacity);
  m.PT.allocate(kCapacity);
  m.VIB_LEVEL.allocate(g.MAX_VIB_MODES, kCapacity);
  for (int32_t n = 1; n <= kMolecules; ++n) {
    const int32_t s = RF() < 0.2f ? 1 : 2;
    const float c = std::sqrt(kTwoBoltzmann * kTemperature / g.SPECIES_PROPS(SPECIES_MASS, s));
    float w = 0.0f, unused = 0.0f;
    GAUSS_PAIR(m.PV(1, n), m.PV(2, n), c);
    GAUSS_PAIR(w, unused, c);
    m.PV(3, n) = w;
    SAMPLE_ROT_ENERGY(s, kTemperature, m.PV(4, n));
    SAMPLE_VIB_LEVEL(s, kTemperature, m.VIB_LEVEL(1, n), 1);
    m.PP(1, n) = RF(), m.PP(2, n) = RF();
    m.IP(1, n) = n;  // the cell's list in molecule order
    m.IP(2, n) = 1;
    m.IP(3, n) = s;
  }
  Cells& cells = CELLS;
  cells.NCCELLS = cells.COLLISION_CELL_CAPACITY = 1;
  cells.CCELL.allocate(11, 1);
  cells.ICCELL.allocate(4, 1);
  cells.ICCELL(ICCELL_SAMPLING_CELL, 1) = 1;
  cells.ICCELL(ICCELL_START, 1) = 0;
  cells.ICCELL(ICCELL_COUNT, 1) = kMolecules;
  cells.CCELL(CELL_VOLUME, 1) = static_cast<float>(kMolecules) * 1.0E12f / 1.0E22f;
  cells.CCELL(CCELL_HALF_STEP, 1) = 1.0E-6f;
  const int32_t ns = g.NUM_SPECIES;
  SAMPLES.CELL_COLL_COUNT.allocate(1);
  SAMPLES.CELL_COLL_SEPARATION.allocate(1);
  SAMPLES.COLLISION_PAIR_COUNT.allocate(ns, ns);
  save(m.PP, saved.pp), save(m.PV, saved.pv), save(m.IP, saved.ip), save(m.IPC, saved.ipc);
  save(m.VIB_LEVEL, saved.vib);
}

void BM_ReactingAir(benchmark::State& state) {
  const bool reacting = state.range(0) != 0;
  load_air();
  Saved saved;
  set_box(saved);
  const int32_t reactions = REACTION_TABLES.NUM_REACTIONS;
  if (!reacting) REACTION_TABLES.NUM_REACTIONS = 0;
  struct Pair {
    int32_t L, M;
  };
  std::vector<Pair> pairs(kBatch);
  for (Pair& p : pairs) {
    const int32_t first = kGroup * static_cast<int32_t>(RF() * kGroups);
    p.L = first + 1 + static_cast<int32_t>(RF() * kGroup);
    do p.M = first + 1 + static_cast<int32_t>(RF() * kGroup);
    while (p.M == p.L);
  }
  Molecules& m = MOLECULES;
  float& max_sigma_cr = CELLS.CCELL(CCELL_MAX_SIGMA_CR, 1);
  size_t k = 0;
  double reacted = 0.0;
  for (auto _ : state) {
    if (k == kBatch) {
      state.PauseTiming();
      for (int32_t J = 1; J <= reactions && reacting; ++J) reacted += SAMPLES.REACTION_COUNT(J);
      SAMPLES.REACTION_COUNT.zero();
      m.NM = kMolecules;
      restore(m.PP, saved.pp), restore(m.PV, saved.pv), restore(m.IP, saved.ip), restore(m.IPC, saved.ipc);
      restore(m.VIB_LEVEL, saved.vib);
      k = 0;
      state.ResumeTiming();
    }
    const Pair& p = pairs[k++];
    if (m.IP(2, p.L) < 1 || m.IP(2, p.M) < 1) continue;  // marked by a recombination
    max_sigma_cr = 0.0f;
    COLLIDE_PAIR(1, p.L, p.M);
  }
  for (int32_t J = 1; J <= reactions && reacting; ++J) reacted += SAMPLES.REACTION_COUNT(J);
  state.counters["ns_per_collision"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["reacting_fraction"] = reacted / static_cast<double>(state.iterations());
  reset_all_records();
}
BENCHMARK(BM_ReactingAir)->Arg(0)->Arg(1);

}  // namespace
