// The surface half of an output interval: fluxes from the surface sums against free-molecular
// kinetic theory, the wall temperature of every thermal model (fixed, insulated with and without
// radiation, conducting groups) against the energy balance, the gas at the wall, the intervals
// that nothing crossed, and the surface file against its golden copy.
#include "output/surface_properties.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/samples.hpp"
#include "data/surface_data.hpp"
#include "output/tecplot_files.hpp"
#include "tests/output/output_case.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

namespace fs = std::filesystem;
using output_case::kK;

constexpr double kSqrtPiD = 1.7724538509055159;
constexpr double kMass = 6.63E-26;

// The output case of 2 by 2 cells with two surfaces: surface 1 the line intervals 1 (solid
// interval 1 of group 1, (0.5, 0.5) to (1.5, 0.5), 1 m long) and 2 (entry element 1, up to
// (1.5, 1.5)); surface 2 the single interval 3, entry element 2 ((0.2, 1.8) to (0.2, 0.2)), so
// without a solid group. Wall temperature 300 K fixed, emissivity 0. FNUM 1E15, stream 300 K. The
// sample lasts 0.5 ms. Every derived value starts at 7 (to show what is left alone).
void surface_case(const std::vector<TestSpecies>& species = {argon()}) {
  output_case::make_case(species);
  const int32_t ns = GAS_SPECIES.NUM_SPECIES;
  RUN_STATE.TIME = 1.0e-3;
  SAMPLES.SAMPLE_START_TIME = 0.5e-3f;

  Geometry& g = GEOMETRY;
  const float px[5] = {0.5f, 1.5f, 1.5f, 0.2f, 0.2f}, py[5] = {0.5f, 0.5f, 1.5f, 1.8f, 0.2f};
  g.TOTAL_POINTS = 5;
  g.POINT_X.allocate(5);
  g.POINT_Y.allocate(5);
  g.POINT_SURFACE.allocate(5);
  for (int p = 1; p <= 5; ++p) g.POINT_X(p) = px[p - 1], g.POINT_Y(p) = py[p - 1], g.POINT_SURFACE(p) = p <= 3 ? 1 : 2;
  g.NUM_LINES = 3;
  g.LINE_INT.allocate(5, 3);
  g.LINE_REAL.allocate(8, 3);
  const int ends[3][2] = {{1, 2}, {2, 3}, {4, 5}};
  const int codes[3] = {1, -1, -2};
  const float distance[3] = {0.5f, 1.5f, 0.8f};
  for (int L = 1; L <= 3; ++L) {
    g.LINE_INT(1, L) = ends[L - 1][0], g.LINE_INT(2, L) = ends[L - 1][1], g.LINE_INT(4, L) = codes[L - 1];
    const int p1 = ends[L - 1][0], p2 = ends[L - 1][1];
    g.LINE_REAL(4, L) = g.LINE_REAL(7, L) = std::hypot(g.POINT_X(p2) - g.POINT_X(p1), g.POINT_Y(p2) - g.POINT_Y(p1));
    g.LINE_REAL(8, L) = distance[L - 1];
  }
  g.SURFACE_LINES.allocate(2, 2);
  g.SURFACE_LINES(1, 1) = 2, g.SURFACE_LINES(2, 1) = 0;
  g.SURFACE_LINES(1, 2) = 1, g.SURFACE_LINES(2, 2) = 2;
  g.SOLID_GROUP.allocate(3, 1);
  g.SOLID_GROUP(1, 1) = 1.0f;
  g.SOLID_GROUP(2, 1) = 300.0f;

  SurfaceData& sd = SURFACE_DATA;
  sd.NUM_SURFACES = 2;
  sd.NUM_SOLID_INTERVALS = sd.NUM_SOLID_GROUPS = 1;
  sd.NUM_ENTRY_ELEMENTS = 2;
  sd.SURFACE_INFO.allocate(3, 2);
  sd.SURFACE_INFO(3, 1) = 1;
  sd.SOLID_INTERVAL_CODES.allocate(2, 1);
  sd.SOLID_INTERVAL_CODES(1, 1) = 1, sd.SOLID_INTERVAL_CODES(2, 1) = 1;
  sd.SOLID_INTERVAL_PROPS.allocate(5, 1);
  sd.SOLID_INTERVAL_PROPS(1, 1) = 300.0f;
  sd.SOLID_INTERVAL_PROPS(5, 1) = 300.0f;
  RUN_STATE.MAX_SURFACE_LINES = 2;

  Samples& s = SAMPLES;
  s.SURFACE_SAMPLE.allocate(Dim(0, 8), 3, ns, 2);
  s.SURFACE_SAMPLE_B.allocate(6, 3);
  s.SURFACE_SAMPLE_C.allocate(2, 3);
  s.GROUP_SAMPLE.allocate(2, 1);
  s.SURFACE_PLOT_DATA.allocate(Dim(0, 32 + ns), 2, 2);
  s.SURFACE_PLOT_DATA.fill(7.0f);
}

void derive() {
  ResultFile none;
  solid_group_temperatures();
  surface_properties(none);
}

float plot(int e, int k = 1, int i = 1) { return SAMPLES.SURFACE_PLOT_DATA(e, k, i); }

// Argon of number density n at temperature t drifting along the wall of interval L with speed u
// meets it in free-molecular flow and is re-emitted diffusely at tw. Kinetic theory: the flux is
// G = n cbar / 4 (cbar = 2 vmp / sqrt(pi)), whatever the drift along the wall; per incident
// molecule the normal momentum is m vmp sqrt(pi) / 2, the tangential momentum m u and the
// energy 2 k t + m u^2 / 2; per re-emitted molecule the normal momentum m vmp(tw) sqrt(pi) / 2,
// no tangential momentum, the energy 2 k tw. The sums are those of the simulated molecules of a
// sample of duration dt on an area a (SI), FNUM real ones each.
double put_wall_flux(int32_t L, double n, double t, double u, double tw, double a, double dt) {
  const double vmp = std::sqrt(2 * kK * t / kMass), vmp_w = std::sqrt(2 * kK * tw / kMass);
  const double flux = n * (2 * vmp / kSqrtPiD) / 4;
  const double count = flux * a * dt / MOLECULES.FNUM;
  Samples& s = SAMPLES;
  s.SURFACE_SAMPLE(0, L, 1, 1) = s.SURFACE_SAMPLE(1, L, 1, 1) = count;
  s.SURFACE_SAMPLE(2, L, 1, 1) = count * kMass * vmp * kSqrtPiD / 2;
  s.SURFACE_SAMPLE(3, L, 1, 1) = count * kMass * u;
  s.SURFACE_SAMPLE(5, L, 1, 1) = count * (2 * kK * t + 0.5 * kMass * u * u);
  s.SURFACE_SAMPLE(0, L, 1, 2) = s.SURFACE_SAMPLE(1, L, 1, 2) = count;
  s.SURFACE_SAMPLE(2, L, 1, 2) = count * kMass * vmp_w * kSqrtPiD / 2;
  s.SURFACE_SAMPLE(5, L, 1, 2) = -count * 2 * kK * tw;
  return flux;
}

// Free-molecular wall of 1 m^2 (per metre of depth in plane flow) at the gas temperature, 1E20 per
// m^3 at 300 K drifting along it at 200 m/s, over 0.5 ms: number flux n cbar / 4, pressure n k T
// (half from the incident, half from the re-emitted molecules), shear G m u, incident energy flux
// G (2 k T + m u^2 / 2), re-emitted -G 2 k T, net G m u^2 / 2. In plane and axially symmetric flow
// and with a scale factor: internal areas and times are the SI ones times the scale factor to the
// powers of the flow's geometry, and the results are SI.
TEST(SurfaceProperties, FluxesFromTheSumsMatchFreeMolecularTheory) {
  struct Case {
    const char* what;
    float scale;
    int32_t geometry;
  } cases[] = {{"plane", 1.0f, 0}, {"plane, scale 10", 10.0f, 0}, {"axially symmetric, scale 10", 10.0f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    surface_case();
    DATA_SET.SCALE_FACTOR = c.scale;
    DATA_SET.FLOW_GEOMETRY = c.geometry;
    const double dt = 5.0e-4, area = 1.0, n = 1.0e20, t = 300.0, u = 200.0;
    GEOMETRY.LINE_REAL(7, 1) = static_cast<float>(area * std::pow(c.scale, c.geometry + 1));
    SAMPLES.SAMPLE_START_TIME = 0.0f;
    RUN_STATE.TIME = dt * c.scale;
    const double flux = put_wall_flux(1, n, t, u, t, area, dt);
    derive();
    auto near = [](double value, double expected, const char* what) {
      EXPECT_NEAR(value, expected, 1.0E-5 * std::fabs(expected)) << what;
    };
    near(plot(3), flux, "NF");
    near(plot(22), n * kK * t, "PR");
    near(plot(23), flux * kMass * u, "SSP");
    EXPECT_EQ(plot(24), 0.0f) << "SSC";
    near(plot(29), flux * (2 * kK * t + 0.5 * kMass * u * u), "EI");
    near(plot(30), -flux * 2 * kK * t, "ER");
    near(plot(31), flux * 0.5 * kMass * u * u, "ET");
    near(plot(5) + plot(6), n * kK * t, "incident and reflected normal momentum fluxes");
    EXPECT_EQ(plot(32), 300.0f) << "TS of a fixed wall";
    EXPECT_EQ(plot(33), 100.0f) << "all incident molecules are argon";
  }
}

// The gas at the wall from the sums over molecules divided by their normal speeds, each
// proportional to the density there: for N such molecules (weights 1/|vn| summing to b1) of a gas
// at Tg moving along the wall at u, with rotational temperature Tr over 2 degrees of freedom,
// b2 = b1 m, b3 = b1 m u, b4 = b1 (m u^2 + 3 k Tg), b5 = b1 k Tr, b6 = 2 b1: VG = u, TTG = Tg - TS,
// TRG = Tr - TS. The entry interval of the surface has TS = 0 (its jumps are the gas
// temperatures), a negative distance, and no row of its own.
TEST(SurfaceProperties, TheGasAtTheWallGivesTheVelocityAndTemperatureJumps) {
  surface_case();
  const double tg = 420.0, tr = 380.0, u = 150.0;
  for (int32_t L : {1, 2}) {
    const double b1 = 1.0E3 * L;
    double* b = &SAMPLES.SURFACE_SAMPLE_B(1, L);
    b[0] = b1, b[1] = b1 * kMass, b[2] = b1 * kMass * u, b[3] = b1 * (kMass * u * u + 3 * kK * tg);
    b[4] = b1 * kK * tr, b[5] = 2 * b1;
  }
  derive();
  for (int i : {1, 2}) {
    const double ts = i == 1 ? 300.0 : 0.0;
    EXPECT_NEAR(plot(19, 1, i), u, 1.0E-3) << i;
    EXPECT_NEAR(plot(20, 1, i), tg - ts, 1.0E-3) << i;
    EXPECT_NEAR(plot(21, 1, i), tr - ts, 1.0E-3) << i;
  }
  EXPECT_EQ(plot(0, 1, 2), -1.5f);
  EXPECT_EQ(plot(32, 1, 2), 0.0f);
}

// Nothing crossed interval 1 and nothing rotating crossed interval 2: VG, TTG and TRG are 0 where
// their divisor is 0 (never 0/0), the fluxes are 0 and the species percentages keep their
// values. A surface without a solid group gets -1 as the distance of every interval and nothing
// else.
TEST(SurfaceProperties, AnIntervalThatNothingCrossedHasZeroJumpsNotNaN) {
  surface_case();
  double* b = &SAMPLES.SURFACE_SAMPLE_B(1, 2);
  b[0] = 100.0, b[1] = 100.0 * kMass, b[3] = 100.0 * 3 * kK * 250.0;  // a monatomic gas at rest at 250 K
  derive();
  for (int e : {19, 20, 21}) EXPECT_EQ(plot(e), 0.0f) << e;
  for (int e = 1; e <= 31; ++e) {
    if (e < 19 || e > 21) {
      EXPECT_EQ(plot(e), 0.0f) << e;
    }
  }
  EXPECT_EQ(plot(33), 7.0f);
  EXPECT_NEAR(plot(20, 1, 2), 250.0f, 1.0E-3f);
  EXPECT_EQ(plot(21, 1, 2), 0.0f);
  EXPECT_EQ(plot(0, 2, 1), -1.0f);
  EXPECT_EQ(plot(1, 2, 1), 7.0f);
}

// The temperature at which a wall element of emissivity e and area a balances, over the sample
// dt, the energy brought in by molecules (FNUM energy) and absorbed from surroundings at the
// stream temperature against what it radiates and what the re-emitted molecules carry away
// (FNUM dof k/2 per kelvin): bisection of
//   e sigma a dt (T^4 - T_stream^4) + FNUM dof k T / 2 - FNUM energy = 0.
double balance_temperature(double e, double a, double dt, double dof, double energy) {
  const double sigma = 5.66961E-8, fnum = MOLECULES.FNUM, t_stream = 300.0;
  auto f = [&](double t) {
    return e * sigma * a * dt * (std::pow(t, 4) - std::pow(t_stream, 4)) + fnum * dof * kK / 2 * t - fnum * energy;
  };
  double lo = 0.0, hi = 1.0E5;
  for (int k = 0; k < 200; ++k) (f(0.5 * (lo + hi)) > 0 ? hi : lo) = 0.5 * (lo + hi);
  return 0.5 * (lo + hi);
}

// The wall temperature of each thermal model. Sums of 1000 degrees of freedom carried away with
// energies giving, without radiation, the temperature named.
TEST(SurfaceProperties, EachThermalModelGivesItsWallTemperature) {
  const double dof = 1000.0;
  auto energy = [&](double t) { return dof * kK / 2 * t; };
  struct Case {
    const char* what;
    float tw, emissivity;
    double c1, c2;           // the interval's sums
    float group_emissivity;  // the group's sums: dof and energy(450)
    double group_dof;
    double expected;  // < 0: the energy balance
  } cases[] = {
      {"fixed", 350.0f, 0.0f, dof, energy(900), 0.0f, dof, 350.0},
      {"insulated, above its least temperature", -200.0f, 0.0f, dof, energy(400), 0.0f, dof, 400.0},
      {"insulated, held at its least temperature", -200.0f, 0.0f, dof, energy(150), 0.0f, dof, 200.0},
      {"insulated, nothing sampled: the stream", -200.0f, 0.0f, 0.05, energy(150), 0.0f, dof, 300.0},
      {"insulated, radiating below its least temperature", -1000.0f, 0.8f, dof, energy(2000), 0.0f, dof, -1.0},
      {"conducting group", 0.0f, 0.0f, 0.0, 0.0, 0.0f, dof, 450.0},
      {"conducting group, radiating", 0.0f, 0.0f, 0.0, 0.0, 0.5f, dof, -1.0},
      {"conducting group that nothing hit: the stream", 0.0f, 0.0f, 0.0, 0.0, 0.0f, 0.1, 300.0},
  };
  for (const Case& c : cases) {
    surface_case();
    SurfaceData& sd = SURFACE_DATA;
    sd.SOLID_INTERVAL_PROPS(1, 1) = c.tw;
    sd.SOLID_INTERVAL_PROPS(2, 1) = c.emissivity;
    SAMPLES.SURFACE_SAMPLE_C(1, 1) = c.c1, SAMPLES.SURFACE_SAMPLE_C(2, 1) = c.c2;
    GEOMETRY.SOLID_GROUP(3, 1) = c.group_emissivity;
    SAMPLES.GROUP_SAMPLE(1, 1) = c.group_dof, SAMPLES.GROUP_SAMPLE(2, 1) = energy(450);
    derive();
    const bool group = c.tw == 0.0f;
    double expected = c.expected;
    if (expected < 0)
      expected = group ? balance_temperature(c.group_emissivity, 1.0, 5.0e-4, c.group_dof, energy(450))
                       : balance_temperature(c.emissivity, 1.0, 5.0e-4, c.c1, c.c2);
    EXPECT_NEAR(plot(32), expected, 0.01) << c.what;
    if (group) {
      EXPECT_EQ(GEOMETRY.SOLID_GROUP(2, 1), plot(32)) << c.what;
    } else if (c.tw < 0) {
      EXPECT_EQ(sd.SOLID_INTERVAL_PROPS(5, 1), plot(32)) << c.what << ": kept for the next interval";
    }
    if (c.tw == -1000.0f) {
      EXPECT_LT(plot(32), 1000.0f) << "a radiating wall may cool below its least temperature";
    }
  }
}

// The golden surface file: a steady flow of two species, surface 1 with its solid interval and
// its entry interval, surface 2 without a solid group. One zone, declaring the one point written
// (the solid interval); no zone for surface 2. With KYBO_WRITE_GOLDEN set the file written becomes
// the golden copy.
TEST(SurfaceProperties, TheSurfaceFileHasAZoneOfTheSolidIntervalsOfEachSurfaceWithASolidGroup) {
  TempWorkDir dir;
  TestSpecies light = argon();
  light.mass = argon().mass / 2;
  surface_case({argon(), light});
  Samples& s = SAMPLES;
  const double in1[9] = {1200, 1200, 4.1e-20, 1.3e-20, 2.0e-22, 9.1e-18, 0, 0, 0};
  const double out1[9] = {1180, 1180, 3.9e-20, -2.0e-22, -1.0e-23, -8.2e-18, 0, 0, 1.0e-19};
  const double in2[9] = {300, 300, 0.7e-20, 0.2e-20, 0, 1.4e-18, 0, 0, 0};
  for (int j = 0; j <= 8; ++j) {
    s.SURFACE_SAMPLE(j, 1, 1, 1) = in1[j], s.SURFACE_SAMPLE(j, 1, 1, 2) = out1[j];
    s.SURFACE_SAMPLE(j, 1, 2, 1) = in2[j];
    s.SURFACE_SAMPLE(j, 2, 1, 1) = 0.5 * in1[j];  // the entry interval: no row
  }
  const double b1[6] = {5.0, 5.0 * kMass, 5.0 * kMass * 120.0, 5.0 * (kMass * 120.0 * 120.0 + 3 * kK * 320.0), 0, 0};
  for (int j = 1; j <= 6; ++j) s.SURFACE_SAMPLE_B(j, 1) = b1[j - 1];
  ResultFile surface;
  ASSERT_TRUE(open_surface_file(surface));
  surface_properties(surface);
  surface.close();

  const std::string text = read_file("KYBSU.DAT");
  const fs::path golden = fs::path(KYBO_FIXTURES) / "output" / "KYBSU.DAT";
  if (std::getenv("KYBO_WRITE_GOLDEN")) fs::copy_file("KYBSU.DAT", golden, fs::copy_options::overwrite_existing);
  EXPECT_EQ(text, read_file(golden));
  const output_case::TecplotZones z = output_case::read_tecplot(text);
  EXPECT_EQ(z.error, "");
  EXPECT_EQ(z.variables, 16u);
  EXPECT_EQ(z.points, (std::vector<int>{1}));
  EXPECT_EQ(plot(33), 80.0f) << "1200 of 1500 incident molecules are of species 1";
  EXPECT_EQ(plot(34), 20.0f);
}

}  // namespace
