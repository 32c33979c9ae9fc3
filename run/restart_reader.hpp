// Reading the restart file set of KYBO back into the records (the file list and item tables are
// in restart_items.hpp, shared with the writer).
//
// Nothing is allocated before the set has shown itself sound: the header KYBOP.RES must be one
// record of its 38 integers with every extent >= 0 and every switch in range, and every file the
// header calls for must stand on disk with the size the header implies (a record file exactly,
// its count at both ends; a raw array file at least its array, more being ignored) and, when the
// set has its manifest KYBOSET.MAN, match it in size and CRC-32, which the read first uses to
// complete a set that a kill left half renamed (common/restart_manifest.hpp; a file of it that
// cannot be put in place stops the read with its staged name and the system's reason). Only then are
// the run's arrays allocated, zero-filled, at the extents of the writing run, and filled file by
// file, each array in one transfer straight into its storage. The check integer at the end of
// KYBOV2.RES closes the read. Every failure writes a log line naming the file and stops the
// program (exit 1); nothing is created or changed on disk but the renames that complete a set.
#pragma once

#include <cstdint>

// A test seam: makes the k-th allocation of the reader fail (1 is the first array of the group;
// the last is IRCELL), as a full memory would.
struct RestartReadFault {
  int failing_allocation = 0;
};

// Restores the whole state of a run from the set in the working directory. Returns only when
// every member was read and checked; otherwise the program stops.
void READ_RESTART(const RestartReadFault& fault = {});

// The file of the set that carries the named item ("KYBOV2.RES" for a name it does not know), for
// the check of the values read (core/restart_values.hpp).
const char* restart_item_file(const char* item);
