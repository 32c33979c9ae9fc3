// links: kybo_core
// Cost of the molecules entering across the sides, per entering molecule: argon entering a plane
// 2 by 1 region of 20 by 10 divisions of 4 by 4 elements through its four sides, 10,000 molecules
// a step (the store emptied between steps, so that only the entry is timed), for a gas at rest
// and for a drift of speed ratio 2 towards the minimum-x side; the same count through one oblique
// entry line across the region, and outgassed from it as a solid interval (with its surface
// sums); and the entry speed sampler alone.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "common/random.hpp"
#include "common/records.hpp"
#include "core/entry.hpp"
#include "core/entry_lines.hpp"
#include "core/gas_constants.hpp"
#include "core/molecules.hpp"
#include "core/run_state.hpp"
#include "core/samples.hpp"
#include "data/case_records.hpp"
#include "geometry/cells.hpp"
#include "geometry/geometry.hpp"

namespace {

constexpr int32_t kPerStep = 10000;

void set_case(float drift_ratio) {
  reset_all_records();
  DataSet& d = DATA_SET;
  d.X_MIN = 0.0f, d.X_MAX = 2.0f, d.Y_MIN = 0.0f, d.Y_MAX = 1.0f, d.SCALE_FACTOR = 1.0f;
  d.FND = 1.0E20f, d.STREAM_TEMPERATURE = 300.0f;
  Geometry& g = GEOMETRY;
  const int nx = 20, ny = 10, epd = 4;
  g.NUM_X_DIVISIONS = nx, g.NUM_Y_DIVISIONS = ny, g.ELEMENTS_PER_DIVISION_X = g.ELEMENTS_PER_DIVISION_Y = epd;
  g.DOMAIN_WIDTH = 2.0f, g.DOMAIN_HEIGHT = 1.0f, g.DIVISION_WIDTH = 0.1f, g.DIVISION_HEIGHT = 0.1f;
  Cells& c = CELLS;
  c.NCCFEL.allocate(ny, nx, epd, epd);
  // One collision cell per division.
  c.NCCELLS = c.COLLISION_CELL_CAPACITY = nx * ny;
  c.CCELL.allocate(11, nx * ny);
  for (int col = 1; col <= nx; ++col)
    for (int row = 1; row <= ny; ++row)
      for (int ec = 1; ec <= epd; ++ec)
        for (int er = 1; er <= epd; ++er) c.NCCFEL(row, col, er, ec) = (col - 1) * ny + row;
  for (int k = 1; k <= nx * ny; ++k) c.CCELL(CCELL_HALF_STEP, k) = 5.0E-7f;

  GasSpecies& s = GAS_SPECIES;
  s.NUM_SPECIES = 1;
  s.SPECIES_PROPS.allocate(5, 1);
  s.SPECIES_PROPS(SPECIES_MASS, 1) = 6.63E-26f;
  s.STREAM_FRACTION.allocate(1);
  s.STREAM_FRACTION(1) = 1.0f;
  s.SECONDARY_FRACTION.allocate(1);
  s.SPECIES_ROT.allocate(2, 1);
  s.SPECIES_VIB_MODES.allocate(1);
  set_species_constants();
  d.STREAM_VELOCITY_X = drift_ratio * s.VMP(1);

  g.NUM_SIDE_ENTRIES = 4;
  g.ENTR.allocate(10, 4);
  g.ENTRY_SIDE_FLAG.allocate(4);
  const float sides[4][4] = {{0, 0, 0, 1}, {2, 1, 2, 0}, {2, 0, 0, 0}, {0, 1, 2, 1}};
  for (int N = 1; N <= 4; ++N) {
    g.ENTRY_SIDE_FLAG(N) = N;
    for (int k = 0; k < 4; ++k) g.ENTR(k + 1, N) = sides[N - 1][k];
    g.ENTR(5, N) = N <= 2 ? g.ENTR(4, N) - g.ENTR(2, N) : g.ENTR(3, N) - g.ENTR(1, N);
  }
  Molecules& m = MOLECULES;
  m.FNUM = 1.0E12f;
  set_side_entry_constants();
  RUN_STATE.DTM = 1.0E-6f;
  RUN_STATE.TIME = 1.0E-3;
  // Rates scaled to kPerStep molecules a step in all, in the proportions of the fluxes.
  float total = 0.0f;
  for (int N = 1; N <= 4; ++N) total += g.SIDE_ENTRY_RATE(1, 1, N);
  for (int N = 1; N <= 4; ++N) g.SIDE_ENTRY_RATE(1, 1, N) *= static_cast<float>(kPerStep) / (total * 1.0E-6f);

  const int32_t mnm = 2 * kPerStep;
  m.MNM = mnm, m.PV_DIM = 3, m.IP_DIM = 2, m.IPC_DIM = 1, m.IR_LENGTH = 1, m.NM = 0;
  m.PP.allocate(2, mnm);
  m.PV.allocate(3, mnm);
  m.PT.allocate(mnm);
  m.IP.allocate(2, mnm);
  m.IPC.allocate(1, mnm);
  m.IR.allocate(1);
  m.VIB_LEVEL.allocate(0, mnm);
}

void BM_MoleculesEnter(benchmark::State& state) {
  set_case(static_cast<float>(state.range(0)));
  int64_t made = 0;
  for (auto _ : state) {
    MOLECULES.NM = 0;
    RUN_STATE.TIME += 1.0E-6;
    MOLECULES_ENTER();
    made += MOLECULES.NM;
  }
  state.counters["per_molecule"] =
      benchmark::Counter(static_cast<double>(made), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetLabel(state.range(0) == 0 ? "gas at rest" : "speed ratio 2 into the minimum-x side");
  reset_all_records();
}
BENCHMARK(BM_MoleculesEnter)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

// The side case without its sides: one line interval from (0.5, 0.2) to (1.5, 0.8), an entry
// line of gas at rest (outgas false) or an outgassing solid interval at 300 K (outgas true),
// kPerStep molecules a step.
void set_line_case(bool outgas) {
  set_case(0.0f);
  Geometry& g = GEOMETRY;
  g.NUM_SIDE_ENTRIES = 0;
  g.GEOM_TOLERANCE = 3.0E-5f;
  g.ELEMENT_DIAGONAL = 0.025f * std::sqrt(2.0f);
  g.NUM_LINES = 1;
  g.POINT_X.allocate(2);
  g.POINT_Y.allocate(2);
  g.POINT_X(1) = 0.5f, g.POINT_Y(1) = 0.2f, g.POINT_X(2) = 1.5f, g.POINT_Y(2) = 0.8f;
  g.LINE_INT.allocate(5, 1);
  g.LINE_INT(1, 1) = 1, g.LINE_INT(2, 1) = 2, g.LINE_INT(4, 1) = outgas ? 1 : -1;
  g.LINE_REAL.allocate(8, 1);
  const float a = 0.6f, b = -1.0f, length = std::sqrt(a * a + b * b);
  g.LINE_REAL(5, 1) = a / length, g.LINE_REAL(6, 1) = b / length, g.LINE_REAL(7, 1) = length;
  SurfaceData& sd = SURFACE_DATA;
  const float rate = static_cast<float>(kPerStep) / 1.0E-6f;
  if (outgas) {
    sd.NUM_SOLID_INTERVALS = sd.NUM_SOLID_GROUPS = 1;
    sd.SOLID_INTERVAL_CODES.allocate(2, 1);
    sd.SOLID_INTERVAL_CODES(1, 1) = sd.SOLID_INTERVAL_CODES(2, 1) = 1;
    sd.SOLID_INTERVAL_PROPS.allocate(5, 1);
    sd.SOLID_INTERVAL_PROPS(WALL_TEMP, 1) = 300.0f;
    sd.SOLID_SPECIES_PROPS.allocate(9, 1, 1);
    sd.SOLID_SPECIES_PROPS(SOLID_OUTGAS_FLUX, 1, 1) = rate;
    RUN_STATE.TOUTGAS = rate;
    SAMPLES.SURFACE_SAMPLE.allocate(Dim(0, 8), 1, 1, 2);
    SAMPLES.SURFACE_SAMPLE_B.allocate(6, 1);
  } else {
    sd.NUM_ENTRY_ELEMENTS = 1;
    sd.ENTRY_CODES.allocate(3, 1);
    sd.ENTRY_CODES(1, 1) = 1;
    sd.ENTRY_PROPS.allocate(9, 1);
    sd.ENTRY_PROPS(ENTRY_TEMP, 1) = 300.0f, sd.ENTRY_PROPS(ENTRY_DENSITY, 1) = 1.0E20f,
                               sd.ENTRY_PROPS(ENTRY_STOP, 1) = 1.0E20f;
    sd.ENTRY_SPECIES_PROPS.allocate(7, 1, 1);
    sd.ENTRY_SPECIES_PROPS(ENTRY_FRACTION, 1, 1) = 1.0f;
    set_entry_element_constants();
    sd.ENTRY_SPECIES_PROPS(ENTRY_RATE, 1, 1) = rate;
  }
}

void BM_LineEntry(benchmark::State& state) {
  const bool outgas = state.range(0) == 1;
  set_line_case(outgas);
  int64_t made = 0;
  for (auto _ : state) {
    MOLECULES.NM = 0;
    RUN_STATE.TIME += 1.0E-6;
    MOLECULES_ENTER();
    made += MOLECULES.NM;
  }
  state.counters["per_molecule"] =
      benchmark::Counter(static_cast<double>(made), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetLabel(outgas ? "outgassing solid interval" : "entry line, gas at rest");
  reset_all_records();
}
BENCHMARK(BM_LineEntry)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_SampleEntrySpeed(benchmark::State& state) {
  const float s = static_cast<float>(state.range(0));
  const float f2 = s + std::sqrt(s * s + 2.0f), f3 = 0.5f * (1.0f + s * (2.0f * s - f2));
  for (auto _ : state) benchmark::DoNotOptimize(SAMPLE_ENTRY_SPEED(s, f2, f3));
}
BENCHMARK(BM_SampleEntrySpeed)->Arg(0)->Arg(2)->Arg(-2);

}  // namespace
