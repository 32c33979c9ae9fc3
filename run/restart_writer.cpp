#include "run/restart_writer.hpp"

#include <limits>
#include <vector>

#include "common/binary_file.hpp"
#include "common/diag_log.hpp"
#include "common/restart_manifest.hpp"
#include "common/text_file.hpp"
#include "run/restart_items.hpp"

namespace {

using Stage = RestartFault::Stage;

// What a file came to as written: its bytes and their CRC-32, for the manifest.
struct Written {
  int64_t size = 0;
  uint32_t crc = 0;
};

// Every item of a record file must hold what the header says it holds, or the reader, which
// sizes each item from the header, would fall out of step with the record.
bool items_match_header(const RestartFile& file, const RestartHeader& h) {
  for (const RestartItem& item : file.items) {
    if (!item.source || !item.is_present(h)) continue;
    const MemberBytes m = item.source();
    const int64_t expected = item.byte_count(h);
    if (m.type != item.type || static_cast<int64_t>(m.bytes) != expected) {
      diag("RESTART ITEM ", item.name, " OF ", file.name, " HOLDS", log_count(static_cast<int64_t>(m.bytes)),
           " BYTES, THE HEADER GIVES", log_count(expected));
      return false;
    }
  }
  return true;
}

// The line that says a file of the set was not written; where the system gave a reason, the
// line names the temporary file whose open or write failed, so that a user can find it. The run
// goes on, but its exit status becomes 1, and the line goes to standard error too.
void say_not_written(const RestartFile& file, int error) {
  diag_output_failure("RESTART FILE ", error != 0 ? staged_name(file.name) : std::string(file.name),
                      " COULD NOT BE WRITTEN", failure_reason(error));
}

// A raw array file: the array's bytes in one transfer. The count written is compared with the
// count the header implies; a difference, a failed open or a failed write gives the file's line
// with the expected count and the count written (-1 when the write failed), then the line that
// says why.
bool write_raw_array_file(const RestartFile& file, const RestartHeader& h, const std::string& path, Stage fault,
                          Written& out) {
  const RestartItem& item = file.items.front();
  const int64_t expected = item.byte_count(h);
  const MemberBytes m = item.source();
  int64_t written = -1;
  BinaryWriter w;
  if (fault != Stage::open && w.open(path)) {
    if (fault != Stage::write && m.type == item.type) {
      w.put_bytes(m.data, m.bytes);
      if (w.good()) written = static_cast<int64_t>(m.bytes);
    }
    out = {w.bytes_put(), w.crc32()};
    if (!w.sync()) written = -1;
    if (!w.close() || fault == Stage::close) written = -1;
  }
  if (written != expected) {
    diag(file.error_text, log_count(expected), log_count(written));
    say_not_written(file, w.error());
    return false;
  }
  return true;
}

// A record file: one counted record over the file's items, written straight from the members.
bool write_record_file(const RestartFile& file, const RestartHeader& h, const std::string& path, Stage fault,
                       Written& out) {
  const int64_t n = record_byte_count(file.items, h);
  bool ok = n <= std::numeric_limits<int32_t>::max() && items_match_header(file, h);
  int error = 0;
  if (ok) {
    BinaryWriter w;
    // A record file that cannot be opened at once is tried again for a bounded time.
    ok = fault != Stage::open && w.open(path, /*retry=*/fault == Stage::none);
    if (ok) {
      const int32_t count = static_cast<int32_t>(n);
      if (fault == Stage::write) {
        ok = false;
      } else {
        w.put(count);
        put_items(w, file.items, h);
        w.put(count);
        out = {w.bytes_put(), w.crc32()};
        ok = w.sync();
      }
      ok = w.close() && ok && fault != Stage::close;
    }
    error = w.error();
  }
  if (!ok) say_not_written(file, error);
  return ok;
}

}  // namespace

std::string restart_temporary_name(const std::string& name) { return staged_name(name); }

bool write_restart_set(const RestartFault& fault) {
  const RestartHeader h = restart_header_from_records();
  static const std::vector<std::string> all_names = [] {
    std::vector<std::string> names;
    for (const RestartFile& file : restart_set_files()) names.emplace_back(file.name);
    return names;
  }();
  StagedSetWrite set(kRestartManifest, all_names, fault.kill_at);
  if (!set.ready()) return false;

  int k = 0;
  for (const RestartFile& file : restart_set_files()) {
    if (!file.is_present(h)) continue;
    const Stage stage = ++k == fault.file ? fault.stage : Stage::none;
    const std::string path = restart_temporary_name(file.name);
    Written written;
    const bool ok = file.kind == RestartFileKind::raw_array ? write_raw_array_file(file, h, path, stage, written)
                                                            : write_record_file(file, h, path, stage, written);
    if (!ok) {
      set.abandon();
      const std::string failed[] = {file.name};
      remove_staged(failed);
      return false;
    }
    if (!set.staged(file.name, written.size, written.crc)) return false;
  }

  // Every file stands complete under its temporary name: the manifest commits the set, then the
  // files are put in place in the set's order, KYBOV2.RES (the check integer) last.
  return set.commit();
}

bool WRITE_RESTART([[maybe_unused]] int32_t flag) { return write_restart_set(); }
