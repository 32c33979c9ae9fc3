// Gas, stream and entry constants against their formulas and the kinetic theory of a
// variable-hard-sphere gas.
#include "core/gas_constants.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/diag_log.hpp"
#include "common/free_format.hpp"
#include "core/molecules.hpp"
#include "core/run_state.hpp"
#include "core/special_functions.hpp"
#include "data/reaction_tables.hpp"
#include "data/surface_data.hpp"
#include "geometry/geometry.hpp"
#include "geometry/surfaces.hpp"
#include "tests/core/gas_case.hpp"
#include "tests/geometry/case_builder.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

constexpr double kK = 1.3806E-23;
const double kSqrtPiD = std::sqrt(M_PI);

// Relative closeness for 4-byte results of a chain of a few operations.
void expect_rel(double actual, double expected, double tol, const std::string& what) {
  EXPECT_NEAR(actual, expected, tol * std::fabs(expected)) << what;
}

// The flux factor in 8-byte arithmetic with the exact error function.
double flux_factor(double s) { return (std::exp(-s * s) + kSqrtPiD * s * (1 + std::erf(s))) / (2 * kSqrtPiD); }

TEST(GasConstants, ArgonStreamHasTheTextbookCollisionRateAndMeanFreePath) {
  reset_all_records();
  set_species({argon()});
  set_stream(1.0E20f, 300.0f);
  set_gas_constants();
  set_collision_constants();
  const RunState& r = RUN_STATE;
  const double d = 4.17E-10, n = 1.0E20, t = 300.0, tref = 273.0, omega = 0.81, m = 6.63E-26;
  expect_rel(GAS_SPECIES.VMP(1), 353.47, 1e-4, "VMP");
  EXPECT_EQ(r.VMPM, GAS_SPECIES.VMP(1));
  expect_rel(1.0 / r.MEAN_COLL_TIME, 29926.0, 1e-4, "collision rate");
  expect_rel(r.MEAN_COLL_TIME, 3.3416E-5, 1e-4, "mean collision time");
  expect_rel(r.MEAN_FREE_PATH, 0.013328, 1e-4, "mean free path");
  // The variable-hard-sphere mean free path 1/(sqrt(2) pi d^2 n) (T/Tref)^(omega - 1/2).
  expect_rel(r.MEAN_FREE_PATH, 1.0 / (std::sqrt(2.0) * M_PI * d * d * n) * std::pow(t / tref, omega - 0.5), 1e-5,
             "mean free path of the VHS model");
  expect_rel(r.FDEN, m * n, 1e-6, "FDEN");
  expect_rel(r.STREAM_PRESSURE, n * kK * t, 1e-6, "STREAM_PRESSURE");
  EXPECT_EQ(r.FVEL, 0.0f);
  EXPECT_EQ(r.STREAM_SPEED_RATIO, 0.0f);
  expect_rel(r.REF_TIME, std::sqrt(2.0) / r.VMPM, 1e-6, "REF_TIME: the stream at rest takes VMPM");
  // A single species sets the reference collision constants from its pair with itself.
  const GasSpecies& g = GAS_SPECIES;
  EXPECT_EQ(r.REF_COLL_MR, g.SPECIES_PAIR_PROPS(1, 1, 1));
  EXPECT_EQ(r.REF_COLL_A, g.SPECIES_PAIR_PROPS(2, 1, 1));
  EXPECT_EQ(r.REF_COLL_B, g.SPECIES_PAIR_PROPS(6, 1, 1));
  expect_rel(r.REF_COLL_MR, m / 2, 1e-6, "reduced mass of like molecules (4-byte m^2 would underflow)");
}

TEST(GasConstants, PairTableOfAMixtureIsSymmetricAndAveragesTheSpecies) {
  reset_all_records();
  TestSpecies n2{4.17E-10f, 273.0f, 0.74f, 1.0f, 4.65E-26f, 2, 1, {10.0f, 0.5f, 1.0E-3f}, 0.6f};
  TestSpecies o{3.0E-10f, 273.0f, 0.80f, 1.2f, 2.656E-26f, 0, 0, {0.0f, 0.0f, 0.0f}, 0.4f};
  set_species({n2, o});
  set_stream(1.0E20f, 300.0f);
  RUN_STATE.REF_COLL_MR = 7.0f, RUN_STATE.REF_COLL_A = 8.0f, RUN_STATE.REF_COLL_B = 9.0f;
  set_gas_constants();
  const GasSpecies& g = GAS_SPECIES;
  for (int L = 1; L <= 2; ++L)
    for (int M = 1; M <= 2; ++M)
      for (int k = 1; k <= 10; ++k)
        EXPECT_EQ(g.SPECIES_PAIR_PROPS(k, L, M), g.SPECIES_PAIR_PROPS(k, M, L)) << k << " " << L << " " << M;
  const double d1 = 4.17E-10, d2 = 3.0E-10, m1 = 4.65E-26, m2 = 2.656E-26;
  expect_rel(g.SPECIES_PAIR_PROPS(1, 1, 2), m1 * m2 / (m1 + m2), 1e-6, "reduced mass");
  expect_rel(g.SPECIES_PAIR_PROPS(2, 1, 2), M_PI / 4 * (d1 + d2) * (d1 + d2), 1e-6, "cross-section");
  expect_rel(g.SPECIES_PAIR_PROPS(3, 1, 2), 0.77, 1e-6, "mean omega");
  expect_rel(g.SPECIES_PAIR_PROPS(4, 1, 2), (d1 + d2) / 2, 1e-6, "mean diameter");
  expect_rel(g.SPECIES_PAIR_PROPS(5, 1, 2), 273.0, 1e-6, "mean reference temperature");
  expect_rel(g.SPECIES_PAIR_PROPS(6, 1, 2), 1.0 / std::tgamma(2.5 - 0.77), 1e-4, "1/Gamma(5/2 - omega)");
  expect_rel(g.SPECIES_PAIR_PROPS(7, 1, 2), 5.0, 1e-6, "mean rotational collision number constant");
  expect_rel(g.SPECIES_PAIR_PROPS(8, 1, 2), 0.25, 1e-6, "polynomial model of species 1");
  expect_rel(g.SPECIES_PAIR_PROPS(9, 1, 2), 5.0E-4, 1e-6, "polynomial model of species 1");
  expect_rel(g.SPECIES_PAIR_PROPS(10, 1, 2), 1.1, 1e-6, "mean 1/alpha");
  EXPECT_EQ(g.SPECIES_PAIR_PROPS(8, 2, 2), 0.0f) << "no polynomial model in either species";
  EXPECT_EQ(g.SPECIES_PAIR_PROPS(9, 2, 2), 0.0f);
  // With two species the single-gas references keep their values.
  EXPECT_EQ(RUN_STATE.REF_COLL_MR, 7.0f);
  EXPECT_EQ(RUN_STATE.REF_COLL_A, 8.0f);
  EXPECT_EQ(RUN_STATE.REF_COLL_B, 9.0f);
  // VMPM is the speed of the lighter species, the second.
  EXPECT_EQ(RUN_STATE.VMPM, g.VMP(2));
  expect_rel(g.VMP(2), most_probable_speed(300, m2), 1e-6, "VMP(2)");
}

TEST(GasConstants, MachNumberCountsTheRotationalDegreesOfFreedom) {
  // Speed of sound sqrt(((zeta + 2)/zeta) k T / m) with zeta the translational plus rotational
  // degrees of freedom averaged over the stream.
  struct Row {
    std::vector<TestSpecies> species;
    double zeta, mean_mass;
    const char* what;
  };
  TestSpecies ar = argon();
  TestSpecies n2{4.17E-10f, 273.0f, 0.74f, 1.0f, 4.65E-26f, 2};
  TestSpecies ar_half = ar, n2_half = n2;
  ar_half.fraction = n2_half.fraction = 0.5f;
  const Row rows[] = {{{ar}, 3.0, 6.63E-26, "monatomic: 5/3"},
                      {{n2}, 5.0, 4.65E-26, "diatomic: 7/5"},
                      {{ar_half, n2_half}, 4.0, 0.5 * (6.63E-26 + 4.65E-26), "an even mixture of the two"}};
  for (const Row& r : rows) {
    reset_all_records();
    set_species(r.species);
    set_stream(1.0E20f, 300.0f, 1200.0f, -500.0f);
    set_gas_constants();
    set_collision_constants();
    const double fvel = std::sqrt(1200.0 * 1200.0 + 500.0 * 500.0);
    expect_rel(RUN_STATE.FVEL, fvel, 1e-6, r.what);
    expect_rel(RUN_STATE.STREAM_SPEED_RATIO, fvel / std::sqrt((r.zeta + 2) / r.zeta * kK * 300 / r.mean_mass), 1e-6,
               r.what);
    expect_rel(RUN_STATE.FDEN, r.mean_mass * 1e20, 1e-6, r.what);
    // The stream is faster than VMPM: the reference time takes its speed.
    expect_rel(RUN_STATE.REF_TIME, std::sqrt(2.0) / fvel, 1e-6, r.what);
  }
}

// Runs every step on the stream and returns the lines logged.
std::vector<std::string> run_all_steps() {
  diag_log().clear_recorded();
  set_gas_constants();
  set_collision_constants();
  set_entry_constants();
  return diag_log().recorded();
}

TEST(GasConstants, LogLinesComeInOrderWithTheirValues) {
  reset_all_records();
  set_species({argon()});
  set_stream(1.0E20f, 300.0f);
  set_side_entries(four_sides());
  const std::vector<std::string> log = run_all_steps();
  const RunState& r = RUN_STATE;
  const std::vector<std::string> expected = {
      FreeFormatLine("VMPM =", r.VMPM).lines()[0],
      FreeFormatLine("Approximate collision time in the stream is", r.MEAN_COLL_TIME).lines()[0],
      FreeFormatLine("Approximate mean free path in the stream is", r.MEAN_FREE_PATH).lines()[0],
      FreeFormatLine("Reference time set to", r.REF_TIME).lines()[0],
      FreeFormatLine("TOUTGAS", r.TOUTGAS).lines()[0],
  };
  EXPECT_EQ(log, expected);
  EXPECT_EQ(log[0], " VMPM =   353.4702    ");
}

TEST(SideEntries, StreamAtRestEntersWithTheFluxFactorOfZeroDrift) {
  // Rate = n f c A F(0) / (FNUM S W) with F(0) = 1/(2 sqrt(pi)), A the side's length in metres
  // (plane flow, per metre of depth), S = 2.
  reset_all_records();
  TestSpecies a = argon(), b = argon();
  a.fraction = 0.3f, b.fraction = 0.7f;
  b.mass = 3.0E-26f;
  set_species({a, b});
  set_stream(1.0E20f, 300.0f, 0.0f, 0.0f, 2.0f);
  GAS_SPECIES.MAX_VIB_MODES = 1;
  DATA_SET.STREAM_VIB_TEMPERATURE = 310.0f;
  DATA_SET.RWF = 3.0f;  // no effect in plane flow
  set_side_entries(four_sides());
  run_all_steps();
  const Geometry& geo = GEOMETRY;
  const double length[] = {1, 1, 2, 2};
  for (int N = 1; N <= 4; ++N) {
    EXPECT_EQ(geo.ENTR(6, N), 1.0f) << "no weighting: exactly 1";
    EXPECT_EQ(geo.ENTR(7, N), 0.0f);
    EXPECT_EQ(geo.ENTR(8, N), 0.0f);
    EXPECT_EQ(geo.ENTR(9, N), 300.0f);
    EXPECT_EQ(geo.ENTR(10, N), 310.0f);
    for (int L = 1; L <= 2; ++L) {
      const double c = most_probable_speed(300, GAS_SPECIES.SPECIES_PROPS(5, L));
      EXPECT_EQ(geo.SIDE_ENTRY_FLUX(1, L, N), 0.0f);
      EXPECT_EQ(geo.SIDE_ENTRY_FLUX(2, L, N), std::sqrt(2.0f));
      EXPECT_EQ(geo.SIDE_ENTRY_FLUX(3, L, N), 0.5f);
      expect_rel(geo.SIDE_ENTRY_FLUX(4, L, N), c, 1e-6, "most probable speed");
      const double f = L == 1 ? 0.3 : 0.7;
      expect_rel(geo.SIDE_ENTRY_RATE(1, L, N), 1e20 * f * c * (length[N - 1] / 2) / (2 * kSqrtPiD) / (1e12 * 2), 2e-6,
                 "rate of side " + std::to_string(N) + ", species " + std::to_string(L));
      EXPECT_EQ(geo.SIDE_ENTRY_RATE(2, L, N), 0.0f);
    }
  }
}

TEST(SideEntries, DriftTowardsASideRaisesItsRateAndAwayLowersIt) {
  // The inward speed ratio is u/c on side 1, -u/c on side 2, v/c on side 3, -v/c on side 4.
  reset_all_records();
  set_species({argon()});
  const float u = 400.0f, v = -250.0f;
  set_stream(1.0E20f, 300.0f, u, v);
  set_side_entries(four_sides());
  run_all_steps();
  const Geometry& geo = GEOMETRY;
  const double c = most_probable_speed(300, 6.63E-26);
  const double inward[] = {u / c, -u / c, v / c, -v / c};
  const double length[] = {1, 1, 2, 2};
  for (int N = 1; N <= 4; ++N) {
    const double s = inward[N - 1];
    expect_rel(geo.SIDE_ENTRY_FLUX(1, 1, N), s, 1e-6, "speed ratio, side " + std::to_string(N));
    expect_rel(geo.SIDE_ENTRY_FLUX(2, 1, N), s + std::sqrt(s * s + 2), 1e-6, "s + sqrt(s^2 + 2)");
    expect_rel(geo.SIDE_ENTRY_FLUX(3, 1, N), (1 + s * s - s * std::sqrt(s * s + 2)) / 2, 1e-5, "flux constant 3");
    // The rate over the rate of a gas at rest (F(0) in place of F(s)) gives F(s) back.
    const double f = geo.SIDE_ENTRY_RATE(1, 1, N) / (1e20 * c * length[N - 1] / 1e12);
    EXPECT_NEAR(f, flux_factor(s), 1e-6 + 1e-6 * flux_factor(s)) << "side " << N;
  }
}

TEST(SideEntries, SecondaryStreamEntersOnlyThroughItsSide) {
  // Code 1 enters through the maximum-x side (2), code -1 through the maximum-y side (4), with
  // its own density, fractions, temperature and velocity; every other side keeps the stream's.
  for (int code : {1, -1}) {
    reset_all_records();
    TestSpecies a = argon(), b = argon();
    a.fraction = 1.0f, a.secondary_fraction = 0.25f;
    b.fraction = 0.0f, b.secondary_fraction = 0.75f, b.mass = 3.0E-26f;
    set_species({a, b});
    set_stream(1.0E20f, 300.0f, 200.0f, 100.0f);
    DataSet& d = DATA_SET;
    d.SECONDARY_STREAM = code;
    d.SECONDARY_DENSITY = 4.0E19f, d.SECONDARY_TEMPERATURE = 500.0f;
    d.SECONDARY_VELOCITY_X = -300.0f, d.SECONDARY_VELOCITY_Y = -150.0f;
    set_side_entries(four_sides());
    run_all_steps();
    const Geometry& geo = GEOMETRY;
    const int secondary_side = code == 1 ? 2 : 4;
    const double length[] = {1, 1, 2, 2};
    for (int N = 1; N <= 4; ++N) {
      const bool sec = N == secondary_side;
      const std::string what = "code " + std::to_string(code) + ", side " + std::to_string(N);
      EXPECT_EQ(geo.ENTR(7, N), sec ? -300.0f : 200.0f) << what;
      EXPECT_EQ(geo.ENTR(8, N), sec ? -150.0f : 100.0f) << what;
      EXPECT_EQ(geo.ENTR(9, N), sec ? 500.0f : 300.0f) << what;
      for (int L = 1; L <= 2; ++L) {
        const double m = GAS_SPECIES.SPECIES_PROPS(5, L);
        const double c = most_probable_speed(sec ? 500 : 300, m);
        const double inward_stream[] = {200 / c, -200 / c, 100 / c, -100 / c};
        const double s = sec ? (N == 2 ? 300 / c : 150 / c) : inward_stream[N - 1];
        const double density = sec ? 4e19 * (L == 1 ? 0.25 : 0.75) : 1e20 * (L == 1 ? 1.0 : 0.0);
        expect_rel(geo.SIDE_ENTRY_FLUX(4, L, N), c, 1e-6, what + " speed");
        expect_rel(geo.SIDE_ENTRY_FLUX(1, L, N), s, 1e-6, what + " speed ratio");
        EXPECT_NEAR(geo.SIDE_ENTRY_RATE(1, L, N), density * c * length[N - 1] * flux_factor(s) / 1e12,
                    2e-6 * density * c * length[N - 1] / 1e12)
            << what << ", species " << L;
      }
    }
  }
}

TEST(SideEntries, AxiallySymmetricAreasAndRadialWeights) {
  // x sides: the annulus pi |y1^2 - y2^2| / S^2; y sides: the cylinder 2 pi y1 |x1 - x2| / S^2.
  // With radial weighting the weight is 1 + RWF min(y1, y2), and the rate is divided by it.
  // The fourth interval is a short piece far from the axis: y1^2 - y2^2 in 4-byte reals would
  // lose a percent of the area there.
  const float far_y = 3000.01f;
  const double far_ring = double(far_y) * far_y - 9.0e6;
  for (int weighting : {0, 1}) {
    reset_all_records();
    set_species({argon()});
    set_stream(1.0E20f, 300.0f, 0.0f, 0.0f, 2.0f);
    DATA_SET.FLOW_GEOMETRY = 1;
    DATA_SET.RADIAL_WEIGHTING = weighting;
    DATA_SET.RWF = 0.5f;
    set_side_entries({{1, 0.0f, 0.2f, 0.0f, 0.8f},
                      {2, 2.0f, 1.0f, 2.0f, 0.6f},
                      {4, 0.0f, 1.0f, 2.0f, 1.0f},
                      {1, 0.0f, 3000.0f, 0.0f, far_y}});
    run_all_steps();
    const Geometry& geo = GEOMETRY;
    const double area[] = {M_PI * (0.64 - 0.04) / 4, M_PI * (1.0 - 0.36) / 4, 2 * M_PI * 1.0 * 2.0 / 4,
                           M_PI * far_ring / 4};
    const double low[] = {0.2, 0.6, 1.0, 3000.0};
    const double rate0 = 1e20 * most_probable_speed(300, 6.63E-26) / (2 * kSqrtPiD) / (1e12 * 2);
    for (int N = 1; N <= 4; ++N) {
      const double w = weighting ? 1 + 0.5 * low[N - 1] : 1.0;
      if (!weighting) {
        EXPECT_EQ(geo.ENTR(6, N), 1.0f) << "exactly 1 without radial weighting";
      }
      expect_rel(geo.ENTR(6, N), w, 1e-7, "weight of interval " + std::to_string(N));
      expect_rel(geo.SIDE_ENTRY_RATE(1, 1, N), rate0 * area[N - 1] / w, 2e-6,
                 "rate of interval " + std::to_string(N) + ", weighting " + std::to_string(weighting));
    }
  }
}

// Line intervals with their points, unit normals and areas as the geometry set-up leaves them.
struct TestLine {
  float x1, y1, x2, y2, a, b, area;
};
void set_lines(const std::vector<TestLine>& lines) {
  Geometry& g = GEOMETRY;
  const int32_t nl = static_cast<int32_t>(lines.size());
  g.NUM_LINES = nl;
  g.TOTAL_POINTS = 2 * nl;
  g.POINT_X.allocate(2 * nl);
  g.POINT_Y.allocate(2 * nl);
  g.LINE_INT.allocate(5, nl);
  g.LINE_REAL.allocate(8, nl);
  for (int32_t k = 1; k <= nl; ++k) {
    const TestLine& t = lines[k - 1];
    g.POINT_X(2 * k - 1) = t.x1, g.POINT_Y(2 * k - 1) = t.y1;
    g.POINT_X(2 * k) = t.x2, g.POINT_Y(2 * k) = t.y2;
    g.LINE_INT(1, k) = 2 * k - 1, g.LINE_INT(2, k) = 2 * k;
    g.LINE_REAL(5, k) = t.a, g.LINE_REAL(6, k) = t.b, g.LINE_REAL(7, k) = t.area;
  }
}

TEST(EntryElements, EnterWithTheNormalVelocityAtTheirOwnTemperature) {
  // An entry line from (0.3, 0.4) to (0.6, 0.8), length 0.5 internal, unit normal (0.8, -0.6):
  // the gas (u, v) = (100, 50) has the normal component 80 - 30 = 50 and the tangential one
  // 50 * 0.8 + 100 * 0.6 = 100. At T_e = 600 K the most probable speed is VMP sqrt(T_e / T).
  // Rate = n_e f c A F(s) / (FNUM S W), A = length / S in plane flow, length pi (y1 + y2) / S^2
  // axially symmetric, W = 1 + RWF min(y1, y2) with radial weighting.
  struct Row {
    int geometry, weighting;
    double area, weight;
  };
  const double len = 0.5 / 2;
  const Row rows[] = {{0, 0, len, 1.0}, {1, 0, len * M_PI * 1.2 / 2, 1.0}, {1, 1, len * M_PI * 1.2 / 2, 1.2}};
  for (const Row& r : rows) {
    reset_all_records();
    TestSpecies a = argon(), b = argon();
    b.mass = 3.0E-26f;
    set_species({a, b});
    set_stream(1.0E20f, 300.0f, 0.0f, 0.0f, 2.0f);
    DATA_SET.FLOW_GEOMETRY = r.geometry;
    DATA_SET.RADIAL_WEIGHTING = r.weighting;
    DATA_SET.RWF = 0.5f;
    set_lines({{0.3f, 0.4f, 0.6f, 0.8f, 0.8f, -0.6f, 0.0f}});
    SurfaceData& sd = SURFACE_DATA;
    sd.NUM_ENTRY_ELEMENTS = 1;
    sd.ENTRY_CODES.allocate(3, 1);
    sd.ENTRY_PROPS.allocate(9, 1);
    sd.ENTRY_SPECIES_PROPS.allocate(7, 2, 1);
    sd.ENTRY_CODES(1, 1) = 1;
    sd.ENTRY_PROPS(1, 1) = 100.0f, sd.ENTRY_PROPS(2, 1) = 50.0f;
    sd.ENTRY_PROPS(4, 1) = 600.0f, sd.ENTRY_PROPS(5, 1) = 2.0E19f;
    sd.ENTRY_SPECIES_PROPS(1, 1, 1) = 0.4f, sd.ENTRY_SPECIES_PROPS(1, 2, 1) = 0.6f;
    sd.ENTRY_SPECIES_PROPS(3, 1, 1) = 0.9f;  // a remainder left from elsewhere is cleared
    run_all_steps();
    const std::string what = "geometry " + std::to_string(r.geometry) + ", weighting " + std::to_string(r.weighting);
    EXPECT_EQ(sd.ENTRY_PROPS(1, 1), 50.0f) << what;
    EXPECT_EQ(sd.ENTRY_PROPS(2, 1), 100.0f) << what;
    expect_rel(sd.ENTRY_PROPS(7, 1), r.weight, 1e-7, what + " weight");
    for (int L = 1; L <= 2; ++L) {
      const double c = most_probable_speed(600, GAS_SPECIES.SPECIES_PROPS(5, L)), s = 50 / c;
      expect_rel(sd.ENTRY_SPECIES_PROPS(4, L, 1), c, 1e-6, what + " speed");
      expect_rel(sd.ENTRY_SPECIES_PROPS(5, L, 1), s, 1e-6, what + " speed ratio");
      expect_rel(sd.ENTRY_SPECIES_PROPS(6, L, 1), s + std::sqrt(s * s + 2), 1e-6, what);
      expect_rel(sd.ENTRY_SPECIES_PROPS(7, L, 1), (1 + s * s - s * std::sqrt(s * s + 2)) / 2, 1e-5, what);
      EXPECT_EQ(sd.ENTRY_SPECIES_PROPS(3, L, 1), 0.0f);
      const double f = L == 1 ? 0.4 : 0.6;
      expect_rel(sd.ENTRY_SPECIES_PROPS(2, L, 1), 2e19 * f * c * r.area * flux_factor(s) / (1e12 * 2 * r.weight), 2e-6,
                 what + " rate");
    }
  }
}

TEST(Outgassing, MassFluxBecomesSimulatedMoleculesPerInternalTime) {
  // Rate = flux A_l / (FNUM m S^2), once more / S in axially symmetric flow, where the area of
  // the interval is an internal area rather than a length. An interval without outgassing adds
  // nothing to TOUTGAS.
  for (int geometry : {0, 1}) {
    reset_all_records();
    TestSpecies a = argon(), b = argon();
    b.mass = 3.0E-26f;
    set_species({a, b});
    set_stream(1.0E20f, 300.0f, 0.0f, 0.0f, 2.0f);
    DATA_SET.FLOW_GEOMETRY = geometry;
    set_lines({{0, 0, 1, 0, 0, 1, 0.4f}, {0, 0, 1, 0, 0, 1, 0.7f}});
    SurfaceData& sd = SURFACE_DATA;
    sd.NUM_SOLID_INTERVALS = 2;
    sd.SOLID_INTERVAL_CODES.allocate(2, 2);
    sd.SOLID_SPECIES_PROPS.allocate(9, 2, 2);
    sd.SOLID_INTERVAL_CODES(1, 1) = 2, sd.SOLID_INTERVAL_CODES(1, 2) = 1;
    sd.SOLID_SPECIES_PROPS(2, 2, 1) = 1.0E-6f;
    sd.SOLID_SPECIES_PROPS(3, 2, 1) = 0.5f;
    run_all_steps();
    const double scale = geometry == 1 ? 8.0 : 4.0;
    const double rate = 1e-6 * 0.7 / (1e12 * 3.0e-26 * scale);
    expect_rel(sd.SOLID_SPECIES_PROPS(2, 2, 1), rate, 1e-6, "interval 1 on line 2");
    EXPECT_EQ(sd.SOLID_SPECIES_PROPS(2, 1, 1), 0.0f);
    EXPECT_EQ(sd.SOLID_SPECIES_PROPS(2, 1, 2), 0.0f);
    EXPECT_EQ(sd.SOLID_SPECIES_PROPS(2, 2, 2), 0.0f);
    EXPECT_EQ(sd.SOLID_SPECIES_PROPS(3, 2, 1), 0.0f) << "remainder cleared";
    EXPECT_EQ(RUN_STATE.TOUTGAS, sd.SOLID_SPECIES_PROPS(2, 2, 1)) << "zero fluxes add nothing";
  }
}

}  // namespace

namespace {

TEST(GasConstants, DemonstrationCasesGiveFiniteConstantsThroughout) {
  // The nine demonstration data sets, read and given their surfaces as a run does: every
  // constant finite and of its sign, every reaction constant (23 reactions of five species in
  // case 2) positive, TOUTGAS the sum of the outgassing rates, and the five log lines in order.
  const char* const texts[] = {"VMPM =", "Approximate collision time in the stream is",
                               "Approximate mean free path in the stream is", "Reference time set to", "TOUTGAS"};
  for (int k = 1; k <= 9; ++k) {
    TempWorkDir dir;
    RUN_STATE.reset();
    read_demo_case(k);
    SET_SURFACES();
    MOLECULES.FNUM = 1.0E14f;
    const std::vector<std::string> log = run_all_steps();
    ASSERT_EQ(log.size(), 5u) << "case " << k;
    for (int n = 0; n < 5; ++n) EXPECT_EQ(log[n].find(texts[n]), 1u) << "case " << k << ": " << log[n];

    const RunState& r = RUN_STATE;
    for (float v : {r.VMPM, r.FDEN, r.STREAM_PRESSURE, r.MEAN_FREE_PATH, r.MEAN_COLL_TIME, r.REF_TIME}) {
      EXPECT_TRUE(std::isfinite(v) && v > 0.0f) << "case " << k << ": " << v;
    }
    for (float v : {r.FVEL, r.STREAM_SPEED_RATIO, r.TOUTGAS}) {
      EXPECT_TRUE(std::isfinite(v) && v >= 0.0f) << "case " << k << ": " << v;
    }
    const Geometry& geo = GEOMETRY;
    for (size_t n = 0; n < geo.SIDE_ENTRY_RATE.size(); ++n) {
      EXPECT_TRUE(std::isfinite(geo.SIDE_ENTRY_RATE.flat(n)) && geo.SIDE_ENTRY_RATE.flat(n) >= 0.0f) << "case " << k;
    }
    const SurfaceData& sd = SURFACE_DATA;
    for (int N = 1; N <= sd.NUM_ENTRY_ELEMENTS; ++N) {
      for (int L = 1; L <= GAS_SPECIES.NUM_SPECIES; ++L) {
        const float rate = sd.ENTRY_SPECIES_PROPS(2, L, N);
        EXPECT_TRUE(std::isfinite(rate) && rate >= 0.0f) << "case " << k << ", element " << N;
      }
    }
    float toutgas = 0.0f;
    for (int N = 1; N <= sd.NUM_SOLID_INTERVALS; ++N)
      for (int L = 1; L <= GAS_SPECIES.NUM_SPECIES; ++L) toutgas += sd.SOLID_SPECIES_PROPS(2, L, N);
    EXPECT_EQ(r.TOUTGAS, toutgas) << "case " << k;
    for (int R = 1; R <= REACTION_TABLES.NUM_REACTIONS; ++R) {
      const float c = REACTION_TABLES.REACTION_REAL6(6, R);
      EXPECT_TRUE(std::isfinite(c) && c > 0.0f) << "case " << k << ", reaction " << R << ": " << c;
    }
  }
}

}  // namespace
