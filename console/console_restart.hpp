// The console program's restart file set: written after a new run's set-up and at every output
// interval, read once at the start of a continued run (the file list and item tables are in
// console_restart_items.hpp).
//
// Writing replaces the set as a whole or not at all: every file is written under a temporary
// name, synced, and only when all stand are they renamed into place in the set's order,
// KYBOV2.RES last. A failed open, write or close writes a console line naming the file and
// "RESTART FILE NOT WRITTEN", removes the temporary files, leaves the previous set as it was and
// reports failure; the run goes on. With normal indexing KYBOM5.RES is neither written nor
// removed.
//
// Reading creates nothing and allocates nothing before the set has shown itself sound: the header
// PARAMETERS.SCR must be 148 bytes with every extent >= 0 and every switch in range, every file
// the header calls for must stand on disk with exactly the size the header implies, and the
// three check words must be 1234567. Each failure writes a line naming the file and stops the
// program (exit 1). Then the run arrays are allocated at the writing run's extents and filled
// file by file, each array in one transfer straight into its storage. The delay buffer's
// partners BUFFER_IPC and the work list ICHECK, which no file holds, are zero afterwards, and a
// molecule output file that was being built is not continued (MOF_ACTIVE 0).
#pragma once

#include <cstdint>

// Test seams: make the write fail at the k-th file it writes (1 is PARAMETERS.SCR), or the k-th
// allocation of the read (1 the first of the group; the last is IRCELL).
struct ConsoleRestartFault {
  int failing_file = 0;
  int failing_allocation = 0;
};

// Writes the whole set from the records; true when the new set is in place. FLAG is 0 after a
// new run's set-up and 1 at an output interval; both write the same bytes.
bool WRITE_CONSOLE_RESTART(int32_t flag, const ConsoleRestartFault& fault = {});

// Restores the whole state of a run from the set in the working directory. Returns only when
// every member was read and checked; otherwise the program stops.
void READ_CONSOLE_RESTART(const ConsoleRestartFault& fault = {});
