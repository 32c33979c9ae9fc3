// links: kybo_run
// What the flush of the log at the end of every time step costs, on demonstration case 9, the
// smallest of the demonstration cases (argon at Mach 10 past a cylinder, about 240,000
// molecules). The log is DIAG.TXT in the scratch directory, as in the program.
//   BM_Case9StepsLogged/flush:0|1: 300 time steps after the initial flow, in the loop's order
//     (the TIME line, entry, move, index, collisions, a sample and the output interval when due),
//     without the displays and the restart set; flush:1 flushes the log at the end of each step.
//     Both start from the same state and run the same steps. The counter per_step is the time of
//     one step (seconds).
//   BM_StepLine/flush:0|1: the TIME line of a step written to the log alone, with and without
//     the flush after it: the flush's own cost, which the step's time varies by far more than.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "bench/case9_setup.hpp"
#include "common/diag_log.hpp"
#include "common/records.hpp"
#include "core/collision_step.hpp"
#include "core/entry.hpp"
#include "core/molecule_index.hpp"
#include "core/molecules.hpp"
#include "core/move.hpp"
#include "core/run_state.hpp"
#include "core/sampling.hpp"
#include "data/data_set.hpp"
#include "output/output_interval.hpp"

namespace {

void step_line() {
  const RunState& r = RUN_STATE;
  diag("TIME", r.TIME / static_cast<double>(DATA_SET.SCALE_FACTOR), " NM", MOLECULES.NM, " NMB", MOLECULES.NMB);
}

void BM_Case9StepsLogged(benchmark::State& state) {
  const bool flush = state.range(0) != 0;
  const std::filesystem::path old = set_up_case_9_run();
  diag_log().open("DIAG.TXT");
  RunState& r = RUN_STATE;
  const DataSet& d = DATA_SET;
  constexpr int kSteps = 300;
  int steps_since_sample = 0, samples_since_output = 0;
  for (auto _ : state) {
    for (int step = 0; step < kSteps; ++step) {
      r.TIME += static_cast<double>(r.DTM);
      step_line();
      MOLECULES_ENTER();
      MOVE_MOLECULES();
      ++steps_since_sample;
      INDEX_ALL();
      COLLISIONS();
      if (r.TIME > static_cast<double>(r.NEXT_SAMPLE_TIME) || (d.STEADY_FLOW == 1 && steps_since_sample > 10)) {
        SAMPLE_FLOW();
        steps_since_sample = 0;
        if (r.TIME > static_cast<double>(r.NEXT_OUTPUT_TIME) || (d.STEADY_FLOW == 1 && ++samples_since_output > 50)) {
          samples_since_output = 0;
          OUTPUT_INTERVAL_RESULTS();
        }
      }
      if (flush) diag_log().flush();
    }
  }
  state.counters["per_step"] =
      benchmark::Counter(static_cast<double>(kSteps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["molecules"] = MOLECULES.NM;
  diag_log().close();
  leave_case_9_run(old);
}
BENCHMARK(BM_Case9StepsLogged)
    ->ArgName("flush")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

void BM_StepLine(benchmark::State& state) {
  const bool flush = state.range(0) != 0;
  char tmpl[] = "/tmp/kybo_bench_XXXXXX";
  const std::filesystem::path dir = ::mkdtemp(tmpl);
  reset_all_records();
  DATA_SET.SCALE_FACTOR = 1.0f;
  MOLECULES.NM = 240000;
  diag_log().open((dir / "DIAG.TXT").string());
  for (auto _ : state) {
    RUN_STATE.TIME += 1.0e-6;
    step_line();
    if (flush) diag_log().flush();
  }
  diag_log().close();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StepLine)->ArgName("flush")->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

}  // namespace
