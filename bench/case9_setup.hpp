// Demonstration case 9 set up as a new run for the benchmarks: in a scratch directory of its own
// (the current directory while the benchmark runs), without the cell maps, through the initial
// flow, with the collision settings of a run.
#pragma once

#include <unistd.h>

#include <filesystem>

#include "common/records.hpp"
#include "core/initial_flow.hpp"
#include "core/run_state.hpp"
#include "data/case_records.hpp"
#include "data/demo_cases.hpp"
#include "data/read_data.hpp"
#include "geometry/cell_setup.hpp"
#include "geometry/divisions.hpp"
#include "geometry/surfaces.hpp"
#include "kit/session.hpp"
#include "run/time_step_loop.hpp"

// Returns the directory that was current before, to go back to.
inline std::filesystem::path set_up_case_9_run() {
  char tmpl[] = "/tmp/kybo_bench_XXXXXX";
  const std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(::mkdtemp(tmpl));
  reset_all_records();
  RUN_STATE.PROGRAM_VARIANT = ProgramVariant::console;  // no cell maps
  kit::set_console_mode(true);
  run_demo_case(9, 0);
  READ_DATA();
  SET_SURFACES();
  SET_DIVISIONS();
  SET_GEOMETRY_CELLS();
  SET_INITIAL_FLOW();
  RunState& r = RUN_STATE;
  const DataSet& d = DATA_SET;
  r.NEAREST_NEIGHBOR_ACTIVE = subcell_switch(d.NEAREST_NEIGHBOR_OPTION, d.FLOW_GEOMETRY, d.RADIAL_WEIGHTING);
  r.IDTM = 50;
  return old;
}

// Goes back to `old` and removes the scratch directory.
inline void leave_case_9_run(const std::filesystem::path& old) {
  const std::filesystem::path dir = std::filesystem::current_path();
  std::filesystem::current_path(old);
  std::filesystem::remove_all(dir);
}
