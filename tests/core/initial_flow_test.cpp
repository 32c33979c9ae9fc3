// The initial flow of a new run: the first time step, the sizes of the run arrays, and the
// initial molecules (their number, the remainders carried from cell to cell, where they stand
// and how they move).
#include "core/initial_flow.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/diag_log.hpp"
#include "common/stop.hpp"
#include "core/initial_molecules.hpp"
#include "core/molecules.hpp"
#include "core/run_state.hpp"
#include "geometry/setup_progress.hpp"
#include "tests/core/gas_case.hpp"
#include "tests/core/stream_box.hpp"
#include "tests/geometry/cell_grid.hpp"

namespace {

TEST(InitialFlowRules, FirstTimeStepTakesTheSmallestOfItsThreeBounds) {
  struct Case {
    const char* what;
    float fvel, vmpm, mfp, mct;
    float expected;
  } cases[] = {
      {"stream slower than VMPM: VMPM", 100, 400, 1, 1, 0.01f / 400},
      {"stream between VMPM and 3 VMPM: the stream speed", 800, 400, 1, 1, 0.01f / 800},
      {"stream faster than 3 VMPM: 3 VMPM", 2000, 400, 1, 1, 0.01f / 1200},
      {"a tenth of a mean free path crossed at VMPM", 100, 400, 1e-5f, 1, 0.1f * 1e-5f / 400},
      {"0.4 mean collision times", 100, 400, 1, 1e-9f, 0.4f * 1e-9f},
  };
  for (const Case& c : cases) {
    reset_all_records();
    DATA_SET.SCALE_FACTOR = 1.0f;
    GEOMETRY.DIVISION_WIDTH = 1.0f;
    RunState& r = RUN_STATE;
    r.FVEL = c.fvel, r.VMPM = c.vmpm, r.MEAN_FREE_PATH = c.mfp, r.MEAN_COLL_TIME = c.mct;
    EXPECT_FLOAT_EQ(initial_time_step(), c.expected) << c.what;
  }
}

// Values that each pass the reader may still combine into constants the run cannot step with:
// the set-up stops with a line naming the constant. A stream of zero density is a vacuum whose
// mean free path is infinite; it runs.
TEST(InitialFlowRules, UnusableDerivedConstantsStopTheSetUp) {
  const char* sides[4] = {"3", "3", "3", "3"};
  const struct {
    const char* label;
    const char* line;
    const char* logged;  // empty: the set-up completes
  } cases[] = {
      {"temperature", "3e38 temperature", "THE MOST PROBABLE SPEED OF SPECIES 1 FROM THE DATA SET IS"},
      {"diameter", "1e30 diameter", "THE MEAN FREE PATH IN THE STREAM FROM THE DATA SET IS  0.0000000E+00"},
      {"custom", "1 custom\n1 df\n10 epd\n1 mf\n5 mpct\n2 mptt\n3e38 sif\n3e38 oif\n0 ci\n0 nno",
       "THE SAMPLING TIME INTERVAL"},
      {"fnd", "0 fnd", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    TempWorkDir dir;
    diag_log().clear_recorded();
    bool stopped = false;
    try {
      set_up_stream_box(with(stream_box_text(1, sides), c.label, c.line));
    } catch (const ProgramStop&) {
      stopped = true;
    }
    const std::vector<std::string>& log = diag_log().recorded();
    if (*c.logged == 0) {
      EXPECT_FALSE(stopped) << (log.empty() ? "" : log.back());
      EXPECT_TRUE(std::isinf(RUN_STATE.MEAN_FREE_PATH));
      continue;
    }
    ASSERT_TRUE(stopped);
    ASSERT_GE(log.size(), 2u);
    EXPECT_NE(log[log.size() - 2].find(c.logged), std::string::npos) << log[log.size() - 2];
    EXPECT_EQ(log.back(), " IT MUST BE FINITE AND ABOVE 0; THE CASE CANNOT RUN");
  }
}

TEST(InitialFlowRules, SizesOfTheRunArrays) {
  int32_t ips = 0, isch = 0;
  set_subcell_sizes(100000, 3000, ips, isch);
  EXPECT_EQ(ips, 66);
  EXPECT_EQ(isch, 8);
  // Delay buffer: MNM / 50, a tenth of it unsteady, at least 300, times the factor, at least 1.
  EXPECT_EQ(delay_buffer_capacity(10000, 1, 1.0f), 300);
  EXPECT_EQ(delay_buffer_capacity(10000, 0, 1.0f), 300);
  EXPECT_EQ(delay_buffer_capacity(1000000, 1, 1.0f), 20000);
  EXPECT_EQ(delay_buffer_capacity(1000000, 0, 2.5f), 5000);
  EXPECT_EQ(delay_buffer_capacity(10000, 1, 0.001f), 1);
  // The progress bar of 100,000 sampling cells: divided by the 4-byte 1.2 three times, each
  // quotient truncated: 83,333, 69,444, then 57,869 (69444 / 1.2000000477 = 57869.998).
  EXPECT_EQ(SetupProgress(100000).range(), 57869);
}

// A row of `n` collision cells, one division of one element each, over x = 0 .. n, y = 0 .. 1;
// argon at rest at 300 K; FNUM 1E20 and n 1E20, so a cell of volume V expects V molecules.
class InitialMolecules : public ::testing::Test {
 protected:
  void SetUp() override {
    cell_grid::make_grid(0.0f, 3.0f, 0.0f, 1.0f, 3, 1, 1);
    set_species({argon()});
    DataSet& d = DATA_SET;
    d.FND = 1.0E20f;
    d.STREAM_TEMPERATURE = 300.0f;
    GAS_SPECIES.VMP.allocate(1);
    GAS_SPECIES.VMP(1) = 353.47f;
    Molecules& m = MOLECULES;
    m.FNUM = 1.0E20f;
    Cells& c = CELLS;
    c.NCCELLS = 3;
    c.CCELL.allocate(11, 3);
    c.ICCELL.allocate(4, 3);
    c.IRCELL.allocate(1);
    for (int32_t n = 1; n <= 3; ++n) {
      c.NCCFEL(1, n, 1, 1) = n;
      c.CCELL(CELL_VOLUME, n) = 0.4f;
      c.CCELL(CELL_X_MIN, n) = static_cast<float>(n - 1);
      c.CCELL(CELL_X_MAX, n) = static_cast<float>(n);
      c.CCELL(CELL_Y_MIN, n) = 0.0f;
      c.CCELL(CELL_Y_MAX, n) = 1.0f;
      c.CCELL(CCELL_HALF_STEP, n) = 0.5f;
    }
    allocate_store(1000);
  }

  static void allocate_store(int32_t mnm) {
    Molecules& m = MOLECULES;
    m.MNM = mnm, m.PV_DIM = 3, m.IP_DIM = 2, m.IPC_DIM = 1, m.IR_LENGTH = 1, m.NM = 0;
    m.PP.allocate(2, mnm);
    m.PV.allocate(3, mnm);
    m.PT.allocate(mnm);
    m.IP.allocate(2, mnm);
    m.IPC.allocate(1, mnm);
    m.IR.allocate(1);
    m.VIB_LEVEL.allocate(0, mnm);
  }

  static std::vector<int32_t> per_cell() {
    std::vector<int32_t> count(4, 0);
    for (int32_t k = 1; k <= MOLECULES.NM; ++k) ++count[MOLECULES.IP(2, k)];
    return {count[1], count[2], count[3]};
  }
};

// Expected numbers of 0.4 each: the remainders run 0.4, 0.8, 0.2, so only the third cell gets a
// molecule.
TEST_F(InitialMolecules, RemaindersAreCarriedFromCellToCell) {
  INITIAL_MOLECULES();
  EXPECT_EQ(per_cell(), (std::vector<int32_t>{0, 0, 1}));
  EXPECT_EQ(MOLECULES.NM, 1);
  // The index lists the molecule in its cell.
  EXPECT_EQ(CELLS.ICCELL(ICCELL_COUNT, 3), 1);
  // The mass of the real molecules placed: one simulated molecule of FNUM argon atoms.
  EXPECT_FLOAT_EQ(RUN_STATE.INITIAL_TOTAL_DENSITY, 1.0E20f * 6.63E-26f);
}

// A cell whose only element is cut by a surface (flow fraction below 10000) receives nothing:
// its trials fail 100 times in a row, and its shortfall is not carried on.
TEST_F(InitialMolecules, ACellOfCutElementsGetsNone) {
  Geometry& g = GEOMETRY;
  g.DIVISION_STATE(1, 1, 2) = -1;
  g.DIVISION_STATE(2, 1, 2) = 1;
  g.ELEMENT_FLOW_FRACTION.allocate(1, 1, 1);
  g.ELEMENT_FLOW_FRACTION(1, 1, 1) = 9999;
  for (int32_t n = 1; n <= 3; ++n) CELLS.CCELL(CELL_VOLUME, n) = 5.0f;
  INITIAL_MOLECULES();
  EXPECT_EQ(per_cell(), (std::vector<int32_t>{5, 0, 5}));
}

// A cell standing exactly on the separation line: every trial point lies on it and is refused
// by both streams, each refusal lowering the target, so the cell ends empty (and the loop ends).
TEST_F(InitialMolecules, APointOnTheSeparationLineBelongsToNeitherStream) {
  DataSet& d = DATA_SET;
  d.SECONDARY_STREAM = 1;
  d.SEPARATION_COORD = 1.0f;
  d.SECONDARY_DENSITY = 1.0E20f;
  d.SECONDARY_TEMPERATURE = 300.0f;
  GAS_SPECIES.SECONDARY_FRACTION(1) = 1.0f;
  Cells& c = CELLS;
  for (int32_t n = 1; n <= 3; ++n) {
    c.CCELL(CELL_VOLUME, n) = 3.0f;
    c.CCELL(CELL_X_MIN, n) = c.CCELL(CELL_X_MAX, n) = 1.0f;
  }
  INITIAL_MOLECULES();
  EXPECT_EQ(MOLECULES.NM, 0);
}

TEST_F(InitialMolecules, MoreMoleculesThanTheStoreHoldsStopWithTwoLines) {
  allocate_store(4);
  for (int32_t n = 1; n <= 3; ++n) CELLS.CCELL(CELL_VOLUME, n) = 2.0f;
  diag_log().clear_recorded();
  EXPECT_THROW(INITIAL_MOLECULES(), ProgramStop);
  const std::vector<std::string>& log = diag_log().recorded();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[log.size() - 2].rfind(" The initial number of molecules exceeds MNM in cell", 0), 0u);
  EXPECT_NE(log[log.size() - 2].find("3"), std::string::npos);
  EXPECT_EQ(log.back(), " Either increase MNM or FNUM in the data");
}

// Equilibrium of the placed gas: each velocity component of N molecules has mean u_stream and
// variance kT/m = VMP^2 / 2. With N = 30,000 the standard error of the mean is sqrt(kT/m / N) and
// that of the variance sqrt(2 / N) (kT/m) (Gaussian fourth moment); 5 of them bound each check.
// Positions: the count in the left half of each cell is binomial(N, 1/2), also within 5 sigma.
TEST_F(InitialMolecules, PlacedMoleculesAreUniformAndMaxwellian) {
  allocate_store(31000);
  for (int32_t n = 1; n <= 3; ++n) CELLS.CCELL(CELL_VOLUME, n) = 10000.0f;
  DATA_SET.STREAM_VELOCITY_X = 500.0f;
  DATA_SET.STREAM_VELOCITY_Y = -200.0f;
  INITIAL_MOLECULES();
  const Molecules& m = MOLECULES;
  ASSERT_EQ(m.NM, 30000);
  const double vmp = 353.47, var = vmp * vmp / 2.0, nd = m.NM;
  const double stream[3] = {500.0, -200.0, 0.0};
  for (int i = 1; i <= 3; ++i) {
    double sum = 0.0, sum2 = 0.0;
    for (int32_t k = 1; k <= m.NM; ++k) sum += m.PV(i, k);
    const double mean = sum / nd;
    for (int32_t k = 1; k <= m.NM; ++k) sum2 += (m.PV(i, k) - mean) * (m.PV(i, k) - mean);
    EXPECT_NEAR(mean, stream[i - 1], 5.0 * std::sqrt(var / nd)) << "component " << i;
    EXPECT_NEAR(sum2 / nd, var, 5.0 * std::sqrt(2.0 / nd) * var) << "component " << i;
  }
  int32_t left = 0;
  for (int32_t k = 1; k <= m.NM; ++k) {
    const int32_t cell = m.IP(2, k);
    ASSERT_GE(m.PP(1, k), static_cast<float>(cell - 1));
    ASSERT_LE(m.PP(1, k), static_cast<float>(cell));
    if (m.PP(1, k) - static_cast<float>(cell - 1) < 0.5f) ++left;
    ASSERT_LE(std::fabs(m.PT(k)), 0.5);
  }
  EXPECT_NEAR(left, nd / 2.0, 5.0 * std::sqrt(nd / 4.0));
}

}  // namespace
