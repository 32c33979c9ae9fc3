#include "core/molecule_store.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/diag_log.hpp"
#include "common/free_format.hpp"
#include "common/random.hpp"
#include "common/stop.hpp"
#include "kit/session.hpp"
#include "tests/support/program_variant.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

// The shape of a store: capacity, molecules held, entries per molecule, vibrational modes and
// the indexing mode.
struct Shape {
  int32_t mnm = 10;
  int32_t nm = 10;
  int32_t pv_dim = 4;
  int32_t ip_dim = 3;
  int32_t mvm = 0;
  bool continuous = false;
};

// Every value of molecule n is distinct from every value of another molecule, so a slot shows
// which molecule it holds, whole or not.
void stamp(Molecules& m, int32_t slot, int32_t n) {
  m.PP(1, slot) = n + 0.25f;
  m.PP(2, slot) = n + 0.5f;
  for (int32_t k = 1; k <= m.PV_DIM; ++k) m.PV(k, slot) = 100.0f * n + k;
  m.IP(1, slot) = 3 * n;  // a place in the cell lists with spare slots
  for (int32_t k = 2; k <= m.IP_DIM; ++k) m.IP(k, slot) = 10 * n + k;
  for (int32_t k = 1; k <= m.IPC_DIM; ++k) m.IPC(k, slot) = -n;
  for (int32_t k = 1; k <= GAS_SPECIES.MAX_VIB_MODES; ++k)
    m.VIB_LEVEL(k, slot) = static_cast<int8_t>((7 * n + k) % 128);
  m.PT(slot) = 1.5 * n + 0.125;
}

// Which molecule's stamp slot `slot` holds whole: its number, 0 for a slot of zeros, -1 for
// anything else.
int32_t holder(const Molecules& m, int32_t slot) {
  const float x = m.PP(1, slot);
  const int32_t n = static_cast<int32_t>(x);
  bool whole = x == n + 0.25f && m.PP(2, slot) == n + 0.5f && m.PT(slot) == 1.5 * n + 0.125;
  bool zero = x == 0.0f && m.PP(2, slot) == 0.0f && m.PT(slot) == 0.0;
  for (int32_t k = 1; k <= m.PV_DIM; ++k) {
    whole = whole && m.PV(k, slot) == 100.0f * n + k;
    zero = zero && m.PV(k, slot) == 0.0f;
  }
  for (int32_t k = 1; k <= m.IP_DIM; ++k) {
    whole = whole && m.IP(k, slot) == (k == 1 ? 3 * n : 10 * n + k);
    zero = zero && m.IP(k, slot) == 0;
  }
  for (int32_t k = 1; k <= m.IPC_DIM; ++k) {
    whole = whole && m.IPC(k, slot) == -n;
    zero = zero && m.IPC(k, slot) == 0;
  }
  for (int32_t k = 1; k <= GAS_SPECIES.MAX_VIB_MODES; ++k) {
    whole = whole && m.VIB_LEVEL(k, slot) == static_cast<int8_t>((7 * n + k) % 128);
    zero = zero && m.VIB_LEVEL(k, slot) == 0;
  }
  return whole ? n : zero ? 0 : -1;
}

bool logged(const std::string& text) {
  for (const std::string& l : diag_log().recorded())
    if (l.find(text) != std::string::npos) return true;
  return false;
}

bool spill_files_exist() { return std::filesystem::exists("EXTMOLS.SCR") || std::filesystem::exists("EXTMOLI.SCR"); }

class MoleculeStore : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_all_records();
    extend_mnm_spill_hook = nullptr;
  }
  void TearDown() override {
    extend_mnm_spill_hook = nullptr;
    kit::reset();
  }

  // The store allocated as the initial flow allocates it, every slot stamped with its own
  // number (the slots above NM too). With continuous indexing each live molecule n is alone in
  // its cell 10 n + 2 (IP(2, n)), whose block is the single slot IR(IP(1, n)) = IR(3 n) = n.
  static void build(const Shape& s) {
    Molecules& m = MOLECULES;
    GAS_SPECIES.MAX_VIB_MODES = s.mvm;
    DATA_SET.CONTINUOUS_INDEXING = s.continuous ? 1 : 0;
    m.MNM = s.mnm;
    m.NM = s.nm;
    m.PV_DIM = s.pv_dim;
    m.IP_DIM = s.ip_dim;
    m.IPC_DIM = 1;
    m.IR_LENGTH = s.continuous ? 6 * s.mnm : 1;
    m.PP.allocate(2, s.mnm);
    m.PV.allocate(s.pv_dim, s.mnm);
    m.IP.allocate(s.ip_dim, s.mnm);
    m.PT.allocate(s.mnm);
    m.IR.allocate(m.IR_LENGTH);
    m.VIB_LEVEL.allocate(s.mvm, s.mnm);
    m.IPC.allocate(1, s.mnm);
    for (int32_t n = 1; n <= s.mnm; ++n) stamp(m, n, n);
    if (s.continuous) {
      for (int32_t n = 1; n <= s.mnm; ++n) m.IR(3 * n) = n;
      Cells& c = CELLS;
      c.NCCELLS = c.COLLISION_CELL_CAPACITY = 10 * s.mnm + 2;
      c.CCELL.allocate(11, c.NCCELLS);
      c.ICCELL.allocate(4, c.NCCELLS);
      c.IRCELL.allocate(c.NCCELLS);
      for (int32_t n = 1; n <= s.nm; ++n) {
        c.ICCELL(ICCELL_START, 10 * n + 2) = 3 * n - 1;
        c.ICCELL(ICCELL_COUNT, 10 * n + 2) = 1;
        c.IRCELL(10 * n + 2) = 1;
      }
    }
  }
};

TEST_F(MoleculeStore, RemovingTheLastMoleculeOnlyLowersTheCounts) {
  build({.mnm = 6, .nm = 5});
  int32_t n = 5;
  REMOVE_MOL(n);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(MOLECULES.NM, 4);
  for (int32_t k = 1; k <= 6; ++k) EXPECT_EQ(holder(MOLECULES, k), k) << "slot " << k;
}

TEST_F(MoleculeStore, RemovalMovesTheLastMoleculeWholeIntoTheHole) {
  for (const bool continuous : {false, true}) {
    for (const int32_t hole : {1, 3}) {
      SetUp();
      build({.mnm = 8, .nm = 6, .mvm = 2, .continuous = continuous});
      int32_t n = hole;
      REMOVE_MOL(n);
      SCOPED_TRACE(testing::Message() << "hole " << hole << (continuous ? ", continuous indexing" : ""));
      EXPECT_EQ(n, hole - 1);
      EXPECT_EQ(MOLECULES.NM, 5);
      for (int32_t k = 1; k <= 5; ++k) EXPECT_EQ(holder(MOLECULES, k), k == hole ? 6 : k) << "slot " << k;
      // The moved molecule keeps its place in the cell lists, and that place names its new
      // number; the removed molecule has left its cell, whose block is now empty.
      if (continuous) {
        EXPECT_EQ(MOLECULES.IP(1, hole), 18);
        EXPECT_EQ(MOLECULES.IR(18), hole);
        EXPECT_EQ(CELLS.ICCELL(ICCELL_COUNT, 10 * hole + 2), 0);
        EXPECT_EQ(CELLS.ICCELL(ICCELL_COUNT, 62), 1);
      }
    }
  }
}

TEST_F(MoleculeStore, ContinuousIndexingLeavesTheListAloneForAnUnlistedMolecule) {
  build({.mnm = 4, .nm = 4, .continuous = true});
  MOLECULES.IP(1, 4) = 0;  // made during this step, in no list yet
  CELLS.ICCELL(ICCELL_COUNT, 42) = 0;
  const std::vector<int32_t> before(MOLECULES.IR.data(), MOLECULES.IR.data() + MOLECULES.IR.size());
  int32_t n = 2;
  REMOVE_MOL(n);
  EXPECT_EQ(std::vector<int32_t>(MOLECULES.IR.data(), MOLECULES.IR.data() + MOLECULES.IR.size()), before);
}

TEST_F(MoleculeStore, AnUpwardLoopThatRemovesSeesEveryMoleculeOnce) {
  // The callers' pattern: remove, then examine the returned slot + 1 again, re-reading NM.
  // Removing every molecule with an odd number must leave exactly the even ones.
  build({.mnm = 9, .nm = 9});
  std::vector<int32_t> seen;
  for (int32_t n = 1; n <= MOLECULES.NM; ++n) {
    const int32_t who = holder(MOLECULES, n);
    seen.push_back(who);
    if (who % 2 == 1) REMOVE_MOL(n);
  }
  EXPECT_EQ(seen.size(), 9u);
  ASSERT_EQ(MOLECULES.NM, 4);
  std::vector<int32_t> left;
  for (int32_t n = 1; n <= 4; ++n) left.push_back(holder(MOLECULES, n));
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<int32_t>{2, 4, 6, 8}));
}

TEST_F(MoleculeStore, SubstituteCopiesAnotherMoleculeChosenUniformly) {
  // With NM = 3 and N = 2 the copy comes from molecule 1 or 3, each with probability 1/2. Over
  // 4000 calls the count of 1 is binomial with standard deviation sqrt(4000/4) = 31.6; five
  // standard deviations allow 158.
  constexpr int kCalls = 4000;
  int from_first = 0;
  build({.mnm = 4, .nm = 3, .mvm = 1});
  for (int k = 0; k < kCalls; ++k) {
    stamp(MOLECULES, 2, 2);
    SUBSTITUTE_MOL(2);
    const int32_t who = holder(MOLECULES, 2);
    ASSERT_TRUE(who == 1 || who == 3) << "slot 2 holds " << who;
    from_first += who == 1;
    ASSERT_EQ(MOLECULES.NM, 3);
    ASSERT_EQ(holder(MOLECULES, 1), 1);
    ASSERT_EQ(holder(MOLECULES, 3), 3);
  }
  EXPECT_NEAR(from_first, kCalls / 2, 158);
  EXPECT_TRUE(diag_log().recorded().empty());
}

TEST_F(MoleculeStore, SubstituteWithTwoMoleculesAlwaysTakesTheOther) {
  build({.mnm = 2, .nm = 2});
  for (int k = 0; k < 200; ++k) {
    stamp(MOLECULES, 1, 1);
    SUBSTITUTE_MOL(1);
    ASSERT_EQ(holder(MOLECULES, 1), 2);
  }
}

TEST_F(MoleculeStore, SubstituteWithASingleMoleculeRemovesItWithALogLine) {
  // There is no other molecule to copy: looking for one would never end.
  build({.mnm = 3, .nm = 1});
  SUBSTITUTE_MOL(1);
  EXPECT_EQ(MOLECULES.NM, 0);
  ASSERT_EQ(diag_log().recorded().size(), 1u);
  EXPECT_EQ(diag_log().recorded()[0],
            FreeFormatLine("Molecule", int32_t{1}, "removed: no other molecule to copy in its place").lines()[0]);
}

// A duplicate is appended whole with its time set back; a full store grows by 1.1 first.
TEST_F(MoleculeStore, DuplicateAppendsACopyWithItsTimeSetBack) {
  for (const int32_t nm : {6, 10}) {
    SetUp();
    build({.mnm = 10, .nm = nm, .mvm = 2});
    int32_t cell = 0;
    DUPLICATE_MOL(3, cell, 0.5f);
    SCOPED_TRACE(testing::Message() << nm << " of 10 molecules");
    const Molecules& m = MOLECULES;
    EXPECT_EQ(m.NM, nm + 1);
    EXPECT_EQ(m.MNM, nm == 10 ? 11 : 10);
    EXPECT_EQ(logged("EXTEND_MNM from DUPLICATE_MOL"), nm == 10);
    EXPECT_EQ(cell, m.IP(2, 3));
    EXPECT_EQ(m.PT(nm + 1), m.PT(3) - 0.5);
    EXPECT_EQ(m.PP(1, nm + 1), m.PP(1, 3));
    EXPECT_EQ(m.PV(4, nm + 1), m.PV(4, 3));
    EXPECT_EQ(m.VIB_LEVEL(2, nm + 1), m.VIB_LEVEL(2, 3));
    for (int32_t k = 1; k <= nm; ++k) EXPECT_EQ(holder(m, k), k) << "slot " << k;
  }
}

TEST_F(MoleculeStore, ExtensionKeepsEverySlotAndZeroesTheNewOnes) {
  struct Case {
    const char* what;
    Shape shape;
    float factor;
    int32_t grown;  // capacity expected
  };
  const Case cases[] = {
      {"capacity 1 grows by one slot", {.mnm = 1, .nm = 1}, 1.1f, 2},
      {"capacity 9 grows by one slot", {.mnm = 9, .nm = 9, .mvm = 3}, 1.1f, 10},
      {"capacity 10 grows to 11", {.mnm = 10, .nm = 7, .pv_dim = 3, .ip_dim = 2}, 1.1f, 11},
      {"a factor at or below 1 still grows", {.mnm = 5, .nm = 5}, 1.0f, 6},
      {"continuous indexing grows the list", {.mnm = 20, .nm = 20, .mvm = 1, .continuous = true}, 3.0f, 60},
      {"duplication factor", {.mnm = 1000, .nm = 900, .mvm = 2}, 2.2f, 2200},
  };
  for (const Case& c : cases) {
    for (const bool console : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.what << (console ? ", console program" : ""));
      SetUp();
      TempWorkDir dir;
      set_console_program(console);
      build(c.shape);
      const Shape& s = c.shape;
      const std::vector<int32_t> ir_before(MOLECULES.IR.data(), MOLECULES.IR.data() + MOLECULES.IR.size());

      EXTEND_MNM(c.factor);

      const Molecules& m = MOLECULES;
      EXPECT_EQ(m.MNM, c.grown);
      EXPECT_EQ(m.NM, s.nm);
      EXPECT_EQ(m.IR_LENGTH, s.continuous ? 6 * c.grown : 1);
      EXPECT_EQ(m.PP.extent(2), c.grown);
      EXPECT_EQ(m.PV.extent(1), s.pv_dim);
      EXPECT_EQ(m.IP.extent(1), s.ip_dim);
      EXPECT_EQ(m.PT.extent(1), c.grown);
      EXPECT_EQ(m.IPC.extent(2), c.grown);
      EXPECT_EQ(m.IR.extent(1), m.IR_LENGTH);
      // Without vibration VIB_LEVEL has no rows, but the capacity of every other array: a store
      // that has grown has the shape of one made at its capacity, as a restart read makes it.
      EXPECT_EQ(m.VIB_LEVEL.extent(1), s.mvm);
      EXPECT_EQ(m.VIB_LEVEL.extent(2), c.grown);
      for (int32_t n = 1; n <= c.grown; ++n) ASSERT_EQ(holder(m, n), n <= s.mnm ? n : 0) << "slot " << n;
      if (s.continuous) {
        for (size_t k = 0; k < m.IR.size(); ++k)
          ASSERT_EQ(m.IR.flat(k), k < ir_before.size() ? ir_before[k] : 0) << "IR entry " << k + 1;
      }
      EXPECT_FALSE(spill_files_exist());

      std::vector<std::string> expected = {
          FreeFormatLine("Maximum number of molecules is to be extended from", s.mnm, " to", c.grown).lines()[0],
          FreeFormatLine("( if the additional memory is available !! )").lines()[0],
          FreeFormatLine("Start write to temporary disk storage").lines()[0],
          FreeFormatLine("Disk write completed").lines()[0],
          FreeFormatLine("Molecule arrays have been deallocated").lines()[0],
          FreeFormatLine("Start read back from temporary disk storage").lines()[0],
          FreeFormatLine("Disk read completed").lines()[0],
      };
      // The index kept through the extension is found correct.
      if (s.continuous) expected.push_back(FreeFormatLine("CHECKING INDEX").lines()[0]);
      EXPECT_EQ(diag_log().recorded(), expected);
    }
  }
}

// The spill files as they stand between writing and reading back, caught by the test seam.
std::string g_molecule_spill, g_index_spill;
void keep_spill_files() {
  g_molecule_spill = read_file("EXTMOLS.SCR");
  g_index_spill = std::filesystem::exists("EXTMOLI.SCR") ? read_file("EXTMOLI.SCR") : "";
}

template <typename T>
T at(const std::string& bytes, size_t offset) {
  T v;
  std::memcpy(&v, bytes.data() + offset, sizeof v);
  return v;
}

TEST_F(MoleculeStore, SpillRecordsHoldTheMoleculeItemsInOrder) {
  // Counted records: count, PP(1:2), PV(1:4), IP(1:3), PT, VIB_LEVEL(1:2), IPC(1), count.
  // The console program writes the same items without counts.
  for (const bool console : {false, true}) {
    SetUp();
    TempWorkDir dir;
    set_console_program(console);
    build({.mnm = 3, .nm = 2, .mvm = 2, .continuous = true});
    extend_mnm_spill_hook = keep_spill_files;
    EXTEND_MNM(1.1f);

    const size_t bytes = 8 + 16 + 12 + 8 + 2 + 4;  // 50
    const size_t frame = console ? 0 : 4;
    ASSERT_EQ(g_molecule_spill.size(), 3 * (bytes + 2 * frame));
    const size_t r2 = (bytes + 2 * frame) + frame;  // data of the second record
    if (!console) {
      EXPECT_EQ(at<int32_t>(g_molecule_spill, 0), 50);
      EXPECT_EQ(at<int32_t>(g_molecule_spill, 4 + bytes), 50);
    }
    EXPECT_EQ(at<float>(g_molecule_spill, r2 + 0), 2.25f);
    EXPECT_EQ(at<float>(g_molecule_spill, r2 + 4), 2.5f);
    EXPECT_EQ(at<float>(g_molecule_spill, r2 + 8), 201.0f);
    EXPECT_EQ(at<float>(g_molecule_spill, r2 + 20), 204.0f);
    EXPECT_EQ(at<int32_t>(g_molecule_spill, r2 + 24), 6);  // IP(1, 2): its place in the lists
    EXPECT_EQ(at<int32_t>(g_molecule_spill, r2 + 28), 22);
    EXPECT_EQ(at<int32_t>(g_molecule_spill, r2 + 32), 23);
    EXPECT_EQ(at<double>(g_molecule_spill, r2 + 36), 3.125);
    EXPECT_EQ(at<int8_t>(g_molecule_spill, r2 + 44), 15);
    EXPECT_EQ(at<int8_t>(g_molecule_spill, r2 + 45), 16);
    EXPECT_EQ(at<int32_t>(g_molecule_spill, r2 + 46), -2);
    // The list: one 4-byte entry per record, IR_LENGTH = 18 of them.
    ASSERT_EQ(g_index_spill.size(), 18 * (4 + 2 * frame));
    EXPECT_EQ(at<int32_t>(g_index_spill, 5 * (4 + 2 * frame) + frame), 2);  // IR(6) = 2
  }
}

// Damage done to a spill file between writing and reading back.
const char* g_damaged_file = nullptr;
void (*g_damage)(const char*) = nullptr;
void damage_spill_file() { g_damage(g_damaged_file); }

TEST_F(MoleculeStore, ADamagedSpillFileStopsTheRunWithALogLine) {
  struct Case {
    const char* what;
    const char* file;
    bool console;
    void (*damage)(const char*);
    const char* line;  // the start of the log line expected
  };
  auto truncate = [](const char* f) { std::filesystem::resize_file(f, std::filesystem::file_size(f) - 3); };
  auto lengthen = [](const char* f) { std::filesystem::resize_file(f, std::filesystem::file_size(f) + 1); };
  auto remove = [](const char* f) { std::filesystem::remove(f); };
  // The second record's closing count, then the third record's opening count.
  auto bad_tail = [](const char* f) {
    std::string b = read_file(f);
    b[(b.size() / 4) * 2 - 4] ^= 1;
    write_file(f, b);
  };
  auto bad_head = [](const char* f) {
    std::string b = read_file(f);
    b[(b.size() / 4) * 2] ^= 1;
    write_file(f, b);
  };
  const Case cases[] = {
      {"truncated", "EXTMOLS.SCR", false, truncate,
       " SPILL FILE EXTMOLS.SCR DOES NOT HAVE THE LENGTH THAT WAS WRITTEN"},
      {"truncated, console", "EXTMOLS.SCR", true, truncate,
       " SPILL FILE EXTMOLS.SCR DOES NOT HAVE THE LENGTH THAT WAS WRITTEN"},
      {"lengthened", "EXTMOLS.SCR", false, lengthen,
       " SPILL FILE EXTMOLS.SCR DOES NOT HAVE THE LENGTH THAT WAS WRITTEN"},
      {"gone", "EXTMOLS.SCR", false, remove, " SPILL FILE EXTMOLS.SCR COULD NOT BE OPENED FOR READING"},
      {"closing count of record 2", "EXTMOLS.SCR", false, bad_tail, " RECORD           2 OF SPILL FILE EXTMOLS.SCR"},
      {"opening count of record 3", "EXTMOLS.SCR", false, bad_head, " RECORD           3 OF SPILL FILE EXTMOLS.SCR"},
      {"index list truncated", "EXTMOLI.SCR", false, truncate,
       " SPILL FILE EXTMOLI.SCR DOES NOT HAVE THE LENGTH THAT WAS WRITTEN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    TempWorkDir dir;
    set_console_program(c.console);
    build({.mnm = 4, .nm = 4, .continuous = true});
    g_damaged_file = c.file;
    g_damage = c.damage;
    extend_mnm_spill_hook = damage_spill_file;
    try {
      EXTEND_MNM(1.1f);
      ADD_FAILURE() << "no stop";
    } catch (const ProgramStop& stop) {
      EXPECT_EQ(stop.kind(), StopKind::error);
    }
    EXPECT_TRUE(logged(c.line)) << diag_log().recorded().back();
    EXPECT_FALSE(logged("Disk read completed"));
    EXPECT_FALSE(spill_files_exist());
  }
}

TEST_F(MoleculeStore, ASpillFileThatCannotBeWrittenStopsBeforeTheArraysAreFreed) {
  TempWorkDir dir;
  std::filesystem::create_directory("EXTMOLS.SCR");  // cannot be opened as a file
  build({.mnm = 4, .nm = 3});
  EXPECT_THROW(EXTEND_MNM(1.1f), ProgramStop);
  EXPECT_TRUE(logged(" SPILL FILE EXTMOLS.SCR COULD NOT BE OPENED FOR WRITING: Is a directory"));
  EXPECT_FALSE(logged("Molecule arrays have been deallocated"));
  EXPECT_EQ(MOLECULES.MNM, 4);
  for (int32_t n = 1; n <= 4; ++n) EXPECT_EQ(holder(MOLECULES, n), n);
}

TEST_F(MoleculeStore, ACapacityBeyondTheIntegerRangeStops) {
  TempWorkDir dir;
  build({.mnm = 1000, .nm = 1000});
  EXPECT_THROW(EXTEND_MNM(1.0e7f), ProgramStop);
  EXPECT_TRUE(logged("Maximum number of molecules cannot be extended from"));
  EXPECT_EQ(MOLECULES.MNM, 1000);
  EXPECT_FALSE(spill_files_exist());
}

}  // namespace
