// links: kybo_core
// The whole time step of a collisional run: move, INDEX_ALL, collisions and a flowfield sample,
// on a 1 m x 1 m plane box of argon (VHS, d 4.17E-10 m at 273 K, omega 0.81, m 6.63E-26 kg) at
// n = 1E20 per m^3 and 300 K, periodic x sides and specular (symmetry) y sides, no surfaces.
// Collision cells of 2 by 2 elements, 25 molecules each; the divisions hold 2 by 2 collision
// cells and are the sampling cells. Time step 5E-6 s: about 0.075 collisions per molecule per
// step. The rate "steps" is molecule time steps per second of one core.
//   BM_TimeStep/200/k: 200 x 200 collision cells, 1 million molecules.
//   BM_TimeStep/32/k:  32 x 32 collision cells, 25,600 molecules (in cache).
// k: a sample every k-th step; 11 is what a steady run does when its sampling interval is longer
// than ten steps (the main program samples after more than 10 steps without a sample), 1 a
// sample in every step. The collision counter shows collisions per molecule per step.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "common/diag_log.hpp"
#include "common/random.hpp"
#include "common/records.hpp"
#include "common/stop.hpp"
#include "core/collision_step.hpp"
#include "core/gas_constants.hpp"
#include "core/molecule_index.hpp"
#include "core/molecules.hpp"
#include "core/move.hpp"
#include "core/run_state.hpp"
#include "core/samples.hpp"
#include "core/sampling.hpp"
#include "data/data_set.hpp"
#include "data/gas_species.hpp"
#include "geometry/cells.hpp"
#include "geometry/geometry.hpp"

namespace {

constexpr int kPerCell = 25;
constexpr int kEpd = 4;  // elements per division side; a collision cell is 2 by 2 of them
constexpr float kStep = 5.0e-6f;

void build(int cells_per_side) {
  reset_all_records();
  const int nd = cells_per_side / 2;  // divisions per side
  const int32_t ncells = cells_per_side * cells_per_side;
  const int32_t nm = kPerCell * ncells;
  DataSet& d = DATA_SET;
  d.X_MIN = 0.0f, d.X_MAX = 1.0f, d.Y_MIN = 0.0f, d.Y_MAX = 1.0f;
  d.SCALE_FACTOR = 1.0f;
  d.SIDE_CODE(1) = d.SIDE_CODE(2) = 5;
  d.SIDE_CODE(3) = d.SIDE_CODE(4) = 2;
  d.FND = 1.0e20f;
  d.STREAM_TEMPERATURE = 300.0f;
  Geometry& g = GEOMETRY;
  g.NUM_X_DIVISIONS = g.NUM_Y_DIVISIONS = nd;
  g.ELEMENTS_PER_DIVISION_X = g.ELEMENTS_PER_DIVISION_Y = kEpd;
  g.DOMAIN_WIDTH = g.DOMAIN_HEIGHT = 1.0f;
  g.DIVISION_WIDTH = g.DIVISION_HEIGHT = 1.0f / static_cast<float>(nd);
  g.ELEMENT_WIDTH = g.ELEMENT_HEIGHT = g.DIVISION_WIDTH / kEpd;
  g.ELEMENT_DIAGONAL = std::sqrt(2.0f) * g.ELEMENT_WIDTH;
  g.GEOM_TOLERANCE = 3.0e-5f;
  g.DIVISION_STATE.allocate(6, nd, nd);
  Cells& c = CELLS;
  c.NCFEL.allocate(nd, nd, kEpd, kEpd);
  c.NCCFEL.allocate(nd, nd, kEpd, kEpd);
  c.NCELLS = c.SAMPLING_CELL_CAPACITY = nd * nd;
  c.NCCELLS = c.COLLISION_CELL_CAPACITY = ncells;
  c.CELL.allocate(7, c.NCELLS);
  c.CCELL.allocate(11, ncells);
  c.ICCELL.allocate(4, ncells);
  c.IRCELL.allocate(1);
  c.CELL_TIME.allocate(ncells);
  const float cell_size = 2.0f * g.ELEMENT_WIDTH;
  for (int col = 1; col <= nd; ++col)
    for (int row = 1; row <= nd; ++row) {
      g.DIVISION_STATE(1, row, col) = 100;  // no surfaces
      const int32_t s = (col - 1) * nd + row;
      for (int ec = 1; ec <= kEpd; ++ec)
        for (int er = 1; er <= kEpd; ++er) {
          // Collision cells numbered row by row over the whole box.
          const int cx = 2 * (col - 1) + (ec - 1) / 2, cy = 2 * (row - 1) + (er - 1) / 2;
          const int32_t k = cy * cells_per_side + cx + 1;
          c.NCCFEL(row, col, er, ec) = k;
          c.NCFEL(row, col, er, ec) = s;
          c.ICCELL(ICCELL_SAMPLING_CELL, k) = s;
          c.CCELL(CELL_VOLUME, k) = cell_size * cell_size;
          c.CCELL(CCELL_FLOW_FRACTION, k) = 1.0f;
          c.CCELL(CELL_X, k) = (cx + 0.5f) * cell_size, c.CCELL(CELL_Y, k) = (cy + 0.5f) * cell_size;
          c.CCELL(CELL_X_MIN, k) = cx * cell_size, c.CCELL(CELL_X_MAX, k) = (cx + 1) * cell_size;
          c.CCELL(CELL_Y_MIN, k) = cy * cell_size, c.CCELL(CELL_Y_MAX, k) = (cy + 1) * cell_size;
        }
    }

  GasSpecies& s = GAS_SPECIES;
  s.NUM_SPECIES = 1;
  s.SPECIES_PROPS.allocate(5, 1);
  s.SPECIES_PROPS(SPECIES_DIAMETER, 1) = 4.17e-10f, s.SPECIES_PROPS(SPECIES_REF_TEMP, 1) = 273.0f,
                                    s.SPECIES_PROPS(SPECIES_OMEGA, 1) = 0.81f;
  s.SPECIES_PROPS(SPECIES_VSS_ALPHA_R, 1) = 1.0f, s.SPECIES_PROPS(SPECIES_MASS, 1) = 6.63e-26f;
  s.SPECIES_ROT.allocate(2, 1);
  s.SPECIES_ROT_COEF.allocate(3, 1);
  s.SPECIES_VIB_MODES.allocate(1);
  s.STREAM_FRACTION.allocate(1);
  s.STREAM_FRACTION(1) = 1.0f;
  s.SPECIES_PAIR_PROPS.allocate(10, 1, 1);
  for (auto* a : {&s.SPECIES_R8_A, &s.SPECIES_R8_B, &s.SPECIES_R8_C, &s.SPECIES_R8_D, &s.SPECIES_R8_E}) a->allocate(1);
  set_species_constants();
  set_pair_constants();
  set_single_species_reference();

  Molecules& m = MOLECULES;
  m.FNUM = 1.0e20f / static_cast<float>(nm);  // unit area, unit depth
  m.MNM = nm + nm / 10;
  m.NM = nm;
  m.PV_DIM = 3, m.IP_DIM = 2, m.IPC_DIM = 1, m.IR_LENGTH = 1;
  m.PP.allocate(2, m.MNM);
  m.PV.allocate(3, m.MNM);
  m.PT.allocate(m.MNM);
  m.IP.allocate(2, m.MNM);
  m.IPC.allocate(1, m.MNM);
  m.VIB_LEVEL.allocate(0, m.MNM);
  m.IR.allocate(1);
  const float sigma = s.VMP(1) / std::sqrt(2.0f);
  for (int32_t n = 1; n <= nm; ++n) {
    const int32_t k = (n - 1) / kPerCell;  // cells filled in their numbering order
    const int cx = k % cells_per_side, cy = k / cells_per_side;
    m.PP(1, n) = (cx + RF()) * cell_size;
    m.PP(2, n) = (cy + RF()) * cell_size;
    for (int j = 1; j <= 3; ++j) {
      const float a = std::sqrt(-2.0f * std::log(RF())), b = 6.2831853f * RF();
      m.PV(j, n) = sigma * a * std::cos(b);
    }
    m.IP(2, n) = k + 1;
  }

  RunState& r = RUN_STATE;
  r.DTM = kStep;
  r.NEAREST_NEIGHBOR_ACTIVE = 1;
  r.IPS_SIZE = 2 * m.MNM / ncells;
  r.ISCH_SIZE = static_cast<int32_t>(std::sqrt(static_cast<float>(r.IPS_SIZE)));
  r.IPS.allocate(3, r.IPS_SIZE);
  r.ISCH_B.allocate(2, r.ISCH_SIZE);
  r.ISCH.allocate(2, r.ISCH_SIZE);
  const float sigma_cr = 2.0f * r.VMPM * s.SPECIES_PAIR_PROPS(PAIR_CROSS_SECTION, 1, 1);
  for (int32_t k = 1; k <= ncells; ++k) {
    c.CCELL(CCELL_HALF_STEP, k) = 0.5f * kStep;
    c.CCELL(CCELL_MAX_SIGMA_CR, k) = sigma_cr;
    c.CCELL(CCELL_REMAINDER, k) = RF();
  }
  Samples& sm = SAMPLES;
  sm.CS.allocate(Dim(0, 8), c.NCELLS, 1);
  sm.CELL_MOL_COUNT.allocate(c.NCELLS);
  sm.CELL_COLL_COUNT.allocate(c.NCELLS);
  sm.CELL_COLL_SEPARATION.allocate(c.NCELLS);
  sm.COLLISION_PAIR_COUNT.allocate(1, 1);
  INDEX_ALL();
}

void BM_TimeStep(benchmark::State& state) {
  diag_log().set_recording(false);
  build(static_cast<int>(state.range(0)));
  const int64_t sample_every = state.range(1);
  const double nm = MOLECULES.NM;
  RunState& r = RUN_STATE;
  const double before = r.COLLISION_COUNT;
  int64_t steps = 0;
  try {
    for (auto _ : state) {
      r.TIME += static_cast<double>(r.DTM);
      MOVE_MOLECULES();
      INDEX_ALL();
      COLLISIONS();
      if (++steps % sample_every == 0) SAMPLE_FLOW();
    }
  } catch (const ProgramStop&) {
    const auto& log = diag_log().recorded();
    std::string last;
    for (size_t k = log.size() > 4 ? log.size() - 4 : 0; k < log.size(); ++k) last += log[k] + " / ";
    state.SkipWithError(last.c_str());
    return;
  }
  if (MOLECULES.NM != static_cast<int32_t>(nm)) state.SkipWithError("the molecule number changed");
  state.counters["steps"] = benchmark::Counter(nm, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["collisions_per_molecule_step"] = (r.COLLISION_COUNT - before) / (nm * steps);
}
BENCHMARK(BM_TimeStep)->Args({200, 11})->Args({200, 1})->Args({32, 11})->Args({32, 1})->Unit(benchmark::kMillisecond);

}  // namespace
