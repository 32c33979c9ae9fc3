/*
 * Commits restart sets with a manifest. The manifest is a CR LF text that names a generation and
 * each file's size and CRC-32, and it ends with a CHECK line over every byte before it.
 * StagedSetWrite first completes any committed set left partly staged and clears stale staged
 * files. It then collects the staged files and writes and syncs the manifest under its temporary
 * name. Renaming that manifest into place is the commit; only after it are the files renamed.
 * Readers refuse files that disagree with a sound manifest through verify_set_or_stop and
 * require_listed_or_stop; an absent manifest refuses nothing.
 */
#include "common/restart_manifest.hpp"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <string_view>

#include "common/binary_file.hpp"
#include "common/crc32.hpp"
#include "common/diag_log.hpp"
#include "common/records.hpp"
#include "common/restart_layout.hpp"
#include "common/stop.hpp"
#include "common/text_file.hpp"

namespace {

constexpr std::string_view kTitle = "RESTART SET MANIFEST";
// A manifest of a set of a few dozen files is a few kilobytes; anything far larger is not one.
constexpr int64_t kMaxManifestBytes = 1 << 16;

std::string hex8(uint32_t v) {
  char b[9];
  // Always eight uppercase hex digits with leading zeros, so a CRC has exactly one spelling that a
  // reread line can be compared against.
  std::snprintf(b, sizeof b, "%08" PRIX32, v);
  return b;
}

// The next line of `text` from `at`, without its CR LF; false when no complete line is left.
bool next_line(std::string_view text, size_t& at, std::string_view& line) {
  // A final line without its CR LF is no line, so a manifest cut short never parses as complete.
  const size_t end = text.find("\r\n", at);
  if (end == std::string_view::npos) return false;
  line = text.substr(at, end - at);
  at = end + 2;
  return true;
}

bool read_whole(const std::string& path, std::string& out) {
  const int64_t size = size_on_disk(path.c_str());
  // The stat size bounds the buffer before anything is allocated. A file that shrank since the
  // stat makes the fread come up short, and the read fails.
  if (size < 0 || size > kMaxManifestBytes) return false;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  out.assign(static_cast<size_t>(size), '\0');
  const bool ok = std::fread(out.data(), 1, out.size(), f) == out.size();
  std::fclose(f);
  return ok;
}

bool matches(const ManifestEntry& e, const std::string& path) {
  int64_t size = 0;
  uint32_t crc = 0;
  // The stat size is compared first, so a file of the wrong size is refused without reading it
  // through. The size actually read must agree as well.
  return size_on_disk(path.c_str()) == e.size && file_size_and_crc(path, size, crc) && size == e.size && crc == e.crc;
}

// The number of the rename that put_in_place makes fail, 0 for none. reset_all_records sets it
// back to 0.
int g_failing_rename = 0;
const RecordRegistration failing_rename_seam{"failing rename seam", [] { g_failing_rename = 0; }};

// The rename that puts the k-th file of a committed set in place (1 the first).
bool put_in_place(const std::string& staged, const std::string& name, int k) {
  if (k == g_failing_rename) {
    // EBUSY is set so that callers read errno just as after a real failed rename.
    errno = EBUSY;
    return false;
  }
  return std::rename(staged.c_str(), name.c_str()) == 0;
}

[[noreturn]] void refuse(const std::string& file) {
  stop_program(StopKind::error, "restart file " + file + " refused");
}

}  // namespace

std::string manifest_text(const Manifest& m) {
  // Generation 2 with one file gives four lines: the title, "GENERATION 2", "FILE name size CRC"
  // and the CHECK line.
  std::string t = std::string(kTitle) + "\r\nGENERATION " + std::to_string(m.generation) + "\r\n";
  for (const ManifestEntry& e : m.files)
    t += "FILE " + e.name + " " + std::to_string(e.size) + " " + hex8(e.crc) + "\r\n";
  // The CRC covers the whole text before the CHECK line, CR LFs included; read_manifest recomputes
  // it over the bytes up to that line's start.
  return t + "CHECK " + hex8(crc32_update(0, t.data(), t.size())) + "\r\n";
}

ManifestState read_manifest(const std::string& path, Manifest& out) {
  // A name with no plain file at it, directories included, is absent. Anything present but
  // unreadable or malformed is damaged, never absent.
  if (size_on_disk(path.c_str()) < 0) return ManifestState::absent;
  std::string text;
  if (!read_whole(path, text)) return ManifestState::damaged;
  Manifest m;
  size_t at = 0;
  std::string_view line;
  if (!next_line(text, at, line) || line != kTitle) return ManifestState::damaged;
  char tail = 0;
  // The trailing %c must stay unmatched, so a count of 1 shows nothing follows the number.
  // Generations below 1 are refused.
  if (!next_line(text, at, line) ||
      std::sscanf(std::string(line).c_str(), "GENERATION %" SCNd64 "%c", &m.generation, &tail) != 1 || m.generation < 1)
    return ManifestState::damaged;
  for (;;) {
    const size_t line_start = at;
    if (!next_line(text, at, line)) return ManifestState::damaged;
    const std::string s(line);
    if (s.rfind("CHECK ", 0) == 0) {
      // The check covers every byte before its own line, and nothing may follow it.
      uint32_t check = 0;
      // The CHECK line must parse, reprint exactly as hex8 writes it, end the file, and match the
      // CRC of the text before it.
      if (std::sscanf(s.c_str(), "CHECK %8" SCNx32 "%c", &check, &tail) != 1 || s != "CHECK " + hex8(check) ||
          at != text.size() || crc32_update(0, text.data(), line_start) != check)
        return ManifestState::damaged;
      break;
    }
    // A name longer than 63 characters is cut by %63s and then fails the exact reprint check
    // below.
    char name[64] = {};
    ManifestEntry e;
    if (std::sscanf(s.c_str(), "FILE %63s %" SCNd64 " %8" SCNx32 "%c", name, &e.size, &e.crc, &tail) != 3)
      return ManifestState::damaged;
    e.name = name;
    // Reprinting refuses any other spelling of an entry, such as extra spaces, lowercase hex or a
    // size with a leading zero or plus sign.
    if (s != "FILE " + e.name + " " + std::to_string(e.size) + " " + hex8(e.crc)) return ManifestState::damaged;
    m.files.push_back(std::move(e));
  }
  out = std::move(m);
  return ManifestState::sound;
}

bool file_size_and_crc(const std::string& path, int64_t& size, uint32_t& crc) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  // Reading in 1 MiB chunks checks a file of any size without holding it in memory.
  static constexpr size_t kChunk = size_t{1} << 20;
  std::vector<unsigned char> buffer(kChunk);
  size = 0;
  crc = 0;
  size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, kChunk, f)) > 0) {
    crc = crc32_update(crc, buffer.data(), n);
    size += static_cast<int64_t>(n);
  }
  // Only a read error, not end of file, gives false; size and crc then cover only what was read.
  const bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

SetCompletion complete_committed_set(const std::string& manifest, std::span<const std::string> set_names,
                                     bool remove_leftovers) {
  Manifest m;
  SetCompletion done;
  std::vector<std::string> kept;  // staged files of the set that stands, not yet in place
  bool renamed = false;
  // Only a sound manifest drives renames. With an absent or damaged one nothing is put in place,
  // although leftovers are still removed when asked.
  if (read_manifest(manifest, m) == ManifestState::sound) {
    int k = 0;
    for (const ManifestEntry& e : m.files) {
      ++k;
      const std::string staged = staged_name(e.name);
      // A staged file that is missing or does not match its entry is skipped without counting as a
      // failure.
      if (size_on_disk(staged.c_str()) < 0 || !matches(e, staged)) continue;
      if (put_in_place(staged, e.name, k)) {
        renamed = true;
      } else {
        // Only the first failure is reported, but every file that failed is kept so that the
        // removal below spares it.
        if (done.whole) done = {false, e.name, errno};
        kept.push_back(e.name);
      }
    }
  }
  // The directory is synced only after an actual rename.
  if (renamed) sync_working_directory();
  if (!remove_leftovers) return done;
  std::vector<std::string> leftovers;
  for (const std::string& name : set_names)
    if (std::find(kept.begin(), kept.end(), name) == kept.end()) leftovers.push_back(name);
  // The manifest's own staged copy goes with the leftovers, since remove_staged adds ".TMP" to
  // each name.
  leftovers.push_back(manifest);
  remove_staged(leftovers);
  return done;
}

void say_not_put_in_place(const std::string& name, int error) {
  diag_output_failure("RESTART FILE ", staged_name(name), " COULD NOT BE PUT IN PLACE", failure_reason(error));
}

void complete_committed_set_or_stop(const std::string& manifest, std::span<const std::string> set_names) {
  const SetCompletion done = complete_committed_set(manifest, set_names, /*remove_leftovers=*/false);
  if (done.whole) return;
  // A reader stops here, where the writer only reports, because the set cannot be read whole while
  // a file of it stays staged.
  diag("RESTART FILE ", staged_name(done.name), " COULD NOT BE PUT IN PLACE", failure_reason(done.error));
  refuse(done.name);
}

void verify_set_or_stop(const std::string& manifest, Manifest& m) {
  // Cleared first, so an absent manifest leaves generation 0, which require_listed_or_stop takes
  // as "no manifest".
  m = {};
  switch (read_manifest(manifest, m)) {
    case ManifestState::absent:
      return;
    case ManifestState::damaged:
      diag("RESTART MANIFEST ", manifest, " IS DAMAGED");
      // refuse never returns, so this case does not fall through to the sound one.
      refuse(manifest);
    case ManifestState::sound:
      break;
  }
  for (const ManifestEntry& e : m.files) {
    // Each listed file is checked at its final name against the size and CRC recorded for it.
    if (!matches(e, e.name)) {
      diag("RESTART FILE ", e.name, " DOES NOT MATCH THE MANIFEST ", manifest);
      refuse(e.name);
    }
  }
}

void require_listed_or_stop(const std::string& manifest, const Manifest& listed,
                            std::span<const std::string> called_for) {
  // A sound manifest has a generation of at least 1, so 0 means none was read and any file is
  // accepted.
  if (listed.generation == 0) return;
  for (const std::string& name : called_for) {
    if (std::none_of(listed.files.begin(), listed.files.end(),
                     [&](const ManifestEntry& e) { return e.name == name; })) {
      diag("RESTART FILE ", name, " IS NOT IN THE MANIFEST ", manifest);
      refuse(name);
    }
  }
}

StagedSetWrite::StagedSetWrite(std::string manifest, std::span<const std::string> set_names, int kill_at)
    : manifest_(std::move(manifest)), kill_at_(kill_at) {
  // A set committed earlier but not wholly in place is completed before the new one is staged, and
  // stale staged files and any staged manifest are removed.
  const SetCompletion done = complete_committed_set(manifest_, set_names, /*remove_leftovers=*/true);
  if (!done.whole) {
    say_not_put_in_place(done.name, done.error);
    // The failure is logged and marked, not fatal; the generation is still worked out below.
    ready_ = false;
  }
  Manifest previous;
  // The generation counts up from the manifest now standing: 4 after 3, and 1 when the manifest is
  // absent or damaged.
  next_.generation = read_manifest(manifest_, previous) == ManifestState::sound ? previous.generation + 1 : 1;
}

bool StagedSetWrite::staged(const std::string& name, int64_t size, uint32_t crc) {
  // The entry is recorded even when killed() answers true, so abandon() still removes this file's
  // staged copy.
  next_.files.push_back({name, size, crc});
  return !killed();
}

void StagedSetWrite::abandon() {
  std::vector<std::string> names;
  for (const ManifestEntry& e : next_.files) names.push_back(e.name);
  remove_staged(names);
}

bool StagedSetWrite::commit() {
  const std::string text = manifest_text(next_);
  const std::string staged = staged_name(manifest_);
  BinaryWriter w;
  bool ok = w.open(staged, /*retry=*/true);
  if (ok) {
    w.put_bytes(text.data(), text.size());
    ok = w.sync();
    // close runs even after a failed sync, and ok keeps the sync's failure.
    ok = w.close() && ok;
  }
  if (!ok) {
    // The staged name is given when the writer recorded an error, and the manifest's own name
    // otherwise.
    diag_output_failure("RESTART MANIFEST ", w.error() != 0 ? staged : manifest_, " COULD NOT BE WRITTEN",
                        failure_reason(w.error()));
    abandon();
    const std::string own[] = {manifest_};
    // abandon removes only the set's files; the staged manifest has to be removed on its own.
    remove_staged(own);
    return false;
  }
  // A stop here leaves an uncommitted staged manifest, which the next StagedSetWrite removes with
  // the other leftovers.
  if (killed()) return false;

  // The commit: from here on the new set is the set, whether or not its files are in place yet.
  if (std::rename(staged.c_str(), manifest_.c_str()) != 0) {
    // The rename failed, so the previous manifest and its set still stand; only the new staged
    // files are removed.
    diag_output_failure("RESTART MANIFEST ", manifest_, " COULD NOT BE PUT IN PLACE", failure_reason(errno));
    abandon();
    return false;
  }
  // The sync makes the commit durable before any file of the new set replaces an old one.
  sync_working_directory();
  if (killed()) return false;

  int k = 0;
  for (const ManifestEntry& e : next_.files) {
    // A file that cannot be put in place stays staged: the set is committed all the same, and
    // the next start (or the next write) completes it.
    if (!put_in_place(staged_name(e.name), e.name, ++k)) {
      // errno is saved before sync_working_directory can change it.
      const int error = errno;
      sync_working_directory();
      say_not_put_in_place(e.name, error);
      // The result is true because the set is committed; the rest of its files stay staged for
      // complete_committed_set.
      return true;
    }
    // A stop after the commit still leaves the set committed, and complete_committed_set finishes
    // the renames.
    if (killed()) return false;
  }
  sync_working_directory();
  return true;
}

// Makes the k-th rename done by put_in_place fail (1 the first, 0 none) until the records are
// reset.
void set_failing_rename(int k) { g_failing_rename = k; }
