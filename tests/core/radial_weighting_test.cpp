// Radial weighting: a molecule whose weight ratio over its move is WFR becomes K molecules, K the
// integer part of WFR plus one with probability its fraction; the extra molecules come from the
// duplication delay buffer, which takes the current molecule in their place.
#include "core/radial_weighting.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/diag_log.hpp"
#include "common/random.hpp"
#include "common/records.hpp"
#include "core/molecule_index.hpp"
#include "core/molecules.hpp"
#include "core/run_state.hpp"
#include "data/data_set.hpp"
#include "data/gas_species.hpp"
#include "geometry/cells.hpp"

namespace {

// A single-species store of nm molecules (room for mnm), molecule n at (n, n/2) with velocity
// (n, -n, 2n), cell n, time 0.25 n; an empty delay buffer of `capacity` slots; flow time 100.
void build(int32_t nm, int32_t mnm, int32_t capacity) {
  reset_all_records();
  GAS_SPECIES.NUM_SPECIES = 1;
  Molecules& m = MOLECULES;
  m.MNM = mnm, m.NM = nm, m.PV_DIM = 3, m.IP_DIM = 2, m.IPC_DIM = 1, m.IR_LENGTH = 1;
  m.PP.allocate(2, mnm);
  m.PV.allocate(3, mnm);
  m.PT.allocate(mnm);
  m.IP.allocate(2, mnm);
  m.IPC.allocate(1, mnm);
  m.VIB_LEVEL.allocate(0, mnm);
  m.IR.allocate(1);
  for (int32_t n = 1; n <= nm; ++n) {
    m.PP(1, n) = static_cast<float>(n), m.PP(2, n) = 0.5f * static_cast<float>(n);
    m.PV(1, n) = static_cast<float>(n), m.PV(2, n) = -static_cast<float>(n), m.PV(3, n) = 2.0f * n;
    m.IP(2, n) = n;
    m.PT(n) = 0.25 * n;
  }
  m.DELAY_BUFFER_CAPACITY = capacity;
  m.BUFFER_PP.allocate(2, capacity);
  m.BUFFER_PV.allocate(3, capacity);
  m.BUFFER_PT.allocate(capacity);
  m.BUFFER_TIME.allocate(capacity);
  m.BUFFER_IP.allocate(2, capacity);
  m.BUFFER_IPC.allocate(1, capacity);
  RUN_STATE.TIME = 100.0;
}

TEST(WeightChange, RatioOfOneChangesNothing) {
  build(10, 20, 5);
  for (int k = 0; k < 1000; ++k) {
    int32_t n = 3;
    WEIGHT_CHANGE(n, 3, 1.0f);
    ASSERT_EQ(n, 3);
  }
  EXPECT_EQ(MOLECULES.NM, 10);
  EXPECT_EQ(MOLECULES.NMB, 0);
}

// WFR = 0.3 keeps the molecule with probability 0.3: over n = 100,000 calls the removals are
// binomial with mean 0.7 n and standard deviation sqrt(0.21 n) = 145; 4 of them bound the count.
TEST(WeightChange, RatioBelowOneKeepsTheMoleculeWithThatProbability) {
  const int32_t calls = 100000;
  build(calls + 10, calls + 10, 5);
  int32_t removed = 0;
  for (int k = 0; k < calls; ++k) {
    int32_t n = 1;
    WEIGHT_CHANGE(n, 1, 0.3f);
    if (n == 0) ++removed;  // removal hands the slot back lowered by one
  }
  EXPECT_EQ(MOLECULES.NM, calls + 10 - removed);
  EXPECT_NEAR(removed, 0.7 * calls, 4.0 * std::sqrt(0.21 * calls));
}

// WFR = 2.5 makes one or two delay-buffer calls with equal chance; once the buffer holds
// molecules each call adds one to the flow. 20,000 calls: the share of two is 1/2 within
// 4 sqrt(1/4 / 20,000) = 0.014.
TEST(WeightChange, RatioTwoAndAHalfAddsOneOrTwoMolecules) {
  const int32_t calls = 20000;
  build(10, 3 * calls, 50);
  int32_t n = 5;
  WEIGHT_CHANGE(n, 5, 2.5f);  // fills the empty buffer first
  int twos = 0;
  for (int k = 0; k < calls; ++k) {
    const int32_t before = MOLECULES.NM;
    n = 5;
    WEIGHT_CHANGE(n, 5, 2.5f);
    const int32_t added = MOLECULES.NM - before;
    ASSERT_TRUE(added == 1 || added == 2) << added;
    twos += added == 2;
  }
  EXPECT_NEAR(static_cast<double>(twos) / calls, 0.5, 4.0 * std::sqrt(0.25 / calls));
}

TEST(DelayBuffer, FirstCallOnlyStoresAndLaterCallsReleaseWithTheStoredLag) {
  build(4, 10, 3);
  Molecules& m = MOLECULES;
  DELAY_BUFFER_COPY(2);
  EXPECT_EQ(m.NM, 4);
  ASSERT_EQ(m.NMB, 1);
  EXPECT_EQ(m.BUFFER_PP(1, 1), 2.0f);
  EXPECT_EQ(m.BUFFER_IP(2, 1), 2);
  EXPECT_EQ(m.BUFFER_PT(1), 100.0 - 0.5);
  EXPECT_EQ(m.BUFFER_TIME(1), 100.0f);

  // Later, at flow time 103: molecule 3 is stored in slot 2 and the only stored one (slot 1)
  // enters as molecule 5, keeping its position, velocity and cell and its lag of 99.5, while it
  // also stays in slot 1.
  RUN_STATE.TIME = 103.0;
  DELAY_BUFFER_COPY(3);
  ASSERT_EQ(m.NM, 5);
  EXPECT_EQ(m.NMB, 2);
  EXPECT_EQ(m.PP(1, 5), 2.0f);
  EXPECT_EQ(m.PV(3, 5), 4.0f);
  EXPECT_EQ(m.IP(2, 5), 2);
  EXPECT_EQ(m.PT(5), 103.0 - 99.5);
  EXPECT_EQ(m.BUFFER_PP(1, 1), 2.0f);
  EXPECT_EQ(m.BUFFER_PP(1, 2), 3.0f);
  EXPECT_EQ(RUN_STATE.BUFFER_LEAVE_COUNT, 1);
  EXPECT_FLOAT_EQ(RUN_STATE.BUFFER_TIME_SUM, 3.0f);
}

// A full buffer: the molecule that leaves is replaced by the one stored; a full store grows by a
// tenth first, with its log line.
TEST(DelayBuffer, FullBufferReplacesTheReleasedSlotAndAFullStoreGrows) {
  build(4, 4, 2);
  Molecules& m = MOLECULES;
  DELAY_BUFFER_COPY(1);
  diag_log().clear_recorded();
  DELAY_BUFFER_COPY(2);  // slot 1 released into a full store
  ASSERT_EQ(m.NM, 5);
  EXPECT_EQ(m.MNM, 5);  // max(trunc(4 x 1.1), 4 + 1)
  bool logged = false;
  for (const std::string& l : diag_log().recorded()) logged = logged || l == " EXTEND_MNM from RANDOM BUFFERS";
  EXPECT_TRUE(logged);
  ASSERT_EQ(m.NMB, 2);
  DELAY_BUFFER_COPY(3);  // full: the slot released takes molecule 3
  EXPECT_EQ(m.NMB, 2);
  EXPECT_TRUE(m.BUFFER_PP(1, 1) == 3.0f || m.BUFFER_PP(1, 2) == 3.0f);
  EXPECT_EQ(m.NM, 6);
}

// Under continuous indexing every molecule the buffer releases enters its cell's list, and
// removals and growth keep the lists: after thousands of weight changes on a store of ten cells
// that grows several times, the index check finds nothing to repair.
TEST(DelayBuffer, ReleasedMoleculesKeepTheContinuousIndex) {
  const int32_t ncells = 10;
  build(200, 220, 40);
  DATA_SET.CONTINUOUS_INDEXING = 1;
  Molecules& m = MOLECULES;
  for (int32_t n = 1; n <= m.NM; ++n) m.IP(2, n) = 1 + n % ncells;
  m.IR_LENGTH = 6 * m.MNM;
  m.IR.allocate(m.IR_LENGTH);
  Cells& c = CELLS;
  c.NCCELLS = c.COLLISION_CELL_CAPACITY = ncells;
  c.CCELL.allocate(11, ncells);
  c.ICCELL.allocate(4, ncells);
  c.IRCELL.allocate(ncells);
  RESET_CONT_INDEX();
  const float ratios[] = {0.3f, 1.0f, 1.7f, 2.5f};
  for (int k = 0; k < 4000; ++k) {
    RUN_STATE.TIME = 100.0 + 0.01 * k;
    int32_t n = 1 + static_cast<int32_t>(RF() * static_cast<float>(m.NM - 1));
    WEIGHT_CHANGE(n, m.IP(2, n), ratios[k % 4]);
  }
  ASSERT_GT(m.MNM, 220);  // the store grew on the way
  diag_log().clear_recorded();
  CHECK_INDEX();
  const std::vector<std::string> expected = {" CHECKING INDEX"};
  EXPECT_EQ(diag_log().recorded(), expected);
}

}  // namespace
