#include "core/molecule_store.hpp"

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
#include "common/stop.hpp"
#include "common/text_file.hpp"
#include "core/molecule_arrays.hpp"
#include "core/molecule_index.hpp"
#include "core/run_state.hpp"

namespace {

constexpr const char* kMoleculeSpill = "EXTMOLS.SCR";
constexpr const char* kIndexSpill = "EXTMOLI.SCR";

// Records are moved through a buffer of about this many bytes, so a spill costs a few large
// transfers and no per-record allocation or system call.
constexpr size_t kChunkBytes = size_t(1) << 20;

void remove_spill_files() {
  std::remove(kMoleculeSpill);
  std::remove(kIndexSpill);
}

// A spill file that cannot be written or read back intact ends the run: the molecules are
// either still in the old arrays or only in the damaged file, and the run must not go on with
// garbage. The scratch files go with it.
[[noreturn]] void spill_failure(const char* file, const char* what, int error = 0) {
  diag("SPILL FILE ", file, what, failure_reason(error));
  remove_spill_files();
  stop_program(StopKind::error, std::string(file) + what);
}

// The spill record layout. Counted records (the interactive program) frame each record with
// its byte count before and after it; plain binary files (the console program) hold the items
// back to back.
struct SpillFormat {
  size_t bytes;  // data bytes of one record
  bool counted;
  size_t stride() const { return bytes + (counted ? 8 : 0); }
};

// Writes `count` records, record n (from 1) filled by pack(n, destination).
template <typename Pack>
void write_spill(const char* file, int32_t count, SpillFormat f, Pack pack) {
  BinaryWriter w;
  if (!w.open(file)) spill_failure(file, " COULD NOT BE OPENED FOR WRITING", w.error());
  const int32_t frame = static_cast<int32_t>(f.bytes);
  const size_t stride = f.stride();
  const int32_t per_chunk = static_cast<int32_t>(std::max<size_t>(1, kChunkBytes / stride));
  std::vector<unsigned char> buffer(static_cast<size_t>(std::min(per_chunk, std::max(count, 1))) * stride);
  for (int32_t first = 1; first <= count;) {
    const int32_t last = count - first < per_chunk ? count : first + per_chunk - 1;
    unsigned char* p = buffer.data();
    for (int32_t n = first; n <= last; ++n) {
      if (f.counted) std::memcpy(p, &frame, 4), p += 4;
      pack(n, p);
      p += f.bytes;
      if (f.counted) std::memcpy(p, &frame, 4), p += 4;
    }
    w.put_bytes(buffer.data(), static_cast<size_t>(p - buffer.data()));
    if (last == count) break;
    first = last + 1;
  }
  if (!w.close()) spill_failure(file, " COULD NOT BE WRITTEN", w.error());
}

// Reads the `count` records written by write_spill, handing record n to unpack(n, source).
// The file must have exactly the length written and every counted record both its counts equal
// to the record length; anything else is a damaged file.
template <typename Unpack>
void read_spill(const char* file, int32_t count, SpillFormat f, Unpack unpack) {
  BinaryReader r;
  if (!r.open(file)) spill_failure(file, " COULD NOT BE OPENED FOR READING");
  const size_t stride = f.stride();
  if (r.file_size() != static_cast<uint64_t>(count) * stride)
    spill_failure(file, " DOES NOT HAVE THE LENGTH THAT WAS WRITTEN");
  const int32_t frame = static_cast<int32_t>(f.bytes);
  const int32_t per_chunk = static_cast<int32_t>(std::max<size_t>(1, kChunkBytes / stride));
  std::vector<unsigned char> buffer(static_cast<size_t>(std::min(per_chunk, std::max(count, 1))) * stride);
  for (int32_t first = 1; first <= count;) {
    const int32_t last = count - first < per_chunk ? count : first + per_chunk - 1;
    r.get_bytes(buffer.data(), static_cast<size_t>(last - first + 1) * stride);
    const unsigned char* p = buffer.data();
    for (int32_t n = first; n <= last; ++n) {
      int32_t head = frame, tail = frame;
      if (f.counted) std::memcpy(&head, p, 4), p += 4;
      const unsigned char* data = p;
      p += f.bytes;
      if (f.counted) std::memcpy(&tail, p, 4), p += 4;
      if (head != frame || tail != frame) {
        diag("RECORD", n, "OF SPILL FILE ", file, " HAS A WRONG BYTE COUNT");
        remove_spill_files();
        stop_program(StopKind::error, std::string(file) + ": damaged record");
      }
      unpack(n, data);
    }
    if (last == count) break;
    first = last + 1;
  }
  r.close();
}

void delete_spill(const char* file) {
  if (std::remove(file) != 0) diag("SPILL FILE ", file, " COULD NOT BE DELETED");
}

// The spill copies every slot of the arrays as they stand: their extents must be those that
// MNM and the entry counts give, or the copy would run outside them.
void check_store_shape(const Molecules& m, int32_t mvm, bool indexed) {
  const int64_t mnm = m.MNM;
  const bool ok = m.PP.extent(1) == 2 && m.PP.extent(2) == mnm && m.PV.extent(1) == m.PV_DIM && m.PV.extent(2) == mnm &&
                  m.IP.extent(1) == m.IP_DIM && m.IP.extent(2) == mnm && m.PT.extent(1) == mnm &&
                  m.IPC.extent(1) == m.IPC_DIM && m.IPC.extent(2) == mnm && m.VIB_LEVEL.extent(1) == mvm &&
                  m.VIB_LEVEL.extent(2) == mnm && (!indexed || m.IR.extent(1) == m.IR_LENGTH);
  if (!ok) {
    diag("MOLECULE ARRAYS DO NOT MATCH MNM", m.MNM, "AND THEIR ENTRY COUNTS");
    stop_program(StopKind::error, "molecule arrays inconsistent with MNM");
  }
}

template <typename T, int N, typename... D>
void allocate_extended(Array<T, N>& a, D... dims) {
  try {
    a.allocate(dims...);
  } catch (const std::bad_alloc&) {
    remove_spill_files();
    allocation_failure("PROGRAM COULD NOT ALLOCATE SPACE FOR EXTEND_MNM");
  }
}

}  // namespace

void substitute_alone(int32_t N) {
  diag("Molecule", N, "removed: no other molecule to copy in its place");
  REMOVE_MOL(N);
}

void EXTEND_MNM(float factor) {
  Molecules& m = MOLECULES;
  const int32_t mnm = m.MNM;
  const int32_t mvm = GAS_SPECIES.MAX_VIB_MODES;
  const bool indexed = DATA_SET.CONTINUOUS_INDEXING == 1;

  // New capacity: the product in 4-byte arithmetic, truncated; at least one more slot, since a
  // small capacity times 1.1 truncates back to itself.
  int32_t m2 = 0;
  const bool fits = checked_trunc(static_cast<float>(mnm) * factor, m2) && mnm < std::numeric_limits<int32_t>::max();
  if (fits) m2 = std::max(m2, mnm + 1);
  const int64_t r2 = indexed ? 6 * static_cast<int64_t>(m2) : 1;
  if (!fits || r2 > std::numeric_limits<int32_t>::max()) {
    diag("Maximum number of molecules cannot be extended from", mnm, "by the factor", factor);
    stop_program(StopKind::error, "molecule capacity beyond the 4-byte integer range");
  }
  const int32_t old_ir_length = m.IR_LENGTH;
  check_store_shape(m, mvm, indexed);

  diag("Maximum number of molecules is to be extended from", mnm, " to", m2);
  diag("( if the additional memory is available !! )");

  // One record per slot 1..MNM: PP(1:2), PV(1:PV_DIM), IP(1:IP_DIM), PT, VIB_LEVEL(1:MAX_VIB_MODES)
  // when there is vibration, IPC(1:IPC_DIM).
  const int32_t nv = m.PV_DIM, ni = m.IP_DIM, nc = m.IPC_DIM;
  const bool counted = !RUN_STATE.console_program();
  const SpillFormat molecule_format{static_cast<size_t>(8 + 4 * nv + 4 * ni + 8 + mvm + 4 * nc), counted};
  const SpillFormat index_format{4, counted};
  const size_t pv_bytes = 4 * static_cast<size_t>(nv), ip_bytes = 4 * static_cast<size_t>(ni);
  const size_t ipc_bytes = 4 * static_cast<size_t>(nc), vib_bytes = static_cast<size_t>(mvm);

  diag("Start write to temporary disk storage");
  write_spill(kMoleculeSpill, mnm, molecule_format, [&](int32_t n, unsigned char* p) {
    std::memcpy(p, &m.PP(1, n), 8), p += 8;
    if (pv_bytes) std::memcpy(p, &m.PV(1, n), pv_bytes), p += pv_bytes;
    if (ip_bytes) std::memcpy(p, &m.IP(1, n), ip_bytes), p += ip_bytes;
    std::memcpy(p, &m.PT(n), 8), p += 8;
    if (vib_bytes) std::memcpy(p, &m.VIB_LEVEL(1, n), vib_bytes), p += vib_bytes;
    if (ipc_bytes) std::memcpy(p, &m.IPC(1, n), ipc_bytes);
  });
  if (indexed)
    write_spill(kIndexSpill, old_ir_length, index_format,
                [&](int32_t n, unsigned char* p) { std::memcpy(p, &m.IR(n), 4); });
  diag("Disk write completed");
  if (extend_mnm_spill_hook) extend_mnm_spill_hook();

  // Free the old arrays before the larger ones are made.
  m.PP.deallocate();
  m.PV.deallocate();
  m.IP.deallocate();
  m.PT.deallocate();
  m.IR.deallocate();
  m.VIB_LEVEL.deallocate();
  m.IPC.deallocate();
  diag("Molecule arrays have been deallocated");

  // Every allocation is zero-filled, so the new slots hold zeros.
  allocate_molecule_store(m, m2, r2, mvm, [](auto& a, auto... extents) { allocate_extended(a, extents...); });

  diag("Start read back from temporary disk storage");
  read_spill(kMoleculeSpill, mnm, molecule_format, [&](int32_t n, const unsigned char* p) {
    std::memcpy(&m.PP(1, n), p, 8), p += 8;
    if (pv_bytes) std::memcpy(&m.PV(1, n), p, pv_bytes), p += pv_bytes;
    if (ip_bytes) std::memcpy(&m.IP(1, n), p, ip_bytes), p += ip_bytes;
    std::memcpy(&m.PT(n), p, 8), p += 8;
    if (vib_bytes) std::memcpy(&m.VIB_LEVEL(1, n), p, vib_bytes), p += vib_bytes;
    if (ipc_bytes) std::memcpy(&m.IPC(1, n), p, ipc_bytes);
  });
  if (indexed)
    read_spill(kIndexSpill, old_ir_length, index_format,
               [&](int32_t n, const unsigned char* p) { std::memcpy(&m.IR(n), p, 4); });
  diag("Disk read completed");
  delete_spill(kMoleculeSpill);
  if (indexed) delete_spill(kIndexSpill);

  // The index is checked while MNM and IR_LENGTH still hold the old values: a rebuild then
  // shares out the old capacity, which fits the old length of IR.
  if (indexed) CHECK_INDEX();

  m.MNM = m2;
  m.IR_LENGTH = static_cast<int32_t>(r2);
}
