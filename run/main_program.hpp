// The main program of the interactive program KYBO.
//
// MAIN_PROGRAM runs through its stretches once per start and never goes back to an earlier one:
// the start-up and the choice of the run (with the help dialogs), the choice of a demonstration
// case, then the set-up of a new run or of a continued run.
#pragma once

#include <cstdint>

#include "common/interrupt.hpp"

// Locals of the main program that live for the whole run.
struct MainProgramLocals {
  // The option chosen in the initial options dialog: 5 before the first showing, 1 to 4 once
  // the run is chosen (1 continue the run, 2 adapt the cells and continue, 3 a demonstration
  // case, 4 new or modified data).
  int32_t RUN_CHOICE = 5;
  // Counters of the progress messages of the time-step loop, started by the set-up.
  int32_t STEPS_SINCE_MESSAGE = 0;
  int32_t MESSAGE_INDEX = 0;
  // The restart set of this run that stands to continue it from (kNoRestartSet, kSetUpRestartSet
  // or an output interval, common/interrupt.hpp): the one a continued run was read from, or the
  // last one that this run committed.
  int32_t restart_set = kNoRestartSet;
};

struct TimeStepPhases;

// The program; its result is the exit status when it ends without a stop.
int MAIN_PROGRAM();
// The same with the time-step loop's phases given: MAIN_PROGRAM passes the system's, tests
// replace one of them.
int main_program_with(const TimeStepPhases& phases);

// The stretches, in the order in which MAIN_PROGRAM runs them.

// The process-wide words, the kit, the main window and the diagnostic log DIAG.TXT.
void program_start(MainProgramLocals& locals);
// The initial options dialog, shown until a run is chosen; the two "About" options show their
// help dialogs. A new run (choice 3 or 4) starts the history file FHIST.TXT afresh.
void choose_run(MainProgramLocals& locals);
// The demonstration case dialog, shown until a case has written KYBOD.DAT.
void choose_demonstration_case();
// The words set on every run choice before the new and continued runs part.
void hand_over_to_setup(MainProgramLocals& locals);
// From the data set file to the initial state of a new run (choices 3 and 4).
void new_run_setup(MainProgramLocals& locals);
// From the restart file set to a continued run (choices 1 and 2): the set read back (a missing
// or damaged set stops the program), no molecule output file active, the molecule input record
// loaded again when molecules enter from DSMIF.DAT, the display selections reset; then choice 2
// adapts the cells (IDTM 50, NONEQ_PARAMETER 1, an empty sample) and choice 1 shows the run
// options; the neighbour cell pairs are built for the Chapman-Enskog measure. The first quality
// message comes ten steps sooner than in a new run.
void continued_run_setup(MainProgramLocals& locals);
// The display selections of a continued run, whatever the restart set held: flowfield property
// 16 on a linear scale, colour map 1, no range settings, the range locked; surface property 4 of
// surface 1 with symbols, linear, unsmoothed, over the whole surface; force surface 1; reaction 1;
// black background; point species 1 at element row 1, column 1; steady-flow result files on and
// no automatic files. FLOW_HALF_SHOWN and the other settings keep their restored values.
void reset_display_selections();

// The step of the new-run set-up after the data set has been read: with radial weighting, the
// reference weighting factor is limited to 100 behind a constant-pressure minimum-x side and
// divided by the largest radius.
void limit_radial_weighting_factor();
