// The questions that set up the molecule files: dialogs 205, 204 and 206 of the output file
// DSMOF.DAT (core/molecule_output.hpp) and dialog 202, or the console's questions, of the input
// file DSMIF.DAT (core/molecule_input.hpp).
#pragma once

// Asks in dialogs 205, 204 (a line) or 206 (a side, the flow plane, every leaving molecule) what
// the file records and its size, allocates the record buffers (a failure logs "PROGRAM COULD NOT
// ALLOCATE SPACE FOR OUTPUT FILS" and stops), creates or truncates DSMOF.DAT and starts at
// record 1. Dialog 204 returns until its end points lie in sampling cells, the origin is off the
// line and both counts are 1 or more; dialog 206 until both counts are 1 or more. MOF_ACTIVE is
// the caller's.
void MOL_FILE_OUTPUT_OPEN();

// NMIF and NOIF of the input file, asked again until NMIF >= 1 and NOIF >= 2: dialog 202, or in
// the console program two questions on the console.
void ask_molecule_input_counts();
