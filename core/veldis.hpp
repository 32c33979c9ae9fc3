// The velocity-distribution file VELDIS.TXT: the velocities and internal states of the molecules
// found in one chosen sampling cell, one free-format line per molecule, written by the flowfield
// sample until the number of lines asked for is reached.
//
// The run options open the file (a text file, rewritten) and set VELDIS_CELL,
// VELDIS_SAMPLE_SIZE and VELDIS_COUNT in RUN_STATE; the sample writes the lines and closes the
// file once VELDIS_COUNT reaches VELDIS_SAMPLE_SIZE. A write that fails is found at the close:
// the log names the file and the program stops.
#pragma once

#include <cstdint>

#include "common/text_file.hpp"

// The sampling cell of the chosen point (x, y), internal units: 0 when the point lies beyond the
// flow rectangle (the cell lookup would take it to the nearest edge cell, which is not the point
// asked for), so that the question is asked again. Sets the grid indices of CELLS as
// FIND_SAMPLING_CELL does for a point inside.
int32_t veldis_cell_at(float x, float y);

// Starts the sampling in RUN_STATE.VELDIS_CELL: the count from 0, VELDIS.TXT rewritten, and the
// log lines that say which cell and where it lies.
void start_velocity_sampling();

// The one VELDIS.TXT of the process (closed in a fresh process and after reset_all_records()).
TextFile& veldis_file();

// Molecule n's line, as species `species`: the species, u, v, w (m/s), the rotational energy (J;
// 0.0 for a species without rotational degrees of freedom) and, when any species vibrates, the
// levels of vibrational modes 1 to MAX_VIB_MODES.
void write_veldis_line(int32_t n, int32_t species);

// Closes VELDIS.TXT; a failed write ends the program with a log line naming the file.
void close_veldis_file();
