// links: kybo_run kybo_kit_window
// What the window costs the time-step loop. Demonstration case 9 after its initial flow runs its
// steps (entry, move, index, collisions, a sample when due) with the kit's part of a step: one
// message look and a line of text drawn into the main window, as the progress display changes
// every step. Arg 0: the headless kit; arg 1: the windowed kit on the display named by DISPLAY
// (run under xvfb-run), where a look is one Fl::check() and the raster is shown at most every
// 40 ms. BM_Look is the kit's part alone, the bound of its cost on the smallest case.
// The rate "steps" is time steps per second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/case9_setup.hpp"
#include "common/diag_log.hpp"
#include "common/records.hpp"
#include "core/collision_step.hpp"
#include "core/entry.hpp"
#include "core/initial_flow.hpp"
#include "core/molecule_index.hpp"
#include "core/move.hpp"
#include "core/run_state.hpp"
#include "core/sampling.hpp"
#include "data/demo_cases.hpp"
#include "data/read_data.hpp"
#include "geometry/cell_setup.hpp"
#include "geometry/divisions.hpp"
#include "geometry/surfaces.hpp"
#include "kit/events.hpp"
#include "kit/graphics.hpp"
#include "kit/session.hpp"
#include "kit/window/window_backend.hpp"
#include "kit/windows.hpp"
#include "run/main_program.hpp"
#include "run/time_step_loop.hpp"

namespace {

// The kit of the run: headless, or windowed when asked and a display is named. False when the
// windowed kit was asked for without a display.
bool start_kit(bool window) {
  kit::reset();
  if (window) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return false;
    kit::set_backend(kit::window::make_window_backend(display));
  }
  kit::open_main_window(0, 0, 0, 1020, 715, 0, "Window cost");
  kit::select_window(0);
  return true;
}

// The kit's part of a step.
void kit_step(long step) {
  kit::EventRecord r;
  kit::look_message(r);
  kit::draw_integer(100.0f, 500.0f, static_cast<int>(step), 10);
}

void BM_Case9Steps(benchmark::State& state) {
  const std::filesystem::path old = set_up_case_9_run();
  RunState& r = RUN_STATE;
  const DataSet& d = DATA_SET;
  if (!start_kit(state.range(0) == 1)) state.SkipWithError("no DISPLAY: run under xvfb-run");
  long steps = 0;
  int steps_since_sample = 0;
  for (auto _ : state) {
    r.TIME += static_cast<double>(r.DTM);
    kit_step(steps++);
    MOLECULES_ENTER();
    MOVE_MOLECULES();
    ++steps_since_sample;
    INDEX_ALL();
    COLLISIONS();
    if (r.TIME > static_cast<double>(r.NEXT_SAMPLE_TIME) || (d.STEADY_FLOW == 1 && steps_since_sample > 10)) {
      SAMPLE_FLOW();
      steps_since_sample = 0;
    }
  }
  state.counters["steps"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
  kit::reset();
  diag_log().clear_recorded();
  leave_case_9_run(old);
}
BENCHMARK(BM_Case9Steps)->Arg(0)->Arg(1)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Look(benchmark::State& state) {
  if (!start_kit(state.range(0) == 1)) state.SkipWithError("no DISPLAY: run under xvfb-run");
  long steps = 0;
  for (auto _ : state) kit_step(steps++);
  state.counters["steps"] = benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
  kit::reset();
}
BENCHMARK(BM_Look)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
