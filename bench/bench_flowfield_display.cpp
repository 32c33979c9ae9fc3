// links: kybo_run
// The flowfield display on the cells of demonstration case 9 after its initial flow and one
// output interval: one whole redraw (480 x 480 cell lookups into FLOW_RASTER, then as many
// points drawn), and its two halves apart; and the run's event poll when nothing happens, which
// every time step pays.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "bench/case9_setup.hpp"
#include "common/records.hpp"
#include "core/initial_flow.hpp"
#include "core/run_state.hpp"
#include "core/sampling.hpp"
#include "data/demo_cases.hpp"
#include "data/read_data.hpp"
#include "geometry/cell_setup.hpp"
#include "geometry/divisions.hpp"
#include "geometry/surfaces.hpp"
#include "kit/dialogs.hpp"
#include "kit/session.hpp"
#include "kit/windows.hpp"
#include "output/display/flowfield_display.hpp"
#include "output/display/run_display.hpp"
#include "output/display_state.hpp"
#include "output/output_interval.hpp"
#include "output/run_events.hpp"

namespace {

// Case 9 set up in a scratch directory, its properties derived from one sample.
void set_up_case_9() {
  static bool done = false;
  if (done) return;
  done = true;
  set_up_case_9_run();
  SAMPLE_FLOW();
  OUTPUT_INTERVAL_RESULTS();
  RUN_STATE.PROGRAM_VARIANT = ProgramVariant::interactive;
  kit::set_console_mode(false);
  kit::open_main_window(0, 0, 0, 1020, 715, 0, "bench");
  reset_display_choices();
  DISPLAY_STATE.OUTPUT_UNITS = 1;
  kit::dialog_load(124);
}

void BM_PlotFlowfield(benchmark::State& state) {
  set_up_case_9();
  for (auto _ : state) PLOT_FLOWFIELD();
  state.SetItemsProcessed(state.iterations() * 480 * 480);
}
BENCHMARK(BM_PlotFlowfield)->Unit(benchmark::kMillisecond);

void BM_FlowRasterLookups(benchmark::State& state) {
  set_up_case_9();
  const FlowSelection sel = select_flow_property();
  const FlowRange range = flow_value_range(sel);
  const FlowBox box = flow_box();
  std::vector<uint8_t> colour;
  for (auto _ : state) {
    flow_cell_colours(sel, range, colour);
    fill_flow_raster(box, colour);
  }
  state.SetItemsProcessed(state.iterations() * 480 * 480);
}
BENCHMARK(BM_FlowRasterLookups)->Unit(benchmark::kMillisecond);

void BM_FlowRasterPoints(benchmark::State& state) {
  set_up_case_9();
  PLOT_FLOWFIELD();
  const FlowBox box = flow_box();
  for (auto _ : state) draw_flow_raster(box);
  state.SetItemsProcessed(state.iterations() * 480 * 480);
}
BENCHMARK(BM_FlowRasterPoints)->Unit(benchmark::kMillisecond);

// An idle poll: no message, no field changed. The control dialogs are shown as in a run after
// its first output interval; the first poll takes the settings, the measured ones find nothing.
void BM_IdlePoll(benchmark::State& state) {
  set_up_case_9();
  SETUP_RUN_DISPLAY();
  RUN_STATE.OUTPUT_INTERVAL_COUNT = 1;
  POLL_RUN_EVENTS();
  for (auto _ : state) POLL_RUN_EVENTS();
}
BENCHMARK(BM_IdlePoll)->Unit(benchmark::kMicrosecond);

}  // namespace
