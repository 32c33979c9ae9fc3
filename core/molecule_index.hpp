// The molecule index: for every collision cell, the list of the molecules that lie in it, which
// the collisions draw their pairs from.
//
// The list is kept in one of two ways, fixed for a run by DATA_SET.CONTINUOUS_INDEXING:
//
// - Normal indexing (0): INDEX_ALL rebuilds it once per time step by a counting sort. The
//   molecules of cell c stand at list positions ICCELL(1, c) + 1 .. ICCELL(1, c) + ICCELL(2, c)
//   of IP(1, .), in increasing molecule number, the cells' blocks in cell order.
// - Continuous indexing (1): the list IR follows the molecules one by one. Cell c owns the
//   IRCELL(c) slots IR(ICCELL(1, c) + 1 ..), the first ICCELL(2, c) of which hold its molecules;
//   the rest are spare. IP(1, n) is the slot that lists molecule n. UNINDEX_MOL and INDEX_MOL
//   take a molecule out of a cell's block and append it to one; a full block grows to 4.95 times
//   its slots, moving the blocks above it. RESET_CONT_INDEX rebuilds everything with fresh
//   allotments; CHECK_INDEX verifies the index, logs every disagreement and then rebuilds it.
//
// A molecule's cell is the magnitude of IP(2, n): during the collision step the chemistry marks a
// molecule by negating it. Every live molecule must have a cell 1..NCCELLS; the rebuilds and the
// check log a molecule without one and stop the program (the index could not hold it).
// INDEX_MOL and UNINDEX_MOL run once per cell change inside the move: inline, allocation-free,
// constant time except when a block grows.
#pragma once

#include <cstdint>

#include "core/molecules.hpp"
#include "geometry/cells.hpp"

// The collision cell of a molecule from its stored IP(2, n), the chemistry's mark removed.
inline int32_t cell_number(int32_t stored) { return stored < 0 ? -stored : stored; }

// Normal indexing: the counting sort of molecules 1..NM by cell into ICCELL(1:2, .) and the list
// IP(1, .). With no molecules only the counts are cleared; the block starts keep their values.
void INDEX_ALL();

// Continuous indexing: new allotments IRCELL(c) = trunc(count * 4.95 + MNM / capacity), the
// blocks laid out in cell order from the start of IR, every molecule listed in molecule order.
// Logs "RESETTING CONTINUOUS INDEXING". With no molecules only the counts are cleared.
void RESET_CONT_INDEX();

// Continuous indexing: checks every count, entry and cross-reference, logs each disagreement
// after "CHECKING INDEX" and rebuilds the index (RESET_CONT_INDEX) when there was any.
void CHECK_INDEX();

// The allotment a full block of `slots` slots grows to: trunc(slots * 4.95), the product in
// 8 bytes (10 -> 49, 20 -> 98, 49 -> 242), and at least one slot more, so that an empty
// allotment grows too.
inline int64_t grown_allotment(int32_t slots) {
  const int64_t product = static_cast<int64_t>(static_cast<double>(slots) * static_cast<double>(4.95f));
  return product > slots ? product : int64_t{slots} + 1;
}

// The slow path of INDEX_MOL for a full block of cell c: grows the allotment and moves every
// later block up, or, when the grown blocks would run past IR_LENGTH, rebuilds the whole index
// (logging "Reset indexing completely"). Returns false after a rebuild, which has listed every
// molecule already.
bool grow_cell_block(int32_t c);

// Appends molecule n to the block of cell c (1..NCCELLS). The caller has set the cell of n to c
// and n <= NM; n must not be listed already.
inline void INDEX_MOL(int32_t c, int32_t n) {
  Cells& cells = CELLS;
  if (cells.ICCELL(ICCELL_COUNT, c) >= cells.IRCELL(c) && !grow_cell_block(c)) return;
  const int32_t count = ++cells.ICCELL(ICCELL_COUNT, c);
  const int32_t p = cells.ICCELL(ICCELL_START, c) + count;
  Molecules& m = MOLECULES;
  m.IR(p) = n;
  m.IP(1, n) = p;
}

// Takes molecule n out of the block of cell c, the cell it is listed in (the caller may have
// stored its new cell already): the block's last entry fills the hole. A molecule that is not
// listed in that block (IP(1, n) outside it, or its slot naming another molecule) is left alone,
// so that a count never disagrees with its block.
inline void UNINDEX_MOL(int32_t c, int32_t n) {
  Cells& cells = CELLS;
  Molecules& m = MOLECULES;
  const int32_t start = cells.ICCELL(ICCELL_START, c);
  const int32_t last = start + cells.ICCELL(ICCELL_COUNT, c);
  const int32_t k = m.IP(1, n);
  if (k <= start || k > last || m.IR(k) != n) return;
  cells.ICCELL(ICCELL_COUNT, c) = last - start - 1;
  if (k < last) {
    const int32_t moved = m.IR(last);
    m.IR(k) = moved;
    m.IP(1, moved) = k;
  }
}
