// links: kybo_run
// Demonstration case 9 (argon at Mach 10 past a cylinder, about 240,000 molecules) after its
// initial flow: 400 time steps of the run in the loop's order (entry, move, index, collisions,
// a sample when due, the output interval when due), without the displays and the restart set.
// The rate "steps" is molecule time steps per second of one core; the counters share_* give each
// phase's part of the time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "bench/case9_setup.hpp"
#include "common/diag_log.hpp"
#include "common/records.hpp"
#include "core/collision_step.hpp"
#include "core/entry.hpp"
#include "core/initial_flow.hpp"
#include "core/molecule_index.hpp"
#include "core/molecules.hpp"
#include "core/move.hpp"
#include "core/run_state.hpp"
#include "core/sampling.hpp"
#include "data/demo_cases.hpp"
#include "data/read_data.hpp"
#include "geometry/cell_setup.hpp"
#include "geometry/divisions.hpp"
#include "geometry/surfaces.hpp"
#include "kit/session.hpp"
#include "output/output_interval.hpp"
#include "run/main_program.hpp"
#include "run/time_step_loop.hpp"

namespace {

using Clock = std::chrono::steady_clock;

void BM_Case9(benchmark::State& state) {
  const std::filesystem::path old = set_up_case_9_run();
  RunState& r = RUN_STATE;
  const DataSet& d = DATA_SET;

  enum { kEnter, kMove, kIndex, kCollide, kSample, kOutput, kPhases };
  double spent[kPhases] = {};
  double molecule_steps = 0.0;
  int steps_since_sample = 0, samples_since_output = 0;
  auto timed = [&](int phase, void (*f)()) {
    const auto t0 = Clock::now();
    f();
    spent[phase] += std::chrono::duration<double>(Clock::now() - t0).count();
  };
  for (auto _ : state) {
    for (int step = 0; step < 400; ++step) {
      r.TIME += static_cast<double>(r.DTM);
      molecule_steps += MOLECULES.NM;
      timed(kEnter, MOLECULES_ENTER);
      timed(kMove, MOVE_MOLECULES);
      ++steps_since_sample;
      timed(kIndex, INDEX_ALL);
      timed(kCollide, COLLISIONS);
      if (!(r.TIME > static_cast<double>(r.NEXT_SAMPLE_TIME) || (d.STEADY_FLOW == 1 && steps_since_sample > 10)))
        continue;
      timed(kSample, SAMPLE_FLOW);
      steps_since_sample = 0;
      if (!(r.TIME > static_cast<double>(r.NEXT_OUTPUT_TIME) || (d.STEADY_FLOW == 1 && ++samples_since_output > 50)))
        continue;
      samples_since_output = 0;
      timed(kOutput, OUTPUT_INTERVAL_RESULTS);
    }
  }
  double total = 0.0;
  for (double s : spent) total += s;
  state.counters["steps"] = benchmark::Counter(molecule_steps, benchmark::Counter::kIsRate);
  const char* names[kPhases] = {"share_enter",   "share_move",   "share_index",
                                "share_collide", "share_sample", "share_output"};
  for (int k = 0; k < kPhases; ++k) state.counters[names[k]] = spent[k] / total;
  diag_log().clear_recorded();
  leave_case_9_run(old);
}
BENCHMARK(BM_Case9)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
