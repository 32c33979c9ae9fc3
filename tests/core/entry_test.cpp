// Molecules entering across the sides of the flow rectangle: counts from rates with carried
// remainders, strata along the interval, the distributions of the entering molecules against
// kinetic theory, the flux of a gas at rest, the secondary stream, the constant-pressure balance,
// dropped molecules and the cap on their remainder, store growth with the continuous index, and
// the molecule-file source that is not there yet.
#include "core/entry.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "common/diag_log.hpp"
#include "common/stop.hpp"
#include "core/gas_constants.hpp"
#include "core/molecule_index.hpp"
#include "core/molecules.hpp"
#include "core/run_state.hpp"
#include "tests/core/gas_case.hpp"
#include "tests/geometry/cell_grid.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

constexpr double kSqrtPiD = 1.7724538509055159;

// The side of the 2 by 1 region that a molecule just entered through: the nearest one.
int nearest_side(float x, float y) {
  const float d[4] = {x, 2.0f - x, y, 1.0f - y};
  return static_cast<int>(std::min_element(d, d + 4) - d) + 1;
}

int count_lines(const std::string& text) {
  const std::vector<std::string>& lines = diag_log().recorded();
  return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                        [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

// The plane 2 by 1 region of the gas cases as two collision cells, x < 1 and x > 1 (one division
// of one element each), half time step 1E-6; argon at 300 K and 1E17 per m^3, FNUM 1E12 (about
// 10 molecules per metre of side and step); the side entry intervals given, their constants
// computed as the initial flow computes them. DTM 1E-6, TIME 1E-3.
class SideEntry : public ::testing::Test {
 protected:
  void SetUp() override { build({argon()}, four_sides()); }

  static void build(const std::vector<TestSpecies>& species, const std::vector<TestSideEntry>& sides, float u = 0.0f,
                    float v = 0.0f, void (*prepare)() = nullptr) {
    cell_grid::make_grid(0.0f, 2.0f, 0.0f, 1.0f, 2, 1, 1);
    set_species(species);
    set_stream(1.0E17f, 300.0f, u, v);
    if (prepare != nullptr) prepare();
    Cells& c = CELLS;
    c.NCCELLS = c.COLLISION_CELL_CAPACITY = 2;
    c.CCELL.allocate(11, 2);
    c.ICCELL.allocate(4, 2);
    c.IRCELL.allocate(2);
    for (int32_t n = 1; n <= 2; ++n) {
      c.NCCFEL(1, n, 1, 1) = n;
      c.CCELL(CCELL_HALF_STEP, n) = 1.0E-6f;
    }
    set_side_entries(sides);
    Geometry& g = GEOMETRY;
    for (int32_t N = 1; N <= g.NUM_SIDE_ENTRIES; ++N)
      g.ENTR(5, N) = g.ENTRY_SIDE_FLAG(N) <= 2 ? g.ENTR(4, N) - g.ENTR(2, N) : g.ENTR(3, N) - g.ENTR(1, N);
    GasSpecies& gs = GAS_SPECIES;
    const int32_t ns = gs.NUM_SPECIES;
    for (Array<double, 1>* a :
         {&gs.SPECIES_R8_A, &gs.SPECIES_R8_B, &gs.SPECIES_R8_C, &gs.SPECIES_R8_D, &gs.SPECIES_R8_E})
      a->allocate(ns);
    set_species_constants();
    set_side_entry_constants();
    RUN_STATE.DTM = 1.0E-6f;
    RUN_STATE.TIME = 1.0E-3;
    allocate_store(1000);
  }

  static void allocate_store(int32_t mnm) {
    Molecules& m = MOLECULES;
    m.MNM = mnm, m.PV_DIM = 3, m.IP_DIM = GAS_SPECIES.NUM_SPECIES > 1 ? 3 : 2, m.IPC_DIM = 1, m.NM = 0;
    m.IR_LENGTH = DATA_SET.CONTINUOUS_INDEXING == 1 ? 6 * mnm : 1;
    m.PP.allocate(2, mnm);
    m.PV.allocate(3, mnm);
    m.PT.allocate(mnm);
    m.IP.allocate(m.IP_DIM, mnm);
    m.IPC.allocate(1, mnm);
    m.IPC.fill(-7);  // entering molecules must clear it
    m.IR.allocate(m.IR_LENGTH);
    m.VIB_LEVEL.allocate(0, mnm);
  }

  // Rate of interval N (species L) in molecules per step.
  static void per_step(int32_t N, float molecules, int32_t L = 1) {
    GEOMETRY.SIDE_ENTRY_RATE(1, L, N) = molecules / RUN_STATE.DTM;
  }

  static int32_t step() {
    const int32_t before = MOLECULES.NM;
    RUN_STATE.TIME += RUN_STATE.DTM;
    MOLECULES_ENTER();
    return MOLECULES.NM - before;
  }
};

// Rate 0.4 per step: the remainders run 0.4, 0.8, 0.2, 0.6, 0.0, so the molecules come in the
// third and fifth steps, and the remainder never reaches 1 after a step.
TEST_F(SideEntry, ARateOfFourTenthsPerStepGivesOneMoleculeInTheThirdAndFifthSteps) {
  build({argon()}, {{1, 0.0f, 0.0f, 0.0f, 1.0f}});
  GEOMETRY.SIDE_ENTRY_RATE(1, 1, 1) = 4.0E5f;  // 0.4 per step of 1E-6
  std::vector<int32_t> counts;
  for (int k = 0; k < 5; ++k) {
    counts.push_back(step());
    EXPECT_LT(GEOMETRY.SIDE_ENTRY_RATE(2, 1, 1), 1.0f);
  }
  EXPECT_EQ(counts, (std::vector<int32_t>{0, 0, 1, 0, 1}));
  EXPECT_DOUBLE_EQ(RUN_STATE.ENTRY_COUNT, 2.0);
}

// Three molecules in a step lie one in each third of the interval, on every side.
TEST_F(SideEntry, TheMoleculesOfAStepLieEachInItsOwnStratum) {
  const Geometry& g = GEOMETRY;
  for (int32_t N = 1; N <= 4; ++N) per_step(N, 3.0f);
  ASSERT_EQ(step(), 12);
  const Molecules& m = MOLECULES;
  for (int32_t N = 1; N <= 4; ++N) {
    const bool x_side = g.ENTRY_SIDE_FLAG(N) <= 2;
    const float start = x_side ? g.ENTR(2, N) : g.ENTR(1, N), extent = g.ENTR(5, N);
    for (int32_t J = 1; J <= 3; ++J) {
      const int32_t n = 3 * (N - 1) + J;
      // Fraction along the interval from its first point; the start inside moves it by at most
      // |v| DTM / 100, below 1E-5.
      const float along = ((x_side ? m.PP(2, n) : m.PP(1, n)) - start) / extent;
      EXPECT_GT(along, (J - 1) / 3.0f - 1.0E-4f) << "side " << N << " molecule " << J;
      EXPECT_LT(along, J / 3.0f + 1.0E-4f) << "side " << N << " molecule " << J;
    }
  }
}

// Density of the normal speed ratio u of crossing molecules, u exp(-(u - s)^2), integrated:
// G(u) = -exp(-(u - s)^2) / 2 + s sqrt(pi) / 2 erf(u - s).
double crossing_cdf(double u, double s) {
  return -0.5 * std::exp(-(u - s) * (u - s)) + 0.5 * s * kSqrtPiD * std::erf(u - s);
}

// One step brings 200,000 molecules through one side out of argon drifting with speed ratio s
// towards it, the gas moving along the side too and across the flow plane (50 m/s). Kinetic
// theory for the crossing molecules (vmp = sqrt(2kT/m)):
// - normal speed / vmp has the density u exp(-(u - s)^2) on the sampler's range: a chi-square
//   over bins 0.1 wide (30 to 50 bins, the far tail pooled so that each expects 10 or more);
//   with k groups the statistic has mean k - 1 and deviation sqrt(2 (k - 1)), and the bound is
//   that mean plus 6 deviations (a chance below 1E-5 for a correct sampler);
// - both other components are Gaussian, mean the gas velocity, variance vmp^2/2, checked to 5
//   standard errors (sigma/sqrt(N) for the mean, var sqrt(2/N) for the variance);
// - positions: stratified along the side, so each tenth of it holds N/10 molecules up to the
//   few that the start inside moves across a boundary (random positions would scatter by 134);
// - the molecule time lies within half a cell step of the flow time, less up to one DTM.
TEST_F(SideEntry, EnteringMoleculesFollowTheCrossingDistributions) {
  struct Case {
    const char* what;
    int32_t side;
    float s;        // speed ratio towards the side
    float tangent;  // gas velocity along the side, m/s
  } cases[] = {
      {"minimum x, gas at rest", 1, 0.0f, 100.0f}, {"minimum x, strong inflow", 1, 2.0f, -80.0f},
      {"maximum x, strong inflow", 2, 2.0f, 0.0f}, {"minimum y, strong inflow", 3, 2.0f, -150.0f},
      {"maximum y, gas at rest", 4, 0.0f, 60.0f},
  };
  const std::vector<TestSideEntry> sides = four_sides();
  const int32_t total = 200000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const float vmp0 = static_cast<float>(most_probable_speed(300.0, 6.63E-26));
    const float drift = c.s * vmp0;
    const bool x_side = c.side <= 2;
    // Gas velocity (u, v) that drifts inward at s on this side and moves `tangent` along it.
    const float inward = c.side == 1 || c.side == 3 ? drift : -drift;
    build({argon()}, {sides[c.side - 1]}, x_side ? inward : c.tangent, x_side ? c.tangent : inward);
    DATA_SET.STREAM_VELOCITY_Z = 50.0f;
    allocate_store(total);
    ASSERT_NEAR(GEOMETRY.SIDE_ENTRY_FLUX(1, 1, 1), c.s, 1.0E-5f);
    per_step(1, static_cast<float>(total));
    ASSERT_EQ(step(), total);

    const Molecules& m = MOLECULES;
    const double vmp = GEOMETRY.SIDE_ENTRY_FLUX(4, 1, 1), s = c.s;
    const int normal = x_side ? 1 : 2, tangential = x_side ? 2 : 1;
    const double sign = c.side == 1 || c.side == 3 ? 1.0 : -1.0;
    // Normal speeds.
    const double lo = std::max(s - 3.0, 0.0), hi = std::max(s + 3.0, 3.0);
    const int bins = static_cast<int>(std::lround((hi - lo) / 0.1));
    std::vector<double> observed(bins, 0.0);
    for (int32_t n = 1; n <= m.NM; ++n) {
      const double u = sign * m.PV(normal, n) / vmp;
      ASSERT_GT(u, lo - 1.0E-5);
      ASSERT_LT(u, hi + 1.0E-5);
      observed[std::clamp(static_cast<int>((u - lo) / 0.1), 0, bins - 1)] += 1.0;
    }
    // Fine bins pooled from the low end into groups that each expect at least 10 molecules (a
    // short remainder at the far tail joins the last group).
    const double norm = crossing_cdf(hi, s) - crossing_cdf(lo, s);
    std::vector<double> group_o, group_e;
    double o_acc = 0.0, e_acc = 0.0;
    for (int b = 0; b < bins; ++b) {
      o_acc += observed[b];
      e_acc += total * (crossing_cdf(lo + 0.1 * (b + 1), s) - crossing_cdf(lo + 0.1 * b, s)) / norm;
      if (e_acc >= 10.0) group_o.push_back(o_acc), group_e.push_back(e_acc), o_acc = e_acc = 0.0;
    }
    group_o.back() += o_acc, group_e.back() += e_acc;
    const int groups = static_cast<int>(group_e.size());
    ASSERT_GE(groups, 25);
    double chi2 = 0.0;
    for (int k = 0; k < groups; ++k) chi2 += (group_o[k] - group_e[k]) * (group_o[k] - group_e[k]) / group_e[k];
    EXPECT_LT(chi2, (groups - 1) + 6.0 * std::sqrt(2.0 * (groups - 1)));
    // The two other components.
    const double var = vmp * vmp / 2.0;
    const double means[2] = {c.tangent, 50.0};
    const int comps[2] = {tangential, 3};
    for (int k = 0; k < 2; ++k) {
      double sum = 0.0, sum2 = 0.0;
      for (int32_t n = 1; n <= m.NM; ++n) sum += m.PV(comps[k], n);
      const double mean = sum / total;
      for (int32_t n = 1; n <= m.NM; ++n) sum2 += (m.PV(comps[k], n) - mean) * (m.PV(comps[k], n) - mean);
      EXPECT_NEAR(mean, means[k], 5.0 * std::sqrt(var / total)) << "component " << comps[k];
      EXPECT_NEAR(sum2 / total, var, 5.0 * std::sqrt(2.0 / total) * var) << "component " << comps[k];
    }
    // Positions along the side, start inside, cell, partner, time.
    const TestSideEntry& e = sides[c.side - 1];
    std::vector<int> tenth(10, 0);
    const double t = RUN_STATE.TIME, dtm = RUN_STATE.DTM;
    for (int32_t n = 1; n <= m.NM; ++n) {
      const double along = x_side ? (m.PP(2, n) - e.y1) / (e.y2 - e.y1) : (m.PP(1, n) - e.x1) / (e.x2 - e.x1);
      ++tenth[std::clamp(static_cast<int>(along * 10.0), 0, 9)];
      const double depth = sign * (m.PP(normal, n) - (x_side ? e.x1 : e.y1));
      ASSERT_GE(depth, 0.0);
      // Rounded to a 4-byte position: up to half a unit of the last place of 2 (1.2E-7) more.
      ASSERT_LE(depth, std::fabs(m.PV(normal, n)) * 0.01 * dtm + 1.5E-7);
      ASSERT_EQ(m.IP(2, n), m.PP(1, n) < 1.0f ? 1 : 2);
      ASSERT_EQ(m.IPC(1, n), 0);
      ASSERT_GE(m.PT(n), t - 1.0E-6 - dtm - 1.0E-12);
      ASSERT_LE(m.PT(n), t + 1.0E-6 + 1.0E-12);
    }
    for (int k = 0; k < 10; ++k) EXPECT_NEAR(tenth[k], total / 10, 5) << "tenth " << k;
  }
}

// Argon at rest: every side lets in n cbar/4 real molecules per unit area and time, cbar =
// 2 vmp / sqrt(pi), so the four sides of the 2 by 1 m region (6 m per metre of depth) give
// n cbar/4 * 6 / FNUM simulated molecules per second. The count of a step is not random, so the
// sum over 200 steps (about 12,000) lies far inside 4 standard deviations of a Poisson count
// (4 sqrt(12000) = 440), the bound the physics sets; it also covers the 4-byte flux factor and
// truncation.
TEST_F(SideEntry, AGasAtRestEntersAtAQuarterOfNTimesTheMeanSpeed) {
  allocate_store(20000);
  const int steps = 200;
  for (int k = 0; k < steps; ++k) step();
  const double cbar = 2.0 * most_probable_speed(300.0, 6.63E-26) / kSqrtPiD;
  const double expected = 1.0E17 * cbar / 4.0 * 6.0 / 1.0E12 * steps * 1.0E-6;
  EXPECT_NEAR(MOLECULES.NM, expected, 4.0 * std::sqrt(expected));
  EXPECT_DOUBLE_EQ(RUN_STATE.ENTRY_COUNT, MOLECULES.NM);
}

// A secondary stream beyond x = 1 enters through the maximum-x side only: with species 1 in the
// stream and species 2 in the secondary stream, species 2 enters there and nowhere else, and
// nothing of species 1 enters there.
TEST_F(SideEntry, TheSecondaryStreamEntersOnlyOnItsSide) {
  TestSpecies a = argon(), b = argon();
  a.fraction = 1.0f, a.secondary_fraction = 0.0f;
  b.fraction = 0.0f, b.secondary_fraction = 1.0f;
  b.mass = 2.0f * a.mass;
  build({a, b}, four_sides(), 0.0f, 0.0f, [] {
    DataSet& d = DATA_SET;
    d.SECONDARY_STREAM = 1;
    d.SEPARATION_COORD = 1.0f;
    d.SECONDARY_DENSITY = 1.0E17f;
    d.SECONDARY_TEMPERATURE = 600.0f;
    d.SECONDARY_VELOCITY_X = -200.0f;
  });
  allocate_store(20000);
  for (int k = 0; k < 50; ++k) step();
  const Molecules& m = MOLECULES;
  int32_t per_side_species[5][3] = {};
  for (int32_t n = 1; n <= m.NM; ++n) {
    ++per_side_species[nearest_side(m.PP(1, n), m.PP(2, n))][m.IP(3, n)];
  }
  for (int side = 1; side <= 4; ++side) {
    const bool secondary = side == 2;
    EXPECT_EQ(per_side_species[side][secondary ? 1 : 2], 0) << "side " << side;
    EXPECT_GT(per_side_species[side][secondary ? 2 : 1], 100) << "side " << side;
  }
}

// On a constant-pressure minimum-x side with a secondary stream, the counts of the x sides come
// from the departures: minimum x, A + E - C (booked into C even when negative); maximum x,
// B - E - D (booked into D only when positive). The y sides keep their rates.
TEST_F(SideEntry, AConstantPressureSideLetsInWhatLeft) {
  struct Case {
    const char* what;
    double a, b, c, d, e;
    int32_t min_x, max_x;  // molecules made
    double c_after, d_after;
  } cases[] = {
      {"departures on both sides", 5.0, 6.5, 3.0, 1.0, 2.0, 4, 3, 7.0, 4.0},
      {"more entered than left: negative counts", 0.0, 1.0, 2.0, 3.0, 0.0, 0, 0, 0.0, 3.0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    build({argon()}, four_sides());
    DATA_SET.SECONDARY_STREAM = 1;
    DATA_SET.SIDE_CODE(1) = 6;
    for (int32_t N = 1; N <= 4; ++N) per_step(N, 2.0f);
    GasSpecies& g = GAS_SPECIES;
    g.SPECIES_R8_A(1) = k.a, g.SPECIES_R8_B(1) = k.b, g.SPECIES_R8_C(1) = k.c, g.SPECIES_R8_D(1) = k.d;
    g.SPECIES_R8_E(1) = k.e;
    step();
    int32_t at[5] = {};
    for (int32_t n = 1; n <= MOLECULES.NM; ++n) ++at[nearest_side(MOLECULES.PP(1, n), MOLECULES.PP(2, n))];
    EXPECT_EQ(at[1], k.min_x);
    EXPECT_EQ(at[2], k.max_x);
    EXPECT_EQ(at[3], 2);
    EXPECT_EQ(at[4], 2);
    EXPECT_DOUBLE_EQ(g.SPECIES_R8_C(1), k.c_after);
    EXPECT_DOUBLE_EQ(g.SPECIES_R8_D(1), k.d_after);
  }
}

// The minimum-x side lies wholly outside the flow (its element has no cell), 2.5 molecules per
// step. Every molecule is dropped with "stream entry removal" and carried, so the remainder would
// grow by 2.5 each step; it is capped at 2.5 + 1, which holds the count at trunc(2.5 + 3.5) = 6.
// The cap is logged once.
TEST_F(SideEntry, ARemainderOfDroppedMoleculesIsCappedAtTheStepCountPlusOne) {
  build({argon()}, {{1, 0.0f, 0.0f, 0.0f, 1.0f}});
  CELLS.NCCFEL(1, 1, 1, 1) = -1;
  per_step(1, 2.5f);
  std::vector<int> dropped;
  std::vector<float> remainder;
  for (int k = 0; k < 6; ++k) {
    const int before = count_lines("stream entry removal");
    EXPECT_EQ(step(), 0);
    dropped.push_back(count_lines("stream entry removal") - before);
    remainder.push_back(GEOMETRY.SIDE_ENTRY_RATE(2, 1, 1));
  }
  EXPECT_EQ(dropped, (std::vector<int>{2, 5, 6, 6, 6, 6}));
  EXPECT_EQ(remainder, (std::vector<float>{2.5f, 3.5f, 3.5f, 3.5f, 3.5f, 3.5f}));
  EXPECT_EQ(count_lines("Side entry remainder capped at the count of a step plus 1, interval"), 1);
  EXPECT_DOUBLE_EQ(RUN_STATE.ENTRY_COUNT, 31.0);  // a dropped molecule was counted when made
}

// An axially symmetric minimum-x side from the axis to radius 1 with radial weighting (RWF 1,
// reference weight 1 at the axis): the molecules are stratified in area, and each is made only
// with probability 1 / (1 + y). With y^2 uniform the expected fraction made is
// E[1 / (1 + sqrt(U))] = 2 (1 - ln 2) = 0.6137; 4 binomial standard deviations of 100,000. The
// molecules not made are not carried.
TEST_F(SideEntry, RadialWeightingThinsTheMoleculesOfAnAxiallySymmetricSide) {
  build({argon()}, {{1, 0.0f, 0.0f, 0.0f, 1.0f}});
  DATA_SET.FLOW_GEOMETRY = 1;
  DATA_SET.RADIAL_WEIGHTING = 1;
  DATA_SET.RWF = 1.0f;
  GEOMETRY.ENTR(5, 1) = 1.0f;  // y2^2 - y1^2
  GEOMETRY.ENTR(6, 1) = 1.0f;
  const int32_t total = 100000;
  allocate_store(total);
  per_step(1, static_cast<float>(total));
  const int32_t made = step();
  const double p = 2.0 * (1.0 - std::log(2.0));
  EXPECT_NEAR(made, p * total, 4.0 * std::sqrt(total * p * (1.0 - p)));
  EXPECT_EQ(GEOMETRY.SIDE_ENTRY_RATE(2, 1, 1), 0.0f);
  // Made molecules at radius y have the density 2y / (1 + y) / (2 (1 - ln 2)): the fraction below
  // y = 1/2 is (1 - 2 ln 1.5) / (2 (1 - ln 2)) = 0.1444.
  int32_t inner = 0;
  for (int32_t n = 1; n <= MOLECULES.NM; ++n) inner += MOLECULES.PP(2, n) < 0.5f;
  const double q = (1.0 - 2.0 * std::log(1.5)) / p;
  EXPECT_NEAR(inner, q * made, 4.0 * std::sqrt(made * q * (1.0 - q)));
}

// A full store grows by 1.1 with the entry's own log line, as often as needed; with continuous
// indexing every new molecule is listed in its cell's block.
TEST_F(SideEntry, AFullStoreGrowsAndContinuousIndexingListsEveryNewMolecule) {
  TempWorkDir dir;
  DATA_SET.CONTINUOUS_INDEXING = 1;
  allocate_store(10);
  RESET_CONT_INDEX();
  for (int32_t N = 1; N <= 4; ++N) per_step(N, 6.0f);
  step();
  step();
  const Molecules& m = MOLECULES;
  ASSERT_EQ(m.NM, 48);
  EXPECT_GE(m.MNM, 48);
  EXPECT_GE(count_lines("EXTEND_MNM from MOLECULES_ENTER, BOUNDARIES"), 2);
  const Cells& c = CELLS;
  EXPECT_EQ(c.ICCELL(ICCELL_COUNT, 1) + c.ICCELL(ICCELL_COUNT, 2), 48);
  for (int32_t n = 1; n <= m.NM; ++n) {
    const int32_t cell = m.IP(2, n), place = m.IP(1, n);
    ASSERT_EQ(m.IR(place), n);
    ASSERT_GT(place, c.ICCELL(ICCELL_START, cell));
    ASSERT_LE(place, c.ICCELL(ICCELL_START, cell) + c.ICCELL(ICCELL_COUNT, cell));
  }
}

}  // namespace
