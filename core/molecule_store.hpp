// The molecule store's operations: removing a molecule, replacing it with a copy of another
// live molecule, and growing the capacity.
//
// A molecule moves only whole: position, velocity, integers, collision partners, vibrational
// levels and time together. Removal fills the hole with the last molecule and hands the caller
// its molecule number lowered by one, so a loop that walks the molecules upward examines the
// same slot again and re-reads NM. Routines that create molecules write slot NM + 1 themselves,
// calling EXTEND_MNM(1.1) first when NM has reached MNM.
//
// With continuous indexing every operation keeps the molecule index (molecule_index.hpp) in
// step: a removed or overwritten molecule leaves its cell's block, a copy joins one, a moved
// molecule's slot names its new number, and an extension ends with CHECK_INDEX. Every live
// molecule then has a cell 1..NCCELLS.
//
// REMOVE_MOL and SUBSTITUTE_MOL are inline: they run once per leaving molecule inside the move.
// They allocate nothing and take N as a live molecule (1 <= N <= NM).
#pragma once

#include <cstdint>

#include "common/diag_log.hpp"
#include "common/numeric.hpp"
#include "common/random.hpp"
#include "core/molecule_index.hpp"
#include "core/molecules.hpp"
#include "data/data_set.hpp"
#include "data/gas_species.hpp"

// Copies one molecule's column of `rows` entries from slot `from` to slot `to`.
template <typename T>
inline void copy_column(Array<T, 2>& a, int32_t rows, int32_t from, int32_t to) {
  if (rows <= 0) return;
  const T* src = &a(1, from);
  T* dst = &a(1, to);
  for (int32_t k = 0; k < rows; ++k) dst[k] = src[k];
}

// Copies molecule `from` whole into slot `to`, its time included.
inline void copy_molecule(Molecules& m, int32_t from, int32_t to) {
  copy_column(m.PP, 2, from, to);
  copy_column(m.PV, m.PV_DIM, from, to);
  copy_column(m.IP, m.IP_DIM, from, to);
  copy_column(m.IPC, m.IPC_DIM, from, to);
  m.PT(to) = m.PT(from);
  copy_column(m.VIB_LEVEL, GAS_SPECIES.MAX_VIB_MODES, from, to);
}

// Deletes molecule N: the last molecule moves into its slot, NM falls by one and N comes back
// as N - 1. Removing the last molecule moves nothing. With continuous indexing N first leaves
// its cell's block, and the moved molecule's slot in the block then names its new number.
inline void REMOVE_MOL(int32_t& N) {
  Molecules& m = MOLECULES;
  const bool indexed = DATA_SET.CONTINUOUS_INDEXING == 1;
  if (indexed) UNINDEX_MOL(cell_number(m.IP(2, N)), N);
  const int32_t last = m.NM;
  if (N != last) {
    copy_molecule(m, last, N);
    if (indexed) {
      // Only a slot that lists the moved molecule is rewritten: a molecule in no block (a
      // reaction product not yet listed) may carry a place that now lists another molecule.
      const int32_t place = m.IP(1, N);
      if (place > 0 && place <= m.IR_LENGTH && m.IR(place) == last) m.IR(place) = N;
    }
  }
  m.NM = last - 1;
  N = N - 1;
}

// With a single molecule there is nothing to copy: molecule N is removed instead, with a log
// line. The caller counts it as it counts a replacement.
void substitute_alone(int32_t N);

// Overwrites molecule N with a copy of a randomly chosen other live molecule M: the copy sits
// at M's position with M's velocity, cell, internal state and time. NM and N are unchanged,
// except with a single molecule (substitute_alone). With continuous indexing N leaves its cell's
// block before it is overwritten, and the copy joins the block of its cell with a slot of its
// own.
inline void SUBSTITUTE_MOL(int32_t N) {
  Molecules& m = MOLECULES;
  const int32_t nm = m.NM;
  if (nm < 2) {
    substitute_alone(N);
    return;
  }
  const bool indexed = DATA_SET.CONTINUOUS_INDEXING == 1;
  if (indexed) UNINDEX_MOL(cell_number(m.IP(2, N)), N);
  const float fnm = static_cast<float>(nm);
  int32_t M = N;
  while (M == N) {
    // One draw per try, M uniform on 1..NM; the cap catches a product rounded up to NM + 1.
    if (!checked_trunc(fnm * RF() + 1.0f, M) || M > nm) M = nm;
  }
  copy_molecule(m, M, N);
  if (indexed) INDEX_MOL(cell_number(m.IP(2, N)), N);
}

// Grows the capacity MNM of every molecule array, and the length of IR, by `factor`: the new
// capacity is trunc(MNM * factor), at least MNM + 1. The molecules are spilled to the scratch
// files EXTMOLS.SCR (and EXTMOLI.SCR for IR with continuous indexing) so that the old and the
// new arrays never exist together, then read back; the files are deleted afterwards. NM and
// the molecules are unchanged, the new slots are zero. With continuous indexing the index is
// then checked (CHECK_INDEX, which rebuilds it when it is wrong). Every step is logged. A spill
// file that cannot be written or read back intact, a capacity beyond the 4-byte integer range or
// a failed allocation logs a line and stops the program.
void EXTEND_MNM(float factor);

// Appends a copy of molecule N as molecule NM + 1, its molecule time set back by dt (scaled
// time), growing the store by 1.1 first when it is full. cell receives the copy's collision cell;
// with continuous indexing the copy is appended to that cell's block.
inline void DUPLICATE_MOL(int32_t N, int32_t& cell, float dt) {
  Molecules& m = MOLECULES;
  if (m.NM >= m.MNM) {
    diag("EXTEND_MNM from DUPLICATE_MOL");
    EXTEND_MNM(1.1f);
  }
  const int32_t copy = ++m.NM;
  copy_molecule(m, N, copy);
  m.PT(copy) = m.PT(N) - static_cast<double>(dt);
  cell = m.IP(2, N);
  if (DATA_SET.CONTINUOUS_INDEXING == 1) INDEX_MOL(cell_number(cell), copy);
}

// Test seam: when set, called once the spill files have been written and closed, before the
// molecule arrays are freed (a test damages a file here).
inline void (*extend_mnm_spill_hook)() = nullptr;
