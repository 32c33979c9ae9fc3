#include "console/console_restart.hpp"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/binary_file.hpp"
#include "common/diag_log.hpp"
#include "common/restart_layout.hpp"
#include "common/restart_manifest.hpp"
#include "common/stop.hpp"
#include "common/text_file.hpp"
#include "console/console_restart_items.hpp"
#include "core/molecules.hpp"
#include "core/restart_arrays.hpp"
#include "geometry/cells.hpp"

namespace {

using H = RestartHeader;

constexpr const char* kHeaderFile = "PARAMETERS.SCR";

// Every item must hold what the header says it holds, or the reader, which sizes each item from
// the header, would fall out of step with the file. False after the item's line.
bool holds_header_bytes(const ConsoleFile& file, const RestartItem& item, const H& h) {
  const MemberBytes m = item.source();
  const int64_t expected = item.byte_count(h);
  if (m.type == item.type && static_cast<int64_t>(m.bytes) == expected) return true;
  diag(file.name, " ITEM ", item.name, " HOLDS", log_count(static_cast<int64_t>(m.bytes)), "BYTES, HEADER",
       log_count(expected));
  return false;
}

// One file of the set under its temporary name, its items in one pass straight from the members;
// its size and CRC-32 as written go to `size` and `crc`, the system's error number of a failure
// to `error` (0 when the failure was not the system's).
bool write_file(const ConsoleFile& file, const H& h, bool made_to_fail, int64_t& size, uint32_t& crc, int& error) {
  error = 0;
  for (const RestartItem& item : file.items)
    if (item.source && item.is_present(h) && !holds_header_bytes(file, item, h)) return false;
  BinaryWriter w;
  const bool opened = w.open(staged_name(file.name), /*retry=*/!made_to_fail);
  error = w.error();
  if (!opened) return false;
  put_items(w, file.items, h);
  size = w.bytes_put();
  crc = w.crc32();
  const bool synced = w.sync();
  const bool closed = w.close();
  error = w.error();
  return closed && synced && !made_to_fail;
}

// The names of the set's files: all of them, or those the header calls for.
std::vector<std::string> set_names(const H* h) {
  std::vector<std::string> names;
  for (const ConsoleFile& file : console_restart_files())
    if (h == nullptr || file.is_present(*h)) names.emplace_back(file.name);
  return names;
}

[[noreturn]] void refuse(const std::string& file) {
  stop_program(StopKind::error, "console restart file " + file + " refused");
}

// The 4-byte word at a byte offset of a file whose size has been checked.
int32_t word_at(const char* name, int64_t offset) {
  int32_t v = 0;
  std::FILE* f = std::fopen(name, "rb");
  const bool read =
      f != nullptr && std::fseek(f, static_cast<long>(offset), SEEK_SET) == 0 && std::fread(&v, sizeof v, 1, f) == 1;
  if (f) std::fclose(f);
  if (!read) {
    diag(name, " COULD NOT BE READ");
    refuse(name);
  }
  return v;
}

// ---- Before anything is allocated: the header, the sizes, the check words ----

H read_header() {
  const int64_t size = size_on_disk(kHeaderFile);
  if (size < 0) {
    diag(kHeaderFile, " IS MISSING: THERE IS NO RUN TO CONTINUE");
    refuse(kHeaderFile);
  }
  if (size != kConsoleHeaderBytes) {
    diag(kHeaderFile, " HOLDS", log_count(size), "BYTES, NOT", static_cast<int32_t>(kConsoleHeaderBytes));
    refuse(kHeaderFile);
  }
  int32_t words[kConsoleHeaderItems] = {};
  BinaryReader r;
  r.open_or_stop(kHeaderFile, /*retry=*/true);
  r.get_bytes(words, sizeof words);
  r.close();

  H h;
  const auto items = restart_counts();
  for (int k = 0; k < kConsoleHeaderItems; ++k) {
    const HeaderItemRange range = restart_header_range(items[k].name);
    if (words[k] < range.lo || words[k] > range.hi) {
      diag(kHeaderFile, " ITEM ", items[k].name, " OUT OF RANGE:", words[k]);
      refuse(kHeaderFile);
    }
    h.*items[k].field = words[k];
  }
  if (h.CONTINUOUS_INDEXING != 1 && !unheld_ir_length_fits(h.IR_LENGTH, h.MNM)) {
    diag(kHeaderFile, " ITEM IR_LENGTH OUT OF RANGE:", h.IR_LENGTH);
    refuse(kHeaderFile);
  }
  if (!unheld_segment_slots_fit(h.MNSEG, h.NUM_SFE)) {
    diag(kHeaderFile, " ITEM MNSEG OUT OF RANGE:", h.MNSEG);
    refuse(kHeaderFile);
  }
  return h;
}

// Every file the header calls for stands on disk with exactly the bytes its items take: a
// shorter file would run out, a longer one is not the file this header was written with.
void check_sizes(const H& h) {
  for (const ConsoleFile& file : console_restart_files()) {
    if (std::string_view(file.name) == kHeaderFile || !file.is_present(h)) continue;
    const int64_t expected = file.byte_count(h);
    const int64_t size = size_on_disk(file.name);
    if (size == expected) continue;
    if (size < 0)
      diag(file.name, " IS MISSING");
    else
      diag(file.name, " HOLDS", log_count(size), "BYTES, THE HEADER GIVES", log_count(expected));
    refuse(file.name);
  }
}

[[noreturn]] void refuse_check_word(const char* file, int32_t nm, int32_t word) {
  diag("RESTART FILE ", file, " DOES NOT END IN ITS CHECK INTEGER");
  diag(nm, " Molecules, Check integer", word);
  refuse(file);
}

// The check words of LOG.SCR, GEOM.SCR and KYBOV2.RES, and the molecule count of LOG.SCR (its
// first item), which the molecule arrays must hold.
void check_words(const H& h) {
  const int32_t nm = word_at("LOG.SCR", 0);
  for (const ConsoleFile& file : console_restart_files()) {
    if (!file.has_check_word()) continue;
    const int32_t word = word_at(file.name, file.byte_count(h) - 4);
    if (word != kCheckInteger) refuse_check_word(file.name, nm, word);
  }
  if (nm < 0 || nm > h.MNM) {
    diag("LOG.SCR ITEM NM OUT OF RANGE:", nm);
    refuse("LOG.SCR");
  }
}

// ---- Reading ----

// One file, item by item straight into the members; returns the last check word read.
int32_t read_file(const ConsoleFile& file, const H& h, int32_t check) {
  BinaryReader r;
  r.open_or_stop(file.name, /*retry=*/true);
  for (const RestartItem& item : file.items) {
    if (!item.is_present(h)) continue;
    if (!item.source) {
      r.get(check);
      continue;
    }
    if (!holds_header_bytes(file, item, h)) refuse(file.name);
    const MemberBytes m = item.source();
    r.get_bytes(m.data, m.bytes);
  }
  r.close();
  return check;
}

}  // namespace

bool WRITE_CONSOLE_RESTART([[maybe_unused]] int32_t flag, const ConsoleRestartFault& fault) {
  const H h = restart_header_from_records();
  static const std::vector<std::string> all_names = set_names(nullptr);
  StagedSetWrite set(kConsoleRestartManifest, all_names, fault.kill_at);
  if (!set.ready()) return false;
  int k = 0;
  for (const ConsoleFile& file : console_restart_files()) {
    if (!file.is_present(h)) continue;
    int64_t size = 0;
    uint32_t crc = 0;
    int error = 0;
    if (!write_file(file, h, ++k == fault.failing_file, size, crc, error)) {
      // Where the system gave a reason, the temporary file whose open or write failed is named.
      diag_output_failure(file.name, " RESTART FILE NOT WRITTEN", error != 0 ? ": " + staged_name(file.name) : "",
                          failure_reason(error));
      set.abandon();
      const std::string failed[] = {file.name};
      remove_staged(failed);
      return false;
    }
    if (!set.staged(file.name, size, crc)) return false;
  }
  // Every file stands complete under its temporary name: the manifest commits the set, then the
  // files are put in place, KYBOV2.RES (the check word the reader compares last) last.
  return set.commit();
}

const char* console_restart_item_file(const char* item) {
  for (const ConsoleFile& file : console_restart_files())
    for (const RestartItem& i : file.items)
      if (std::strcmp(i.name, item) == 0) return file.name;
  return "KYBOV2.RES";
}

void READ_CONSOLE_RESTART(const ConsoleRestartFault& fault) {
  // A set that a kill left committed but not wholly in place is completed first; then a set with
  // its manifest must match it file by file, which names the damaged file before the header,
  // itself perhaps damaged, sizes anything.
  complete_committed_set_or_stop(kConsoleRestartManifest, set_names(nullptr));
  Manifest listed;
  verify_set_or_stop(kConsoleRestartManifest, listed);
  const H h = read_header();
  require_listed_or_stop(kConsoleRestartManifest, listed, set_names(&h));
  check_sizes(h);
  check_words(h);

  // The set is sound: restore the header's counts and allocate the run's arrays.
  for (const RestartCount& item : restart_counts()) item.member() = h.*item.field;
  allocate_restart_arrays(h, fault.failing_allocation);

  int32_t check = 0;
  for (const ConsoleFile& file : console_restart_files())
    if (std::string_view(file.name) != kHeaderFile && file.is_present(h)) check = read_file(file, h, check);
  if (check != kCheckInteger) refuse_check_word("KYBOV2.RES", MOLECULES.NM, check);

  // Later phases walk the cells in use, which the capacities must hold.
  const Cells& c = CELLS;
  if (c.NCELLS < 0 || c.NCELLS > h.SAMPLING_CELL_CAPACITY || c.NCCELLS < 0 || c.NCCELLS > h.COLLISION_CELL_CAPACITY) {
    diag("KYBOV2.RES ITEMS NCELLS, NCCELLS OVER THE CAPACITIES:", c.NCELLS, c.NCCELLS);
    refuse("KYBOV2.RES");
  }
  // A molecule output file being built when the set was written is not continued.
  MOLECULES.MOF_ACTIVE = 0;
}
