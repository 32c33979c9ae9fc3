// The molecule store's operations: removing a molecule, replacing it with a copy of another
// live molecule, and growing the capacity.
//
// A molecule moves only whole: position, velocity, integers, collision partners, vibrational
// levels and time together. Removal fills the hole with the last molecule and hands the caller
// its molecule number lowered by one, so a loop that walks the molecules upward examines the
// same slot again and re-reads NM. Parts that create molecules write slot NM + 1 themselves,
// calling EXTEND_MNM(1.1) first when NM has reached MNM.
//
// REMOVE_MOL and SUBSTITUTE_MOL are inline: they run once per leaving molecule inside the move.
// They allocate nothing and take N as a live molecule (1 <= N <= NM).
#pragma once

#include <cstdint>

#include "common/diag_log.hpp"
#include "common/numeric.hpp"
#include "common/random.hpp"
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
// as N - 1. Removing the last molecule moves nothing.
inline void REMOVE_MOL(int32_t& N) {
  Molecules& m = MOLECULES;
  // Continuous indexing: molecule N leaves its cell's list here, before its slot is reused
  // (UNINDEX_MOL, which arrives with the molecule index). The list entry it held is not cleared
  // by the lines below.
  const int32_t last = m.NM;
  if (N != last) {
    copy_molecule(m, last, N);
    if (DATA_SET.CONTINUOUS_INDEXING == 1) {
      // The moved molecule's place in the cell lists must name its new number.
      const int32_t place = m.IP(1, N);
      if (place > 0) m.IR(place) = N;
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
// except with a single molecule (substitute_alone).
inline void SUBSTITUTE_MOL(int32_t N) {
  Molecules& m = MOLECULES;
  const int32_t nm = m.NM;
  if (nm < 2) {
    substitute_alone(N);
    return;
  }
  // Continuous indexing: molecule N leaves its cell's list here, before it is overwritten
  // (UNINDEX_MOL, which arrives with the molecule index).
  const float fnm = static_cast<float>(nm);
  int32_t M = N;
  while (M == N) {
    // One draw per try, M uniform on 1..NM; the cap catches a product rounded up to NM + 1.
    if (!checked_trunc(fnm * RF() + 1.0f, M) || M > nm) M = nm;
  }
  copy_molecule(m, M, N);
  // Continuous indexing: the copy carries M's place in the cell lists; it joins the list of its
  // cell IP(2, N) with a place of its own here (INDEX_MOL, which arrives with the molecule
  // index).
}

// Grows the capacity MNM of every molecule array, and the length of IR, by `factor`: the new
// capacity is trunc(MNM * factor), at least MNM + 1. The molecules are spilled to the scratch
// files EXTMOLS.SCR (and EXTMOLI.SCR for IR with continuous indexing) so that the old and the
// new arrays never exist together, then read back; the files are deleted afterwards. NM and
// the molecules are unchanged, the new slots are zero. Every step is logged. A spill file that
// cannot be written or read back intact, a capacity beyond the 4-byte integer range or a failed
// allocation logs a line and stops the program.
void EXTEND_MNM(float factor);

// Appends a copy of molecule N as molecule NM + 1, its molecule time set back by dt (scaled
// time), growing the store by 1.1 first when it is full. cell receives the copy's collision cell.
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
  // Continuous indexing: the copy gets a place of its own in the list of `cell` here
  // (INDEX_MOL, which arrives with the molecule index).
}

// Test seam: when set, called once the spill files have been written and closed, before the
// molecule arrays are freed (a test damages a file here).
inline void (*extend_mnm_spill_hook)() = nullptr;
