// The main program of the console program `kyborun`: from the answers on the console it starts a
// new run, continues the run of the restart set in the working directory, or adapts its cells and
// continues it, then runs the same time-step loop as the interactive program without graphics.
// Every step writes "Time:-" and the flow time, and flushes the console at its end (a run that
// dies leaves its log whole to its last step); every output interval writes the result files,
// the console restart set and a record of FHIST.SCR (the molecule number and the simulated
// molecule-seconds of flow time per second of computing time).
//
// The loop runs until a routine stops the program or the process is interrupted: from the loop
// on, SIGINT or SIGTERM lets the current step finish (with its output interval and restart set,
// if one is due), then a line says that the run was interrupted and whether it can be continued
// (a restart set of it stands) and the program ends (exit 0); a second interrupt ends it at once,
// the last complete restart set staying whole. Before the loop an interrupt ends the program at
// once (common/interrupt.hpp: the log and the files whole in both cases).
#pragma once

#include <cstdint>

struct ConsoleRunLimits {
  // Tests end the run after this many output intervals of the loop (0: no limit), or interrupt
  // the process (SIGINT) at the end of the output interval with this number (0: never); or
  // interrupt it at the end of the step that takes the loop's flowfield sample with this number
  // (0: never).
  int32_t output_intervals = 0;
  int32_t interrupt_at_interval = 0;
  int32_t interrupt_at_sample = 0;
};

void CONSOLE_MAIN(const ConsoleRunLimits& limits = {});
