// The manifest of a restart file set: one small text file of our own beside the set that lists,
// for every file of the set, its name, its size and its CRC-32, with the generation of the set
// (1 for the first set written with a manifest, one more at every write). It lets a reader tell
// a whole set from one that is damaged or mixed from two writes, without touching the bytes or
// names of the set's own files.
//
// Layout: text lines ending in CR LF: "RESTART SET MANIFEST", "GENERATION g", one line
// "FILE name size crc" per file (crc in 8 hexadecimal digits), and "CHECK crc" with the CRC-32
// of every byte before that line. A manifest that does not parse or fails its check is damaged.
//
// The staged write with a manifest changes the set in one step: every new file is written under
// its staged name (".TMP" added) and synced, then the manifest under its staged name; renaming
// the manifest into place commits the set, and the files follow. A kill at any point therefore
// leaves either the old manifest with the old files, or the new manifest with each file either
// in place or complete under its staged name; completing the set (rolling it forward) renames
// every staged file that matches the committed manifest into place. A set without a manifest is
// one written before manifests existed and is read as it stands.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct ManifestEntry {
  std::string name;
  int64_t size = 0;
  uint32_t crc = 0;
};

struct Manifest {
  int64_t generation = 0;
  std::vector<ManifestEntry> files;
};

enum class ManifestState { absent, damaged, sound };
ManifestState read_manifest(const std::string& path, Manifest& out);
std::string manifest_text(const Manifest& m);

// Size and CRC-32 of a file on disk; false when it cannot be read.
bool file_size_and_crc(const std::string& path, int64_t& size, uint32_t& crc);

// What completing a committed set came to: whole, or the first of its files that could not be
// put in place, with the system's error number of the failed rename.
struct SetCompletion {
  bool whole = true;
  std::string name;
  int error = 0;
};

// Completes a set whose manifest is committed: every staged file that matches its entry is
// renamed into place. With `remove_leftovers` (before a write) every other staged file of the
// given names and of the manifest is removed; a staged file that matches the committed manifest
// but could not be renamed is kept, as it is the only copy of that file of the set that stands.
// A missing or damaged manifest completes nothing.
SetCompletion complete_committed_set(const std::string& manifest, std::span<const std::string> set_names,
                                     bool remove_leftovers);
// The start's completion: a committed set that cannot be completed stops the program (exit 1)
// with a line naming the staged file and the system's reason; once the obstacle is gone, the
// next start completes it.
void complete_committed_set_or_stop(const std::string& manifest, std::span<const std::string> set_names);
// The line that says a file of a committed set could not be put in place from its staged copy.
void say_not_put_in_place(const std::string& name, int error);

// The reader's first check: when the set has a manifest, every file it lists must stand on disk
// with the listed size and CRC-32; otherwise one log line names the file (or the manifest, when
// it is damaged) and the program stops (exit 1). Without a manifest nothing is checked and
// `listed` is left empty (generation 0; a manifest's generation is at least 1); with one,
// `listed` is the manifest read.
void verify_set_or_stop(const std::string& manifest, Manifest& listed);
// The reader's second check, once the header is known: every file it calls for is listed.
void require_listed_or_stop(const std::string& manifest, const Manifest& listed,
                            std::span<const std::string> called_for);

// The write of one set with its manifest. Files are staged by the writer under staged_name() and
// reported here with their size and CRC-32 as written; commit() then writes the manifest, commits
// and puts the files in place.
//
// A test seam stands in for a kill: kill_at = k > 0 ends the write at its k-th point, after
// which nothing more is done, neither a rename nor a removal. The points, for a set of n files:
// 1..n after each staged file, n + 1 after the staged manifest, n + 2 after the commit, then one
// after each file put in place (2 n + 2 in all). A second seam, set_failing_rename(), makes the
// rename of one file of a committed set keep failing.
class StagedSetWrite {
 public:
  StagedSetWrite(std::string manifest, std::span<const std::string> set_names, int kill_at);

  // Records a file complete under its staged name. False when the write ends here.
  bool staged(const std::string& name, int64_t size, uint32_t crc);
  // False when the set that stands could not be completed before this write (said, with the
  // file and the system's reason): the write must end at once as not written, staging nothing,
  // so that the staged copy of the standing set's file is not written over.
  bool ready() const { return ready_; }
  // Writes the manifest, commits the set and puts its files in place. True when the set was
  // committed: it is then the set that stands, even when one of its files could not be put in
  // place after the commit (that file stays staged and the next start completes the set). Every
  // failure, before or after the commit, writes its log line naming the file with the system's
  // reason, which also goes to standard error and makes the program's exit status 1. False when
  // the set was not committed, or when the write ends at a kill point.
  bool commit();
  // Removes the staged files of a write that failed before its commit.
  void abandon();
  // Kill points of a set of n files.
  static int kill_points(int n) { return 2 * n + 2; }

 private:
  bool killed() { return ++point_ == kill_at_; }

  std::string manifest_;
  int kill_at_ = 0;
  int point_ = 0;
  bool ready_ = true;
  Manifest next_;
};

// Test seam: with k > 0, every rename that puts the k-th file of a committed set in place fails
// from now on, at the commit and at every completion of the set (before a write, at a start), as
// a rename refused for a file in use (EBUSY) keeps failing; 0 (a fresh process) turns it off.
void set_failing_rename(int k);
