// links: kybo_geometry
// The geometry and cell set-up of a new run for each demonstration case: the surfaces, the
// divisions, and the cell structure (elements, outline, nodes, both formations, both maps with
// DECELLS.BMP, centres, lookups, volumes), headless, in a scratch directory. One run per case;
// the counters give the size of the case and the time of each of the three steps.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "common/diag_log.hpp"
#include "common/random.hpp"
#include "core/molecules.hpp"
#include "core/samples.hpp"
#include "data/case_records.hpp"
#include "data/demo_cases.hpp"
#include "data/read_data.hpp"
#include "geometry/cell_setup.hpp"
#include "geometry/cells.hpp"
#include "geometry/divisions.hpp"
#include "geometry/geometry.hpp"
#include "geometry/surfaces.hpp"
#include "kit/session.hpp"
#include "output/display_state.hpp"

namespace {

double seconds_since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_GeometryAndCells(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  char tmpl[] = "/tmp/kybo_bench_XXXXXX";
  const std::filesystem::path dir = ::mkdtemp(tmpl);
  const std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  double surfaces = 0.0, divisions = 0.0, cells = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    reset_all_records();
    run_demo_case(k, 0);
    READ_DATA();
    state.ResumeTiming();
    auto t0 = std::chrono::steady_clock::now();
    SET_SURFACES();
    surfaces = seconds_since(t0);
    t0 = std::chrono::steady_clock::now();
    SET_DIVISIONS();
    divisions = seconds_since(t0);
    t0 = std::chrono::steady_clock::now();
    SET_GEOMETRY_CELLS();
    cells = seconds_since(t0);
  }
  state.counters["elements"] = GEOMETRY.NUM_ELEMENTS;
  state.counters["cut_divisions"] = GEOMETRY.NUM_CUT_DIVISIONS;
  state.counters["sampling_cells"] = CELLS.NCELLS;
  state.counters["collision_cells"] = CELLS.NCCELLS;
  state.counters["s_surfaces"] = surfaces;
  state.counters["s_divisions"] = divisions;
  state.counters["s_cell_setup"] = cells;
  diag_log().clear_recorded();
  std::filesystem::current_path(old);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GeometryAndCells)->DenseRange(1, 9)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
