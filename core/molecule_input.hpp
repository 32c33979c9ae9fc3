// The molecule input file DSMIF.DAT: a molecule output file of an earlier run, renamed, whose
// molecules enter this run at their recorded positions with their recorded velocities and
// internal states, at the rate at which they were recorded (layout: core/molecule_record.hpp).
//
// The file is opened read-only for every access and never created. It must hold exactly NOIF
// records of the length that NMIF molecules of this run's PV_DIM and MAX_VIB_MODES need; its
// first and last records carry the times of the recording (s). One record at a time is held in
// the buffers; at most half of it is used before another record, chosen at random, is loaded.
#pragma once

#include <cstdint>

// The counts NMIF and NOIF asked (ask_molecule_input_counts), the buffers (a failure logs "PROGRAM COULD
// NOT ALLOCATE SPACE FOR INPUT FILS" and stops), MIF_RECORD_LENGTH, the checks of the file, the
// entry rate FENT = (FNUMF / FNUM) NOIF NMIF / ((TIMF - TIMI) SCALE_FACTOR) in simulated
// molecules per internal time with FENT_REMAINDER = 0, and a record chosen at random
// (trunc(R NOIF), 0 taken as 1) loaded into the buffers. A missing file, a file of another size,
// TIMF <= TIMI or a record with an impossible molecule (outside the flow region, or faster
// than light) or an unknown flow geometry stops the program.
void MOL_FILE_INPUT_OPEN();

// A continued run: the buffers allocated for the NMIF and MIF_RECORD_LENGTH of the restart set,
// a record chosen as at the set-up and loaded ("RECORD", k, " OF DSMIF HAS BEEN READ").
void reload_molecule_input_record();

// The record that the input starts with, for a uniform random R in (0, 1): trunc(R NOIF), 0
// taken as 1. Record 1 is thus twice as likely as each other one, and record NOIF comes only for
// NOIF = 1.
int32_t molecule_input_record_choice(float R, int32_t noif);
