// links: kybo_core
// The initial flow of a new run for demonstration cases 1, 6 (the largest: 6.6 million elements,
// 266,000 collision cells, about 4 million molecules) and 9, after the geometry and cell set-up:
// the whole SET_INITIAL_FLOW, and within it the initial molecules with their index. Counters:
// molecules placed, molecules placed per second (placement and INDEX_ALL), and INDEX_ALL alone in
// nanoseconds per molecule.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "common/diag_log.hpp"
#include "common/records.hpp"
#include "core/initial_flow.hpp"
#include "core/initial_molecules.hpp"
#include "core/molecule_index.hpp"
#include "core/molecules.hpp"
#include "data/demo_cases.hpp"
#include "data/read_data.hpp"
#include "geometry/cell_setup.hpp"
#include "geometry/divisions.hpp"
#include "geometry/surfaces.hpp"

namespace {

double seconds_since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_InitialFlow(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  char tmpl[] = "/tmp/kybo_bench_XXXXXX";
  const std::filesystem::path dir = ::mkdtemp(tmpl);
  const std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  double whole = 0.0, index = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    reset_all_records();
    run_demo_case(k, 0);
    READ_DATA();
    SET_SURFACES();
    SET_DIVISIONS();
    SET_GEOMETRY_CELLS();
    state.ResumeTiming();
    auto t0 = std::chrono::steady_clock::now();
    SET_INITIAL_FLOW();
    whole = seconds_since(t0);
    state.PauseTiming();
    t0 = std::chrono::steady_clock::now();
    INDEX_ALL();
    index = seconds_since(t0);
    state.ResumeTiming();
  }
  const double nm = MOLECULES.NM;
  state.counters["molecules"] = nm;
  state.counters["s_initial_flow"] = whole;
  state.counters["placed_per_s"] = nm / whole;
  state.counters["ns_index_all_per_molecule"] = 1e9 * index / nm;
  diag_log().clear_recorded();
  std::filesystem::current_path(old);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_InitialFlow)->Arg(1)->Arg(6)->Arg(9)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
