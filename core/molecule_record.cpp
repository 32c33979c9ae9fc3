/*
 * Packs and unpacks one molecule record in a fixed order of fields. The head's geometry, boundary
 * and FNUM come first, then the positions, velocities, species and vibrational levels of all
 * molecules, and the time last. pack_molecule_record and read_molecule_record copy the same fields
 * in the same order through put and take. The read also refuses an impossible molecule.
 * molecule_record_length gives the record's size in 4-byte words, never less than the items need.
 */
#include "core/molecule_record.hpp"

#include <cmath>
#include <cstring>
#include <new>

#include "common/binary_file.hpp"
#include "common/diag_log.hpp"
#include "common/stop.hpp"

// 16 bytes hold the four head values. Each molecule adds 16 bytes for three positions and its
// species, 4 per velocity component and one per vibrational mode. M = 1000, P = 3, V = 2 gives 16
// + 1000 · 30 = 30016 bytes.
int64_t molecule_record_item_bytes(int32_t M, int32_t P, int32_t V) {
  return 16 + static_cast<int64_t>(M) * (16 + 4 * static_cast<int64_t>(P) + V);
}

int64_t molecule_record_length(int32_t M, int32_t P, int32_t V) {
  const int64_t m = M;
  // For M = 1000, P = 3, V = 2 the formula gives 750 + 7000 + 4 = 7754 words against 7504 for the
  // items. The larger is returned, so the items fit in a record.
  const int64_t formula = (V + 1) * m / 4 + m * (P + 4) + 4;
  const int64_t items = (molecule_record_item_bytes(M, P, V) + 3) / 4;
  return formula > items ? formula : items;
}

namespace {

template <typename T>
void put(std::vector<unsigned char>& out, const T* p, int64_t count) {
  const size_t n = static_cast<size_t>(count) * sizeof(T);
  const size_t at = out.size();
  out.resize(at + n);
  // The copy is skipped when there is nothing to copy, so memcpy is never handed an empty buffer's
  // pointer.
  if (n) std::memcpy(out.data() + at, p, n);
}

template <typename T>
void take(const std::vector<unsigned char>& in, size_t& at, T* p, int64_t count) {
  const size_t n = static_cast<size_t>(count) * sizeof(T);
  if (n) std::memcpy(p, in.data() + at, n);
  at += n;
}

}  // namespace

void allocate_molecule_record_buffers(const MoleculeRecordBuffers& b, const char* failure) {
  // status is the stage reached when bad_alloc is thrown, logged after the failure text: 1
  // positions, 2 velocities, 3 levels, 4 species.
  int status = 0;
  try {
    status = 1;
    b.pp.allocate(3, b.M);
    status = 2;
    b.pv.allocate(b.P, b.M);
    status = 3;
    b.vib.allocate(b.V, b.M);
    status = 4;
    b.species.allocate(b.M);
  } catch (const std::bad_alloc&) {
    diag(failure, status);
    stop_program(StopKind::error, "the molecule file buffers could not be allocated");
  }
}

void pack_molecule_record(const MoleculeRecordHead& head, const MoleculeRecordBuffers& b,
                          std::vector<unsigned char>& out) {
  const int64_t M = b.M;
  out.clear();
  out.reserve(static_cast<size_t>(molecule_record_item_bytes(b.M, b.P, b.V)));
  put(out, &head.geometry, 1);
  put(out, &head.boundary, 1);
  put(out, &head.fnum, 1);
  put(out, b.pp.data(), 3 * M);
  put(out, b.pv.data(), b.P * M);
  put(out, b.species.data(), M);
  put(out, b.vib.data(), b.V * M);
  put(out, &head.time, 1);
}

MoleculeRecordHead read_molecule_record(FixedRecordFile& file, const std::string& path, int64_t k,
                                        const MoleculeRecordBuffers& b, int32_t num_species) {
  const int64_t M = b.M;
  // Only the item bytes of record k are read, not the full record length.
  std::vector<unsigned char> bytes(static_cast<size_t>(molecule_record_item_bytes(b.M, b.P, b.V)));
  if (!file.read(k, bytes.data(), bytes.size())) {
    diag(path, " RECORD", static_cast<int32_t>(k), " COULD NOT BE READ");
    stop_program(StopKind::error, "a molecule file record could not be read");
  }
  MoleculeRecordHead head;
  size_t at = 0;
  take(bytes, at, &head.geometry, 1);
  take(bytes, at, &head.boundary, 1);
  take(bytes, at, &head.fnum, 1);
  take(bytes, at, b.pp.data(), 3 * M);
  take(bytes, at, b.pv.data(), b.P * M);
  take(bytes, at, b.species.data(), M);
  take(bytes, at, b.vib.data(), b.V * M);
  take(bytes, at, &head.time, 1);

  const int32_t record = static_cast<int32_t>(k);
  auto refuse = [&](int32_t j, const char* what) {
    diag(path, " RECORD", record, " MOLECULE", j, what);
    stop_program(StopKind::error, "a molecule file record holds an impossible molecule");
  };
  // Each molecule needs a known species, no negative level, finite positions and velocities, and
  // no component among the first three velocity components faster than light.
  for (int32_t j = 1; j <= b.M; ++j) {
    const int32_t s = b.species(j);
    if (s < 1 || s > num_species) {
      diag(path, " RECORD", record, " MOLECULE", j, " HAS SPECIES", s);
      stop_program(StopKind::error, "a molecule file record holds an unknown species");
    }
    for (int32_t v = 1; v <= b.V; ++v)
      if (b.vib(v, j) < 0) refuse(j, " LEVEL BELOW 0");
    for (int32_t c = 1; c <= 3; ++c)
      if (!std::isfinite(b.pp(c, j))) refuse(j, " POSITION NOT FINITE");
    for (int32_t c = 1; c <= b.P; ++c)
      if (!std::isfinite(b.pv(c, j))) refuse(j, " VELOCITY NOT FINITE");
    constexpr float kSpeedOfLight = 2.99792458E8f;  // m/s
    for (int32_t c = 1; c <= 3 && c <= b.P; ++c)
      if (std::fabs(b.pv(c, j)) > kSpeedOfLight) refuse(j, " FASTER THAN LIGHT");
  }
  return head;
}
