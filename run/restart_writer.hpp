// Writing the restart file set of KYBO (the file list and item tables are in restart_items.hpp).
//
// The set is replaced as a whole or not at all: every file is first written under a temporary name
// in the working directory (the name with ".TMP" added), flushed and synced to the disk; only when
// all of them stand is the manifest KYBOSET.MAN written and renamed into place, which commits the
// set, and the files are renamed over the old ones in the order of the set. A write first completes
// a committed set that a kill or a failed rename left half in place and removes staged files left
// over from an earlier write; a file of that set that still cannot be put in place is said with
// its staged name and the system's reason, kept, and the write ends as not written before it
// stages anything, so the committed set stays the set that stands. A failure to open, write or
// close a file writes its log line, then a line that names the file (its temporary name where the
// system gave a reason) with the system's reason (on standard error too), removes the temporary
// files and leaves the previous set as it was; the writer then reports failure and the run goes
// on, but the program's exit status at its end is 1. A file that cannot be renamed into place once
// the manifest has committed the set is said the same way, but the committed set is the set that
// stands: the file stays staged and the next start completes the set. Files that the current run
// does not use (KYBOV4.RES without vibration, IR.SCR with normal indexing) are neither written
// nor removed.
#pragma once

#include <cstdint>
#include <string>

// A test seam: makes the write fail at one stage of the k-th file it writes (1 is KYBOP.RES),
// as a full disk, a refused file or a kill would.
struct RestartFault {
  enum class Stage { none, open, write, close };
  int file = 0;
  Stage stage = Stage::none;
  // Ends the write at its k-th point as a kill would (the points are StagedSetWrite's).
  int kill_at = 0;
};

// The set's manifest (common/restart_manifest.hpp), written with every set and committing it.
inline constexpr const char* kRestartManifest = "KYBOSET.MAN";

// Writes the whole set from the records; true when the new set stands (committed).
bool write_restart_set(const RestartFault& fault = {});

// The run's save: flag 0 at the end of a new run's set-up, 1 at an output interval; the set
// written is the same for both. True when the new set stands (committed).
bool WRITE_RESTART(int32_t flag);

// The name under which a file of the set is written before it is put in place.
std::string restart_temporary_name(const std::string& name);
