// The interaction of molecules with solid walls: specular reflection, diffuse and
// Cercignani-Lampis-Lord re-emission against kinetic theory, moving walls, the energy balance of
// insulated and conducting walls, adsorption, surface reactions with the held first molecule of a
// pair, the free-molecular flat plate run with the move and the entry, and the twin of axially
// symmetric flow.
#include "core/surface_interaction.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "common/diag_log.hpp"
#include "common/random.hpp"
#include "common/stop.hpp"
#include "core/entry.hpp"
#include "core/equilibrium_samplers.hpp"
#include "core/gas_constants.hpp"
#include "core/molecules.hpp"
#include "core/move.hpp"
#include "core/run_state.hpp"
#include "core/samples.hpp"
#include "data/data_set.hpp"
#include "data/reaction_tables.hpp"
#include "data/surface_data.hpp"
#include "geometry/cell_lookup.hpp"
#include "kit/session.hpp"
#include "tests/core/gas_case.hpp"
#include "tests/core/wall_case.hpp"
#include "tests/geometry/cell_grid.hpp"
#include "tests/support/program_variant.hpp"
#include "tests/support/temp_dir.hpp"

namespace {

constexpr double kB = 1.3806E-23;
constexpr double kPiD = 3.14159265358979;

// A diatomic gas with two rotational degrees of freedom (nitrogen's mass), and a polyatomic-like
// one with three.
TestSpecies diatomic(int32_t rot = 2) {
  TestSpecies s{4.17E-10f, 273.0f, 0.74f, 1.0f, 4.65E-26f};
  s.rot = rot;
  return s;
}

// The store with room for mnm molecules of the species set; PV_DIM 4 when one rotates.
void allocate_store(int32_t mnm) {
  Molecules& m = MOLECULES;
  const GasSpecies& g = GAS_SPECIES;
  bool rotates = false;
  for (int32_t L = 1; L <= g.NUM_SPECIES; ++L) rotates = rotates || g.SPECIES_ROT(1, L) > 0;
  m.MNM = mnm, m.NM = 0;
  m.PV_DIM = rotates ? 4 : 3;
  m.IP_DIM = g.NUM_SPECIES > 1 ? 3 : 2;
  m.IPC_DIM = 1;
  m.IR_LENGTH = 1;
  m.PP.allocate(2, mnm);
  m.PV.allocate(m.PV_DIM, mnm);
  m.PT.allocate(mnm);
  m.IP.allocate(m.IP_DIM, mnm);
  m.IPC.allocate(1, mnm);
  m.VIB_LEVEL.allocate(g.MAX_VIB_MODES, mnm);
  m.IR.allocate(1);
}

// The 2 by 1 region as two collision cells, x < 1 and x > 1 (one division of one element each),
// with the species given, a wall across it from (2, 0.5) to (0, 0.5): unit normal (0, 1) into
// the flow above, tangent (1, 0). Diffuse, fully accommodated, wall temperature tw.
void make_wall_case(const std::vector<TestSpecies>& species, float tw, int32_t reactions = 0,
                    std::vector<cell_grid::Line> lines = {{2.0f, 0.5f, 0.0f, 0.5f}}) {
  cell_grid::make_grid(0.0f, 2.0f, 0.0f, 1.0f, 2, 1, 1);
  set_species(species);
  set_stream(1.0E17f, 300.0f);
  Cells& c = CELLS;
  c.NCCELLS = c.COLLISION_CELL_CAPACITY = 2;
  c.CCELL.allocate(11, 2);
  c.ICCELL.allocate(4, 2);
  c.IRCELL.allocate(2);
  for (int32_t n = 1; n <= 2; ++n) {
    c.NCCFEL(1, n, 1, 1) = n;
    c.CCELL(CCELL_HALF_STEP, n) = 1.0E-6f;
  }
  set_solid_walls(lines, tw, reactions);
  allocate_store(1000);
  diag_log().clear_recorded();
}

float& prop(int32_t e, int32_t species = 1, int32_t M = 1) { return SURFACE_DATA.SOLID_SPECIES_PROPS(e, species, M); }

// Appends a molecule at (x, y) with velocity (u, v, w), rotational energy erot, species s.
int32_t add(float x, float y, float u, float v, float w, int32_t s = 1, float erot = 0.0f) {
  Molecules& m = MOLECULES;
  const int32_t n = ++m.NM;
  m.PP(1, n) = x, m.PP(2, n) = y;
  m.PV(1, n) = u, m.PV(2, n) = v, m.PV(3, n) = w;
  if (m.PV_DIM == 4) m.PV(4, n) = erot;
  m.IP(2, n) = collision_cell_at(x, y).cell;
  if (m.IP_DIM == 3) m.IP(3, n) = s;
  return n;
}

// Molecule n meets wall L at its position at the time given: REMOVED as the interaction leaves it.
int32_t reflect(int32_t n, int32_t L = 1, float time = 0.0f) {
  int32_t N = n, line = L, C = MOLECULES.IP(2, n), removed = 0;
  float X = MOLECULES.PP(1, n), Y = MOLECULES.PP(2, n), T = time;
  REFLECT_PLANE(N, line, C, removed, X, Y, T);
  return removed;
}

double surface_sample(int e, int side, int32_t species = 1, int32_t L = 1) {
  return SAMPLES.SURFACE_SAMPLE(e, L, species, side);
}

// Mean and standard deviation of a sample.
struct Moments {
  double mean = 0, sd = 0;
  int64_t n = 0;
  void add(double x) {
    ++n;
    sum += x, sum2 += x * x;
    mean = sum / n;
    sd = std::sqrt(std::max(0.0, sum2 / n - mean * mean));
  }
  double se() const { return sd / std::sqrt(static_cast<double>(n)); }

 private:
  double sum = 0, sum2 = 0;
};

// Within 5 standard errors of the mean: a correct code fails this about once in 1.7 million.
void expect_mean(const Moments& m, double expected, double sd_theory, const std::string& what) {
  const double bound = 5.0 * sd_theory / std::sqrt(static_cast<double>(m.n));
  EXPECT_NEAR(m.mean, expected, bound) << what;
}

class SurfaceInteraction : public ::testing::Test {
 protected:
  void SetUp() override { reset_all_records(); }
};

// ---- Specular reflection ----

// Specular reflection turns the normal component and keeps the tangential ones, so every
// molecule keeps its speed (to the rounding of a tilted wall's 4-byte normal), whatever the
// wall's motion; so does the CLL kernel with alpha_n = sigma_t = 0, which also keeps the
// rotational energy with alpha_r = 0. The normal momentum leaving equals that arriving.
TEST_F(SurfaceInteraction, SpecularReflectionKeepsEachMoleculesSpeed) {
  const struct {
    const char* what;
    bool cll;
    float uw, ww;
  } cases[] = {
      {"specular fraction 1, wall at rest", false, 0.0f, 0.0f},
      {"specular fraction 1, moving wall", false, 300.0f, -200.0f},
      {"CLL with alpha_n = sigma_t = alpha_r = 0", true, 0.0f, 0.0f},
  };
  for (const auto& c : cases) {
    reset_all_records();
    // A tilted wall from (2, 0.2) to (0, 0.8), its normal up and to the right.
    make_wall_case({diatomic()}, 300.0f, 0, {{2.0f, 0.2f, 0.0f, 0.8f}});
    SurfaceData& s = SURFACE_DATA;
    s.SOLID_INTERVAL_PROPS(3, 1) = c.uw;
    s.SOLID_INTERVAL_PROPS(4, 1) = c.ww;
    if (c.cll) {
      prop(4) = 1.0f, prop(5) = 0.0f, prop(6) = 0.0f, prop(7) = 0.0f;
    } else {
      prop(9) = 1.0f;
    }
    const float a = GEOMETRY.LINE_REAL(5, 1), b = GEOMETRY.LINE_REAL(6, 1);
    for (int k = 0; k < 2000; ++k) {
      MOLECULES.NM = 0;
      float u, v, w;
      GAUSS_PAIR(u, v, 500.0f);
      w = 300.0f * (2.0f * RF() - 1.0f);
      if (a * u + b * v > 0.0f) u = -u, v = -v;  // toward the wall
      const float erot = 1.0E-21f * RF();
      const int32_t n = add(1.0f, 0.5f, u, v, w, 1, erot);
      ASSERT_EQ(reflect(n), 0) << c.what;
      const Molecules& m = MOLECULES;
      const float u2 = m.PV(1, n), v2 = m.PV(2, n), w2 = m.PV(3, n);
      const double speed_in = std::sqrt(double(u) * u + double(v) * v + double(w) * w);
      const double speed_out = std::sqrt(double(u2) * u2 + double(v2) * v2 + double(w2) * w2);
      ASSERT_NEAR(speed_out, speed_in, 2e-6 * speed_in) << c.what;
      ASSERT_NEAR(a * u2 + b * v2, -(a * u + b * v), 2e-6 * speed_in) << c.what << ": normal turned";
      ASSERT_NEAR(b * u2 - a * v2, b * u - a * v, 2e-6 * speed_in) << c.what << ": tangential kept";
      ASSERT_NEAR(w2, w, 2e-6 * speed_in) << c.what;
      ASSERT_NEAR(m.PV(4, n), erot, 1e-6 * erot) << c.what << ": rotational energy kept";
    }
    EXPECT_NEAR(surface_sample(2, 2), surface_sample(2, 1), 1e-5 * surface_sample(2, 1)) << c.what;
    EXPECT_EQ(surface_sample(0, 1), 2000.0) << c.what;
    EXPECT_EQ(surface_sample(0, 2), 2000.0) << c.what;
  }
}

// The console program sums, beside the momentum exchanged, its part along the wall's normal.
// A specular wall exchanges momentum only along its normal, so over 2,000 reflections off a
// tilted wall the second layer's x and y sums and moment equal the first layer's to float sums;
// the interactive program leaves the second layer at 0.
TEST_F(SurfaceInteraction, TheConsoleProgramSumsTheNormalPartOfTheForce) {
  for (const bool console : {true, false}) {
    make_wall_case({diatomic()}, 300.0f, 0, {{2.0f, 0.2f, 0.0f, 0.8f}});
    set_console_program(console);
    prop(9) = 1.0f;
    const float a = GEOMETRY.LINE_REAL(5, 1), b = GEOMETRY.LINE_REAL(6, 1);
    for (int k = 0; k < 2000; ++k) {
      MOLECULES.NM = 0;
      float u, v;
      GAUSS_PAIR(u, v, 500.0f);
      if (a * u + b * v > 0.0f) u = -u, v = -v;  // toward the wall
      ASSERT_EQ(reflect(add(0.5f + RF(), 0.5f, u, v, 100.0f)), 0);
    }
    const Samples& s = SAMPLES;
    for (int item = 1; item <= 3; ++item) {
      const double full = s.SURFACE_FORCE_SAMPLE(item, 1, 1), normal = s.SURFACE_FORCE_SAMPLE(item, 1, 2);
      if (console) {
        EXPECT_NE(full, 0.0) << item;
        EXPECT_NEAR(normal, full, 1e-5 * std::fabs(full)) << "item " << item;
      } else {
        EXPECT_EQ(normal, 0.0) << item;
      }
    }
  }
  set_console_program(false);
}

// ---- Diffuse re-emission ----

// A diffusely re-emitted molecule leaves with the flux-weighted Maxwellian of the wall in the
// wall's frame, whatever it arrived with: normal speed vn with density (2 vn / c^2) exp(-vn^2 /
// c^2), mean c sqrt(pi) / 2, variance c^2 (1 - pi/4), P(vn < c) = 1 - 1/e; tangential and
// normal-to-plane components Gaussian, mean the wall's speed, variance c^2 / 2; a rotational
// energy of the wall's equilibrium (two degrees of freedom: exponential, mean and deviation kT).
// The CLL kernel with every coefficient 1 gives the same statistics. 100,000 re-emissions per case,
// each bound 5 standard errors of the mean.
TEST_F(SurfaceInteraction, DiffuseReEmissionIsTheFluxWeightedMaxwellianOfTheWall) {
  const struct {
    const char* what;
    bool cll;
    float uw, ww;
  } cases[] = {
      {"diffuse, wall at rest", false, 0.0f, 0.0f},
      {"diffuse, moving wall", false, 300.0f, -200.0f},
      {"CLL, all coefficients 1, wall at rest", true, 0.0f, 0.0f},
      {"CLL, all coefficients 1, moving wall", true, 300.0f, -200.0f},
  };
  const float tw = 400.0f;
  for (const auto& c : cases) {
    reset_all_records();
    make_wall_case({diatomic()}, tw);
    SURFACE_DATA.SOLID_INTERVAL_PROPS(3, 1) = c.uw;
    SURFACE_DATA.SOLID_INTERVAL_PROPS(4, 1) = c.ww;
    if (c.cll) prop(4) = 1.0f;
    const double cw = most_probable_speed(tw, 4.65E-26), kt = kB * tw;
    Moments vn, vn_below_c, vt, vt2, w, erot;
    const int n_samples = 100000;
    for (int k = 0; k < n_samples; ++k) {
      MOLECULES.NM = 0;
      const int32_t n = add(1.0f, 0.5f, 900.0f, -700.0f, 250.0f, 1, 5.0E-20f);
      ASSERT_EQ(reflect(n), 0);
      const double v_n = MOLECULES.PV(2, n), v_t = MOLECULES.PV(1, n) - c.uw;
      ASSERT_GE(v_n, 0.0) << c.what;
      vn.add(v_n);
      vn_below_c.add(v_n < cw ? 1.0 : 0.0);
      vt.add(v_t);
      vt2.add(v_t * v_t);
      w.add(MOLECULES.PV(3, n) - c.ww);
      erot.add(MOLECULES.PV(4, n));
    }
    expect_mean(vn, cw * std::sqrt(kPiD) / 2, cw * std::sqrt(1 - kPiD / 4), std::string(c.what) + ": normal speed");
    const double p = 1 - std::exp(-1.0);
    expect_mean(vn_below_c, p, std::sqrt(p * (1 - p)), std::string(c.what) + ": P(vn < c)");
    expect_mean(vt, 0.0, cw / std::sqrt(2.0), std::string(c.what) + ": tangential mean (wall speed added)");
    expect_mean(vt2, cw * cw / 2, cw * cw / std::sqrt(2.0), std::string(c.what) + ": tangential variance");
    expect_mean(w, 0.0, cw / std::sqrt(2.0), std::string(c.what) + ": normal-to-plane mean");
    expect_mean(erot, kt, kt, std::string(c.what) + ": rotational energy");
  }
}

// ---- The Cercignani-Lampis-Lord kernel ----

// For a beam of molecules arriving with one velocity (vn, vt, 0) and rotational energy E, the
// kernel gives in expectation
//   <vn'^2> = (1 - alpha_n) vn^2 + alpha_n c^2,
//   <vt'> = (1 - sigma_t) vt, <vt'^2 + w'^2> = (1 - alpha_t)(vt^2) + alpha_t c^2,
//   <E'> = (1 - alpha_r) E + alpha_r (zeta / 2) kT,
// so each accommodation coefficient measured as (incident - reflected) / (incident - wall
// equilibrium) equals the one given. With alpha_n = alpha_t the translational energy flux of the
// surface sums gives the same coefficient against the diffuse flux's 2kT per molecule, and the
// rotational sums alpha_r. Bounds: 5 standard errors of the measured reflected mean (from the
// sample's own deviation, 100,000 re-emissions) over the denominator.
TEST_F(SurfaceInteraction, CllAccommodationMeasuredFromTheFluxesIsTheCoefficientGiven) {
  const struct {
    float alpha_n, sigma_t, alpha_r;
    int32_t zeta;
  } cases[] = {
      {0.3f, 0.6f, 0.5f, 2},
      {0.75f, 0.5f, 0.2f, 3},  // alpha_t = 0.75 = alpha_n
      {1.0f, 0.1f, 0.9f, 2},
  };
  const float tw = 300.0f;
  for (const auto& c : cases) {
    reset_all_records();
    make_wall_case({diatomic(c.zeta)}, tw);
    prop(4) = 1.0f, prop(5) = c.alpha_n, prop(6) = c.sigma_t, prop(7) = c.alpha_r;
    const std::string what = "alpha_n " + std::to_string(c.alpha_n) + ", sigma_t " + std::to_string(c.sigma_t) +
                             ", alpha_r " + std::to_string(c.alpha_r) + ", zeta " + std::to_string(c.zeta);
    const double cw = most_probable_speed(tw, 4.65E-26), kt = kB * tw;
    const float vn_in = static_cast<float>(-2.0 * cw), vt_in = static_cast<float>(1.5 * cw), e_in = 4.0E-20f;
    Moments vn2, vt, t2, e;
    const int n_samples = 100000;
    for (int k = 0; k < n_samples; ++k) {
      MOLECULES.NM = 0;
      const int32_t n = add(1.0f, 0.5f, vt_in, vn_in, 0.0f, 1, e_in);
      ASSERT_EQ(reflect(n), 0);
      const double u = MOLECULES.PV(1, n), v = MOLECULES.PV(2, n), w = MOLECULES.PV(3, n);
      vn2.add(v * v);
      vt.add(u);
      t2.add(u * u + w * w);
      e.add(MOLECULES.PV(4, n));
    }
    const double alpha_t = c.sigma_t * (2.0 - c.sigma_t);
    const double vn2_in = double(vn_in) * vn_in, t2_in = double(vt_in) * vt_in;
    const double e_wall = 0.5 * c.zeta * kt;
    auto expect_coefficient = [&](const Moments& out, double in, double wall, double given, const char* name) {
      const double measured = (in - out.mean) / (in - wall);
      EXPECT_NEAR(measured, given, 5.0 * out.se() / std::fabs(in - wall) + 1e-6) << what << ": " << name;
    };
    expect_coefficient(vn2, vn2_in, cw * cw, c.alpha_n, "normal energy");
    expect_coefficient(t2, t2_in, cw * cw, alpha_t, "tangential energy");
    expect_coefficient(vt, vt_in, 0.0, c.sigma_t, "tangential momentum");
    expect_coefficient(e, e_in, e_wall, c.alpha_r, "rotational energy");
    if (std::fabs(alpha_t - c.alpha_n) < 1e-6) {
      // The same from the surface sums: incident energies positive, reflected ones negative.
      const double count = surface_sample(0, 1);
      const double e_tr_in = surface_sample(5, 1) / count, e_tr_out = -surface_sample(5, 2) / count;
      const double m = 4.65E-26, sd_out = 0.5 * m * std::sqrt(vn2.sd * vn2.sd + t2.sd * t2.sd);
      const double measured = (e_tr_in - e_tr_out) / (e_tr_in - 2.0 * kt);
      EXPECT_NEAR(measured, c.alpha_n, 5.0 * sd_out / std::sqrt(count) / (e_tr_in - 2.0 * kt)) << what;
      const double e_rot_in = surface_sample(6, 1) / count, e_rot_out = -surface_sample(6, 2) / count;
      EXPECT_NEAR((e_rot_in - e_rot_out) / (e_rot_in - e_wall), c.alpha_r, 5.0 * e.se() / (e_rot_in - e_wall)) << what;
    }
  }
}

// A molecule with no tangential velocity takes the in-plane tangent as its direction: with
// sigma_t = 0 it leaves with none either.
TEST_F(SurfaceInteraction, CllKeepsAZeroTangentialVelocityWithoutTangentialAccommodation) {
  make_wall_case({argon()}, 300.0f);
  prop(4) = 1.0f, prop(5) = 0.5f, prop(6) = 0.0f;
  const int32_t n = add(1.0f, 0.5f, 0.0f, -400.0f, 0.0f);
  ASSERT_EQ(reflect(n), 0);
  EXPECT_EQ(MOLECULES.PV(1, n), 0.0f);
  EXPECT_EQ(MOLECULES.PV(3, n), 0.0f);
  EXPECT_GT(MOLECULES.PV(2, n), 0.0f);
}

// ---- Thermal models ----

// The energy balance of an adiabatic wall: each re-emitted molecule carries away (4 + zeta) kT/2
// at the wall temperature T and brings in what it arrived with. For molecules arriving from a gas
// at rest at Tg (the flux-weighted Maxwellian: translational energy 2 kTg on average, rotational
// (zeta / 2) kTg), the temperature that balances the sums, T = 2 E_in / (kB dof), is Tg, whatever
// the wall's current temperature; an insulated interval sums into SURFACE_SAMPLE_C, a conducting
// group into GROUP_SAMPLE, a fixed temperature nowhere. E / kTg per molecule is a sum of 2 +
// zeta/2 exponentials of mean 1: relative deviation 1 / sqrt(2 + zeta/2); 100,000 molecules, 5
// standard errors. (The wall temperature reached over output intervals also needs the output
// interval's radiative-equilibrium step, tested with it.)
TEST_F(SurfaceInteraction, AdiabaticWallsBalanceAtTheTemperatureOfTheGasThatHitsThem) {
  const struct {
    const char* what;
    TestSpecies species;
    float tw;
  } cases[] = {
      {"insulated, monatomic", argon(), -100.0f},
      {"insulated, two rotational degrees of freedom", diatomic(2), -100.0f},
      {"conducting group, two rotational degrees of freedom", diatomic(2), 0.0f},
      {"conducting group, monatomic", argon(), 0.0f},
  };
  const float tg = 350.0f;
  for (const auto& c : cases) {
    reset_all_records();
    make_wall_case({c.species}, c.tw);
    SURFACE_DATA.SOLID_INTERVAL_PROPS(5, 1) = 600.0f;  // the insulated interval's current temperature
    GEOMETRY.SOLID_GROUP(2, 1) = 600.0f;               // the conducting group's
    const double cg = most_probable_speed(tg, c.species.mass);
    const int n_samples = 100000;
    for (int k = 0; k < n_samples; ++k) {
      MOLECULES.NM = 0;
      float u, w, erot = 0.0f;
      GAUSS_PAIR(u, w, static_cast<float>(cg));
      const float v = -static_cast<float>(cg * std::sqrt(-std::log(RF())));
      if (c.species.rot > 0) SAMPLE_ROT_ENERGY(1, tg, erot);
      const int32_t n = add(1.0f, 0.5f, u, v, w, 1, erot);
      ASSERT_EQ(reflect(n), 0);
    }
    const Array2<double>& sums = c.tw < 0 ? SAMPLES.SURFACE_SAMPLE_C : SAMPLES.GROUP_SAMPLE;
    EXPECT_DOUBLE_EQ(sums(1, 1), n_samples * (4.0 + c.species.rot)) << c.what;
    const double t = 2.0 * sums(2, 1) / (kB * sums(1, 1));
    const double rel = 1.0 / std::sqrt(2.0 + 0.5 * c.species.rot);
    EXPECT_NEAR(t, tg, 5.0 * rel / std::sqrt(double(n_samples)) * tg) << c.what;
    const Array2<double>& other = c.tw < 0 ? SAMPLES.GROUP_SAMPLE : SAMPLES.SURFACE_SAMPLE_C;
    EXPECT_EQ(other(1, 1), 0.0) << c.what;
  }
  // A wall at a fixed temperature keeps no energy balance.
  reset_all_records();
  make_wall_case({argon()}, 300.0f);
  reflect(add(1.0f, 0.5f, 100.0f, -300.0f, 0.0f));
  EXPECT_EQ(SAMPLES.SURFACE_SAMPLE_C(1, 1), 0.0);
  EXPECT_EQ(SAMPLES.GROUP_SAMPLE(1, 1), 0.0);
}

// ---- Adsorption ----

TEST_F(SurfaceInteraction, AnAdsorbedMoleculeLeavesTheStoreAndIsCounted) {
  make_wall_case({argon()}, 300.0f);
  prop(1) = 1.0f;
  add(0.5f, 0.6f, 10.0f, 20.0f, 0.0f);  // a bystander, moved into the freed slot
  const int32_t n = add(1.0f, 0.5f, 100.0f, -300.0f, 0.0f);
  int32_t N = n, L = 1, C = 2, removed = 0;
  float X = 1.0f, Y = 0.5f, T = 0.0f;
  REFLECT_PLANE(N, L, C, removed, X, Y, T);
  EXPECT_EQ(removed, -1);
  EXPECT_EQ(N, n - 1);
  EXPECT_EQ(MOLECULES.NM, 1);
  EXPECT_EQ(RUN_STATE.SURFACE_REMOVAL_COUNT, 1.0);
  EXPECT_EQ(surface_sample(0, 1), 1.0);
  EXPECT_EQ(surface_sample(0, 2), 0.0) << "nothing leaves";
}

// ---- Surface reactions ----

// Species 1 (A), 2 (B), 3 (C), each argon-like. Reaction r: IN (i1, i2), OUT (products), energy
// E, probability p on the wall; every species lists the reactions it takes part in.
struct SurfaceReaction {
  int32_t in1, in2;
  std::vector<int32_t> out;
  float energy, probability;
};

void set_surface_reactions(const std::vector<SurfaceReaction>& reactions) {
  make_wall_case({argon(), argon(), argon()}, 300.0f, static_cast<int32_t>(reactions.size()));
  ReactionTables& rt = REACTION_TABLES;
  for (int32_t r = 1; r <= static_cast<int32_t>(reactions.size()); ++r) {
    const SurfaceReaction& sr = reactions[r - 1];
    rt.SURF_REACTION_IN(1, r) = sr.in1;
    rt.SURF_REACTION_IN(2, r) = sr.in2;
    for (size_t i = 0; i < sr.out.size(); ++i) rt.SURF_REACTION_OUT(static_cast<int32_t>(i) + 1, r) = sr.out[i];
    rt.SURF_REACTION_ENERGY(r) = sr.energy;
    SURFACE_DATA.SURF_REACTION_PROB(r, 1) = sr.probability;
    for (int32_t s : {sr.in1, sr.in2}) {
      if (s <= 0) continue;
      bool listed = false;
      for (int32_t j = 1; j <= rt.SURF_REACTION_SPECIES(s); ++j) listed = listed || rt.SURF_REACTION_LIST(j, s) == r;
      if (!listed) rt.SURF_REACTION_LIST(++rt.SURF_REACTION_SPECIES(s), s) = r;
    }
  }
}

int32_t species_of(int32_t n) { return MOLECULES.IP(3, n); }

int count_log_lines(const std::string& text) {
  int k = 0;
  for (const std::string& l : diag_log().recorded()) k += l.find(text) != std::string::npos;
  return k;
}

// A + B -> C: the first A that chooses the reaction is held (removed, IN(1) marked negative); a
// second A while the mark stands is held too, the mark unchanged; the next B completes the pair
// wherever it lands and whatever the reaction's probability there, the reaction's energy goes to
// the incident side, and the product leaves the wall from B's impact point at B's impact time,
// counted as a reflected molecule. The held count follows, and the output interval's log line
// reports the molecule still held.
TEST_F(SurfaceInteraction, TheFirstMoleculeOfAPairIsHeldUntilItsPartnerCompletesIt) {
  set_surface_reactions({{1, 2, {3}, 2.0E-20f, 1.0f}});
  const ReactionTables& rt = REACTION_TABLES;
  add(0.2f, 0.8f, 10.0f, 10.0f, 0.0f, 1);  // a bystander
  for (int k = 1; k <= 2; ++k) {
    const int32_t a = add(0.4f, 0.5f, 100.0f, -300.0f, 0.0f, 1);
    EXPECT_EQ(reflect(a), -1) << "A number " << k;
    EXPECT_EQ(MOLECULES.NM, 1);
    EXPECT_EQ(rt.SURF_REACTION_IN(1, 1), -1) << "A number " << k;
    EXPECT_EQ(rt.SURF_REACTION_IN(2, 1), 2);
    EXPECT_EQ(RUN_STATE.HELD_SURFACE_MOLECULES, k);
  }
  EXPECT_EQ(SAMPLES.SURF_REACTION_COUNT(1), 0.0);
  EXPECT_EQ(surface_sample(0, 1, 1), 2.0) << "held molecules are incident molecules";
  EXPECT_EQ(RUN_STATE.SURFACE_REMOVAL_COUNT, 0.0);

  SURFACE_DATA.SURF_REACTION_PROB(1, 1) = 0.0f;
  const int32_t b = add(1.5f, 0.5f, -50.0f, -200.0f, 30.0f, 2);
  EXPECT_EQ(reflect(b, 1, 0.25f), -1);
  EXPECT_EQ(rt.SURF_REACTION_IN(1, 1), 1) << "the mark is cleared";
  EXPECT_EQ(SAMPLES.SURF_REACTION_COUNT(1), 1.0);
  EXPECT_EQ(surface_sample(8, 1, 2), double(2.0E-20f));
  EXPECT_EQ(RUN_STATE.HELD_SURFACE_MOLECULES, 1);
  ASSERT_EQ(MOLECULES.NM, 2);
  const int32_t p = 2;  // the product took the slot freed by B
  EXPECT_EQ(species_of(p), 3);
  EXPECT_EQ(MOLECULES.PP(1, p), 1.5f);
  EXPECT_EQ(MOLECULES.PP(2, p), 0.5f);
  EXPECT_EQ(MOLECULES.PT(p), 0.25);
  EXPECT_EQ(MOLECULES.IP(2, p), 2);
  EXPECT_GT(MOLECULES.PV(2, p), 0.0f) << "leaves the wall";
  EXPECT_EQ(surface_sample(0, 2, 3), 1.0) << "a product counts as a reflected molecule";
  EXPECT_EQ(surface_sample(1, 2, 3), 1.0);
  EXPECT_EQ(surface_sample(0, 2, 2), 0.0);

  log_held_surface_molecules();
  EXPECT_EQ(count_log_lines("Molecules held on surfaces for a reaction partner:"), 1);
}

// A + A -> B + C marks both slots on the first arrival and clears both on the second, which
// emits both products; nothing is held afterwards and the output interval logs nothing.
TEST_F(SurfaceInteraction, APairOfOneSpeciesMarksBothSlotsAndClearsBoth) {
  set_surface_reactions({{1, 1, {2, 3}, -1.0E-20f, 1.0f}});
  const ReactionTables& rt = REACTION_TABLES;
  EXPECT_EQ(reflect(add(0.4f, 0.5f, 100.0f, -300.0f, 0.0f, 1)), -1);
  EXPECT_EQ(rt.SURF_REACTION_IN(1, 1), -1);
  EXPECT_EQ(rt.SURF_REACTION_IN(2, 1), -1);
  EXPECT_EQ(MOLECULES.NM, 0);
  EXPECT_EQ(reflect(add(1.4f, 0.5f, 100.0f, -300.0f, 0.0f, 1)), -1);
  EXPECT_EQ(rt.SURF_REACTION_IN(1, 1), 1);
  EXPECT_EQ(rt.SURF_REACTION_IN(2, 1), 1);
  ASSERT_EQ(MOLECULES.NM, 2);
  EXPECT_EQ(species_of(1) + species_of(2), 5);
  EXPECT_EQ(surface_sample(8, 2, 1), double(-1.0E-20f)) << "energy taken from the surface: reflected side";
  EXPECT_EQ(RUN_STATE.HELD_SURFACE_MOLECULES, 0);
  log_held_surface_molecules();
  EXPECT_EQ(count_log_lines("held on surfaces"), 0);
}

// A -> B with probability 1: the product starts from the incident molecule's values, never from
// what its slot held. With the CLL kernel at alpha_n = sigma_t = 0 on B the product's velocity is
// the specular image of the incident one, so its normal-to-plane component is the incident
// molecule's; its position, time and collision cell are those of the impact, it has no
// remembered collision partner.
TEST_F(SurfaceInteraction, AProductStartsFromTheIncidentMolecule) {
  set_surface_reactions({{1, 0, {2}, 0.0f, 1.0f}});
  prop(4, 2) = 1.0f, prop(5, 2) = 0.0f, prop(6, 2) = 0.0f;
  Molecules& m = MOLECULES;
  // Junk in the slot the product will take.
  m.PP(1, 2) = 9.0f, m.PP(2, 2) = 9.0f, m.PV(3, 2) = 999.0f, m.PT(2) = -1.0, m.IPC(1, 2) = -7, m.IP(1, 2) = 77;
  const int32_t n = add(1.2f, 0.5f, 120.0f, -300.0f, 45.0f, 1);
  m.IPC(1, n) = 5;
  EXPECT_EQ(reflect(n, 1, 0.5f), -1);
  ASSERT_EQ(m.NM, 1);
  EXPECT_EQ(species_of(1), 2);
  EXPECT_NEAR(m.PV(1, 1), 120.0f, 1e-3f);
  EXPECT_NEAR(m.PV(2, 1), 300.0f, 1e-3f);
  EXPECT_NEAR(m.PV(3, 1), 45.0f, 1e-3f);
  EXPECT_EQ(m.PP(1, 1), 1.2f);
  EXPECT_EQ(m.PP(2, 1), 0.5f);
  EXPECT_EQ(m.PT(1), 0.5);
  EXPECT_EQ(m.IPC(1, 1), 0);
  EXPECT_EQ(m.IP(2, 1), 2);
  EXPECT_EQ(SAMPLES.SURF_REACTION_COUNT(1), 1.0);
  EXPECT_EQ(RUN_STATE.SURFACE_REMOVAL_COUNT, 0.0);
  EXPECT_EQ(surface_sample(0, 2, 2), 1.0);
}

// Probabilities that sum to less than the threshold drawn leave the molecule to the wall: with
// probability 0 the molecule is re-emitted and nothing is counted.
TEST_F(SurfaceInteraction, AReactionNotChosenLeavesTheMoleculeToTheWall) {
  set_surface_reactions({{1, 0, {2}, 0.0f, 0.0f}, {1, 2, {3}, 0.0f, 0.0f}});
  const int32_t n = add(1.2f, 0.5f, 120.0f, -300.0f, 45.0f, 1);
  EXPECT_EQ(reflect(n), 0);
  EXPECT_EQ(MOLECULES.NM, 1);
  EXPECT_EQ(species_of(n), 1);
  EXPECT_GT(MOLECULES.PV(2, n), 0.0f);
  EXPECT_EQ(SAMPLES.SURF_REACTION_COUNT(1) + SAMPLES.SURF_REACTION_COUNT(2), 0.0);
  EXPECT_EQ(REACTION_TABLES.SURF_REACTION_IN(1, 2), 1);
}

// A product whose impact point lies in no collision cell (an element outside the flow, and no
// cell found around it) is replaced by a copy of a random molecule and a molecule of the caller's
// cell is duplicated: one log line, one round-off count, two molecules where one was expected.
TEST_F(SurfaceInteraction, AProductOutsideEveryCellIsReplacedAndLogged) {
  set_surface_reactions({{1, 0, {2}, 0.0f, 1.0f}});
  for (int k = 0; k < 3; ++k) add(0.3f + 0.2f * k, 0.7f, 10.0f, 10.0f, 0.0f, 3);  // in cell 1
  Cells& c = CELLS;
  c.ICCELL(ICCELL_START, 1) = 0, c.ICCELL(ICCELL_COUNT, 1) = 3;  // as the last indexing left them
  for (int32_t n = 1; n <= 3; ++n) MOLECULES.IP(1, n) = n;
  c.NCCFEL(1, 2, 1, 1) = -1;  // the right half is outside the flow
  GEOMETRY.ELEMENT_DIAGONAL = 1.0E-3f;
  const int32_t n = add(1.5f, 0.5f, 100.0f, -300.0f, 0.0f, 1);
  int32_t N = n, L = 1, C = 1, removed = 0;
  float X = 1.5f, Y = 0.5f, T = 0.0f;
  REFLECT_PLANE(N, L, C, removed, X, Y, T);
  EXPECT_EQ(removed, -1);
  EXPECT_EQ(MOLECULES.NM, 5) << "three bystanders, the substitute and the duplicate";
  EXPECT_EQ(RUN_STATE.ROUNDOFF_COUNT, 1);
  EXPECT_EQ(count_log_lines(" REMOVED DURING REFL, CHANGE "), 1);
  EXPECT_EQ(C, 1);
  EXPECT_EQ(surface_sample(0, 2, 2), 1.0);
}

// A full store grows before a product is added. The impact point handed in may be the incident
// molecule's own position (as the move hands it), which the growth moves: both products still
// start from the impact point.
TEST_F(SurfaceInteraction, AFullStoreGrowsBeforeAProductAndTheImpactPointSurvives) {
  TempWorkDir dir;  // the growth spills the molecules to scratch files
  set_surface_reactions({{1, 0, {2, 3}, 0.0f, 1.0f}});
  allocate_store(1);
  const int32_t n = add(1.2f, 0.5f, 120.0f, -300.0f, 45.0f, 1);
  Molecules& m = MOLECULES;
  int32_t N = n, L = 1, C = 2, removed = 0;
  float T = 0.5f;
  REFLECT_PLANE(N, L, C, removed, m.PP(1, n), m.PP(2, n), T);
  EXPECT_EQ(removed, -1);
  ASSERT_EQ(m.NM, 2);
  EXPECT_GE(m.MNM, 3);
  for (int32_t p = 1; p <= 2; ++p) {
    EXPECT_EQ(m.PP(1, p), 1.2f) << p;
    EXPECT_EQ(m.PP(2, p), 0.5f) << p;
  }
  EXPECT_EQ(species_of(1) + species_of(2), 5);
}

// The vibrational flag (drawn with the vibrational accommodation coefficient) decides whether
// the incident and leaving vibrational energies are summed and, at a fixed or insulated wall,
// whether the levels are re-sampled; at a conducting group the levels are always re-sampled
// while the sums still follow the flag. A molecule arriving with every level at 60 (far above
// the equilibrium of a 300 K wall for a 3371 K mode) keeps them only where nothing re-samples.
TEST_F(SurfaceInteraction, TheVibrationalFlagDecidesTheVibrationalSumsAndLevels) {
  const struct {
    const char* what;
    float tw, accommodation;
    bool resampled, summed;
  } cases[] = {
      {"fixed wall, coefficient 0", 300.0f, 0.0f, false, false},
      {"fixed wall, coefficient 1", 300.0f, 1.0f, true, true},
      {"insulated wall, coefficient 0", -300.0f, 0.0f, false, false},
      {"conducting group, coefficient 0", 0.0f, 0.0f, true, false},
  };
  for (const auto& c : cases) {
    reset_all_records();
    make_wall_case({diatomic()}, c.tw);
    GasSpecies& g = GAS_SPECIES;
    g.MAX_VIB_MODES = 1;
    g.SPECIES_VIB_MODES(1) = 1;
    allocate_store(10);
    g.VIB_CHAR_TEMP.allocate(1, 1);
    g.VIB_CHAR_TEMP(1, 1) = 3371.0f;
    GEOMETRY.SOLID_GROUP(2, 1) = 300.0f;
    SURFACE_DATA.SOLID_INTERVAL_PROPS(5, 1) = 300.0f;
    prop(8) = c.accommodation;
    int resampled = 0;
    for (int k = 0; k < 100; ++k) {
      MOLECULES.NM = 0;
      const int32_t n = add(1.0f, 0.5f, 100.0f, -300.0f, 0.0f, 1, 1.0E-21f);
      MOLECULES.VIB_LEVEL(1, n) = 60;
      // The leaving sum is the negated energy of the levels the molecule leaves with.
      const double before = surface_sample(7, 2);
      ASSERT_EQ(reflect(n), 0);
      resampled += MOLECULES.VIB_LEVEL(1, n) != 60;
      const double leaving = double(float(MOLECULES.VIB_LEVEL(1, n)) * float(kB) * 3371.0f);
      ASSERT_NEAR(surface_sample(7, 2) - before, c.summed ? -leaving : 0.0, 1e-25) << c.what;
    }
    EXPECT_EQ(resampled, c.resampled ? 100 : 0) << c.what;
    const double e60 = 100.0 * double(60.0f * float(kB) * 3371.0f);
    EXPECT_NEAR(surface_sample(7, 1), c.summed ? e60 : 0.0, 1e-6 * e60) << c.what;
  }
}

// ---- The free-molecular flat plate ----

// A collisionless argon stream at 300 K with speed ratio 2 along x through the 2 by 1 m region
// (20 by 10 divisions of 2 by 2 elements, one collision cell per division), every side a stream
// side whose entry keeps the stream up, past a flat plate of length 0.4 m and no thickness (two
// line intervals back to back), diffuse at the stream temperature. The region starts filled
// with the stream, so the molecules that reach the plate come from the undisturbed stream from
// the first step. Returns the drag coefficient per unit depth on the plate's length, C_D =
// F / (rho U^2 Lp / 2), from the x-momentum the surface sums received over `steps` steps, and
// the number of molecules that hit the plate.
struct PlateResult {
  double drag, lift;
  double hits;
};

PlateResult run_flat_plate(bool normal_to_stream, int steps) {
  reset_all_records();
  cell_grid::make_grid(0.0f, 2.0f, 0.0f, 1.0f, 20, 10, 2);
  set_species({argon()});
  const float t = 300.0f;
  const double c = most_probable_speed(t, 6.63E-26);
  const float U = static_cast<float>(2.0 * c);
  const float n_sim = 40000.0f;  // simulated molecules per square metre
  set_stream(n_sim * 1.0E12f, t, U, 0.0f);
  DataSet& d = DATA_SET;
  for (int k = 1; k <= 4; ++k) d.SIDE_CODE(k) = 3;
  const float dtm = 5.0E-5f;
  Cells& cells = CELLS;
  const int32_t nx = 20, ny = 10, ncells = nx * ny;
  cells.NCCELLS = cells.COLLISION_CELL_CAPACITY = ncells;
  cells.CCELL.allocate(11, ncells);
  cells.ICCELL.allocate(4, ncells);
  cells.IRCELL.allocate(ncells);
  cells.CELL_TIME.allocate(ncells);
  for (int col = 1; col <= nx; ++col)
    for (int row = 1; row <= ny; ++row)
      for (int ec = 1; ec <= 2; ++ec)
        for (int er = 1; er <= 2; ++er) cells.NCCFEL(row, col, er, ec) = (col - 1) * ny + row;
  for (int32_t k = 1; k <= ncells; ++k) cells.CCELL(CCELL_HALF_STEP, k) = 0.5f * dtm;

  // The plate: the face toward the flow first, then the back face.
  if (normal_to_stream) {
    set_solid_walls({{1.05f, 0.75f, 1.05f, 0.35f}, {1.05f, 0.35f, 1.05f, 0.75f}}, t);
    std::vector<cell_grid::CutDivision> cut;
    for (int row = 4; row <= 8; ++row) cut.push_back({row, 11, {1, 2}});
    cell_grid::set_cut_divisions(cut);
  } else {
    set_solid_walls({{1.25f, 0.55f, 0.85f, 0.55f}, {0.85f, 0.55f, 1.25f, 0.55f}}, t);
    std::vector<cell_grid::CutDivision> cut;
    for (int col = 9; col <= 13; ++col) cut.push_back({6, col, {1, 2}});
    cell_grid::set_cut_divisions(cut);
  }

  set_side_entries(four_sides());
  Geometry& g = GEOMETRY;
  for (int32_t N = 1; N <= g.NUM_SIDE_ENTRIES; ++N)
    g.ENTR(5, N) = g.ENTRY_SIDE_FLAG(N) <= 2 ? g.ENTR(4, N) - g.ENTR(2, N) : g.ENTR(3, N) - g.ENTR(1, N);
  GasSpecies& gs = GAS_SPECIES;
  for (Array<double, 1>* a : {&gs.SPECIES_R8_A, &gs.SPECIES_R8_B, &gs.SPECIES_R8_C, &gs.SPECIES_R8_D, &gs.SPECIES_R8_E})
    a->allocate(1);
  set_species_constants();
  set_side_entry_constants();
  RUN_STATE.DTM = dtm;
  RUN_STATE.TIME = 0.0;
  allocate_store(200000);

  // The stream fills the region at the start.
  const float sd = static_cast<float>(c);
  for (int k = 0; k < static_cast<int>(2.0f * n_sim); ++k) {
    float u, v, w, dummy;
    GAUSS_PAIR(u, v, sd);
    GAUSS_PAIR(w, dummy, sd);
    add(2.0f * RF(), RF(), U + u, v, w);
  }
  for (int k = 0; k < steps; ++k) {
    RUN_STATE.TIME += dtm;
    MOLECULES_ENTER();
    MOVE_MOLECULES();
  }
  const double rho_u2_lp = 0.5 * n_sim * 6.63E-26 * double(U) * U * 0.4 * (steps * double(dtm));
  PlateResult r;
  r.drag = SAMPLES.SURFACE_FORCE_SAMPLE(1, 1, 1) / rho_u2_lp;
  r.lift = SAMPLES.SURFACE_FORCE_SAMPLE(2, 1, 1) / rho_u2_lp;
  r.hits = surface_sample(0, 1, 1, 1) + surface_sample(0, 1, 1, 2);
  return r;
}

// Free-molecular theory of a diffuse flat plate at the stream temperature, speed ratio s: a face
// whose normal makes the stream's normal speed ratio s_n takes the pressure and shear
//   p / (rho U^2 / 2) = [(s_n / sqrt(pi) + 1/2) exp(-s_n^2) + (1/2 + s_n^2 + sqrt(pi) s_n / 2)(1 + erf s_n)] / s^2,
//   tau / (rho U^2 / 2) = (cos / (s sqrt(pi))) [exp(-s_n^2) + sqrt(pi) s_n (1 + erf s_n)],
// so a plate along the stream (s_n = 0 on both faces) has C_D = 2 / (s sqrt(pi)) = 0.5642 at
// s = 2 and no lift, and a plate across it (s_n = +s in front, -s behind, no shear) has C_D =
// 3.1360. The momentum a hit gives the plate, X, has E[X^2] / E[X]^2 below 1.25 in both cases
// (along: 1 + 1/s^2; across: about 1.07), so over N hits the relative standard error of the
// drag is at most sqrt(1.25 / N); the bound is 5 of those (N is about 40,000 along the stream
// and 70,000 across it: 2.8 % and 2.1 %).
TEST_F(SurfaceInteraction, FreeMolecularFlatPlateFollowsTheClosedForms) {
  const double s = 2.0, sqrt_pi = std::sqrt(kPiD);
  auto pressure = [&](double sn) {
    return ((sn / sqrt_pi + 0.5) * std::exp(-sn * sn) + (0.5 + sn * sn + 0.5 * sqrt_pi * sn) * (1 + std::erf(sn))) /
           (s * s);
  };
  const struct {
    const char* what;
    bool normal;
    int steps;
    double drag;
  } cases[] = {
      {"plate along the stream", false, 250, 2.0 / (s * sqrt_pi)},
      {"plate across the stream", true, 125, pressure(s) - pressure(-s)},
  };
  EXPECT_NEAR(cases[0].drag, 0.5642, 1e-4);
  EXPECT_NEAR(cases[1].drag, 3.136, 1e-3);
  for (const auto& c : cases) {
    const PlateResult r = run_flat_plate(c.normal, c.steps);
    const double bound = 5.0 * std::sqrt(1.25 / r.hits);
    EXPECT_GT(r.hits, 30000) << c.what;
    EXPECT_NEAR(r.drag / c.drag, 1.0, bound) << c.what << ": " << r.drag << " over " << r.hits << " hits";
    EXPECT_NEAR(r.lift, 0.0, bound * c.drag) << c.what;
  }
}

// ---- Axially symmetric flow ----

// Molecule n meets wall L of an axially symmetric flow at the axial position and radius of its
// position, at azimuth phi from the Y direction, with weighting factor W: REMOVED as the
// interaction leaves it.
int32_t reflect_axi(int32_t n, float phi, float W = 1.0f, int32_t L = 1) {
  int32_t N = n, line = L, C = MOLECULES.IP(2, n), removed = 0;
  float X = MOLECULES.PP(1, n), R = MOLECULES.PP(2, n), T = 0.0f, w = W;
  float Y = R * std::cos(phi), Z = R * std::sin(phi);
  REFLECT_AXI(N, line, X, Y, Z, R, w, C, removed, T);
  return removed;
}

// Radial and circumferential components of a cartesian velocity (v, w) across the axis at
// azimuth phi.
void meridian(float v, float w, float phi, double& vr, double& vt) {
  vr = v * std::cos(phi) + w * std::sin(phi);
  vt = w * std::cos(phi) - v * std::sin(phi);
}

// Specular reflection off a cylinder wall (the line r = 0.5 along the axis, normal outward, and a
// tilted cone) at any azimuth: the velocity comes back in the meridian plane of the impact point
// with the normal component turned and the tangential and circumferential ones kept, so the
// speed is kept, whatever the wall's rotation. On the axis itself the cartesian components stand
// for the radial and circumferential ones.
TEST_F(SurfaceInteraction, AxiallySymmetricSpecularReflectionKeepsSpeedInTheMeridianPlane) {
  const struct {
    const char* what;
    cell_grid::Line line;
    float omega;
  } cases[] = {
      {"cylinder at rest", {2.0f, 0.5f, 0.0f, 0.5f}, 0.0f},
      {"rotating cone", {2.0f, 0.2f, 0.0f, 0.8f}, 3000.0f},
  };
  for (const auto& c : cases) {
    reset_all_records();
    make_wall_case({diatomic()}, 300.0f, 0, {c.line});
    SURFACE_DATA.SOLID_INTERVAL_PROPS(4, 1) = c.omega;
    prop(9) = 1.0f;
    const float a = GEOMETRY.LINE_REAL(5, 1), b = GEOMETRY.LINE_REAL(6, 1);
    for (int k = 0; k < 2000; ++k) {
      MOLECULES.NM = 0;
      const float phi = static_cast<float>(2.0 * kPiD) * RF();
      float u, v, w;
      GAUSS_PAIR(u, v, 500.0f);
      w = 400.0f * (2.0f * RF() - 1.0f);
      double vr, vth;
      meridian(v, w, phi, vr, vth);
      if (a * u + b * vr > 0.0f) u = -u, v = -v, w = -w, vr = -vr, vth = -vth;  // toward the wall
      const int32_t n = add(1.0f, 0.5f, u, v, w, 1, 1.0E-21f);
      ASSERT_EQ(reflect_axi(n, phi), 0) << c.what;
      const Molecules& m = MOLECULES;
      const double u2 = m.PV(1, n), vr2 = m.PV(2, n), vth2 = m.PV(3, n);
      const double speed = std::sqrt(double(u) * u + double(v) * v + double(w) * w);
      ASSERT_NEAR(std::sqrt(u2 * u2 + vr2 * vr2 + vth2 * vth2), speed, 4e-6 * speed) << c.what;
      ASSERT_NEAR(a * u2 + b * vr2, -(a * u + b * vr), 4e-6 * speed) << c.what << ": normal turned";
      ASSERT_NEAR(b * u2 - a * vr2, b * u - a * vr, 4e-6 * speed) << c.what << ": tangential kept";
      ASSERT_NEAR(vth2, vth, 4e-6 * speed) << c.what << ": circumferential kept";
    }
    EXPECT_NEAR(surface_sample(2, 2), surface_sample(2, 1), 1e-5 * surface_sample(2, 1)) << c.what;
    EXPECT_EQ(surface_sample(0, 2), 2000.0) << c.what;
  }
  // On the axis (radius below 1E-7) the velocity is taken as it is.
  reset_all_records();
  make_wall_case({diatomic()}, 300.0f);
  prop(9) = 1.0f;
  const int32_t n = add(1.0f, 0.5f, 100.0f, -200.0f, 50.0f);
  int32_t N = n, L = 1, C = 1, removed = 0;
  float X = 1.0f, Y = 0.0f, Z = 0.0f, R = 0.0f, W = 1.0f, T = 0.0f;
  REFLECT_AXI(N, L, X, Y, Z, R, W, C, removed, T);
  EXPECT_EQ(MOLECULES.PV(1, n), 100.0f);
  EXPECT_EQ(MOLECULES.PV(2, n), 200.0f);
  EXPECT_EQ(MOLECULES.PV(3, n), 50.0f);
}

// Diffuse re-emission off a cylinder wall at T, at any azimuth, is the flux-weighted Maxwellian
// of the wall in the meridian plane: radial (normal) speed with mean c sqrt(pi) / 2 and
// deviation c sqrt(1 - pi/4); axial and circumferential components Gaussian of deviation
// c / sqrt(2), the circumferential one about the wall's speed Omega R / S; the translational
// energy relative to the wall, the sum of two independent exponentials of mean kT (normal part
// and the two tangential parts), mean 2kT and deviation sqrt(2) kT. The CLL kernel with every
// coefficient 1 gives the same. 100,000 re-emissions per case, each bound 5 standard errors.
// The scale factor 2 puts the wall at radius 0.25 m.
TEST_F(SurfaceInteraction, AxiallySymmetricDiffuseReEmissionIsTheWallsMaxwellianInTheMeridianPlane) {
  const struct {
    const char* what;
    bool cll;
    float omega;
  } cases[] = {
      {"diffuse, wall at rest", false, 0.0f},
      {"diffuse, rotating wall", false, 1200.0f},
      {"CLL, all coefficients 1, rotating wall", true, -1200.0f},
  };
  const float tw = 400.0f;
  const double mass = 4.65E-26;
  for (const auto& c : cases) {
    reset_all_records();
    make_wall_case({diatomic()}, tw);
    DATA_SET.SCALE_FACTOR = 2.0f;
    SURFACE_DATA.SOLID_INTERVAL_PROPS(4, 1) = c.omega;
    if (c.cll) prop(4) = 1.0f;
    const double cw = most_probable_speed(tw, mass), kt = kB * tw;
    const double wall_speed = c.omega * 0.25;  // Omega R / S, m/s
    Moments vn, vx, vth, energy;
    for (int k = 0; k < 100000; ++k) {
      MOLECULES.NM = 0;
      const int32_t n = add(1.0f, 0.5f, 900.0f, -700.0f, 250.0f, 1, 5.0E-20f);
      ASSERT_EQ(reflect_axi(n, static_cast<float>(2.0 * kPiD) * RF()), 0);
      const double u = MOLECULES.PV(1, n), vr = MOLECULES.PV(2, n), w = MOLECULES.PV(3, n) - wall_speed;
      ASSERT_GE(vr, 0.0) << c.what;
      vn.add(vr);
      vx.add(u);
      vth.add(w);
      energy.add(0.5 * mass * (u * u + vr * vr + w * w));
    }
    expect_mean(vn, cw * std::sqrt(kPiD) / 2, cw * std::sqrt(1 - kPiD / 4), std::string(c.what) + ": normal speed");
    expect_mean(vx, 0.0, cw / std::sqrt(2.0), std::string(c.what) + ": axial");
    expect_mean(vth, 0.0, cw / std::sqrt(2.0), std::string(c.what) + ": circumferential, less Omega R / S");
    expect_mean(energy, 2 * kt, std::sqrt(2.0) * kt, std::string(c.what) + ": energy 2kT");
  }
}

// Every sum of a molecule of weighting factor W is weighted by W except the molecule count:
// one specular hit with W = 3 on a cylinder wall rotating at Omega adds 1 to element 0 and 3 to
// element 1 of each side, and 3 times the single molecule's momentum to the others; the force
// sums take the axial momentum and the angular momentum about the axis relative to the wall,
// (v_theta - Omega R) R, and leave elements 2 and 3 alone. A diffuse hit on an insulated wall
// adds W (4 + zeta) degrees of freedom and W times the energy brought in relative to the wall.
TEST_F(SurfaceInteraction, AxiallySymmetricSumsAreWeightedByTheWeightingFactor) {
  make_wall_case({diatomic()}, 300.0f);
  const float omega = 400.0f, W = 3.0f, R = 0.5f;
  const double mass = 4.65E-26, wall = omega * R;
  SURFACE_DATA.SOLID_INTERVAL_PROPS(4, 1) = omega;
  prop(9) = 1.0f;
  // At azimuth 0 the cartesian (v, w) are the radial and circumferential components.
  const int32_t n = add(1.0f, 0.5f, 120.0f, -300.0f, 80.0f, 1, 2.0E-21f);
  ASSERT_EQ(reflect_axi(n, 0.0f, W), 0);
  for (int side : {1, 2}) {
    EXPECT_EQ(surface_sample(0, side), 1.0) << side;
    EXPECT_EQ(surface_sample(1, side), W) << side;
    EXPECT_NEAR(surface_sample(2, side), W * mass * 300.0, 1e-6 * W * mass * 300.0) << side;
    EXPECT_NEAR(surface_sample(6, side), (side == 1 ? W : -W) * 2.0E-21, 1e-6 * W * 2.0E-21) << side;
  }
  const double e_in = 0.5 * mass * (120.0 * 120.0 + 300.0 * 300.0 + (80.0 - wall) * (80.0 - wall));
  EXPECT_NEAR(surface_sample(4, 1), W * mass * (80.0 - wall), 1e-6 * W * mass * wall);
  EXPECT_NEAR(surface_sample(5, 1), W * e_in, 1e-6 * W * e_in);
  const Samples& smp = SAMPLES;
  const double d = 300.0;
  // The wall density sums: the incident circumferential velocity in the flow's frame, the
  // leaving one relative to the wall.
  EXPECT_NEAR(smp.SURFACE_SAMPLE_B(1, 1), 2 * W / d, 1e-6 * W / d);
  EXPECT_NEAR(smp.SURFACE_SAMPLE_B(4, 1),
              W * mass * (2 * (120.0 * 120.0 + 300.0 * 300.0) + 80.0 * 80.0 + (80.0 - wall) * (80.0 - wall)) / d,
              1e-5 * W * mass * 1.0E5 / d);
  // Specular: the axial momentum and the angular momentum come back unchanged, so both net sums
  // are zero to rounding; an incident-only check comes from an adsorbed molecule below.
  EXPECT_NEAR(smp.SURFACE_FORCE_SAMPLE(1, 1, 1), 0.0, 1e-6 * W * mass * 120.0);
  EXPECT_NEAR(smp.SURFACE_FORCE_SAMPLE(4, 1, 1), 0.0, 1e-6 * W * mass * wall * R);
  EXPECT_EQ(smp.SURFACE_FORCE_SAMPLE(2, 1, 1), 0.0);
  EXPECT_EQ(smp.SURFACE_FORCE_SAMPLE(3, 1, 1), 0.0);

  // An adsorbed molecule leaves only its incident sums.
  reset_all_records();
  make_wall_case({diatomic()}, 300.0f);
  SURFACE_DATA.SOLID_INTERVAL_PROPS(4, 1) = omega;
  prop(1) = 1.0f;
  const int32_t a = add(1.0f, 0.5f, 120.0f, -300.0f, 80.0f, 1, 2.0E-21f);
  ASSERT_EQ(reflect_axi(a, 0.0f, W), -1);
  EXPECT_NEAR(SAMPLES.SURFACE_FORCE_SAMPLE(1, 1, 1), W * mass * 120.0, 1e-6 * W * mass * 120.0);
  EXPECT_NEAR(SAMPLES.SURFACE_FORCE_SAMPLE(4, 1, 1), W * mass * (80.0 - wall) * R, 1e-6 * W * mass * wall * R);

  // The energy balance of an insulated wall.
  reset_all_records();
  make_wall_case({diatomic()}, -250.0f);
  SURFACE_DATA.SOLID_INTERVAL_PROPS(4, 1) = omega;
  SURFACE_DATA.SOLID_INTERVAL_PROPS(5, 1) = 300.0f;
  const int32_t i = add(1.0f, 0.5f, 120.0f, -300.0f, 80.0f, 1, 2.0E-21f);
  ASSERT_EQ(reflect_axi(i, 0.0f, W), 0);
  EXPECT_NEAR(SAMPLES.SURFACE_SAMPLE_C(1, 1), W * (4 + 2), 1e-5);
  EXPECT_NEAR(SAMPLES.SURFACE_SAMPLE_C(2, 1), W * (e_in + 2.0E-21), 1e-5 * W * e_in);
}

// A reaction product in axially symmetric flow starts at the impact point (X, R), in the cell
// there, and counts 1 and W in elements 0 and 1 of the reflected side.
TEST_F(SurfaceInteraction, AnAxiallySymmetricProductStartsAtTheImpactRadius) {
  set_surface_reactions({{1, 0, {2}, 1.0E-20f, 1.0f}});
  Molecules& m = MOLECULES;
  const int32_t n = add(1.2f, 0.9f, 120.0f, -300.0f, 45.0f, 1);  // the start of the move
  int32_t N = n, L = 1, C = m.IP(2, n), removed = 0;
  float X = 0.4f, R = 0.5f, Y = 0.3f, Z = 0.4f, W = 2.5f, T = 0.25f;
  REFLECT_AXI(N, L, X, Y, Z, R, W, C, removed, T);
  EXPECT_EQ(removed, -1);
  ASSERT_EQ(m.NM, 1);
  EXPECT_EQ(species_of(1), 2);
  EXPECT_EQ(m.PP(1, 1), 0.4f);
  EXPECT_EQ(m.PP(2, 1), 0.5f);
  EXPECT_EQ(m.IP(2, 1), 1);
  EXPECT_EQ(m.PT(1), 0.25);
  EXPECT_GE(m.PV(2, 1), 0.0f);
  EXPECT_EQ(surface_sample(0, 2, 2), 1.0);
  EXPECT_EQ(surface_sample(1, 2, 2), 2.5);
  EXPECT_NEAR(surface_sample(8, 1, 1), 2.5 * 1.0E-20, 1e-26);
}

// On an insulated wall of minimum temperature -TW = 1000 K whose computed temperature is 300 K,
// axially symmetric products leave at 300 K (plane flow would raise them to 1000 K): diffuse
// emission, mean translational energy 2kT with deviation sqrt(2) kT; 4000 products bound the mean
// to 5 standard errors, 11 % of 2kT, while 1000 K would be 233 % off.
TEST_F(SurfaceInteraction, AxiallySymmetricProductsLeaveAnInsulatedWallAtItsComputedTemperature) {
  set_surface_reactions({{1, 0, {2}, 0.0f, 1.0f}});
  SURFACE_DATA.SOLID_INTERVAL_PROPS(1, 1) = -1000.0f;
  SURFACE_DATA.SOLID_INTERVAL_PROPS(5, 1) = 300.0f;
  const double mass = argon().mass, kt = kB * 300.0;
  Moments energy;
  for (int k = 0; k < 4000; ++k) {
    MOLECULES.NM = 0;
    const int32_t n = add(1.0f, 0.5f, 120.0f, -300.0f, 45.0f, 1);
    ASSERT_EQ(reflect_axi(n, 1.0f), -1);
    ASSERT_EQ(MOLECULES.NM, 1);
    const double u = MOLECULES.PV(1, 1), v = MOLECULES.PV(2, 1), w = MOLECULES.PV(3, 1);
    energy.add(0.5 * mass * (u * u + v * v + w * w));
  }
  expect_mean(energy, 2 * kt, std::sqrt(2.0) * kt, "product energy at the computed temperature");
}

}  // namespace
