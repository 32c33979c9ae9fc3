// Molecules entering from entry lines on surfaces and from outgassing solid intervals: the
// window of flow time of an entry line, its flux against kinetic theory, the placement in strata
// and into the flow, the velocities along the line's normal and tangent, the outgassing gate and
// counts, the wall temperature of each thermal model, the surface sums of outgassed molecules,
// and molecules given up when no cell holds them.
#include "core/entry_lines.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "common/diag_log.hpp"
#include "core/entry.hpp"
#include "core/gas_constants.hpp"
#include "core/molecules.hpp"
#include "core/run_state.hpp"
#include "core/samples.hpp"
#include "data/surface_data.hpp"
#include "tests/core/gas_case.hpp"
#include "tests/geometry/cell_grid.hpp"

namespace {

constexpr double kSqrtPiD = 1.7724538509055159;

int count_lines(const std::string& text) {
  const std::vector<std::string>& lines = diag_log().recorded();
  return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                        [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

struct TestLine {
  float x1, y1, x2, y2;
};

// The plane 2 by 1 region as two collision cells, x < 1 and x > 1 (one division of one element
// each), half time step 1E-6; argon (or the species given), stream at 300 K, FNUM 1E12; one line
// interval given, which is entry element 1 (`entry`) or solid interval 1 of solid group 1. DTM
// 1E-6, TIME 1E-3.
class LineEntry : public ::testing::Test {
 protected:
  void SetUp() override { build(true, {0.4f, 0.2f, 0.4f, 0.8f}); }

  static void build(bool entry, TestLine l, std::vector<TestSpecies> species = {argon()}) {
    cell_grid::make_grid(0.0f, 2.0f, 0.0f, 1.0f, 2, 1, 1);
    diag_log().set_recording(true);
    set_species(species);
    set_stream(1.0E17f, 300.0f);
    Cells& c = CELLS;
    c.NCCELLS = c.COLLISION_CELL_CAPACITY = 2;
    c.CCELL.allocate(11, 2);
    c.ICCELL.allocate(4, 2);
    for (int32_t n = 1; n <= 2; ++n) {
      c.NCCFEL(1, n, 1, 1) = n;
      c.CCELL(CCELL_HALF_STEP, n) = 1.0E-6f;
    }
    cell_grid::set_lines({{l.x1, l.y1, l.x2, l.y2, !entry}});
    Geometry& g = GEOMETRY;
    const float length = std::hypot(l.x2 - l.x1, l.y2 - l.y1);
    g.LINE_REAL(4, 1) = length;
    g.LINE_REAL(5, 1) = g.LINE_REAL(1, 1) / length;
    g.LINE_REAL(6, 1) = g.LINE_REAL(2, 1) / length;
    g.LINE_REAL(7, 1) = length;
    const int32_t ns = GAS_SPECIES.NUM_SPECIES;
    SurfaceData& sd = SURFACE_DATA;
    if (entry) {
      sd.NUM_ENTRY_ELEMENTS = 1;
      sd.ENTRY_CODES.allocate(3, 1);
      sd.ENTRY_CODES(1, 1) = 1;
      sd.ENTRY_PROPS.allocate(9, 1);
      sd.ENTRY_PROPS(4, 1) = 300.0f;
      sd.ENTRY_PROPS(5, 1) = 1.0E17f;
      sd.ENTRY_PROPS(9, 1) = 1.0E20f;
      sd.ENTRY_SPECIES_PROPS.allocate(7, ns, 1);
      for (int32_t L = 1; L <= ns; ++L) sd.ENTRY_SPECIES_PROPS(1, L, 1) = 1.0f / static_cast<float>(ns);
    } else {
      sd.NUM_SOLID_INTERVALS = sd.NUM_SOLID_GROUPS = 1;
      sd.SOLID_INTERVAL_CODES.allocate(2, 1);
      sd.SOLID_INTERVAL_CODES(1, 1) = 1;
      sd.SOLID_INTERVAL_CODES(2, 1) = 1;
      sd.SOLID_INTERVAL_PROPS.allocate(5, 1);
      sd.SOLID_INTERVAL_PROPS(1, 1) = 300.0f;
      sd.SOLID_SPECIES_PROPS.allocate(9, ns, 1);
      g.SOLID_GROUP.allocate(3, 1);
      RUN_STATE.TOUTGAS = 1.0f;
    }
    Samples& s = SAMPLES;
    s.SURFACE_SAMPLE.allocate(Dim(0, 8), 1, ns, 2);
    s.SURFACE_SAMPLE_B.allocate(6, 1);
    set_species_constants();
    RUN_STATE.DTM = 1.0E-6f;
    RUN_STATE.TIME = 1.0E-3;
    allocate_store(1000);
  }

  // The entering velocity (x, y, z) of the entry element, its constants as the initial flow sets
  // them.
  static void entry_gas(float u, float v, float w) {
    SurfaceData& sd = SURFACE_DATA;
    sd.ENTRY_PROPS(1, 1) = u, sd.ENTRY_PROPS(2, 1) = v, sd.ENTRY_PROPS(3, 1) = w;
    set_entry_element_constants();
  }

  static void allocate_store(int32_t mnm) {
    Molecules& m = MOLECULES;
    const GasSpecies& g = GAS_SPECIES;
    bool rotates = false;
    for (int32_t L = 1; L <= g.NUM_SPECIES; ++L) rotates = rotates || g.SPECIES_ROT(1, L) > 0;
    m.MNM = mnm, m.PV_DIM = rotates ? 4 : 3, m.IP_DIM = g.NUM_SPECIES > 1 ? 3 : 2, m.IPC_DIM = 1, m.NM = 0;
    m.IR_LENGTH = 1;
    m.PP.allocate(2, mnm);
    m.PV.allocate(m.PV_DIM, mnm);
    m.PT.allocate(mnm);
    m.IP.allocate(m.IP_DIM, mnm);
    m.IPC.allocate(1, mnm);
    m.IR.allocate(1);
    m.VIB_LEVEL.allocate(0, mnm);
  }

  static int32_t step() {
    const int32_t before = MOLECULES.NM;
    RUN_STATE.TIME += RUN_STATE.DTM;
    MOLECULES_ENTER();
    return MOLECULES.NM - before;
  }
};

// Components of molecule n's velocity along the line's normal (into the flow) and its tangent
// (-ny, nx).
struct LineVelocity {
  float normal, tangent;
};
LineVelocity line_velocity(int32_t n) {
  const float nx = GEOMETRY.LINE_REAL(5, 1), ny = GEOMETRY.LINE_REAL(6, 1);
  const float u = MOLECULES.PV(1, n), v = MOLECULES.PV(2, n);
  return {u * nx + v * ny, -u * ny + v * nx};
}

// An entry line emits only in steps whose flow time lies strictly between its start and stop
// times: not at either of them, where it does nothing at all (its remainder stays). 2.5
// molecules a step while active.
TEST_F(LineEntry, AnEntryLineIsActiveOnlyStrictlyInsideItsWindow) {
  struct Case {
    const char* what;
    double time;  // the flow time of the step
    int32_t made;
    float remainder;
  } cases[] = {
      {"before the start", 0.999e-3, 0, 0.0f},
      {"at the start", static_cast<double>(1.0e-3f), 0, 0.0f},
      {"inside", 1.5e-3, 2, 0.5f},
      {"at the stop", static_cast<double>(2.0e-3f), 0, 0.0f},
      {"after the stop", 2.1e-3, 0, 0.0f},
  };
  for (const Case& c : cases) {
    build(true, {0.4f, 0.2f, 0.4f, 0.8f});
    entry_gas(0.0f, 0.0f, 0.0f);
    SurfaceData& sd = SURFACE_DATA;
    sd.ENTRY_PROPS(8, 1) = 1.0e-3f;
    sd.ENTRY_PROPS(9, 1) = 2.0e-3f;
    sd.ENTRY_SPECIES_PROPS(2, 1, 1) = 2.5f / RUN_STATE.DTM;
    RUN_STATE.TIME = c.time;
    MOLECULES_ENTER();
    EXPECT_EQ(MOLECULES.NM, c.made) << c.what;
    EXPECT_FLOAT_EQ(sd.ENTRY_SPECIES_PROPS(3, 1, 1), c.remainder) << c.what;
  }
}

// A gas at rest on one side of an entry line 0.6 m long sends n cbar / 4 real molecules per unit
// length (and depth) and time across it, cbar = 2 vmp / sqrt(pi): over 200 steps of 1E-6 s with
// n = 1E17 and FNUM 1E12 about 1200 simulated molecules. The count is not random; the bound is
// 4 standard deviations of a Poisson count of that size, the physical spread, and covers the
// 4-byte flux factor and the truncations.
TEST_F(LineEntry, AGasAtRestCrossesAnEntryLineAtAQuarterOfNTimesTheMeanSpeed) {
  entry_gas(0.0f, 0.0f, 0.0f);
  allocate_store(5000);
  const int steps = 200;
  for (int k = 0; k < steps; ++k) step();
  const double cbar = 2.0 * most_probable_speed(300.0, 6.63E-26) / kSqrtPiD;
  const double expected = 1.0E17 * cbar / 4.0 * 0.6 / 1.0E12 * steps * 1.0E-6;
  EXPECT_NEAR(MOLECULES.NM, expected, 4.0 * std::sqrt(expected));
  EXPECT_DOUBLE_EQ(RUN_STATE.ENTRY_COUNT, MOLECULES.NM);
}

// Three molecules a step lie one in each third of the line (measured along it from its first
// point), whether the line is placed through its y (oblique) or directly along x (horizontal), and
// each lies off the line on the flow side by at most 100 tolerances, within the range its two
// independent offsets allow.
TEST_F(LineEntry, TheMoleculesOfAStepLieInTheirStrataJustInsideTheFlow) {
  const TestLine lines[] = {{0.5f, 0.2f, 0.9f, 0.8f}, {1.6f, 0.5f, 0.4f, 0.5f}, {0.3f, 0.9f, 0.3f, 0.1f}};
  for (const TestLine& l : lines) {
    build(true, l);
    entry_gas(0.0f, 0.0f, 0.0f);
    SURFACE_DATA.ENTRY_SPECIES_PROPS(2, 1, 1) = 3.0f / RUN_STATE.DTM;
    const float nx = GEOMETRY.LINE_REAL(5, 1), ny = GEOMETRY.LINE_REAL(6, 1);
    const float length = GEOMETRY.LINE_REAL(4, 1);
    const float reach = 100.0f * 3.0E-5f;
    for (int k = 0; k < 50; ++k) {
      MOLECULES.NM = 0;
      ASSERT_EQ(step(), 3);
      for (int32_t J = 1; J <= 3; ++J) {
        const float dx = MOLECULES.PP(1, J) - l.x1, dy = MOLECULES.PP(2, J) - l.y1;
        const float along = (-dx * ny + dy * nx) / length;  // the tangent (-ny, nx) runs from point 1
        const float off = dx * nx + dy * ny;
        ASSERT_GT(along, (J - 1) / 3.0f - 5.0E-3f) << l.x1 << " " << J;
        ASSERT_LT(along, J / 3.0f + 5.0E-3f) << l.x1 << " " << J;
        ASSERT_GE(off, -1.0E-6f);
        ASSERT_LE(off, reach * (nx * nx + ny * ny) + 1.0E-6f);
        ASSERT_EQ(MOLECULES.IP(2, J), MOLECULES.PP(1, J) < 1.0f ? 1 : 2);
      }
    }
  }
}

// Mean normal speed ratio of molecules crossing a plane out of a gas drifting towards it with
// speed ratio s: int u^2 e^{-(u-s)^2} / int u e^{-(u-s)^2} over u > 0.
double mean_crossing_ratio(double s) {
  const double tail = 1.0 + std::erf(s), e = std::exp(-s * s);
  return (0.5 * s * e + 0.25 * (1.0 + 2.0 * s * s) * kSqrtPiD * tail) / (0.5 * e + 0.5 * s * kSqrtPiD * tail);
}

// An oblique entry line (normal (0.6, -0.4) / 0.72) with gas entering at speed ratio 1 along the
// normal, 100 m/s along the tangent and 50 m/s across the flow plane, 20,000 molecules: every
// molecule moves into the flow; the mean normal speed is the crossing mean of kinetic theory and
// the mean tangential and out-of-plane components are the gas velocity, each within 4 standard
// errors of its sample; times lie within half a cell step and a DTM of the flow time.
TEST_F(LineEntry, EntryLineMoleculesMoveAlongTheNormalAndTangentOfTheLine) {
  build(true, {0.5f, 0.2f, 0.9f, 0.8f});
  const float nx = GEOMETRY.LINE_REAL(5, 1), ny = GEOMETRY.LINE_REAL(6, 1);
  const float vmp = static_cast<float>(most_probable_speed(300.0, 6.63E-26));
  const float normal = vmp, tangent = 100.0f;
  entry_gas(normal * nx - tangent * ny, normal * ny + tangent * nx, 50.0f);
  ASSERT_NEAR(SURFACE_DATA.ENTRY_SPECIES_PROPS(5, 1, 1), 1.0f, 1.0E-4f);
  const int32_t total = 20000;
  allocate_store(total);
  SURFACE_DATA.ENTRY_SPECIES_PROPS(2, 1, 1) = static_cast<float>(total) / RUN_STATE.DTM;
  ASSERT_EQ(step(), total);
  double sn = 0, sn2 = 0, st = 0, st2 = 0, sw = 0, sw2 = 0;
  const Molecules& m = MOLECULES;
  for (int32_t n = 1; n <= total; ++n) {
    const LineVelocity v = line_velocity(n);
    ASSERT_GT(v.normal, 0.0f);
    sn += v.normal, sn2 += v.normal * v.normal;
    st += v.tangent, st2 += v.tangent * v.tangent;
    sw += m.PV(3, n), sw2 += m.PV(3, n) * m.PV(3, n);
    ASSERT_GE(m.PT(n), RUN_STATE.TIME - 1.0E-6 - 1.0E-6 - 1.0E-12);
    ASSERT_LE(m.PT(n), RUN_STATE.TIME + 1.0E-6 + 1.0E-12);
    ASSERT_EQ(m.IPC(1, n), 0);
  }
  auto check = [&](double sum, double sum2, double expected, const char* what) {
    const double mean = sum / total, sd = std::sqrt(sum2 / total - mean * mean);
    EXPECT_NEAR(mean, expected, 4.0 * sd / std::sqrt(static_cast<double>(total))) << what;
  };
  check(sn, sn2, mean_crossing_ratio(1.0) * vmp, "normal");
  check(st, st2, tangent, "tangential");
  check(sw, sw2, 50.0, "out of plane");
}

// Outgassing runs only when the total rate TOUTGAS exceeds 0.01 per unit time: at 0.005 nothing
// is made and the remainders stay, even one that would reach 1. Above the gate a rate of 0.4 per
// step gives the counts 0, 0, 1, 0, 1 (remainders 0.4, 0.8, 0.2, 0.6, 0.0). With radial weighting
// the rate is divided by the interval's weight reference 1 + RWF min(y1, y2) (here 2).
TEST_F(LineEntry, OutgassingRunsAboveItsGateWithCountsFromItsRate) {
  build(false, {0.4f, 0.8f, 0.4f, 0.2f});
  SurfaceData& sd = SURFACE_DATA;
  RUN_STATE.TOUTGAS = 0.005f;
  sd.SOLID_SPECIES_PROPS(2, 1, 1) = 0.4f / RUN_STATE.DTM;
  sd.SOLID_SPECIES_PROPS(3, 1, 1) = 0.9f;
  EXPECT_EQ(step(), 0);
  EXPECT_EQ(sd.SOLID_SPECIES_PROPS(3, 1, 1), 0.9f);

  RUN_STATE.TOUTGAS = 0.02f;
  sd.SOLID_SPECIES_PROPS(3, 1, 1) = 0.0f;
  std::vector<int32_t> counts;
  for (int k = 0; k < 5; ++k) counts.push_back(step());
  EXPECT_EQ(counts, (std::vector<int32_t>{0, 0, 1, 0, 1}));
  EXPECT_DOUBLE_EQ(SAMPLES.SURFACE_SAMPLE(0, 1, 1, 2), 2.0);

  DATA_SET.RADIAL_WEIGHTING = 1;
  DATA_SET.RWF = 1.0f / 0.2f;
  sd.SOLID_SPECIES_PROPS(3, 1, 1) = 0.0f;
  step();
  EXPECT_FLOAT_EQ(sd.SOLID_SPECIES_PROPS(3, 1, 1), 0.2f);
}

// Outgassed molecules leave at the wall temperature of their interval's thermal model: TW = 300
// fixed; TW = -300 insulated, at its computed temperature 500; TW = 0 conducting, at its group's
// temperature 800. For the flux-weighted Maxwellian the normal speed is sqrt(-ln R) vmp, so the
// mean of Un^2 / vmp^2 is 1 with standard error 1 / sqrt(N) (N = 20,000: 4 standard errors 2.8 %,
// where the temperatures differ by 60 % or more); the mean rotational energy of a diatomic
// molecule (2 degrees of freedom) is kT, standard error kT / sqrt(N). The wall's velocity across
// the plane (30 m/s) is the mean third component. Every molecule starts at the flow time. The
// surface sums of leaving molecules agree with their definitions recomputed from the molecules.
TEST_F(LineEntry, OutgassedMoleculesLeaveAtTheWallTemperatureAndAreSummedAsLeaving) {
  struct Case {
    const char* what;
    float tw, insulated_t, group_t, expected_t;
  } cases[] = {
      {"fixed", 300.0f, 500.0f, 800.0f, 300.0f},
      {"insulated", -300.0f, 500.0f, 800.0f, 500.0f},
      {"conducting", 0.0f, 500.0f, 800.0f, 800.0f},
  };
  TestSpecies n2 = argon();
  n2.mass = 4.65E-26f;
  n2.rot = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    build(false, {0.4f, 0.8f, 0.4f, 0.2f}, {n2});
    SurfaceData& sd = SURFACE_DATA;
    sd.SOLID_INTERVAL_PROPS(1, 1) = c.tw;
    sd.SOLID_INTERVAL_PROPS(4, 1) = 30.0f;
    sd.SOLID_INTERVAL_PROPS(5, 1) = c.insulated_t;
    GEOMETRY.SOLID_GROUP(2, 1) = c.group_t;
    const int32_t total = 20000;
    allocate_store(total);
    sd.SOLID_SPECIES_PROPS(2, 1, 1) = static_cast<float>(total) / RUN_STATE.DTM;
    ASSERT_EQ(step(), total);

    const double mass = n2.mass, vmp = most_probable_speed(c.expected_t, mass), kt = 1.3806E-23 * c.expected_t;
    const Molecules& m = MOLECULES;
    double un2 = 0, erot = 0, w = 0, w2 = 0;
    double sums[8] = {}, b[6] = {};
    for (int32_t n = 1; n <= total; ++n) {
      const LineVelocity v = line_velocity(n);
      ASSERT_GT(v.normal, 0.0f);
      ASSERT_EQ(m.PT(n), RUN_STATE.TIME);
      const double pv3 = m.PV(3, n), e = m.PV(4, n);
      const double c2 = double(v.normal) * v.normal + double(v.tangent) * v.tangent + pv3 * pv3;
      un2 += double(v.normal) * v.normal / (vmp * vmp);
      erot += e;
      w += pv3, w2 += pv3 * pv3;
      sums[2] += mass * v.normal, sums[3] -= mass * v.tangent, sums[4] -= mass * pv3, sums[5] -= 0.5 * mass * c2;
      sums[6] -= e;
      b[0] += 1 / v.normal, b[1] += mass / v.normal, b[2] += mass * v.tangent / v.normal;
      b[3] += mass * c2 / v.normal, b[4] += e / v.normal, b[5] += 2 / v.normal;
    }
    EXPECT_NEAR(un2 / total, 1.0, 4.0 / std::sqrt(double(total)));
    EXPECT_NEAR(erot / total / kt, 1.0, 4.0 / std::sqrt(double(total)));
    const double w_mean = w / total;
    EXPECT_NEAR(w_mean, 30.0, 4.0 * std::sqrt(w2 / total - w_mean * w_mean) / std::sqrt(double(total)));

    const Samples& s = SAMPLES;
    EXPECT_EQ(s.SURFACE_SAMPLE(0, 1, 1, 2), total);
    EXPECT_EQ(s.SURFACE_SAMPLE(1, 1, 1, 2), total);
    for (int j = 2; j <= 6; ++j) EXPECT_NEAR(s.SURFACE_SAMPLE(j, 1, 1, 2), sums[j], 1.0E-5 * std::fabs(sums[j])) << j;
    EXPECT_EQ(s.SURFACE_SAMPLE(8, 1, 1, 2), 0.0);
    for (int j = 1; j <= 6; ++j) EXPECT_NEAR(s.SURFACE_SAMPLE_B(j, 1), b[j - 1], 1.0E-4 * std::fabs(b[j - 1])) << j;
    for (int j = 0; j <= 8; ++j) EXPECT_EQ(s.SURFACE_SAMPLE(j, 1, 1, 1), 0.0) << "nothing incident";
  }
}

// A line wholly outside the flow: every placement and its random search fail, so after 1000
// tries each molecule is given up and counted in ROUNDOFF_COUNT, its count not carried. An entry
// element logs each one; outgassing does not.
TEST_F(LineEntry, AMoleculeThatNoCellHoldsIsGivenUpAfterAThousandTries) {
  for (bool entry : {true, false}) {
    build(entry, {0.4f, 0.8f, 0.4f, 0.2f});
    CELLS.NCCFEL.fill(-1);
    if (entry) {
      entry_gas(0.0f, 0.0f, 0.0f);
      SURFACE_DATA.ENTRY_SPECIES_PROPS(2, 1, 1) = 2.5f / RUN_STATE.DTM;
    } else {
      SURFACE_DATA.SOLID_SPECIES_PROPS(2, 1, 1) = 2.5f / RUN_STATE.DTM;
    }
    diag_log().clear_recorded();
    EXPECT_EQ(step(), 0);
    EXPECT_EQ(RUN_STATE.ROUNDOFF_COUNT, 2);
    EXPECT_EQ(count_lines(" Stream entry element, no cell"), entry ? 2 : 0);
    const float remainder =
        entry ? SURFACE_DATA.ENTRY_SPECIES_PROPS(3, 1, 1) : SURFACE_DATA.SOLID_SPECIES_PROPS(3, 1, 1);
    EXPECT_FLOAT_EQ(remainder, 0.5f);
  }
}

}  // namespace
