#include "core/molecule_index.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/diag_log.hpp"
#include "common/free_format.hpp"
#include "common/random.hpp"
#include "common/stop.hpp"
#include "core/molecule_store.hpp"
#include "data/data_set.hpp"
#include "data/gas_species.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

template <typename... V>
std::string line(const V&... values) {
  return FreeFormatLine(values...).lines()[0];
}

// A store of capacity mnm holding one molecule per entry of `cells` (molecule n in cells[n - 1]),
// on ncells collision cells; the index is not built.
void build(int32_t ncells, int32_t mnm, const std::vector<int32_t>& cells, bool continuous) {
  DATA_SET.CONTINUOUS_INDEXING = continuous ? 1 : 0;
  DATA_SET.SCALE_FACTOR = 2.0f;
  GAS_SPECIES.MAX_VIB_MODES = 0;
  Molecules& m = MOLECULES;
  m.MNM = mnm;
  m.NM = static_cast<int32_t>(cells.size());
  m.PV_DIM = 3;
  m.IP_DIM = 3;
  m.IPC_DIM = 1;
  m.IR_LENGTH = continuous ? 6 * mnm : 1;
  m.PP.allocate(2, mnm);
  m.PV.allocate(3, mnm);
  m.IP.allocate(3, mnm);
  m.PT.allocate(mnm);
  m.IR.allocate(m.IR_LENGTH);
  m.VIB_LEVEL.allocate(0, mnm);
  m.IPC.allocate(1, mnm);
  for (int32_t n = 1; n <= m.NM; ++n) {
    m.PP(1, n) = static_cast<float>(n);  // identifies the molecule after it has been moved
    m.IP(2, n) = cells[n - 1];
    m.IP(3, n) = 1;
  }
  Cells& c = CELLS;
  c.NCCELLS = c.COLLISION_CELL_CAPACITY = ncells;
  c.CCELL.allocate(11, ncells);
  c.ICCELL.allocate(4, ncells);
  c.IRCELL.allocate(continuous ? ncells : 1);
  for (int32_t k = 1; k <= ncells; ++k) {
    c.CCELL(CELL_X, k) = static_cast<float>(k);
    c.CCELL(CELL_Y, k) = 10.0f * k;
  }
}

// The first fault of the continuous index, or "" when it holds: the blocks lie in cell order
// from slot 0, each within its allotment and IR_LENGTH; every molecule 1..NM is listed exactly
// once, in the block of its cell, at the slot IP(1, n) names.
std::string continuous_fault() {
  const Molecules& m = MOLECULES;
  const Cells& c = CELLS;
  std::vector<int> seen(m.NM + 1, 0);
  int64_t end = 0;
  for (int32_t k = 1; k <= c.NCCELLS; ++k) {
    const int32_t start = c.ICCELL(ICCELL_START, k), count = c.ICCELL(ICCELL_COUNT, k);
    const std::string at = "cell " + std::to_string(k) + ": ";
    if (start != end) return at + "block starts at " + std::to_string(start) + ", not " + std::to_string(end);
    if (count < 0 || count > c.IRCELL(k)) return at + "count " + std::to_string(count) + " outside its allotment";
    end += c.IRCELL(k);
    if (end > m.IR_LENGTH) return at + "block ends beyond IR_LENGTH";
    for (int32_t p = start + 1; p <= start + count; ++p) {
      const int32_t n = m.IR(p);
      if (n < 1 || n > m.NM) return at + "slot " + std::to_string(p) + " holds " + std::to_string(n);
      if (cell_number(m.IP(2, n)) != k) return at + "lists molecule " + std::to_string(n) + " of another cell";
      if (m.IP(1, n) != p) return at + "cross-reference of molecule " + std::to_string(n) + " is wrong";
      if (seen[n]++) return at + "molecule " + std::to_string(n) + " listed twice";
    }
  }
  for (int32_t n = 1; n <= m.NM; ++n)
    if (!seen[n]) return "molecule " + std::to_string(n) + " is not listed";
  return "";
}

// The same for normal indexing: the blocks are the prefix sums of the counts and list every
// molecule once, in its cell and in increasing molecule number.
std::string normal_fault() {
  const Molecules& m = MOLECULES;
  const Cells& c = CELLS;
  std::vector<int> seen(m.NM + 1, 0);
  int32_t end = 0;
  for (int32_t k = 1; k <= c.NCCELLS; ++k) {
    const int32_t start = c.ICCELL(ICCELL_START, k), count = c.ICCELL(ICCELL_COUNT, k);
    const std::string at = "cell " + std::to_string(k) + ": ";
    if (start != end) return at + "block starts at " + std::to_string(start) + ", not " + std::to_string(end);
    end += count;
    for (int32_t p = start + 1; p <= start + count; ++p) {
      const int32_t n = m.IP(1, p);
      if (n < 1 || n > m.NM) return at + "position " + std::to_string(p) + " holds " + std::to_string(n);
      if (cell_number(m.IP(2, n)) != k) return at + "lists molecule " + std::to_string(n) + " of another cell";
      if (p > start + 1 && m.IP(1, p - 1) >= n) return at + "molecules out of order";
      if (seen[n]++) return at + "molecule " + std::to_string(n) + " listed twice";
    }
  }
  if (end != m.NM) return "the blocks list " + std::to_string(end) + " molecules";
  return "";
}

// What the tests do to the molecules, as the move, the entry and the radial weighting do it.
enum class Op { append, move, remove, substitute, duplicate, reset };
struct Step {
  Op op;
  int32_t a = 0;  // append: cell; move, remove, substitute, duplicate: molecule
  int32_t b = 0;  // move: the new cell
};

void apply(const Step& s) {
  Molecules& m = MOLECULES;
  switch (s.op) {
    case Op::append: {  // as the entry writes a new molecule
      const int32_t n = ++m.NM;
      m.PP(1, n) = static_cast<float>(n);
      m.IP(2, n) = s.a;
      m.IP(3, n) = 1;
      INDEX_MOL(s.a, n);
      break;
    }
    case Op::move: {  // as the move changes a molecule's cell
      const int32_t old_cell = m.IP(2, s.a);
      m.IP(2, s.a) = s.b;
      UNINDEX_MOL(old_cell, s.a);
      INDEX_MOL(s.b, s.a);
      break;
    }
    case Op::remove: {
      int32_t n = s.a;
      REMOVE_MOL(n);
      break;
    }
    case Op::substitute:
      SUBSTITUTE_MOL(s.a);
      break;
    case Op::duplicate: {
      int32_t cell = 0;
      DUPLICATE_MOL(s.a, cell, 0.25f);
      break;
    }
    case Op::reset:
      RESET_CONT_INDEX();
      break;
  }
}

std::vector<Step> repeat(int count, Step s) { return std::vector<Step>(count, s); }
std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class MoleculeIndex : public ::testing::Test {
 protected:
  void SetUp() override { reset_all_records(); }
};

TEST_F(MoleculeIndex, GrownAllotmentsFollowThe4ByteFactor) {
  // 4.95 as a 4-byte real is 4.9499998: 20 slots give 98, not 99; an empty allotment grows too.
  const int32_t slots[] = {0, 1, 2, 10, 20, 49};
  const int64_t grown[] = {1, 4, 9, 49, 98, 242};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(grown_allotment(slots[k]), grown[k]) << slots[k] << " slots";
}

// Every case starts from a reset of the given population, applies its steps, and must leave
// an index that holds, with the allotments listed; CHECK_INDEX then finds nothing to repair.
TEST_F(MoleculeIndex, ContinuousIndexStaysConsistentThroughEveryOperation) {
  struct Case {
    const char* what;
    int32_t ncells, mnm;
    std::vector<int32_t> cells;  // the initial molecules' cells
    std::vector<Step> steps;
    std::vector<std::pair<int32_t, int32_t>> slots;  // (cell, IRCELL) expected at the end
    bool rebuilt;                                    // "Reset indexing completely" logged
  };
  const std::vector<int32_t> twenty(20, 2);
  // Share trunc(100 / 60) = 1: two molecules give 10 slots, one gives 5, none 1.
  const std::vector<int32_t> spread = {2, 2, 3, 60};
  const Case cases[] = {
      {"a count of 20 without a share gets 98 slots, an empty cell none",
       30,
       25,
       twenty,
       {},
       {{1, 0}, {2, 98}, {3, 0}},
       false},
      {"a full block of 10 grows to 49, the later blocks move up by 39",
       60,
       100,
       spread,
       repeat(9, {Op::append, 2}),
       {{1, 1}, {2, 49}, {3, 5}, {60, 5}},
       false},
      {"a full block of 49 grows to 242",
       60,
       100,
       spread,
       repeat(48, {Op::append, 2}),
       {{2, 242}, {3, 5}, {60, 5}},
       false},
      {"appending to the last cell grows its block without moving any other",
       60,
       100,
       spread,
       repeat(5, {Op::append, 60}),
       {{59, 1}, {60, 24}},
       false},
      {"an empty allotment grows to one slot, then to four",
       8,
       5,
       {1},
       repeat(2, {Op::append, 4}),
       {{4, 4}, {1, 4}},
       false},
      // Share 2: four molecules in cell 1 get 21 slots, cell 2 gets 2. Moving them to cell 2
      // fills its 2 slots; the third would need 9 of the 24, which does not fit: the index is
      // rebuilt (1 and 3 molecules: 6 and 16 slots) and the fourth move appends.
      {"a growth that does not fit rebuilds the index",
       2,
       4,
       {1, 1, 1, 1},
       {{Op::move, 1, 2}, {Op::move, 2, 2}, {Op::move, 3, 2}, {Op::move, 4, 2}},
       {{1, 6}, {2, 16}},
       true},
      // No share on 5 cells: cell 5, the last, is full with 4 molecules at IR_LENGTH 30 after the
      // duplicate's extension; 19 slots would fit, but the test adds the growth of 15 again.
      {"the growth of the last cell counts twice against IR_LENGTH",
       5,
       4,
       {5},
       repeat(3, {Op::append, 5}) + std::vector<Step>{{Op::duplicate, 1}},
       {{5, 25}},
       true},
      {"moving a molecule within the same block list keeps it once",
       3,
       10,
       {1, 1, 2},
       {{Op::move, 1, 1}, {Op::move, 3, 1}, {Op::move, 1, 3}},
       {},
       false},
      {"removing from the middle of a block fills the hole with its last molecule",
       3,
       10,
       {1, 1, 1, 2, 3},
       {{Op::remove, 1}},
       {{1, 17}, {2, 7}, {3, 7}},
       false},
      {"removing the last molecule of a block", 3, 10, {1, 1, 1, 2, 3}, {{Op::remove, 3}}, {}, false},
      {"removing molecule NM itself", 3, 10, {1, 1, 1, 2, 3}, {{Op::remove, 5}}, {}, false},
      {"removing every molecule of a cell, then appending to it",
       3,
       10,
       {2, 1, 2, 3, 2},
       {{Op::remove, 5}, {Op::remove, 3}, {Op::remove, 1}, {Op::append, 2}},
       {},
       false},
      {"removing all molecules", 2, 4, {1, 2, 2}, repeat(3, {Op::remove, 1}), {}, false},
      {"a substitute leaves its cell and joins the copied molecule's",
       3,
       10,
       {1, 2, 2, 3},
       {{Op::substitute, 1}, {Op::substitute, 4}, {Op::substitute, 2}},
       {},
       false},
      // No share on 6 cells: cell 1 is full with 4 molecules; the substitute for molecule 2 is a
      // copy of one of them and grows it to 19 slots.
      {"a substitute into a full block grows it",
       6,
       5,
       {1, 2},
       repeat(3, {Op::append, 1}) + std::vector<Step>{{Op::substitute, 2}},
       {{1, 19}, {2, 4}},
       false},
      {"a substitute with a single molecule removes it", 2, 4, {2}, {{Op::substitute, 1}}, {}, false},
      {"a duplicate joins its original's cell", 3, 10, {1, 2, 3}, repeat(3, {Op::duplicate, 2}), {{2, 7}}, false},
      {"a duplicate in a full store extends it and the index is found correct",
       3,
       3,
       {1, 2, 3},
       {{Op::duplicate, 3}, {Op::duplicate, 3}},
       {{3, 5}},
       false},
      {"a reset after removals compacts the blocks",
       3,
       10,
       {1, 1, 1, 2, 3},
       {{Op::remove, 1}, {Op::remove, 1}, {Op::reset}},
       {{1, 12}, {2, 7}, {3, 3}},
       false},
      {"a marked molecule (negative cell) is listed in the cell of the magnitude",
       3,
       10,
       {1, -2, 2},
       {},
       {{2, 12}},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    TempWorkDir dir;  // for the spill files of an extension
    build(c.ncells, c.mnm, c.cells, true);
    RESET_CONT_INDEX();
    ASSERT_EQ(continuous_fault(), "") << "after the first reset";
    diag_log().clear_recorded();
    for (size_t k = 0; k < c.steps.size(); ++k) {
      apply(c.steps[k]);
      ASSERT_EQ(continuous_fault(), "") << "after step " << k + 1;
    }
    for (const auto& [cell, slots] : c.slots) EXPECT_EQ(CELLS.IRCELL(cell), slots) << "allotment of cell " << cell;
    // Rebuilds happen only where asked for or where a growth does not fit.
    int rebuilds = 0, resets = 0, asked = 0;
    for (const std::string& l : diag_log().recorded()) {
      rebuilds += l == line("Reset indexing completely");
      resets += l == line("RESETTING CONTINUOUS INDEXING");
    }
    for (const Step& s : c.steps) asked += s.op == Op::reset;
    EXPECT_EQ(rebuilds, c.rebuilt ? 1 : 0);
    EXPECT_EQ(resets, asked + rebuilds);
    diag_log().clear_recorded();
    CHECK_INDEX();
    EXPECT_EQ(diag_log().recorded(), std::vector<std::string>{line("CHECKING INDEX")});
  }
}

TEST_F(MoleculeIndex, GrowthMovesLaterBlocksWithTheirCrossReferences) {
  // Share 1 on 60 cells: cell 2 (two molecules) has 10 slots, cell 3 (molecule 3) 5 after slot
  // 11, cell 60 (molecule 4) 5 after slot 72. Filling cell 2 and one more moves them up by 39.
  build(60, 100, {2, 2, 3, 60}, true);
  RESET_CONT_INDEX();
  ASSERT_EQ(CELLS.ICCELL(ICCELL_START, 3), 11);
  ASSERT_EQ(CELLS.ICCELL(ICCELL_START, 60), 72);
  for (int k = 0; k < 9; ++k) apply({Op::append, 2});
  EXPECT_EQ(CELLS.ICCELL(ICCELL_START, 3), 50);
  EXPECT_EQ(CELLS.ICCELL(ICCELL_START, 60), 111);
  EXPECT_EQ(MOLECULES.IP(1, 3), 51);
  EXPECT_EQ(MOLECULES.IR(51), 3);
  EXPECT_EQ(MOLECULES.IP(1, 4), 112);
  EXPECT_EQ(MOLECULES.IR(112), 4);
  EXPECT_EQ(CELLS.ICCELL(ICCELL_COUNT, 2), 11);
}

TEST_F(MoleculeIndex, RemovalUnlistsTheMoleculeAndRelistsTheOneMovedIntoItsSlot) {
  // Cell 1 lists molecules 1, 2, 3 in slots 1-3, cell 2 molecule 4 in its first slot.
  build(2, 10, {1, 1, 1, 2}, true);
  RESET_CONT_INDEX();
  const int32_t slot_of_4 = MOLECULES.IP(1, 4);
  int32_t n = 1;
  REMOVE_MOL(n);
  EXPECT_EQ(n, 0);
  // Molecule 3, last of cell 1, fills the hole in slot 1; molecule 4 is now molecule 1 and its
  // slot names the new number.
  EXPECT_EQ(CELLS.ICCELL(ICCELL_COUNT, 1), 2);
  EXPECT_EQ(MOLECULES.IR(1), 3);
  EXPECT_EQ(MOLECULES.IP(1, 3), 1);
  EXPECT_EQ(MOLECULES.PP(1, 1), 4.0f);
  EXPECT_EQ(MOLECULES.IR(slot_of_4), 1);
  EXPECT_EQ(continuous_fault(), "");
}

TEST_F(MoleculeIndex, UnindexingAMoleculeNotInTheBlockChangesNothing) {
  // A molecule made during the collision step may be in no block while its IP(1, .) still names
  // a slot of another molecule: taking it out must not shorten a block.
  build(2, 10, {1, 1, 2}, true);
  RESET_CONT_INDEX();
  MOLECULES.NM = 4;
  MOLECULES.IP(2, 4) = 1;
  MOLECULES.IP(1, 4) = MOLECULES.IP(1, 1);  // a copy of molecule 1, not yet listed
  UNINDEX_MOL(1, 4);
  UNINDEX_MOL(2, 1);  // listed, but in cell 1
  EXPECT_EQ(CELLS.ICCELL(ICCELL_COUNT, 1), 2);
  EXPECT_EQ(CELLS.ICCELL(ICCELL_COUNT, 2), 1);
  INDEX_MOL(1, 4);
  EXPECT_EQ(continuous_fault(), "");
}

TEST_F(MoleculeIndex, ARemovalMovingAnUnlistedMoleculeLeavesTheOtherEntriesAlone) {
  // Molecule 4, last in the store, is an unlisted copy of molecule 1 and still carries its slot.
  // Filling the hole of molecule 2 with it must not take that slot from molecule 1.
  build(2, 10, {1, 1, 2}, true);
  RESET_CONT_INDEX();
  MOLECULES.NM = 4;
  MOLECULES.IP(2, 4) = 1;
  MOLECULES.IP(1, 4) = MOLECULES.IP(1, 1);
  int32_t n = 2;
  REMOVE_MOL(n);
  EXPECT_EQ(MOLECULES.IR(MOLECULES.IP(1, 1)), 1);
  EXPECT_EQ(CELLS.ICCELL(ICCELL_COUNT, 1), 1);
  INDEX_MOL(1, 2);  // the copy, now molecule 2, joins its cell as the caller would list it
  EXPECT_EQ(continuous_fault(), "");
}

TEST_F(MoleculeIndex, AResetWithoutMoleculesKeepsAllotmentsAndBlockStarts) {
  build(4, 20, {1, 3, 3, 4}, true);
  RESET_CONT_INDEX();
  std::vector<int32_t> slots, starts;
  for (int32_t c = 1; c <= 4; ++c) slots.push_back(CELLS.IRCELL(c)), starts.push_back(CELLS.ICCELL(ICCELL_START, c));
  MOLECULES.NM = 0;
  RESET_CONT_INDEX();
  for (int32_t c = 1; c <= 4; ++c) {
    EXPECT_EQ(CELLS.ICCELL(ICCELL_COUNT, c), 0);
    EXPECT_EQ(CELLS.IRCELL(c), slots[c - 1]);
    EXPECT_EQ(CELLS.ICCELL(ICCELL_START, c), starts[c - 1]);
  }
  // The first molecule entering afterwards is appended to the kept blocks.
  apply({Op::append, 3});
  EXPECT_EQ(continuous_fault(), "");
}

TEST_F(MoleculeIndex, CheckReportsEveryDisagreementThenRebuilds) {
  // Share trunc(10 / 3) = 3: cell 1 (molecules 1, 2) slots 1-12, cell 2 (molecule 3) slots
  // 13-19, cell 3 (molecules 4, 5) slots 20-31. Cell positions (c, 10 c) over SCALE_FACTOR 2.
  struct Case {
    const char* what;
    void (*damage)();
    std::vector<std::string> lines;  // after "CHECKING INDEX", before the rebuild
  };
  const Case cases[] = {
      {"a count one short",
       [] { CELLS.ICCELL(ICCELL_COUNT, 1) = 1; },
       {line(int32_t{2}, " MOLS IN CELL", int32_t{1}, " /= ICCELL(2, OF", int32_t{1}), line("CELL AT", 0.5f, 5.0f)}},
      {"a negative count",
       [] { CELLS.ICCELL(ICCELL_COUNT, 2) = -1; },
       {line(int32_t{1}, " MOLS IN CELL", int32_t{2}, " /= ICCELL(2, OF", int32_t{-1}), line("CELL AT", 1.0f, 10.0f),
        line(int32_t{-1}, " NEGATIVE MOLECULES IN CELL", int32_t{2})}},
      {"an entry naming a molecule of another cell",
       [] { MOLECULES.IR(2) = 3; },
       {line("INCORRECT INDEX, CELL", int32_t{1}, " MOL", int32_t{3}, " CELL", int32_t{2}),
        line("INCORRECT X-REF, CELL", int32_t{1}, " MOL", int32_t{3}, " IP(1,K)", int32_t{13})}},
      {"an entry naming a marked molecule of another cell",
       [] { MOLECULES.IR(2) = 3, MOLECULES.IP(2, 3) = -2; },
       {line("INCORRECT INDEX, CELL", int32_t{1}, " MOL", int32_t{3}, " CELL", int32_t{-2}),
        line("INCORRECT X-REF, CELL", int32_t{1}, " MOL", int32_t{3}, " IP(1,K)", int32_t{13})}},
      {"a wrong cross-reference",
       [] { MOLECULES.IP(1, 4) = 21; },
       {line("INCORRECT X-REF, CELL", int32_t{3}, " MOL", int32_t{4}, " IP(1,K)", int32_t{21})}},
      {"a molecule removed without leaving its block",
       [] { MOLECULES.NM = 4; },
       {line(int32_t{1}, " MOLS IN CELL", int32_t{3}, " /= ICCELL(2, OF", int32_t{2}), line("CELL AT", 1.5f, 15.0f),
        line("INCORRECT INDEX, CELL", int32_t{3}, " MOL", int32_t{5}, " IS NOT A LIVE MOLECULE")}},
      {"a block longer than its allotment",
       [] { CELLS.IRCELL(2) = 0; },
       {line(int32_t{1}, " MOLECULES IN CELL", int32_t{2}, " EXCEED ITS", int32_t{0}, " SLOTS")}},
      {"a block reaching past the end of IR",
       [] { CELLS.ICCELL(ICCELL_START, 3) = 59; },
       {line("THE BLOCK OF CELL", int32_t{3}, " LIES OUTSIDE THE INDEX")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    build(3, 10, {1, 1, 2, 3, 3}, true);
    RESET_CONT_INDEX();
    ASSERT_EQ(CELLS.ICCELL(ICCELL_START, 3), 19);
    c.damage();
    diag_log().clear_recorded();
    CHECK_INDEX();
    std::vector<std::string> expected{line("CHECKING INDEX")};
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    expected.push_back(line("RESETTING CONTINUOUS INDEXING"));
    EXPECT_EQ(diag_log().recorded(), expected);
    EXPECT_EQ(continuous_fault(), "");
    diag_log().clear_recorded();
    CHECK_INDEX();
    EXPECT_EQ(diag_log().recorded(), std::vector<std::string>{line("CHECKING INDEX")});
  }
}

TEST_F(MoleculeIndex, CheckFindsNothingAfterALongRandomMixOfOperations) {
  // 3000 operations chosen with the generator on 40 cells, the store growing by duplication;
  // the index must hold after each, and the check at the end must find nothing.
  TempWorkDir dir;
  const int32_t ncells = 40;
  std::vector<int32_t> cells;
  for (int k = 0; k < 200; ++k) cells.push_back(static_cast<int32_t>(RF() * ncells) % ncells + 1);
  build(ncells, 220, cells, true);
  RESET_CONT_INDEX();
  for (int k = 0; k < 3000; ++k) {
    const int32_t nm = MOLECULES.NM;
    const int32_t n = static_cast<int32_t>(RF() * nm) % nm + 1;
    const int32_t cell = static_cast<int32_t>(RF() * ncells) % ncells + 1;
    const float r = RF();
    if (r < 0.4f) {
      apply({Op::move, n, cell});
    } else if (r < 0.55f && nm > 50) {
      apply({Op::remove, n});
    } else if (r < 0.7f) {
      apply({Op::substitute, n});
    } else if (r < 0.85f) {
      apply({Op::duplicate, n});
    } else if (MOLECULES.NM < MOLECULES.MNM) {
      apply({Op::append, cell});
    }
    ASSERT_EQ(continuous_fault(), "") << "after operation " << k + 1;
  }
  diag_log().clear_recorded();
  CHECK_INDEX();
  EXPECT_EQ(diag_log().recorded(), std::vector<std::string>{line("CHECKING INDEX")});
}

TEST_F(MoleculeIndex, IndexAllSortsARandomPopulationIntoCellOrder) {
  // 5000 molecules on 300 cells, a tenth of them marked (negative cell), many cells empty.
  std::vector<int32_t> cells;
  for (int k = 0; k < 5000; ++k) {
    const int32_t c = static_cast<int32_t>(RF() * 150) % 150 * 2 + 1;  // odd cells only
    cells.push_back(RF() < 0.1f ? -c : c);
  }
  build(300, 5000, cells, false);
  INDEX_ALL();
  EXPECT_EQ(normal_fault(), "");
  // An empty cell's block starts where the next cell's does.
  for (int32_t c = 2; c < 300; c += 2) ASSERT_EQ(CELLS.ICCELL(ICCELL_START, c), CELLS.ICCELL(ICCELL_START, c + 1));
  // A second pass gives the same list.
  std::vector<int32_t> list;
  for (int32_t p = 1; p <= 5000; ++p) list.push_back(MOLECULES.IP(1, p));
  INDEX_ALL();
  for (int32_t p = 1; p <= 5000; ++p) ASSERT_EQ(MOLECULES.IP(1, p), list[p - 1]);
}

TEST_F(MoleculeIndex, IndexAllWithoutMoleculesOnlyClearsTheCounts) {
  build(3, 10, {3, 1, 3}, false);
  INDEX_ALL();
  EXPECT_EQ(CELLS.ICCELL(ICCELL_START, 3), 1);
  MOLECULES.NM = 0;
  INDEX_ALL();
  for (int32_t c = 1; c <= 3; ++c) EXPECT_EQ(CELLS.ICCELL(ICCELL_COUNT, c), 0);
  EXPECT_EQ(CELLS.ICCELL(ICCELL_START, 3), 1);
  EXPECT_TRUE(diag_log().recorded().empty());
}

TEST_F(MoleculeIndex, AMoleculeWithoutACellStopsTheRebuilds) {
  for (const int32_t bad : {0, 4, -4}) {
    for (const bool continuous : {false, true}) {
      SCOPED_TRACE(testing::Message() << "cell " << bad << (continuous ? ", continuous" : ", normal"));
      SetUp();
      build(3, 10, {1, bad, 2}, continuous);
      EXPECT_THROW(continuous ? RESET_CONT_INDEX() : INDEX_ALL(), ProgramStop);
      EXPECT_EQ(diag_log().recorded().back(),
                line("MOLECULE", int32_t{2}, " LIES IN NO COLLISION CELL, ITS CELL NUMBER IS", bad));
    }
  }
}

}  // namespace
