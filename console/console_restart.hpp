// The console program's restart file set: written after a new run's set-up and at every output
// interval, read once at the start of a continued run (the file list and item tables are in
// console_restart_items.hpp).
//
// Writing replaces the set as a whole or not at all: every file is written under a temporary name,
// synced, and only when all stand is the manifest KYBORUN.MAN written and renamed into place, which
// commits the set; then the files are renamed into place in the set's order, KYBOV2.RES last. A
// write first completes a committed set that a kill or a failed rename left half in place and
// removes staged files left over from an earlier write; a file of that set that still cannot be
// put in place is said with its staged name and the system's reason, kept, and the write ends
// as not written before it stages anything: the committed set stands. A failed open, write or
// close writes a console line naming the file and "RESTART FILE NOT WRITTEN" with the temporary
// file and the system's reason where it gave one (also on standard error), removes the temporary
// files, leaves the previous set as it was and reports failure; so does a manifest that cannot be
// written or put in place. The run goes on, and the program's exit status at its end is 1; the
// caller follows every write that reports failure with the line "RESTART FILE NOT WRITTEN", as
// KYBO's does. A file that cannot be renamed into place once the manifest has committed the set
// is said as well, with the same exit status, but the committed set stands: the next start
// completes it. With normal indexing KYBOM5.RES is neither written nor removed.
//
// Reading creates nothing (its only change on disk completes a committed set) and allocates nothing
// before the set has shown itself sound: the header PARAMETERS.SCR must be 148 bytes with every
// extent >= 0 and every switch in range, every file the header calls for must stand on disk with
// exactly the size the header implies, and the three check words must be 1234567; a set with its
// manifest must match it in every file's size and CRC-32 (a committed set that a kill left half
// renamed is first completed; a file of it that cannot be put in place stops the start with its
// staged name and the system's reason). Each failure writes a line naming the file and stops the
// program (exit 1). Then the run arrays are allocated at the writing run's extents and filled file
// by file, each array in one transfer straight into its storage. The delay buffer's partners
// BUFFER_IPC and the work list ICHECK, which no file holds, are zero afterwards, and a molecule
// output file that was being built is not continued (MOF_ACTIVE 0).
#pragma once

#include <cstdint>

// Test seams: make the write fail at the k-th file it writes (1 is PARAMETERS.SCR), or the k-th
// allocation of the read (1 the first of the group; the last is IRCELL).
struct ConsoleRestartFault {
  int failing_file = 0;
  int failing_allocation = 0;
  // Ends the write at its k-th point as a kill would (the points are StagedSetWrite's).
  int kill_at = 0;
};

// The set's manifest (common/restart_manifest.hpp), written with every set and committing it.
inline constexpr const char* kConsoleRestartManifest = "KYBORUN.MAN";

// Writes the whole set from the records; true when the new set stands (committed). FLAG is 0 after a
// new run's set-up and 1 at an output interval; both write the same bytes.
bool WRITE_CONSOLE_RESTART(int32_t flag, const ConsoleRestartFault& fault = {});

// Restores the whole state of a run from the set in the working directory. Returns only when
// every member was read and checked; otherwise the program stops.
void READ_CONSOLE_RESTART(const ConsoleRestartFault& fault = {});

// The file of the set that carries the named item ("KYBOV2.RES" for a name it does not know), for
// the check of the values read (core/restart_values.hpp).
const char* console_restart_item_file(const char* item);
