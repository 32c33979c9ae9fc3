// The end of an output interval: the history line, the new time steps, the next output and
// sample times and the sample resets.
//
// FHIST.TXT gets one line per interval in (I9,E14.5,I9,2E14.5): interval, flow time (s),
// molecules, gas mass of the flowfield (kg) and its ratio to the mass at the start; the file
// opens for appending once, and a failure ends the program.
//
// The time steps: every collision cell whose sampling cell has a good sample takes as its half
// step the least of its mean collision time over twice the moves per collision time and the
// times to cross the cell at the flow speed components and at the most probable speed, over
// twice the moves per transit time (internal times). The overall step DTM follows the average a
// of those, scaled by the time-step setting IDTM, and every cell's half step is then held
// within a/10, 10 a and at least 0.51 DTM. Without a qualifying cell DTM doubles, but never
// beyond ten times the first overall step of the run.
#pragma once

#include <cstdint>

struct OutputWork;

// Appends the interval's line to FHIST.TXT.
void append_history_line(double total_mass);

// The new overall and cell time steps, with their log lines.
void update_time_steps(const OutputWork& w);

// The time-step factor of the setting IDTM: 1 + 1.5 (100 - IDTM) / 100 in the interactive
// program; 1, 1.4, 1.8, 2.4, 3 for 1 to 5 in the console program (1 otherwise).
float time_step_factor(int32_t idtm);

// The next output and sample times, the reset of a steady sample whose molecule number has
// drifted by more than 8 (plane) or 12 (axially symmetric) times its square root, the redraw of
// the displays, and the reset that starts every interval of an unsteady flow afresh (a steady
// flow's while TIME is before STEADY_SAMPLING_START).
void close_sample_interval();
