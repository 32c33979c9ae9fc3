// links: kybo_core
// The move phase on a box of a million argon molecules without collisions: 2 by 1 internal units
// (metres), 200 by 100 divisions of 4 by 4 elements, 80,000 collision cells of 2 by 2 elements
// (12.5 molecules per cell), the x sides periodic; in plane flow the y sides are planes of
// symmetry, in axially symmetric flow the minimum y side is the axis and the maximum one a plane
// of symmetry. The molecules start in cell order at 300 K; the time step moves a molecule about
// a third of a collision cell, so nearly every move is one free flight and a few per cent walk
// across a division face or a side. Each iteration advances the flow time by one step.
//
// The first argument is the flow (0 plane, 1 axially symmetric); the second puts a body in the
// box (1) or not (0): twenty thin diffuse plates at 300 K across y = 0.1 to 0.9, one in every
// tenth column of divisions, each a pair of back-to-back intervals, so that 8 % of the divisions
// are cut and their molecules test two intervals on every segment.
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
#include "core/samples.hpp"
#include "data/data_set.hpp"
#include "data/gas_species.hpp"
#include "data/reaction_tables.hpp"
#include "data/surface_data.hpp"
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

constexpr int kPlates = 20;
constexpr float kPlateBottom = 0.1f, kPlateTop = 0.9f;

// The plates: intervals 2k - 1 (upwards, normal towards -x) and 2k (downwards, normal towards +x)
// at the middle of column 10 k - 5, listed in every division of that column they cross.
void add_plates() {
  Geometry& g = GEOMETRY;
  const int32_t nl = 2 * kPlates;
  g.NUM_LINES = nl, g.TOTAL_POINTS = 2 * nl;
  g.POINT_X.allocate(2 * nl);
  g.POINT_Y.allocate(2 * nl);
  g.POINT_SURFACE.allocate(2 * nl);
  g.POINT_SURFACE.fill(1);
  g.LINE_INT.allocate(5, nl);
  g.LINE_REAL.allocate(8, nl);
  for (int32_t L = 1; L <= nl; ++L) {
    const int col = 10 * ((L + 1) / 2) - 5;
    const float x = (static_cast<float>(col) - 0.5f) * g.DIVISION_WIDTH;
    const bool up = L % 2 == 1;
    const float y1 = up ? kPlateBottom : kPlateTop, y2 = up ? kPlateTop : kPlateBottom;
    g.POINT_X(2 * L - 1) = g.POINT_X(2 * L) = x;
    g.POINT_Y(2 * L - 1) = y1, g.POINT_Y(2 * L) = y2;
    g.LINE_INT(1, L) = 2 * L - 1, g.LINE_INT(2, L) = 2 * L, g.LINE_INT(3, L) = 2, g.LINE_INT(4, L) = L;
    const float a = y2 - y1, b = 0.0f, len = std::fabs(a);
    g.LINE_REAL(1, L) = a, g.LINE_REAL(2, L) = b, g.LINE_REAL(3, L) = -x * a;
    g.LINE_REAL(4, L) = len, g.LINE_REAL(5, L) = a / len, g.LINE_REAL(6, L) = 0.0f;
  }
  const int rows_cut = static_cast<int>(std::lround((kPlateTop - kPlateBottom) / g.DIVISION_HEIGHT));
  const int first_row = static_cast<int>(std::lround(kPlateBottom / g.DIVISION_HEIGHT)) + 1;
  const int32_t ncut = kPlates * rows_cut;
  g.NUM_CUT_DIVISIONS = ncut;
  g.CUT_DIVISION.allocate(2, ncut);
  g.ELEMENT_FLOW_FRACTION.allocate(ncut, kEpd, kEpd);
  g.ELEMENT_FLOW_FRACTION.fill(10000);
  g.NUM_SFE = 2 * ncut;
  g.ISFE.allocate(2 * ncut);
  int32_t k = 0;
  for (int p = 1; p <= kPlates; ++p)
    for (int row = first_row; row < first_row + rows_cut; ++row) {
      ++k;
      const int col = 10 * p - 5;
      g.DIVISION_STATE(1, row, col) = -k;
      g.DIVISION_STATE(2, row, col) = k;
      g.CUT_DIVISION(1, k) = 2, g.CUT_DIVISION(2, k) = 2 * (k - 1);
      g.ISFE(2 * k - 1) = 2 * p - 1, g.ISFE(2 * k) = 2 * p;
    }
  g.SOLID_GROUP.allocate(3, 1);

  // Diffuse, fully accommodated walls at 300 K.
  SurfaceData& sd = SURFACE_DATA;
  sd.NUM_SURFACES = 1, sd.NUM_SOLID_GROUPS = 1, sd.NUM_SOLID_INTERVALS = nl;
  sd.SOLID_INTERVAL_PROPS.allocate(5, nl);
  sd.SOLID_INTERVAL_CODES.allocate(2, nl);
  sd.SOLID_SPECIES_PROPS.allocate(9, 1, nl);
  ReactionTables& rt = REACTION_TABLES;
  rt.DIM_SURFACE_REACTIONS = 1;
  sd.SURF_REACTION_PROB.allocate(1, nl);
  rt.SURF_REACTION_IN.allocate(2, 1);
  rt.SURF_REACTION_OUT.allocate(6, 1);
  rt.SURF_REACTION_ENERGY.allocate(1);
  rt.SURF_REACTION_SPECIES.allocate(1);
  rt.SURF_REACTION_LIST.allocate(1, 1);
  for (int32_t M = 1; M <= nl; ++M) {
    sd.SOLID_INTERVAL_PROPS(WALL_TEMP, M) = sd.SOLID_INTERVAL_PROPS(WALL_ADIABATIC_TEMP, M) = 300.0f;
    sd.SOLID_INTERVAL_CODES(1, M) = M, sd.SOLID_INTERVAL_CODES(2, M) = 1;
    sd.SOLID_SPECIES_PROPS(SOLID_MODEL, 1, M) = -1.0f;
    for (int j = 5; j <= 8; ++j) sd.SOLID_SPECIES_PROPS(j, 1, M) = 1.0f;
  }
  Samples& smp = SAMPLES;
  smp.SURFACE_SAMPLE.allocate(Dim(0, 8), nl, 1, 2);
  smp.SURFACE_SAMPLE_B.allocate(6, nl);
  smp.SURFACE_SAMPLE_C.allocate(2, nl);
  smp.GROUP_SAMPLE.allocate(2, 1);
  smp.SURFACE_FORCE_SAMPLE.allocate(4, 1, 2);
  smp.SURF_REACTION_COUNT.allocate(1);
}

void build(bool axial, bool body) {
  reset_all_records();
  DataSet& d = DATA_SET;
  d.X_MIN = 0.0f, d.X_MAX = 2.0f, d.Y_MIN = 0.0f, d.Y_MAX = 1.0f;
  d.SCALE_FACTOR = 1.0f;
  d.FLOW_GEOMETRY = axial ? 1 : 0;
  d.SIDE_CODE(1) = d.SIDE_CODE(2) = 5;
  d.SIDE_CODE(3) = axial ? 1 : 2;
  d.SIDE_CODE(4) = 2;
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

  if (body) add_plates();

  GasSpecies& gs = GAS_SPECIES;
  gs.NUM_SPECIES = 1;
  gs.SPECIES_PROPS.allocate(5, 1);
  gs.SPECIES_PROPS(SPECIES_MASS, 1) = 6.63E-26f;
  gs.SPECIES_ROT.allocate(2, 1);
  gs.SPECIES_VIB_MODES.allocate(1);
  for (auto* a : {&gs.SPECIES_R8_A, &gs.SPECIES_R8_B, &gs.SPECIES_R8_E}) a->allocate(1);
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
  build(state.range(0) == 1, state.range(1) == 1);
  for (auto _ : state) {
    RUN_STATE.TIME += static_cast<double>(RUN_STATE.DTM);
    MOVE_MOLECULES();
    INDEX_ALL();
    benchmark::ClobberMemory();
  }
  if (MOLECULES.NM != kMolecules) state.SkipWithError("the molecule number changed");
  if (MOLECULES.NM > 0 && !(MOLECULES.PP(2, 1) > 0.0f)) state.SkipWithError("a molecule at the axis");
  report(state);
}
BENCHMARK(BM_MoveAndIndex)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"axial", "body"})->Unit(benchmark::kMillisecond);

void BM_Move(benchmark::State& state) {
  build(state.range(0) == 1, state.range(1) == 1);
  for (auto _ : state) {
    RUN_STATE.TIME += static_cast<double>(RUN_STATE.DTM);
    MOVE_MOLECULES();
    benchmark::ClobberMemory();
  }
  if (MOLECULES.NM != kMolecules) state.SkipWithError("the molecule number changed");
  if (MOLECULES.NM > 0 && !(MOLECULES.PP(2, 1) > 0.0f)) state.SkipWithError("a molecule at the axis");
  report(state);
}
BENCHMARK(BM_Move)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"axial", "body"})->Unit(benchmark::kMillisecond);

}  // namespace
