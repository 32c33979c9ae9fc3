#include "core/sampling.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "common/diag_log.hpp"
#include "common/free_format.hpp"
#include "common/random.hpp"
#include "common/records.hpp"
#include "core/molecules.hpp"
#include "core/run_state.hpp"
#include "core/samples.hpp"
#include "core/veldis.hpp"
#include "data/data_set.hpp"
#include "data/gas_species.hpp"
#include "geometry/cell_lookup.hpp"
#include "geometry/cells.hpp"
#include "kit/session.hpp"
#include "tests/geometry/cell_grid.hpp"
#include "tests/support/program_variant.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

constexpr float kBoltzmann = 1.3806e-23f;

// Species of the test gas: 1 monatomic; 2 rotating (2 degrees of freedom) with one vibrational
// mode of 3000 K; 3 rotating with two modes of 2000 K and 1000 K. MAX_VIB_MODES is 2.
void set_gas() {
  GasSpecies& g = GAS_SPECIES;
  g.NUM_SPECIES = 3;
  g.MAX_VIB_MODES = 2;
  g.SPECIES_ROT.allocate(2, 3);
  g.SPECIES_ROT(1, 2) = g.SPECIES_ROT(1, 3) = 2;
  g.SPECIES_VIB_MODES.allocate(3);
  g.SPECIES_VIB_MODES(2) = 1;
  g.SPECIES_VIB_MODES(3) = 2;
  g.VIB_CHAR_TEMP.allocate(2, 3);
  g.VIB_CHAR_TEMP(1, 2) = 3000.0f;
  g.VIB_CHAR_TEMP(1, 3) = 2000.0f;
  g.VIB_CHAR_TEMP(2, 3) = 1000.0f;
}

struct Mol {
  float x, y;
  float u, v, w, erot;
  int32_t species;  // IP(3); its sign marks a molecule removed during a collision step
  int32_t ccell;    // IP(2)
  int8_t vib1 = 0, vib2 = 0;
};

// A flow rectangle 0 <= x <= 2, 0 <= y <= 1 (scale factor 2) of two divisions of one element:
// the left one is sampling cell 1, the right one sampling cell 2. The collision cells cross
// over: collision cell 1 lies in sampling cell 2 and collision cell 2 in sampling cell 1, so the
// molecule count of a cell and the sums of a cell come from different sources.
class Sampling : public ::testing::Test {
 protected:
  void SetUp() override {
    cell_grid::make_grid(0.0f, 2.0f, 0.0f, 1.0f, 2, 1, 1);
    DATA_SET.SCALE_FACTOR = 2.0f;
    Cells& c = CELLS;
    c.NCFEL(1, 1, 1, 1) = 1;
    c.NCFEL(1, 2, 1, 1) = 2;
    c.NCELLS = c.SAMPLING_CELL_CAPACITY = 2;
    c.NCCELLS = c.COLLISION_CELL_CAPACITY = 2;
    c.ICCELL.allocate(4, 2);
    c.ICCELL(ICCELL_SAMPLING_CELL, 1) = 2;
    c.ICCELL(ICCELL_SAMPLING_CELL, 2) = 1;
    set_gas();
    Samples& s = SAMPLES;
    s.CS.allocate(Dim(0, 10), 2, 3);
    s.CELL_MOL_COUNT.allocate(2);
    s.CELL_COLL_COUNT.allocate(2);
    s.CELL_COLL_SEPARATION.allocate(2);
    s.NM_HISTORY_INDEX = 2;
    diag_log().clear_recorded();
  }
  void TearDown() override { reset_all_records(); }

  static void set_molecules(const std::vector<Mol>& mols, int32_t ip_dim = 3) {
    Molecules& m = MOLECULES;
    const int32_t n = static_cast<int32_t>(mols.size());
    m.MNM = n + 1;
    m.NM = n;
    m.PV_DIM = 4;
    m.IP_DIM = ip_dim;
    m.PP.allocate(2, m.MNM);
    m.PV.allocate(4, m.MNM);
    m.IP.allocate(ip_dim, m.MNM);
    m.VIB_LEVEL.allocate(2, m.MNM);
    for (int32_t k = 1; k <= n; ++k) {
      const Mol& o = mols[k - 1];
      m.PP(1, k) = o.x, m.PP(2, k) = o.y;
      m.PV(1, k) = o.u, m.PV(2, k) = o.v, m.PV(3, k) = o.w, m.PV(4, k) = o.erot;
      m.IP(1, k) = k;
      m.IP(2, k) = o.ccell;
      if (ip_dim == 3) m.IP(3, k) = o.species;
      m.VIB_LEVEL(1, k) = o.vib1, m.VIB_LEVEL(2, k) = o.vib2;
    }
  }

  static std::vector<double> sums(int32_t cell, int32_t species) {
    std::vector<double> e;
    for (int32_t k = 0; k <= 10; ++k) e.push_back(SAMPLES.CS(k, cell, species));
    return e;
  }
};

// The sums of one molecule are the table's elements exactly; W = 1 + RWF y under radial
// weighting (here 1 + 3 x 0.5 = 2.5), else 1. Velocities and W are chosen so that every 4-byte
// product is exact.
TEST_F(Sampling, OneRotatingVibratingMoleculeAddsEachElementOnce) {
  struct Case {
    const char* what;
    int32_t radial_weighting;
    float w;
  };
  for (const Case& c : {Case{"no radial weighting", 0, 1.0f}, Case{"radial weighting", 1, 2.5f}}) {
    SCOPED_TRACE(c.what);
    SetUp();
    DATA_SET.RADIAL_WEIGHTING = c.radial_weighting;
    DATA_SET.RWF = 3.0f;
    // Species 3 given negated: a molecule marked during a collision step keeps its species.
    set_molecules({{1.5f, 0.5f, 300.0f, -200.0f, 50.0f, 4.0e-21f, -3, 1, 3, 5}});
    SAMPLE_FLOW();
    const double w = c.w;
    const std::vector<double> e = sums(2, 3);
    EXPECT_EQ(e[0], 1.0) << "the count is not weighted";
    EXPECT_EQ(e[1], w);
    EXPECT_EQ(e[2], w * 300.0);
    EXPECT_EQ(e[3], w * -200.0);
    EXPECT_EQ(e[4], w * 50.0);
    EXPECT_EQ(e[5], w * 90000.0);
    EXPECT_EQ(e[6], w * 40000.0);
    EXPECT_EQ(e[7], w * 2500.0);
    EXPECT_NEAR(e[8], w * 4.0e-21, 1e-6 * w * 4.0e-21) << "rotational energy";
    // Vibrational energy k theta level of each mode, formed in 4-byte reals.
    EXPECT_NEAR(e[9], w * 3 * 1.3806e-23 * 2000.0, 1e-6 * e[9]) << "mode 1";
    EXPECT_NEAR(e[10], w * 5 * 1.3806e-23 * 1000.0, 1e-6 * e[10]) << "mode 2";
    EXPECT_EQ(sums(1, 3), std::vector<double>(11, 0.0)) << "the other cell";
    for (int32_t species : {1, 2}) EXPECT_EQ(sums(2, species), std::vector<double>(11, 0.0));
    // The molecule's collision cell 1 lies in sampling cell 2.
    EXPECT_EQ(SAMPLES.CELL_MOL_COUNT(2), 1.0);
    EXPECT_EQ(SAMPLES.CELL_MOL_COUNT(1), 0.0);
  }
}

// A monatomic molecule adds nothing to element 8 even when its fourth velocity entry holds a
// value; a species with one mode leaves element 10 (mode 2) alone even when the molecule's level
// of mode 2 is not 0; two molecules of one cell and species add up.
TEST_F(Sampling, OnlyTheSpeciesOwnInternalModesAreSummed) {
  set_molecules({{0.5f, 0.25f, 10.0f, 0.0f, 0.0f, 7.0e-21f, 1, 2, 4, 4},
                 {0.5f, 0.75f, 1.0f, 2.0f, 3.0f, 1.0e-21f, 2, 2, 2, 6},
                 {0.25f, 0.5f, -1.0f, 2.0f, -3.0f, 3.0e-21f, 2, 2, 1, 6}});
  SAMPLE_FLOW();
  const std::vector<double> mono = sums(1, 1);
  EXPECT_EQ(mono[0], 1.0);
  EXPECT_EQ(mono[2], 10.0);
  EXPECT_EQ(mono[8], 0.0);
  EXPECT_EQ(mono[9], 0.0);
  EXPECT_EQ(mono[10], 0.0);
  const std::vector<double> dia = sums(1, 2);
  EXPECT_EQ(dia[0], 2.0);
  EXPECT_EQ(dia[2], 0.0);
  EXPECT_EQ(dia[3], 4.0);
  EXPECT_EQ(dia[4], 0.0);
  EXPECT_EQ(dia[7], 18.0);
  EXPECT_NEAR(dia[8], 4.0e-21, 1e-27);
  EXPECT_NEAR(dia[9], 3 * 1.3806e-23 * 3000.0, 1e-6 * dia[9]);
  EXPECT_EQ(dia[10], 0.0);
  EXPECT_EQ(SAMPLES.CELL_MOL_COUNT(1), 3.0) << "collision cell 2 lies in sampling cell 1";
}

// With a single species (two integers per molecule) every molecule adds to species 1.
TEST_F(Sampling, WithOneSpeciesEveryMoleculeIsSpeciesOne) {
  GAS_SPECIES.MAX_VIB_MODES = 0;
  GAS_SPECIES.SPECIES_ROT.allocate(2, 1);
  GAS_SPECIES.SPECIES_VIB_MODES.allocate(1);
  SAMPLES.CS.allocate(Dim(0, 8), 2, 1);
  set_molecules({{0.5f, 0.5f, 1.0f, 0.0f, 0.0f, 0.0f, 0, 2}, {1.5f, 0.5f, 2.0f, 0.0f, 0.0f, 0.0f, 0, 1}}, 2);
  SAMPLE_FLOW();
  EXPECT_EQ(SAMPLES.CS(0, 1, 1), 1.0);
  EXPECT_EQ(SAMPLES.CS(2, 1, 1), 1.0);
  EXPECT_EQ(SAMPLES.CS(0, 2, 1), 1.0);
  EXPECT_EQ(SAMPLES.CS(2, 2, 1), 2.0);
}

// A molecule in an element without a sampling cell (0) or outside the flow (negative) is
// logged with its position in metres and left out; it is still counted in the sampling cell
// of its collision cell, and the molecules after it are sampled.
TEST_F(Sampling, AMoleculeWithoutASamplingCellIsLoggedAndSkipped) {
  for (const int32_t map_value : {0, -1}) {
    SCOPED_TRACE(map_value);
    SetUp();
    CELLS.NCFEL(1, 2, 1, 1) = map_value;
    set_molecules({{0.5f, 0.5f, 1.0f, 0.0f, 0.0f, 0.0f, 1, 2}, {1.5f, 0.25f, 2.0f, 0.0f, 0.0f, 0.0f, 1, 2}});
    SAMPLE_FLOW();
    std::vector<std::string> expected = FreeFormatLine("Flowfield sample", int32_t{1}).lines();
    for (const std::string& l :
         FreeFormatLine("Illegal sampling cell", map_value, " for MOL", int32_t{2}, " at", 0.75f, 0.125f).lines())
      expected.push_back(l);
    EXPECT_EQ(diag_log().recorded(), expected);
    EXPECT_EQ(SAMPLES.CS(0, 1, 1), 1.0);
    EXPECT_EQ(SAMPLES.CS(0, 2, 1), 0.0);
    EXPECT_EQ(SAMPLES.CELL_MOL_COUNT(1), 2.0);
  }
}

// Each sample counts itself, logs the count (the console program: NM, "Mols. at sample", count),
// sets the next sample time to TIME + SAMPLING_INTERVAL and writes the history entry at the
// index, which then moves on and wraps from 200 to 1.
TEST_F(Sampling, EachSampleAdvancesTheCountTheNextTimeAndTheHistoryRing) {
  struct Case {
    const char* what;
    int32_t index_before;
    int32_t index_after;
  };
  for (const Case& c : {Case{"first sample of a new run", 2, 3}, Case{"middle of the ring", 117, 118},
                        Case{"last entry of the ring", 200, 1}, Case{"first entry of the ring", 1, 2}}) {
    for (const bool console : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.what << (console ? ", console program" : ""));
      SetUp();
      set_console_program(console);
      set_molecules({{0.5f, 0.5f, 1.0f, 0.0f, 0.0f, 0.0f, 1, 2}, {1.5f, 0.5f, 1.0f, 0.0f, 0.0f, 0.0f, 1, 2}});
      Samples& s = SAMPLES;
      s.SAMPLE_COUNT = 4;
      s.NM_HISTORY_INDEX = c.index_before;
      RUN_STATE.TIME = 0.75;
      RUN_STATE.SAMPLING_INTERVAL = 0.125f;
      SAMPLE_FLOW();
      EXPECT_EQ(s.SAMPLE_COUNT, 5);
      const std::string expected = console ? FreeFormatLine(int32_t{2}, "Mols. at sample", int32_t{5}).lines()[0]
                                           : FreeFormatLine("Flowfield sample", int32_t{5}).lines()[0];
      EXPECT_EQ(diag_log().recorded(), std::vector<std::string>{expected});
      EXPECT_EQ(RUN_STATE.NEXT_SAMPLE_TIME, 0.875f);
      EXPECT_EQ(s.NM_HISTORY(1, c.index_before), 0.75f);
      EXPECT_EQ(s.NM_HISTORY(2, c.index_before), 2.0f);
      EXPECT_EQ(s.NM_HISTORY_INDEX, c.index_after);
      int32_t written = 0;
      for (int32_t i = 1; i <= 200; ++i) written += s.NM_HISTORY(1, i) != 0.0f;
      EXPECT_EQ(written, 1) << "only the entry at the index is written";
      set_console_program(false);
    }
  }
}

// The history ring over 401 samples: the newest 200 entries stay, the index points at the oldest.
TEST_F(Sampling, TheHistoryRingKeepsTheLast200Samples) {
  set_molecules({});
  for (int32_t k = 1; k <= 401; ++k) {
    RUN_STATE.TIME = k;
    SAMPLE_FLOW();
  }
  // Sample k wrote entry (k mod 200) + 1 (the first sample writes entry 2).
  EXPECT_EQ(SAMPLES.NM_HISTORY_INDEX, 3);
  EXPECT_EQ(SAMPLES.NM_HISTORY(1, 2), 401.0f);
  EXPECT_EQ(SAMPLES.NM_HISTORY(1, 3), 202.0f);
  EXPECT_EQ(SAMPLES.NM_HISTORY(1, 1), 400.0f);
  EXPECT_EQ(SAMPLES.NM_HISTORY(1, 200), 399.0f);
}

// RESET_SAMPLES zeroes every sum over its whole extent (the slots beyond the cells in use too),
// records the start of the sample, and leaves the derived properties, the history and the run
// values alone. Sums not allocated (a flow without surfaces) are passed over.
TEST_F(Sampling, ResetZeroesEverySumAndRecordsTheStart) {
  for (const bool surfaces : {true, false}) {
    for (const int32_t nm : {0, 3}) {
      SCOPED_TRACE(testing::Message() << (surfaces ? "surfaces" : "no surfaces") << ", NM " << nm);
      SetUp();
      Samples& s = SAMPLES;
      s.COLLISION_PAIR_COUNT.allocate(3, 3);
      s.REACTION_COUNT.allocate(2);
      s.SURF_REACTION_COUNT.allocate(1);
      if (surfaces) {
        s.SURFACE_SAMPLE.allocate(Dim(0, 8), 4, 3, 2);
        s.SURFACE_SAMPLE_B.allocate(6, 4);
        s.SURFACE_SAMPLE_C.allocate(2, 4);
        s.GROUP_SAMPLE.allocate(2, 1);
        s.SURFACE_FORCE_SAMPLE.allocate(4, 1, 2);
        s.SURFACE_PLOT_DATA.allocate(Dim(0, 35), 1, 4);
        s.SURFACE_PLOT_DATA.fill(7.0f);
      }
      s.CELL_PROPS.allocate(Dim(0, 23), 2);
      s.CELL_SPECIES_PROPS.allocate(Dim(0, 11), 2, 3);
      s.CELL_PROPS.fill(5.0f);
      s.CELL_SPECIES_PROPS.fill(6.0f);
      for (auto* a :
           {&s.CELL_COLL_COUNT, &s.CELL_COLL_SEPARATION, &s.CELL_MOL_COUNT, &s.REACTION_COUNT, &s.SURF_REACTION_COUNT})
        a->fill(1.0);
      for (auto* a : {&s.SURFACE_SAMPLE_B, &s.SURFACE_SAMPLE_C, &s.GROUP_SAMPLE, &s.COLLISION_PAIR_COUNT}) a->fill(2.0);
      s.SURFACE_FORCE_SAMPLE.fill(2.0);
      s.CS.fill(3.0);
      s.SURFACE_SAMPLE.fill(4.0);
      s.NM_HISTORY.fill(8.0f);
      s.NM_HISTORY_INDEX = 17;
      s.SAMPLE_COUNT = 12;
      MOLECULES.NM = nm;
      RUN_STATE.TIME = 2.5;
      RUN_STATE.NEXT_SAMPLE_TIME = 2.75f;

      RESET_SAMPLES();
      EXPECT_EQ(s.SAMPLE_COUNT, 0);
      EXPECT_EQ(s.SAMPLE_START_TIME, 2.5f);
      EXPECT_EQ(s.SAMPLE_START_NM, nm);
      auto all_zero = [](const auto& a) {
        for (size_t k = 0; k < a.size(); ++k)
          if (a.flat(k) != 0) return false;
        return true;
      };
      EXPECT_TRUE(all_zero(s.CELL_COLL_COUNT));
      EXPECT_TRUE(all_zero(s.CELL_COLL_SEPARATION));
      EXPECT_TRUE(all_zero(s.CELL_MOL_COUNT));
      EXPECT_TRUE(all_zero(s.CS));
      EXPECT_TRUE(all_zero(s.SURFACE_SAMPLE));
      EXPECT_TRUE(all_zero(s.SURFACE_SAMPLE_B));
      EXPECT_TRUE(all_zero(s.SURFACE_SAMPLE_C));
      EXPECT_TRUE(all_zero(s.GROUP_SAMPLE));
      EXPECT_TRUE(all_zero(s.SURFACE_FORCE_SAMPLE));
      EXPECT_TRUE(all_zero(s.REACTION_COUNT));
      EXPECT_TRUE(all_zero(s.SURF_REACTION_COUNT));
      EXPECT_TRUE(all_zero(s.COLLISION_PAIR_COUNT));
      EXPECT_EQ(s.SURFACE_SAMPLE.allocated(), surfaces) << "nothing is allocated by the reset";
      EXPECT_EQ(s.CELL_PROPS(23, 2), 5.0f);
      EXPECT_EQ(s.CELL_SPECIES_PROPS(0, 1, 3), 6.0f);
      if (surfaces) {
        EXPECT_EQ(s.SURFACE_PLOT_DATA(35, 1, 4), 7.0f);
      }
      EXPECT_EQ(s.NM_HISTORY(2, 200), 8.0f);
      EXPECT_EQ(s.NM_HISTORY_INDEX, 17);
      EXPECT_EQ(RUN_STATE.NEXT_SAMPLE_TIME, 2.75f);
    }
  }
}

// VELDIS.TXT: one line per molecule found in the chosen cell (species, u, v, w, rotational
// energy, the levels of both modes; the second level wraps past column 80), across samples, until
// the size asked for is reached: then the cell is cleared and the file closed at once, in the
// middle of a sample, and later samples write nothing. Molecules of other cells are not written.
TEST_F(Sampling, VelocityDistributionFileStopsAtTheSizeAskedFor) {
  TempWorkDir dir;
  ASSERT_TRUE(veldis_file().open("VELDIS.TXT"));
  RunState& r = RUN_STATE;
  r.VELDIS_CELL = 2;
  r.VELDIS_SAMPLE_SIZE = 3;
  r.VELDIS_COUNT = 0;
  // Molecule 2 is monatomic with a value in its fourth velocity entry: its line shows 0.0.
  set_molecules({{1.5f, 0.5f, 300.0f, -200.0f, 50.0f, 4.0e-21f, 3, 1, 3, 5},
                 {1.25f, 0.5f, 1.0f, 2.0f, 3.0f, 9.0f, 1, 1},
                 {0.5f, 0.5f, 7.0f, 7.0f, 7.0f, 0.0f, 1, 2}});
  SAMPLE_FLOW();
  EXPECT_EQ(r.VELDIS_COUNT, 2);
  EXPECT_EQ(r.VELDIS_CELL, 2);
  EXPECT_TRUE(veldis_file().is_open());
  // Second sample: molecule 1 is the third line; molecule 2 finds the cell cleared.
  SAMPLE_FLOW();
  EXPECT_EQ(r.VELDIS_COUNT, 3);
  EXPECT_EQ(r.VELDIS_CELL, 0);
  EXPECT_FALSE(veldis_file().is_open());
  SAMPLE_FLOW();
  EXPECT_EQ(r.VELDIS_COUNT, 3);
  EXPECT_EQ(SAMPLES.CS(0, 2, 3), 3.0) << "the molecules are sampled all the same";

  const std::string line1 =
      "           3   300.0000      -200.0000       50.00000      3.9999999E-21    3\r\n"
      "    5\r\n";
  const std::string line2 =
      "           1   1.000000       2.000000       3.000000      0.0000000E+00    0\r\n"
      "    0\r\n";
  EXPECT_EQ(read_file("VELDIS.TXT"), line1 + line2 + line1);
}

// Theory: for N molecules drawn from a Maxwellian with stream velocity U and temperature T, the
// sample mean of u has standard deviation sqrt(kT/m / N), and the sample variance of each
// component (kT/m) has standard deviation kT/m sqrt(2 / N). With N = 200,000 split over two
// cells the bounds below are 5 standard deviations, so a correct sum passes every time.
TEST_F(Sampling, MaxwellianPopulationGivesItsMeanVelocityAndTemperature) {
  const int32_t n = 200000;
  const double mass = 4.65e-26, temperature = 300.0, stream_u = 400.0;
  const double var = 1.3806e-23 * temperature / mass;  // kT/m, m^2/s^2
  const double sd = std::sqrt(var);
  reset_random();
  std::vector<Mol> mols;
  mols.reserve(n);
  auto normal = [] {  // Box-Muller, one of the pair
    const double r1 = RF(), r2 = RF();
    return std::sqrt(-2.0 * std::log(r1)) * std::cos(6.283185307179586 * r2);
  };
  for (int32_t k = 0; k < n; ++k) {
    const float u = static_cast<float>(stream_u + sd * normal());
    const float v = static_cast<float>(sd * normal());
    const float w = static_cast<float>(sd * normal());
    mols.push_back({k % 2 ? 0.5f : 1.5f, 0.5f, u, v, w, 0.0f, 1, 1});
  }
  set_molecules(mols);
  SAMPLE_FLOW();
  double count = 0, su = 0, suu = 0, svv = 0, sww = 0, sv = 0, sw = 0;
  for (int32_t cell : {1, 2}) {
    count += SAMPLES.CS(0, cell, 1);
    su += SAMPLES.CS(2, cell, 1), sv += SAMPLES.CS(3, cell, 1), sw += SAMPLES.CS(4, cell, 1);
    suu += SAMPLES.CS(5, cell, 1), svv += SAMPLES.CS(6, cell, 1), sww += SAMPLES.CS(7, cell, 1);
  }
  ASSERT_EQ(count, n);
  const double mean_bound = 5.0 * sd / std::sqrt(n), var_bound = 5.0 * var * std::sqrt(2.0 / n);
  EXPECT_NEAR(su / n, stream_u, mean_bound);
  EXPECT_NEAR(sv / n, 0.0, mean_bound);
  EXPECT_NEAR(sw / n, 0.0, mean_bound);
  EXPECT_NEAR(suu / n - (su / n) * (su / n), var, var_bound);
  EXPECT_NEAR(svv / n - (sv / n) * (sv / n), var, var_bound);
  EXPECT_NEAR(sww / n - (sw / n) * (sw / n), var, var_bound);
}

// The sample finds a molecule's sampling cell in a copy of NCFEL laid out in grid order. Grids of
// 2 x 4 and 4 x 2 divisions of 2 x 2 elements, one after the other in one process, hold the same
// 32 values in NCFEL's storage order but lay them out over the grid apart, so the copy must
// follow the map's shape as well as its values. One molecule at the centre of every element, its
// u the number of the cell that the exact lookup gives there: each cell then sums one molecule
// and its own number.
TEST_F(Sampling, TheSampleFollowsTheShapeOfTheSamplingCellMap) {
  for (const auto& [nx, ny] : {std::pair{2, 4}, std::pair{4, 2}}) {
    SCOPED_TRACE(std::to_string(nx) + " x " + std::to_string(ny) + " divisions");
    cell_grid::make_grid(0.0f, 4.0f, 0.0f, 4.0f, nx, ny, 2);
    Cells& c = CELLS;
    const int32_t n = static_cast<int32_t>(c.NCFEL.size());
    for (int32_t k = 0; k < n; ++k) c.NCFEL.data()[k] = k + 1;
    c.NCELLS = c.SAMPLING_CELL_CAPACITY = n;
    set_gas();
    SAMPLES.CS.allocate(Dim(0, 10), n, 3);
    SAMPLES.CELL_MOL_COUNT.allocate(n);
    std::vector<Mol> mols;
    const float ew = 2.0f / static_cast<float>(nx), eh = 2.0f / static_cast<float>(ny);
    for (float x = 0.5f * ew; x < 4.0f; x += ew)
      for (float y = 0.5f * eh; y < 4.0f; y += eh)
        mols.push_back({x, y, static_cast<float>(sampling_cell_at(x, y).cell), 0.0f, 0.0f, 0.0f, 1, 0});
    ASSERT_EQ(static_cast<int32_t>(mols.size()), n);
    set_molecules(mols);
    SAMPLE_FLOW();
    for (int32_t cell = 1; cell <= n; ++cell) {
      EXPECT_EQ(SAMPLES.CS(CS_COUNT, cell, 1), 1.0) << "cell " << cell;
      EXPECT_EQ(SAMPLES.CS(CS_U, cell, 1), cell) << "cell " << cell;
    }
  }
}

}  // namespace
