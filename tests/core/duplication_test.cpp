// The molecule-number change: copies, random removal, the rates that follow the factor and the
// rebuilt index.
#include "core/duplication.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>

#include "common/random.hpp"
#include "common/records.hpp"
#include "core/molecules.hpp"
#include "core/run_state.hpp"
#include "data/case_records.hpp"
#include "geometry/cells.hpp"
#include "geometry/geometry.hpp"
#include "kit/session.hpp"
#include "tests/support/param_names.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

constexpr int32_t kCells = 7;

// Molecule n: position (n, n + 0.5), velocity (n, -n, 2n), rotational energy 3n, time 0.25 n,
// collision cell 1 + n mod 7, species 1, one vibrational level n mod 100. The store holds
// `capacity` slots.
void build(int32_t nm, int32_t capacity) {
  GAS_SPECIES.NUM_SPECIES = 1;
  GAS_SPECIES.MAX_VIB_MODES = 1;
  Molecules& m = MOLECULES;
  m.MNM = capacity;
  m.NM = nm;
  m.PV_DIM = 4;
  m.IP_DIM = 3;
  m.IPC_DIM = 1;
  m.IR_LENGTH = 1;
  m.PP.allocate(2, capacity);
  m.PV.allocate(4, capacity);
  m.IP.allocate(3, capacity);
  m.IPC.allocate(1, capacity);
  m.PT.allocate(capacity);
  m.IR.allocate(1);
  m.VIB_LEVEL.allocate(1, capacity);
  for (int32_t n = 1; n <= nm; ++n) {
    const float f = static_cast<float>(n);
    m.PP(1, n) = f, m.PP(2, n) = f + 0.5f;
    m.PV(1, n) = f, m.PV(2, n) = -f, m.PV(3, n) = 2.0f * f, m.PV(4, n) = 3.0f * f;
    m.PT(n) = 0.25 * n;
    m.IP(2, n) = 1 + n % kCells;
    m.IP(3, n) = 1;
    m.VIB_LEVEL(1, n) = static_cast<int8_t>(n % 100);
  }
  Cells& c = CELLS;
  c.NCCELLS = c.COLLISION_CELL_CAPACITY = kCells;
  c.ICCELL.allocate(4, kCells);
  c.IRCELL.allocate(1);
}

// One side interval, one entry element and one outgassing interval of one species, each with
// rate 10 and remainder 0.5; FENT 4, TOUTGAS 10.
void set_rates() {
  Geometry& g = GEOMETRY;
  SurfaceData& sd = SURFACE_DATA;
  g.NUM_SIDE_ENTRIES = 1;
  g.SIDE_ENTRY_RATE.allocate(2, 1, 1);
  g.SIDE_ENTRY_RATE(1, 1, 1) = 10.0f, g.SIDE_ENTRY_RATE(2, 1, 1) = 0.5f;
  sd.NUM_ENTRY_ELEMENTS = 1;
  sd.ENTRY_SPECIES_PROPS.allocate(7, 1, 1);
  sd.ENTRY_SPECIES_PROPS(2, 1, 1) = 10.0f, sd.ENTRY_SPECIES_PROPS(3, 1, 1) = 0.5f;
  sd.ENTRY_SPECIES_PROPS(4, 1, 1) = 300.0f;  // the most probable speed is not a rate
  sd.NUM_SOLID_INTERVALS = 1;
  sd.SOLID_SPECIES_PROPS.allocate(3, 1, 1);
  sd.SOLID_SPECIES_PROPS(2, 1, 1) = 10.0f, sd.SOLID_SPECIES_PROPS(3, 1, 1) = 0.5f;
  MOLECULES.FENT = 4.0f;
  RUN_STATE.TOUTGAS = 10.0f;
}

// The molecule that slot k holds a whole copy of (its number), -1 for anything else.
int32_t original(int32_t k) {
  const Molecules& m = MOLECULES;
  const int32_t n = static_cast<int32_t>(m.PP(1, k));
  const float f = static_cast<float>(n);
  const bool whole = n >= 1 && m.PP(1, k) == f && m.PP(2, k) == f + 0.5f && m.PV(1, k) == f && m.PV(2, k) == -f &&
                     m.PV(3, k) == 2.0f * f && m.PV(4, k) == 3.0f * f && m.PT(k) == 0.25 * n &&
                     m.IP(2, k) == 1 + n % kCells && m.VIB_LEVEL(1, k) == static_cast<int8_t>(n % 100);
  return whole ? n : -1;
}

struct Case {
  const char* what;
  float F;
  int32_t nm;
  double expected_nm;  // mean of the molecules held afterwards
  double sigma;        // its standard deviation (0: exact)
  bool unique;         // every molecule held at most once (no copies)
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class Duplication : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override { reset_all_records(); }
  void TearDown() override { kit::reset(); }
  TempWorkDir dir_;  // the store's growth spills to files in the working directory
};

// The number kept or added is binomial: each of the NM molecules adds a copy (F = 2.5) or
// survives (F = 0.5) with probability 1/2, variance NM / 4; the bound is 4.5 sigma. A removal
// loop that skipped the molecule moved into a freed slot would keep about 2/3 at F = 0.5, some
// 45 sigma away.
TEST_P(Duplication, ChangesTheMoleculesAndEveryRateByTheFactor) {
  const Case& c = GetParam();
  build(c.nm, c.nm + 10);
  set_rates();
  DUPLICATION(c.F);
  const Molecules& m = MOLECULES;
  if (c.sigma == 0.0)
    EXPECT_EQ(m.NM, static_cast<int32_t>(c.expected_nm)) << c.what;
  else
    EXPECT_NEAR(m.NM, c.expected_nm, 4.5 * c.sigma) << c.what;
  ASSERT_GE(m.MNM, m.NM);

  // Every slot holds a whole molecule of the start; copies only when F > 1.
  std::multiset<int32_t> held;
  for (int32_t k = 1; k <= m.NM; ++k) held.insert(original(k));
  EXPECT_EQ(held.count(-1), 0u) << c.what;
  if (c.unique) {
    EXPECT_EQ(std::set<int32_t>(held.begin(), held.end()).size(), held.size()) << c.what;
  }
  if (c.F > 1.0f)
    for (int32_t n = 1; n <= c.nm; ++n) {
      const size_t copies = held.count(n);
      EXPECT_GE(copies, static_cast<size_t>(std::floor(c.F))) << c.what << " molecule " << n;
      EXPECT_LE(copies, static_cast<size_t>(std::ceil(c.F))) << c.what << " molecule " << n;
    }

  // The index lists every molecule in its cell, in cell order.
  const Cells& cells = CELLS;
  int32_t listed = 0;
  for (int32_t cell = 1; cell <= kCells; ++cell) {
    EXPECT_EQ(cells.ICCELL(ICCELL_START, cell), listed) << c.what;
    for (int32_t j = 1; j <= cells.ICCELL(ICCELL_COUNT, cell); ++j)
      EXPECT_EQ(m.IP(2, m.IP(1, cells.ICCELL(ICCELL_START, cell) + j)), cell) << c.what;
    listed += cells.ICCELL(ICCELL_COUNT, cell);
  }
  EXPECT_EQ(listed, m.NM) << c.what;

  // Rates and remainders of every source times F; the speed is not a rate.
  const Geometry& g = GEOMETRY;
  const SurfaceData& sd = SURFACE_DATA;
  const float F = c.F;
  EXPECT_FLOAT_EQ(g.SIDE_ENTRY_RATE(1, 1, 1), 10.0f * F);
  EXPECT_FLOAT_EQ(g.SIDE_ENTRY_RATE(2, 1, 1), 0.5f * F);
  EXPECT_FLOAT_EQ(sd.ENTRY_SPECIES_PROPS(2, 1, 1), 10.0f * F);
  EXPECT_FLOAT_EQ(sd.ENTRY_SPECIES_PROPS(3, 1, 1), 0.5f * F);
  EXPECT_FLOAT_EQ(sd.ENTRY_SPECIES_PROPS(4, 1, 1), 300.0f);
  EXPECT_FLOAT_EQ(sd.SOLID_SPECIES_PROPS(2, 1, 1), 10.0f * F);
  EXPECT_FLOAT_EQ(sd.SOLID_SPECIES_PROPS(3, 1, 1), 0.5f * F);
  EXPECT_FLOAT_EQ(m.FENT, 4.0f * F);
  EXPECT_FLOAT_EQ(RUN_STATE.TOUTGAS, 10.0f * F);
}

INSTANTIATE_TEST_SUITE_P(Factors, Duplication,
                         ::testing::Values(Case{"F = 2: one copy each", 2.0f, 5000, 10000.0, 0.0, false},
                                           Case{"F = 2.5: one copy each, a second for half", 2.5f, 20000, 50000.0,
                                                std::sqrt(0.25 * 20000), false},
                                           Case{"F = 1: nothing removed", 1.0f, 5000, 5000.0, 0.0, true},
                                           Case{"F = 0.5: each kept with probability 1/2", 0.5f, 20000, 10000.0,
                                                std::sqrt(0.25 * 20000), true}),
                         // Named for the factor alone ("F_2_5"); the description is the parameter's printout.
                         [](const ::testing::TestParamInfo<Case>& i) {
                           const std::string what = i.param.what;
                           return case_name(what.substr(0, what.find(':')));
                         });

}  // namespace
