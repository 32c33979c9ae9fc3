#include "core/molecule_index.hpp"

#include <string>

#include "common/diag_log.hpp"
#include "common/memory.hpp"
#include "common/stop.hpp"
#include "data/data_set.hpp"

namespace {

// A live molecule whose cell is outside 1..NCCELLS cannot be listed anywhere: the cell numbers
// have been damaged, and going on would write outside the cell arrays.
[[noreturn]] void molecule_without_cell(int64_t n, int32_t stored) {
  diag("MOLECULE", static_cast<int32_t>(n), " LIES IN NO COLLISION CELL, ITS CELL NUMBER IS", stored);
  stop_program(StopKind::error, "molecule " + std::to_string(n) + " without a collision cell");
}

// Adds one to counts[(c - 1) * stride] for the cell c of every molecule 1..NM (NM >= 1).
void count_molecules_per_cell(int32_t* counts, int64_t stride) {
  const Molecules& m = MOLECULES;
  const int64_t nm = m.NM;
  const uint32_t ncc = CELLS.NCCELLS > 0 ? static_cast<uint32_t>(CELLS.NCCELLS) : 0u;
  const int32_t* const ip2 = &m.IP(2, 1);
  const int64_t s = m.IP.extent(1);
  for (int64_t j = 0; j < nm; ++j) {
    const int32_t stored = ip2[j * s];
    // The magnitude in unsigned arithmetic: defined for every stored value, and a cell of 0 or
    // above NCCELLS comes out at or above ncc after the subtraction.
    const uint32_t c0 = (stored < 0 ? 0u - static_cast<uint32_t>(stored) : static_cast<uint32_t>(stored)) - 1u;
    if (c0 >= ncc) molecule_without_cell(j + 1, stored);
    ++counts[c0 * stride];
  }
}

// Without collision cells no molecule can be listed.
void require_cells() {
  const Molecules& m = MOLECULES;
  if (CELLS.NCCELLS <= 0 && m.NM > 0) molecule_without_cell(1, m.IP(2, 1));
}

// Whether a line of the check's list names the molecule's cell (a stored cell 0 or beyond NCCELLS
// never does).
bool listed_in(int32_t stored, int32_t c) { return cell_number(stored) == c; }

}  // namespace

void INDEX_ALL() {
  Cells& cells = CELLS;
  Molecules& m = MOLECULES;
  const int32_t ncc = cells.NCCELLS;
  const int32_t nm = m.NM;
  require_cells();
  if (ncc <= 0) return;
  // ICCELL(1, c) is icc[(c - 1) w], ICCELL(2, c) the element after it; IP(1, n) is ip[(n - 1) s].
  int32_t* const icc = &cells.ICCELL(ICCELL_START, 1);
  const int64_t w = cells.ICCELL.extent(1);
  for (int64_t c = 0; c < ncc; ++c) icc[c * w + 1] = 0;
  if (nm <= 0) return;

  count_molecules_per_cell(icc + 1, w);
  int32_t before = 0;
  for (int64_t c = 0; c < ncc; ++c) {
    int32_t* const block = icc + c * w;
    block[0] = before;
    before += block[1];
    block[1] = 0;
  }

  int32_t* const ip = &m.IP(1, 1);
  const int64_t s = m.IP.extent(1);
  for (int64_t j = 0; j < nm; ++j) {
    // The first pass has checked every cell.
    int32_t* const block = icc + (cell_number(ip[j * s + 1]) - 1) * w;
    const int32_t position = block[0] + ++block[1];
    ip[(position - 1) * s] = static_cast<int32_t>(j + 1);
  }
}

void RESET_CONT_INDEX() {
  diag("RESETTING CONTINUOUS INDEXING");
  Cells& cells = CELLS;
  Molecules& m = MOLECULES;
  const int32_t ncc = cells.NCCELLS;
  const int32_t nm = m.NM;
  require_cells();
  for (int32_t c = 1; c <= ncc; ++c) cells.ICCELL(ICCELL_COUNT, c) = 0;
  if (nm <= 0) return;
  count_molecules_per_cell(&cells.ICCELL(ICCELL_COUNT, 1), cells.ICCELL.extent(1));

  // Every cell gets room for 4.95 times its molecules plus an even share of the capacity. The
  // share is the quotient of 4-byte reals; the allotment is formed in 8 bytes before it is
  // truncated, so a count of 20 with no share gives 98 slots (the 4-byte 4.95 is 4.9499998).
  const int32_t capacity = cells.COLLISION_CELL_CAPACITY;
  const int32_t share =
      capacity > 0 ? static_cast<int32_t>(static_cast<float>(m.MNM) / static_cast<float>(capacity)) : 0;
  const double growth = 4.95f;
  int64_t end = 0;
  for (int32_t c = 1; c <= ncc; ++c) {
    const int32_t slots =
        static_cast<int32_t>(static_cast<double>(cells.ICCELL(ICCELL_COUNT, c)) * growth + static_cast<double>(share));
    cells.IRCELL(c) = slots;
    cells.ICCELL(ICCELL_START, c) = static_cast<int32_t>(end < INT32_MAX ? end : INT32_MAX);
    cells.ICCELL(ICCELL_COUNT, c) = 0;
    end += slots;
  }
  // With NM <= MNM the blocks take at most 4.95 NM + MNM <= 5.95 MNM slots, within the 6 MNM of
  // IR; anything more means the store's counts are damaged.
  if (end > m.IR_LENGTH || end > m.IR.extent(1)) {
    diag("THE CONTINUOUS INDEX NEEDS", static_cast<int32_t>(end < INT32_MAX ? end : INT32_MAX),
         " SLOTS, MORE THAN IR_LENGTH", m.IR_LENGTH);
    stop_program(StopKind::error, "continuous index longer than IR");
  }

  for (int32_t n = 1; n <= nm; ++n) {
    const int32_t c = cell_number(m.IP(2, n));
    const int32_t p = cells.ICCELL(ICCELL_START, c) + ++cells.ICCELL(ICCELL_COUNT, c);
    m.IP(1, n) = p;
    m.IR(p) = n;
  }
}

bool grow_cell_block(int32_t c) {
  Cells& cells = CELLS;
  Molecules& m = MOLECULES;
  const int32_t last_cell = cells.NCCELLS;
  const int32_t old_slots = cells.IRCELL(c);
  const int64_t new_slots = grown_allotment(old_slots);
  const int64_t grow = new_slots - old_slots;
  // The end of the last block once the allotment has grown. The test counts the growth of the
  // last cell itself twice, which only makes a rebuild come a little earlier.
  const int64_t last_slots = c == last_cell ? new_slots : cells.IRCELL(last_cell);
  if (cells.ICCELL(ICCELL_START, last_cell) + last_slots + grow > m.IR_LENGTH) {
    diag("Reset indexing completely");
    RESET_CONT_INDEX();
    return false;
  }
  cells.IRCELL(c) = static_cast<int32_t>(new_slots);

  // Every later block moves up by `grow` slots, the highest first and each from its last entry
  // down, so that no entry is overwritten before it has moved; spare slots are not copied.
  const int32_t g = static_cast<int32_t>(grow);
  for (int32_t cc = last_cell; cc > c; --cc) {
    const int32_t start = cells.ICCELL(ICCELL_START, cc);
    for (int32_t p = start + cells.ICCELL(ICCELL_COUNT, cc); p > start; --p) {
      const int32_t n = m.IR(p);
      m.IR(p + g) = n;
      m.IP(1, n) = p + g;
    }
    cells.ICCELL(ICCELL_START, cc) = start + g;
  }
  return true;
}

void CHECK_INDEX() {
  Cells& cells = CELLS;
  const Molecules& m = MOLECULES;
  const int32_t ncc = cells.NCCELLS;
  const int32_t nm = m.NM;
  Array1<int32_t> mols_per_cell;
  allocate_or_stop(mols_per_cell, "PROGRAM COULD NOT ALLOCATE MOLS PER CELL", ncc > 0 ? ncc : 0);

  diag("CHECKING INDEX");
  bool wrong = false;
  if (nm > 0) count_molecules_per_cell(mols_per_cell.data(), 1);

  const float scale = DATA_SET.SCALE_FACTOR;
  for (int32_t c = 1; c <= ncc; ++c) {
    if (mols_per_cell(c) == cells.ICCELL(ICCELL_COUNT, c)) continue;
    diag(mols_per_cell(c), " MOLS IN CELL", c, " /= ICCELL(2, OF", cells.ICCELL(ICCELL_COUNT, c));
    diag("CELL AT", cells.CCELL(CELL_X, c) / scale, cells.CCELL(CELL_Y, c) / scale);
    wrong = true;
  }

  // The slots that may be read: a block reaching beyond them is reported and not read.
  const int64_t ir_length = m.IR_LENGTH < m.IR.extent(1) ? m.IR_LENGTH : m.IR.extent(1);
  const bool allotted = cells.IRCELL.extent(1) >= ncc;
  for (int32_t c = 1; c <= ncc; ++c) {
    const int32_t start = cells.ICCELL(ICCELL_START, c);
    const int32_t count = cells.ICCELL(ICCELL_COUNT, c);
    if (count < 0) {
      diag(count, " NEGATIVE MOLECULES IN CELL", c);
      wrong = true;
    }
    if (allotted && count > cells.IRCELL(c)) {
      diag(count, " MOLECULES IN CELL", c, " EXCEED ITS", cells.IRCELL(c), " SLOTS");
      wrong = true;
    }
    if (count > 0 && (start < 0 || int64_t{start} + count > ir_length)) {
      diag("THE BLOCK OF CELL", c, " LIES OUTSIDE THE INDEX");
      wrong = true;
      continue;
    }
    for (int32_t j = 1; j <= count; ++j) {
      const int32_t k = start + j;
      const int32_t n = m.IR(k);
      if (n < 1 || n > nm) {
        diag("INCORRECT INDEX, CELL", c, " MOL", n, " IS NOT A LIVE MOLECULE");
        wrong = true;
        continue;
      }
      if (!listed_in(m.IP(2, n), c)) {
        diag("INCORRECT INDEX, CELL", c, " MOL", n, " CELL", m.IP(2, n));
        wrong = true;
      }
      if (m.IP(1, n) != k) {
        diag("INCORRECT X-REF, CELL", c, " MOL", n, " IP(1,K)", m.IP(1, n));
        wrong = true;
      }
    }
  }
  if (wrong) RESET_CONT_INDEX();
}
