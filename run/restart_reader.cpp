#include "run/restart_reader.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "common/binary_file.hpp"
#include "common/diag_log.hpp"
#include "common/memory.hpp"
#include "common/restart_manifest.hpp"
#include "common/stop.hpp"
#include "core/molecules.hpp"
#include "core/restart_arrays.hpp"
#include "core/run_state.hpp"
#include "core/samples.hpp"
#include "data/data_set.hpp"
#include "data/gas_species.hpp"
#include "data/reaction_tables.hpp"
#include "data/surface_data.hpp"
#include "geometry/cells.hpp"
#include "geometry/geometry.hpp"
#include "kit/dialogs.hpp"
#include "kit/message_box.hpp"
#include "run/restart_items.hpp"
#include "run/restart_writer.hpp"

namespace {

using H = RestartHeader;

constexpr const char* kHeaderFile = "KYBOP.RES";
// The header record: 38 four-byte integers between its two counts.
constexpr int32_t kHeaderBytes = 4 * kRestartHeaderItems;
// Any one file of the set, and the record of a record file, is counted in 4-byte integers.
constexpr int64_t kMaxFileBytes = std::numeric_limits<int32_t>::max();
// Cells whose ratio of mean collision separation to mean free path exceeds this are listed.
constexpr float kMcsMfpListed = 4.0f;

[[noreturn]] void refuse(const std::string& file) {
  stop_program(StopKind::error, "restart file " + file + " refused");
}

// A byte count known to lie within 4-byte integers.
int32_t count32(int64_t n) { return static_cast<int32_t>(n); }

// ---- The header ----

// Reads KYBOP.RES whole and checks its framing: 160 bytes, the count 152 at both ends.
H read_header_file() {
  const int64_t size = size_on_disk(kHeaderFile);
  if (size < 0) {
    diag(kHeaderFile, " IS MISSING: THERE IS NO RUN TO CONTINUE");
    kit::message_box(kit::kOk, kit::kStopIcon, 1,
                     "There is no run to continue: the restart file KYBOP.RES is not in the working directory.",
                     "No restart file set");
    refuse(kHeaderFile);
  }
  if (size != kHeaderBytes + 8) {
    diag(kHeaderFile, " HOLDS", static_cast<int32_t>(size > kMaxFileBytes ? kMaxFileBytes : size), " BYTES, NOT",
         kHeaderBytes + 8);
    refuse(kHeaderFile);
  }
  std::FILE* f = std::fopen(kHeaderFile, "rb");
  int32_t words[kRestartHeaderItems + 2] = {};
  const bool read = f != nullptr && std::fread(words, sizeof words, 1, f) == 1;
  if (f) std::fclose(f);
  if (!read) {
    diag(kHeaderFile, " COULD NOT BE READ");
    refuse(kHeaderFile);
  }
  if (words[0] != kHeaderBytes || words[kRestartHeaderItems + 1] != kHeaderBytes) {
    diag(kHeaderFile, " COUNTS", words[0], words[kRestartHeaderItems + 1], ", NOT", kHeaderBytes);
    refuse(kHeaderFile);
  }
  H h;
  const auto& items = restart_header_items();
  // The capacity is given twice, both items into one field: the later stands.
  for (int k = 0; k < kRestartHeaderItems; ++k) h.*items[k].field = words[k + 1];
  return h;
}

void validate_header(const H& h) {
  for (const RestartCount& item : restart_header_items()) {
    const HeaderItemRange r = restart_header_range(item.name);
    const int32_t v = h.*item.field;
    if (v < r.lo || v > r.hi) {
      diag(kHeaderFile, " ITEM ", item.name, " IS", v, ", OUT OF RANGE");
      refuse(kHeaderFile);
    }
  }
  if (!has_continuous_indexing(h) && !unheld_ir_length_fits(h.IR_LENGTH, h.MNM)) {
    diag(kHeaderFile, " ITEM IR_LENGTH IS", h.IR_LENGTH, ", OUT OF RANGE");
    refuse(kHeaderFile);
  }
  if (!unheld_segment_slots_fit(h.MNSEG, h.NUM_SFE)) {
    diag(kHeaderFile, " ITEM MNSEG IS", h.MNSEG, ", OUT OF RANGE");
    refuse(kHeaderFile);
  }
}

// ---- Framing: every file the header calls for, against the disk ----

// The bytes of each item, summed over a file; a file beyond what 4-byte counts can give is
// refused naming the item that takes it there.
int64_t file_bytes_or_stop(const RestartFile& file, const H& h) {
  int64_t n = 0;
  for (const RestartItem& item : file.items) {
    n += item.byte_count(h);
    if (n > kMaxFileBytes) {
      diag(file.name, " ITEM ", item.name, " GIVES MORE THAN", count32(kMaxFileBytes), " BYTES");
      refuse(file.name);
    }
  }
  return n;
}

// A record file: exactly one record of the bytes the header implies, its count at both ends.
void check_record_file(const RestartFile& file, int64_t bytes) {
  const int64_t size = size_on_disk(file.name);
  if (size < 0) {
    diag(file.name, " IS MISSING");
    refuse(file.name);
  }
  if (size != bytes + 8) {
    diag(file.name, " HOLDS", count32(size > kMaxFileBytes ? kMaxFileBytes : size), " BYTES, HEADER",
         count32(bytes + 8 > kMaxFileBytes ? kMaxFileBytes : bytes + 8));
    refuse(file.name);
  }
  int32_t lead = 0, trail = 0;
  std::FILE* f = std::fopen(file.name, "rb");
  bool read = f != nullptr && std::fread(&lead, 4, 1, f) == 1 && std::fseek(f, -4, SEEK_END) == 0 &&
              std::fread(&trail, 4, 1, f) == 1;
  if (f) std::fclose(f);
  if (!read) {
    diag(file.name, " COULD NOT BE READ");
    refuse(file.name);
  }
  if (lead != bytes || trail != bytes) {
    diag(file.name, " COUNTS", lead, trail, ", HEADER", count32(bytes));
    refuse(file.name);
  }
}

// A raw array file: at least the array's bytes (more is ignored); a shorter or missing file gives
// the file's own line with the bytes requested and the bytes there (-1: no file).
void check_raw_file(const RestartFile& file, int64_t bytes) {
  const int64_t size = size_on_disk(file.name);
  if (size < bytes) {
    diag(file.error_text, count32(bytes), count32(size));
    refuse(file.name);
  }
}

// The names of the set's files: all of them, or those the header calls for.
std::vector<std::string> set_names(const H* h) {
  std::vector<std::string> names;
  for (const RestartFile& file : restart_set_files())
    if (h == nullptr || file.is_present(*h)) names.emplace_back(file.name);
  return names;
}

void check_framing(const H& h) {
  for (const RestartFile& file : restart_set_files()) {
    if (file.kind == RestartFileKind::header || !file.is_present(h)) continue;
    const int64_t bytes = file_bytes_or_stop(file, h);
    if (file.kind == RestartFileKind::record)
      check_record_file(file, bytes);
    else
      check_raw_file(file, bytes);
  }
}

// ---- Reading ----

// The storage of an item, which after the allocation holds exactly what the header implies.
MemberBytes item_storage(const RestartFile& file, const RestartItem& item, const H& h) {
  const MemberBytes m = item.source();
  if (m.type != item.type || static_cast<int64_t>(m.bytes) != item.byte_count(h)) {
    diag(file.name, " ITEM ", item.name, " HOLDS", count32(static_cast<int64_t>(m.bytes)), " BYTES, HEADER",
         count32(item.byte_count(h)));
    refuse(file.name);
  }
  return m;
}

// A raw array file: the array's bytes in one transfer straight into its storage.
void read_raw_file(const RestartFile& file, const H& h) {
  const RestartItem& item = file.items.front();
  const MemberBytes m = item_storage(file, item, h);
  int64_t got = -1;
  if (std::FILE* f = std::fopen(file.name, "rb")) {
    got = static_cast<int64_t>(std::fread(m.data, 1, m.bytes, f));
    if (std::ferror(f)) got = -1;
    std::fclose(f);
  }
  if (got != static_cast<int64_t>(m.bytes)) {
    diag(file.error_text, count32(static_cast<int64_t>(m.bytes)), count32(got));
    refuse(file.name);
  }
}

// A record file: its one record, item by item straight into the members; the constant items
// (the check integer) are returned.
int32_t read_record_file(const RestartFile& file, const H& h) {
  BinaryReader r;
  r.open_or_stop(file.name, /*retry=*/true);
  const int32_t lead = r.get<int32_t>();
  int32_t constant = 0;
  for (const RestartItem& item : file.items) {
    if (!item.is_present(h)) continue;
    if (item.source) {
      const MemberBytes m = item_storage(file, item, h);
      r.get_bytes(m.data, m.bytes);
    } else {
      r.get(constant);
    }
  }
  const int32_t trail = r.get<int32_t>();
  r.close();
  if (lead != trail || lead != record_byte_count(file.items, h)) {
    diag(file.name, " COUNTS", lead, trail, ", HEADER", count32(record_byte_count(file.items, h)));
    refuse(file.name);
  }
  return constant;
}

}  // namespace

const char* restart_item_file(const char* item) {
  for (const RestartFile& file : restart_set_files())
    for (const RestartItem& i : file.items)
      if (std::strcmp(i.name, item) == 0) return file.name;
  return "KYBOV2.RES";
}

void READ_RESTART(const RestartReadFault& fault) {
  // A set that a kill left committed but not wholly in place is completed first; then a set with
  // its manifest must match it file by file, which names the damaged file before the header,
  // itself perhaps damaged, sizes anything.
  complete_committed_set_or_stop(kRestartManifest, set_names(nullptr));
  Manifest listed;
  verify_set_or_stop(kRestartManifest, listed);
  const H h = read_header_file();
  validate_header(h);
  require_listed_or_stop(kRestartManifest, listed, set_names(&h));
  check_framing(h);

  // The set is sound: restore the header's scalars and allocate the run's arrays.
  for (const RestartCount& item : restart_header_items()) item.member() = h.*item.field;
  allocate_restart_arrays(h, fault.failing_allocation);

  int32_t check = 0;
  for (const RestartFile& file : restart_set_files()) {
    if (file.kind == RestartFileKind::header || !file.is_present(h)) continue;
    // The molecule count goes to the log once the molecules are in, before the element maps.
    if (std::string(file.name) == "NCFEL.SCR") diag("NM at restart", MOLECULES.NM);
    if (file.kind == RestartFileKind::raw_array)
      read_raw_file(file, h);
    else
      check = read_record_file(file, h);
  }
  if (check != kCheckInteger) {
    diag(MOLECULES.NM, " Molecules, Check integer", check);
    refuse("KYBOV2.RES");
  }

  // The listing walks the sampling cells in use, which the capacity must hold.
  const int32_t ncells = CELLS.NCELLS;
  if (ncells < 0 || ncells > h.SAMPLING_CELL_CAPACITY) {
    diag("KYBOV2.RES ITEM NCELLS IS", ncells, ", OVER THE CAPACITY", h.SAMPLING_CELL_CAPACITY);
    refuse("KYBOV2.RES");
  }
  const Array2<float>& props = SAMPLES.CELL_PROPS;
  for (int32_t n = 1; n <= ncells; ++n) {
    const float ratio = props(16, n);
    if (ratio > kMcsMfpListed) diag("mcs/mfp in cell", n, " is", ratio);
  }

  // A molecule output file being built when the set was written is not continued.
  MOLECULES.MOF_ACTIVE = 0;
  kit::dialog_hide();
}
