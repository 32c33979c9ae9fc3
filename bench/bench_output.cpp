// links: kybo_output
// One output interval on the cell count of demonstration case 6 (66,432 sampling cells) with
// synthetic sums: the properties of every cell, KYBFF.DAT and the time-step update; and the
// E14.5 field per value, the fast writer against the general formatting.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/diag_log.hpp"
#include "common/edit_format.hpp"
#include "common/records.hpp"
#include "core/molecules.hpp"
#include "core/run_state.hpp"
#include "core/samples.hpp"
#include "data/case_records.hpp"
#include "geometry/cells.hpp"
#include "geometry/geometry.hpp"
#include "output/output_interval.hpp"

namespace {

constexpr int32_t kNx = 346, kNy = 192;  // 66,432 cells, one per division

// Fills the records that OUTPUT_INTERVAL_RESULTS reads: one gas, a rectangle of one-element
// divisions, and sums for every cell.
void make_case() {
  reset_all_records();
  DataSet& d = DATA_SET;
  d.X_MIN = 0, d.X_MAX = 1.8f, d.Y_MIN = 0, d.Y_MAX = 1.0f, d.SCALE_FACTOR = 1.0f;
  d.FND = 1e20f, d.STREAM_TEMPERATURE = 300, d.STEADY_FLOW = 1;
  d.MOVES_PER_COLLISION_TIME = 4, d.MOVES_PER_TRANSIT_TIME = 5;
  GasSpecies& g = GAS_SPECIES;
  g.NUM_SPECIES = 1;
  g.SPECIES_PROPS.allocate(5, 1);
  g.SPECIES_PROPS(SPECIES_OMEGA, 1) = 0.81f, g.SPECIES_PROPS(SPECIES_MASS, 1) = 6.63e-26f;
  g.SPECIES_ROT.allocate(2, 1);
  g.SPECIES_VIB_MODES.allocate(1);
  Geometry& geo = GEOMETRY;
  geo.NUM_X_DIVISIONS = kNx, geo.NUM_Y_DIVISIONS = kNy;
  geo.ELEMENTS_PER_DIVISION_X = geo.ELEMENTS_PER_DIVISION_Y = 1;
  geo.DOMAIN_WIDTH = 1.8f, geo.DOMAIN_HEIGHT = 1.0f;
  geo.DIVISION_WIDTH = 1.8f / kNx, geo.DIVISION_HEIGHT = 1.0f / kNy;
  const int32_t n = kNx * kNy;
  Cells& c = CELLS;
  // With one element per division, each division is one sampling cell and one collision cell, so
  // all four counts are 66,432.
  c.NCELLS = c.NCCELLS = c.SAMPLING_CELL_CAPACITY = c.COLLISION_CELL_CAPACITY = n;
  c.NCFEL.allocate(kNy, kNx, 1, 1);
  c.CELL.allocate(7, n);
  c.CCELL.allocate(11, n);
  c.ICCELL.allocate(4, n);
  Samples& s = SAMPLES;
  s.CS.allocate(Dim(0, 8), n, 1);
  s.CELL_COLL_COUNT.allocate(n), s.CELL_MOL_COUNT.allocate(n), s.CELL_COLL_SEPARATION.allocate(n);
  s.CELL_PROPS.allocate(Dim(0, 23), n);
  s.CELL_SPECIES_PROPS.allocate(Dim(0, 11), n, 1);
  s.SAMPLE_COUNT = 100;
  for (int32_t k = 1; k <= n; ++k) {
    // Cells run along x, then up: k = 347 is row 2, column 1.
    const int32_t row = (k - 1) / kNx + 1, col = (k - 1) % kNx + 1;
    c.NCFEL(row, col, 1, 1) = k;
    // The division's area, then its centre, then its x and y bounds.
    c.CELL(1, k) = geo.DIVISION_WIDTH * geo.DIVISION_HEIGHT;
    c.CELL(2, k) = (col - 0.5f) * geo.DIVISION_WIDTH, c.CELL(3, k) = (row - 0.5f) * geo.DIVISION_HEIGHT;
    c.CELL(4, k) = (col - 1) * geo.DIVISION_WIDTH, c.CELL(5, k) = col * geo.DIVISION_WIDTH;
    c.CELL(6, k) = (row - 1) * geo.DIVISION_HEIGHT, c.CELL(7, k) = row * geo.DIVISION_HEIGHT;
    c.ICCELL(4, k) = k;
    // kt is k T / m with T from 300 to 499 K, u from 500 to 799 and the count from 2000 to 2499,
    // so neighbouring cells get different sums.
    const double m = 6.63e-26, kt = 1.3806e-23 * (300 + k % 200) / m, u = 500 + k % 300, cnt = 2000 + k % 500;
    // cs points at the sums of cell k, species 1, and the CS_ constants index within them.
    double* cs = &s.CS(CS_COUNT, k, 1);
    // Each sum is the count times a mean. For k = 1 (cnt 2001, u 501), CS_UU / cnt - (CS_U /
    // cnt)^2 leaves kt, from which the temperature comes back.
    cs[CS_COUNT] = cs[CS_WEIGHT] = cnt, cs[CS_U] = cnt * u, cs[CS_V] = cnt * 0.1 * u;
    cs[CS_UU] = cnt * (u * u + kt), cs[CS_VV] = cnt * (0.01 * u * u + kt), cs[CS_WW] = cnt * kt;
    s.CELL_COLL_COUNT(k) = 500 + k % 100, s.CELL_MOL_COUNT(k) = cnt, s.CELL_COLL_SEPARATION(k) = 0.001;
  }
  // The outline: the rectangle's corners.
  geo.NUM_BOUNDARY_LOOPS = 1, geo.NUM_BOUNDARY_POINTS = 5;
  geo.BOUNDARY_POINTS.allocate(2, 5);
  // The fifth point repeats the first, closing the loop.
  const float p[5][2] = {{0, 0}, {1.8f, 0}, {1.8f, 1}, {0, 1}, {0, 0}};
  for (int i = 0; i < 5; ++i) geo.BOUNDARY_POINTS(1, i + 1) = p[i][0], geo.BOUNDARY_POINTS(2, i + 1) = p[i][1];
  geo.BOUNDARY_LOOPS.allocate(2, 1);
  // The loop's point count, all five.
  geo.BOUNDARY_LOOPS(1, 1) = 5;
  MOLECULES.FNUM = 1e12f;
  RUN_STATE.TIME = 1e-3, RUN_STATE.DTM = RUN_STATE.DTM_INITIAL = 1e-7f, RUN_STATE.IDTM = 50;
  RUN_STATE.INITIAL_TOTAL_DENSITY = 1e-6f, RUN_STATE.NONEQ_PARAMETER = 1;
  RUN_STATE.STEADY_SAMPLING_START = 0.0f;  // a steady sample: the sums stay for the next iteration
}

void BM_OutputInterval(benchmark::State& state) {
  // The process id keeps concurrent runs apart; KYBFF.DAT is written in the current directory.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("kybo_bench_output_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const auto old = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  make_case();
  for (auto _ : state) {
    // The time-step update in the interval can change DTM, so every iteration starts from the same
    // step.
    RUN_STATE.DTM = 1e-7f;
    OUTPUT_INTERVAL_RESULTS();
  }
  state.counters["cells"] = CELLS.NCELLS;
  // Read before the directory is restored and removed.
  state.counters["KYBFF_bytes"] = static_cast<double>(std::filesystem::file_size("KYBFF.DAT"));
  std::filesystem::current_path(old);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_OutputInterval)->Unit(benchmark::kMillisecond);

void BM_E14_5_Fast(benchmark::State& state) {
  char out[14];
  float v = 1.2345678e-5f;
  for (auto _ : state) {
    write_e14_5(out, v);
    benchmark::DoNotOptimize(out);
    // A new value each call keeps the formatter off one fixed input; the general benchmark uses
    // the same sequence.
    v *= 1.0001f;
  }
}
BENCHMARK(BM_E14_5_Fast);

void BM_E14_5_General(benchmark::State& state) {
  float v = 1.2345678e-5f;
  for (auto _ : state) {
    std::string s = format_ew(v, 14, 5);
    benchmark::DoNotOptimize(s);
    v *= 1.0001f;
  }
}
BENCHMARK(BM_E14_5_General);

}  // namespace
