// The initial flow of a new run: once the geometry and both cell networks stand, the gas and
// stream constants, the first time step, the reference, output and sampling intervals, the run
// arrays, the initial molecules and the first sample.
//
// The interactive program shows progress dialog 189 meanwhile and looks at the window's
// messages nine times, so that a close request ends the program at once; the console program's
// kit has no dialogs and its looks find nothing. The display's units and streamline count are
// not set here but by the interactive program's set-up after it. Internal times and lengths carry
// SCALE_FACTOR. A failed allocation logs its group's text and the status code and stops the
// program.
#pragma once

#include <cstdint>

void SET_INITIAL_FLOW();

// The first overall time step (internal time): 1/100 of a division width crossed at the stream
// speed (at most 3 VMPM, at least VMPM), capped at a tenth of a mean free path crossed at VMPM
// and at 0.4 mean collision times.
float initial_time_step();

// IPS_SIZE = 2 MNM / NCCELLS (integer division) and ISCH_SIZE its truncated square root.
void set_subcell_sizes(int32_t mnm, int32_t nccells, int32_t& ips_size, int32_t& isch_size);

// The duplication delay buffer's capacity for radial weighting: MNM / 50, a tenth of that in an
// unsteady flow, at least 300, times the buffer factor (at least 1).
int32_t delay_buffer_capacity(int32_t mnm, int32_t steady_flow, float factor);
