// The time-step loop of a run, the last stretch of the main program: the run start (the
// displays, the sub-cell switch, the delay-buffer statistics) and the steps, each advancing the
// flow time by DTM through the phases of the core (entry, move, index, collisions), the sample
// and the output interval when due, the restart set after each output interval. It ends when the
// flow time reaches TIME_LIMIT; in practice a close request or a stop elsewhere ends the run.
// The log is flushed at the end of every step, so that a run that dies leaves it whole to its
// last step. An interrupt (SIGINT, SIGTERM) lets the step finish; the run then stops (exit 0)
// with a line saying whether a restart set of it stands to continue from (common/interrupt.hpp).
#pragma once

#include <cstdint>

struct MainProgramLocals;

// The phases a step calls, replaceable for tests.
struct TimeStepPhases {
  void (*poll)();
  void (*show_forces)();
  void (*enter)();
  void (*reset_cont_index)();
  void (*move)();
  void (*index)();
  void (*collide)();
  void (*sample)();
  void (*check_index)();
  void (*output)();
  bool (*write_restart)(int32_t flag);  // true when the new set stands (committed)
};

// The phases of the system.
TimeStepPhases system_phases();

// NEAREST_NEIGHBOR_ACTIVE from the data set's option: 0 and, unless the flow is axially
// symmetric and radially weighted, 2 give 1; 1 gives 0; any other value leaves 0.
int32_t subcell_switch(int32_t option, int32_t flow_geometry, int32_t radial_weighting);

// The run start and the loop; `continued` on a continued run.
void time_step_loop(MainProgramLocals& locals, bool continued, const TimeStepPhases& phases = system_phases());
